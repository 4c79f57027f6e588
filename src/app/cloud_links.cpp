// Hands the cloud save system to the screens that use it: the main menu and the studio
// dialog's save button see it through their own small interfaces, installed here for
// the whole process.
#include "cloud/gpg_cloud_save_system.h"
#include "extras/studio_cloud.h"
#include "meta/menu_cloud_service.h"

namespace wallward {

namespace {

class StudioCloudLink : public StudioCloud {
 public:
  bool IsSupported() const override { return GPGCloudSaveSystem::Instance().IsSupported(); }
  bool isAuthenticated() const override { return GPGCloudSaveSystem::Instance().isAuthenticated(); }
  // Reachability shows only by trying: the sign-in itself reports a dead server in words.
  bool isNetworkReachable() const override { return true; }
  void SignIn(const SignInIndicators& i) override {
    GPGCloudSaveSystem::Instance().SignIn(i.imgProgress.get(), i.imgWarning.get(), i.imgSuccess.get(),
                                          i.buttonSave.get(), i.objTittle.get(), i.objTextInfoLater.get());
  }
  void SaveSavedGameGC() override { GPGCloudSaveSystem::Instance().SaveSavedGameGC(); }
};

class MenuCloudLink : public IMenuCloudService {
 public:
  // The saved-game service is an engine service, installed with the application.
  void StartService() override {}
  bool isAuthenticated() const override { return GPGCloudSaveSystem::Instance().isAuthenticated(); }
  void SignInAuto() override { GPGCloudSaveSystem::Instance().SignInAuto(); }
  void SaveSavedGameGC() override { GPGCloudSaveSystem::Instance().SaveSavedGameGC(); }
  void LoadSavedGameGC() override { GPGCloudSaveSystem::Instance().LoadSavedGameGC(); }
  bool IsFirstCheckDataExist() const override { return GPGCloudSaveSystem::Instance().IsFirstCheckDataExist; }
  void ClearFirstCheckDataExist() override { GPGCloudSaveSystem::Instance().IsFirstCheckDataExist = false; }
};

MenuCloudLink menuLink;
const bool kMenuLinked = (InstallMenuCloud(&menuLink), true);

StudioCloudLink studioLink;
const bool kStudioLinked = (StudioCloud::Install(&studioLink), true);

}  // namespace

}  // namespace wallward
