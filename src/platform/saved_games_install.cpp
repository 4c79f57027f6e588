// The application's saved-game service, from the settings in the preference store:
//   "CloudBackend"       "folder" (default) or "webdav"
//   "CloudFolder"        the folder; default "cloud" beside the preference store
//   "CloudWebDavUrl", "CloudWebDavUser", "CloudWebDavCaFile"  the server, its user, an
//                        extra trusted certificate for a self-signed server
// The password is never among them: it lives in the desktop's secret store, or only
// in memory for the session.
#include <filesystem>

#include "platform/app_services.h"
#include "platform/engine.h"
#include "platform/saved_games.h"

namespace ww {

namespace {

std::string DefaultFolder(const AppOptions& o) {
  if (const char* f = std::getenv("WALLWARD_CLOUD_FOLDER"); f && *f) return f;
  std::filesystem::path store = o.storePath;
  if (!store.empty() && store.has_parent_path()) return (store.parent_path() / "cloud").string();
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x)
    return (std::filesystem::path(x) / "wallward/cloud").string();
  if (const char* h = std::getenv("HOME"); h && *h)
    return (std::filesystem::path(h) / ".local/share/wallward/cloud").string();
  return ".wallward/cloud";
}

}  // namespace

std::unique_ptr<SavedGameBackend> SavedGameBackendFromSettings(PreferenceStore& prefs,
                                                               const std::string& defaultFolder) {
  if (prefs.GetString("CloudBackend") == "webdav") {
    WebDavOptions o;
    o.url = prefs.GetString("CloudWebDavUrl");
    o.user = prefs.GetString("CloudWebDavUser");
    o.caFile = prefs.GetString("CloudWebDavCaFile");
    return MakeWebDavSavedGames(o);
  }
  std::string folder = prefs.GetString("CloudFolder");
  return MakeFolderSavedGames(folder.empty() ? defaultFolder : folder);
}

namespace {

const bool kInstalled = RegisterServiceInstaller("saved games", 80, [](Engine& engine, const AppOptions& o) {
  auto* games = engine.AddService(std::make_unique<SavedGameService>(
      SavedGameBackendFromSettings(engine.prefs(), DefaultFolder(o)), MakeDesktopPasswordStore()));
  PreferenceStore* prefs = &engine.prefs();
  games->onAccountChanged = [prefs](const SavedGameCredentials& c) {
    prefs->SetString("CloudBackend", "webdav");
    prefs->SetString("CloudWebDavUrl", c.url);
    prefs->SetString("CloudWebDavUser", c.user);
  };
});

}  // namespace

}  // namespace ww
