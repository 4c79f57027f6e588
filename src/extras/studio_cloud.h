#pragma once
// The cloud copy as the studio dialog's save button sees it. By default this is the
// game's cloud save system (src/cloud); tests install a stand-in of their own.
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

  // The installed stand-in, else the cloud save system. Never null.
  static StudioCloud* Installed();
  // Not owned; nullptr puts the cloud save system back.
  static void Install(StudioCloud* cloud) { installed_ = cloud; }

 private:
  static inline StudioCloud* installed_ = nullptr;
};

}  // namespace wallward
