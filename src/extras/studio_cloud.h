#pragma once
// The cloud copy as the studio dialog's save button sees it. The game's cloud save
// system installs itself here for the whole process (src/app/cloud_links.cpp); tests
// install a stand-in. With nothing installed the service counts as not supported.
#include "platform/object_ref.h"

namespace ww {
class Button;
class GameObject;
}  // namespace ww

namespace wallward {

// The objects an interactive sign-in reports its outcome on.
struct SignInIndicators {
  ww::Ref<ww::GameObject> imgProgress, imgWarning, imgSuccess;
  ww::Ref<ww::Button> buttonSave;
  ww::Ref<ww::GameObject> objTittle, objTextInfoLater;
};

class StudioCloud {
 public:
  virtual ~StudioCloud() = default;
  virtual bool IsSupported() const = 0;
  virtual bool isAuthenticated() const = 0;
  virtual bool isNetworkReachable() const = 0;
  virtual void SignIn(const SignInIndicators& indicators) = 0;
  virtual void SaveSavedGameGC() = 0;

  // The installed service, or null. The installer keeps ownership.
  static StudioCloud* Installed() { return installed_; }
  static void Install(StudioCloud* cloud) { installed_ = cloud; }

 private:
  static inline StudioCloud* installed_ = nullptr;
};

}  // namespace wallward
