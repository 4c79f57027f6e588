#pragma once
// What the main menu asks of the cloud save: start the service, sign in silently,
// upload the progress, and on the very first contact report whether a cloud record
// exists. The menu talks only to this interface; until a real cloud service installs
// itself, a quiet one answers "not signed in" and does nothing, so no record dialog
// ever shows and nothing is uploaded.
namespace wallward {

class IMenuCloudService {
 public:
  virtual ~IMenuCloudService() = default;
  // Configure with saved games enabled, initialise, activate.
  virtual void StartService() {}
  virtual bool isAuthenticated() const { return false; }
  virtual void SignInAuto() {}
  // Uploads the progress record.
  virtual void SaveSavedGameGC() {}
  // Reads the record: while "IsFirstLoginInTheCloud" is 0 it only finds out whether a
  // record exists (and raises the first-check flag); after that it restores it.
  virtual void LoadSavedGameGC() {}
  // The first-check flag: a record was found on the first contact.
  virtual bool IsFirstCheckDataExist() const { return false; }
  virtual void ClearFirstCheckDataExist() {}
};

// The service the menu uses: the installed one, else the quiet one.
IMenuCloudService& MenuCloud();
// Installs a service (not owned; it must outlive its installation). nullptr puts the
// quiet one back. A service that dies uninstalls itself first.
void InstallMenuCloud(IMenuCloudService* service);

}  // namespace wallward
