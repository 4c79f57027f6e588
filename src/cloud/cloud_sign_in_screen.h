#pragma once
// The sign-in screen of the WebDAV cloud save: server address, user name, password.
// Shown over the current scene when an interactive sign-in needs credentials; the
// password goes from the field straight to the saved-game service and the field is
// emptied at once.
#include <string>

#include "platform/component.h"
#include "platform/saved_games.h"
#include "platform/ui_widgets.h"

namespace wallward {

class CloudSignInScreen : public ww::Component {
 public:
  static constexpr const char* kTemplate = "[UI] Cloud Sign-In";

  ww::Ref<ww::InputField> urlField, userField, passwordField;
  ww::Ref<ww::Text> problemText;

  void SignIn();  // the "Sign in" button
  void Cancel();  // the "Cancel" button and the back key
  void Update() override;
  void OnDestroy() override;  // a screen closed by a scene change counts as cancelled

  // Opens the screen; without its template (bare test scenes) the answer is "cancelled".
  static void Show(const ww::SavedGameCredentials& known, const std::string& problem,
                   ww::SavedGameService::Answer answer);

 private:
  void Answer(std::optional<ww::SavedGameCredentials> credentials);
  ww::SavedGameService::Answer answer_;
};

}  // namespace wallward
