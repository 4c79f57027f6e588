/*
 * Moves progress between the preference keys and the saved-game service. Saving and loading both
 * open the same save name and go on in callbacks, which look up the service and this singleton
 * again instead of keeping pointers. While the key IsFirstLoginInTheCloud is 0, a read only
 * reports through IsFirstCheckDataExist that a usable record exists; afterwards a read restores
 * the record directly. A refused record leaves its reason in restoreError_, which State shows when
 * the service has no error of its own.
 */
#include "cloud/gpg_cloud_save_system.h"

#include <ctime>

#include "cloud/cloud_sign_in_screen.h"
#include "cloud/player_data.h"
#include "core/pref_keys.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/saved_games.h"
#include "platform/ui_widgets.h"

namespace wallward {

namespace {

constexpr char kRestartScene[] = "Logo";

// Hours and minutes in the device's time zone; the division drops the milliseconds. On a device
// set to UTC, 90061000 ms is 90061 s and reads "01:01".
std::string ClockText(long long ms) {
  std::time_t t = static_cast<std::time_t>(ms / 1000);
  std::tm local{};
  localtime_r(&t, &local);
  char buf[16];
  std::strftime(buf, sizeof buf, "%H:%M", &local);
  return buf;
}

void SetActive(const ww::Ref<ww::GameObject>& o, bool on) {
  if (o) o->SetActive(on);
}

}  // namespace

GPGCloudSaveSystem& GPGCloudSaveSystem::Instance() {
  static GPGCloudSaveSystem instance;
  return instance;
}

bool GPGCloudSaveSystem::IsSupported() const { return ww::savedGames() && ww::savedGames()->state().supported; }

bool GPGCloudSaveSystem::isAuthenticated() const { return ww::savedGames() && ww::savedGames()->isAuthenticated(); }

void GPGCloudSaveSystem::SignInAuto() {
  auto* games = ww::savedGames();
  if (!games || games->isAuthenticated()) return;
  // Passes false where SignIn passes true for an interactive attempt. The result is dropped here,
  // so callers learn it from isAuthenticated or State.
  games->SignIn(false, [](bool) {});
}

void GPGCloudSaveSystem::SignIn(ww::GameObject* imgProgress, ww::GameObject* imgWarning, ww::GameObject* imgSuccess,
                                ww::Button* buttonSave, ww::GameObject* objTittle, ww::GameObject* objTextInfoLater) {
  auto* games = ww::savedGames();
  if (!games) return;
  // Installed only when no prompt is set, so one that was put there earlier stays in use.
  if (!games->credentialPrompt) games->credentialPrompt = CloudSignInScreen::Show;
  // The dialog may close before the answer comes: every object is held weakly.
  ww::Ref<ww::GameObject> progress(imgProgress), warning(imgWarning), success(imgSuccess), title(objTittle),
      later(objTextInfoLater);
  ww::Ref<ww::Button> save(buttonSave);
  games->SignIn(true, [=](bool ok) {
    // Written on success only: a failed attempt leaves the earlier choice as it was.
    if (ok) ww::prefs().SetInt(keys::IsLoginAuto, 1);
    SetActive(progress, false);
    SetActive(warning, !ok);
    SetActive(success, ok);
    // The button comes back after either result, so a failed sign-in does not leave it locked.
    if (save) {
      save->SetEnabled(true);
      save->interactable = true;
    }
    SetActive(title, true);
    SetActive(later, false);
  });
}

void GPGCloudSaveSystem::LoadSavedGameGC() {
  auto* games = ww::savedGames();
  if (!games) return;
  games->Open(mySaveName, ww::SavedGameSource::ReadCacheOrNetwork, ww::SavedGameConflictRule::LongestPlaytime,
              [](ww::SavedGameStatus st, ww::SavedGameHandle h) {
                if (st != ww::SavedGameStatus::Success) return;
                // The answer may come after the engine that owned the service has gone, so the
                // pointer is fetched again rather than captured.
                auto* again = ww::savedGames();
                if (!again) return;
                again->Read(h, [](ww::SavedGameStatus rs, const std::string& content) {
                  if (rs != ww::SavedGameStatus::Success) return;
                  GPGCloudSaveSystem::Instance().OnContentRead(content);
                });
              });
}

void GPGCloudSaveSystem::OnContentRead(const std::string& content) {
  auto& prefs = ww::prefs();
  // Any value but 0 means first contact is over, and the record is restored without asking.
  if (prefs.GetInt(keys::IsFirstLoginInTheCloud, 0) != 0) {
    LoadDataPlayer(content);
    return;
  }
  // An empty save holds nothing to ask the player about, so first contact is closed at once.
  if (content.empty()) {
    prefs.SetInt(keys::IsFirstLoginInTheCloud, 1);
    return;
  }
  // Asking the player to load a record that cannot be restored would only lose the
  // answer: a damaged record is left alone and first contact stays open.
  std::string why;
  // Parsed only as a test; the result is thrown away and no progress key changes.
  if (!PlayerData::FromJson(content, &why)) {
    restoreError_ = "The cloud record is damaged (" + why + ") and was left alone.";
    return;
  }
  // Only the flag is raised. The content is not kept and the first-contact key stays 0.
  IsFirstCheckDataExist = true;
}

void GPGCloudSaveSystem::SaveSavedGameGC() {
  auto* games = ww::savedGames();
  if (!games) return;
  // Copied so that the callback carries its own text and does not depend on this object's member
  // later.
  std::string description = mySaveDescription;
  games->Open(mySaveName, ww::SavedGameSource::ReadCacheOrNetwork, ww::SavedGameConflictRule::LongestPlaytime,
              [description](ww::SavedGameStatus st, ww::SavedGameHandle h) {
                if (st != ww::SavedGameStatus::Success) return;
                auto* again = ww::savedGames();
                if (!again) return;
                // The record is built when the open succeeds, from the keys as they are then.
                again->Commit(h, description, GPGCloudSaveSystem::Instance().GetDataPlayer(), nullptr);
              });
}

std::string GPGCloudSaveSystem::GetDataPlayer() const { return PlayerData::FromPreferences().ToJson(); }

bool GPGCloudSaveSystem::LoadDataPlayer(const std::string& bytes) {
  std::string why;
  // The whole record is checked before the first key is written, so a refusal cannot leave
  // progress half restored.
  auto data = PlayerData::FromJson(bytes, &why);
  if (!data) {
    restoreError_ = "The cloud record was not restored: " + why + ".";
    return false;
  }
  restoreError_.clear();
  data->ToPreferences();
  // Without an engine or that scene the keys are still restored and the result is still true; only
  // the restart is skipped.
  if (ww::Engine::exists() && ww::scenes().HasScene(kRestartScene)) ww::scenes().LoadScene(kRestartScene);
  return true;
}

CloudSaveState GPGCloudSaveSystem::State() const {
  CloudSaveState s;
  auto* games = ww::savedGames();
  // The default state has supported false, which Text turns into "not available" without looking
  // at the other fields.
  if (!games) return s;
  ww::SavedGameState g = games->state();
  s.supported = g.supported;
  s.signedIn = g.signedIn;
  s.busy = g.busy;
  s.account = g.backend == "webdav" ? g.user + " at " + g.where : g.where;
  s.lastUploadMs = g.lastUploadMs;
  // The service's own error comes first; a refused restore shows only while there is none.
  s.error = !g.lastError.empty() ? g.lastError : restoreError_;
  return s;
}

// Parts are added only when they apply, for example "Cloud save: signed in, syncing, last upload
// 14:05", with an error following as a sentence of its own.
std::string CloudSaveState::Text() const {
  if (!supported) return "Cloud save: not available";
  std::string t = signedIn ? "Cloud save: signed in" : "Cloud save: not signed in";
  if (busy) t += ", syncing";
  if (lastUploadMs > 0) t += ", last upload " + ClockText(lastUploadMs);
  if (!error.empty()) t += ". " + error;
  return t;
}

}  // namespace wallward
