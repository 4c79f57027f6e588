/*
 * Asks for credentials and passes the outcome to one stored callback. Show builds the screen and
 * hands it the callback; the buttons, the Escape key and the destruction of the object all end in
 * using it. Whichever comes first takes the callback out of answer_, so the later ones find it
 * empty and the caller is answered once.
 */
#include "cloud/cloud_sign_in_screen.h"

#include "platform/content.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/reflection.h"

namespace wallward {

void CloudSignInScreen::Show(const ww::SavedGameCredentials& known, const std::string& problem,
                             ww::SavedGameService::Answer answer) {
  ww::ContentLibrary* content = ww::Engine::exists() ? ww::Engine::current().content() : nullptr;
  ww::GameObject* prototype = content && content->HasTemplate(kTemplate) ? content->FindTemplate(kTemplate) : nullptr;
  ww::GameObject* screen = prototype ? ww::Instantiate(*prototype) : nullptr;
  auto* self = screen ? screen->GetComponent<CloudSignInScreen>() : nullptr;
  if (!self) {
    // A copy without this component could not answer, so it is removed before the caller is told
    // "cancelled".
    if (screen) ww::Destroy(screen);
    answer(std::nullopt);
    return;
  }
  self->answer_ = std::move(answer);
  if (self->urlField) self->urlField->SetTextWithoutNotify(known.url);
  if (self->userField) self->userField->SetTextWithoutNotify(known.user);
  if (self->passwordField) self->passwordField->SetTextWithoutNotify("");
  if (self->problemText) self->problemText->text = problem;
  // The cursor goes to the first thing left to type: the address if none is known, otherwise the
  // password, which is not filled in from the known credentials.
  if (self->urlField && known.url.empty()) self->urlField->Focus();
  else if (self->passwordField) self->passwordField->Focus();
}

void CloudSignInScreen::SignIn() {
  ww::SavedGameCredentials c;
  if (urlField) c.url = urlField->text;
  if (userField) c.user = userField->text;
  if (passwordField) {
    c.password = passwordField->text;
    passwordField->SetTextWithoutNotify("");
  }
  Answer(c);
}

void CloudSignInScreen::Cancel() { Answer(std::nullopt); }

void CloudSignInScreen::Update() {
  if (ww::input().GetKeyDown(ww::Key::Escape)) Cancel();
}

void CloudSignInScreen::OnDestroy() {
  if (answer_) {
    auto a = std::move(answer_);
    answer_ = nullptr;
    a(std::nullopt);
  }
}

void CloudSignInScreen::Answer(std::optional<ww::SavedGameCredentials> credentials) {
  if (!answer_) return;
  auto a = std::move(answer_);
  // A moved-from function has no guaranteed state, so it is emptied explicitly. This comes before
  // Destroy, so that OnDestroy finds nothing to answer and cannot report a cancel ahead of the
  // real result.
  answer_ = nullptr;
  ww::Destroy(gameObject());
  a(std::move(credentials));
}

WW_COMPONENT(CloudSignInScreen) {
  t.Field("urlField", &CloudSignInScreen::urlField)
      .Field("userField", &CloudSignInScreen::userField)
      .Field("passwordField", &CloudSignInScreen::passwordField)
      .Field("problemText", &CloudSignInScreen::problemText)
      .Op("SignIn", &CloudSignInScreen::SignIn)
      .Op("Cancel", &CloudSignInScreen::Cancel);
}

}  // namespace wallward
