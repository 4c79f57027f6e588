#include "extras/studio_cloud.h"

#include "cloud/gpg_cloud_save_system.h"

namespace wallward {

namespace {

// The game's cloud save system behind the dialog's view of it.
class CloudSaveSystemView final : public StudioCloud {
 public:
  bool IsSupported() const override { return GPGCloudSaveSystem::Instance().IsSupported(); }
  bool isAuthenticated() const override { return GPGCloudSaveSystem::Instance().isAuthenticated(); }
  // There is no cheap check ahead of a sign-in: an unreachable server fails the sign-in,
  // which then shows the not-signed-in mark.
  bool isNetworkReachable() const override { return true; }
  void SignIn(const SignInIndicators& i) override {
    GPGCloudSaveSystem::Instance().SignIn(i.imgProgress.get(), i.imgWarning.get(), i.imgSuccess.get(),
                                          i.buttonSave.get(), i.objTittle.get(), i.objTextInfoLater.get());
  }
  void SaveSavedGameGC() override { GPGCloudSaveSystem::Instance().SaveSavedGameGC(); }
};

}  // namespace

StudioCloud* StudioCloud::Installed() {
  static CloudSaveSystemView system;
  return installed_ ? installed_ : &system;
}

}  // namespace wallward
