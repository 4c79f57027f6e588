// Hands the cloud save system to the screens that use it: the studio dialog's save
// button sees it through its own small interface, installed here for the whole process.
#include "cloud/gpg_cloud_save_system.h"
#include "extras/studio_cloud.h"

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

StudioCloudLink studioLink;
const bool kStudioLinked = (StudioCloud::Install(&studioLink), true);

}  // namespace

}  // namespace wallward
