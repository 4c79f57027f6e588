#pragma once
// The game's one user of the saved-game service: signs the player in, uploads the
// progress record and restores it. A plain object that lives as long as the process;
// the service it talks to belongs to the running engine (none: nothing happens).
//
// For the studio dialog: `IsSupported()`, `isAuthenticated()`, `SignIn(...)` and
// `SaveSavedGameGC()`; `State()` says what the menu shows.
#include <string>

#include "platform/object_ref.h"

namespace ww {
class GameObject;
class Button;
}  // namespace ww

namespace wallward {

struct CloudSaveState {
  bool supported = false;
  bool signedIn = false;
  bool busy = false;
  std::string account;         // "player at https://dav.example/wallward/", or the folder
  long long lastUploadMs = 0;  // this session; 0: none yet
  std::string error;           // words; empty when the last operation went well
  std::string Text() const;    // one line for the menu
};

class GPGCloudSaveSystem {
 public:
  static GPGCloudSaveSystem& Instance();

  std::string mySaveName = "SaveWallward";
  std::string mySaveDescription = "TARNO - Saved Data";
  // Set when the first-contact read found a record; the menu clears it when it asks.
  bool IsFirstCheckDataExist = false;

  bool IsSupported() const;
  bool isAuthenticated() const;
  void SignInAuto();
  void SignIn(ww::GameObject* imgProgress, ww::GameObject* imgWarning, ww::GameObject* imgSuccess,
              ww::Button* buttonSave, ww::GameObject* objTittle, ww::GameObject* objTextInfoLater);
  void LoadSavedGameGC();
  void SaveSavedGameGC();
  std::string GetDataPlayer() const;
  // Restores a record into the preference keys and restarts at "Logo". A record that
  // is not valid changes no key and restarts nothing; the answer says which.
  bool LoadDataPlayer(const std::string& bytes);

  CloudSaveState State() const;
  // Why the last restore was refused (empty after a good one).
  const std::string& lastRestoreError() const { return restoreError_; }
  void ClearRestoreError() { restoreError_.clear(); }

 private:
  GPGCloudSaveSystem() = default;
  void OnContentRead(const std::string& content);
  std::string restoreError_;
};

}  // namespace wallward
