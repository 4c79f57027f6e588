#pragma once
// Named saved games in a player's storage: sign-in, open with a conflict rule, read,
// commit. Two backends sit behind one interface: a local folder (the default; any
// file-syncing tool can carry it between machines) and a WebDAV server over HTTPS.
// Storage work runs on one worker thread; every callback runs on the main loop, at
// the start of a frame, so handlers may touch the preference store and load scenes.
//
// In a test:
//   auto* games = engine.AddService(std::make_unique<ww::SavedGameService>(
//       ww::MakeFolderSavedGames(dir)));
//   games->SignIn(false, [](bool ok) { ... });   // delivered by a later engine frame
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/engine_service.h"

namespace ww {

enum class SavedGameStatus {
  Success,
  NotSignedIn,   // no account yet, or the password is needed again
  AuthFailed,    // the server refused the user name or password
  NetworkError,  // no connection, TLS failure, connection lost
  Timeout,       // the server did not answer in time
  ServerError,   // the server answered with an error
  Conflict,      // another device's copy was kept (it has the longer playtime)
  BadData,       // the stored copy is damaged; it is left as it is
  StorageError,  // the local folder cannot be written (full disk, no access)
  Cancelled,     // the player closed the sign-in screen
  Unsupported,   // no saved-game service on this device
};
// A short sentence for the player ("The server did not answer in time.").
const char* SavedGameStatusWords(SavedGameStatus status);

enum class SavedGameSource { ReadCacheOrNetwork, ReadNetworkOnly };
enum class SavedGameConflictRule { LongestPlaytime, MostRecentlySaved };

struct SavedGameMetadata {
  std::string description;
  int64_t playedTimeMs = 0;  // total play across devices, as the writers counted it
  int64_t savedAtMs = 0;     // the writer's clock, milliseconds since 1970
};

// One stored version of a saved game.
struct SavedGameCopy {
  bool exists = false;
  SavedGameMetadata metadata;
  std::string data;      // the game's bytes, exactly as committed
  std::string revision;  // the backend's version tag (an ETag, a content hash); empty: none stored
};

// True when `a` should be kept over `b` under `rule`.
bool SavedGameWins(const SavedGameMetadata& a, const SavedGameMetadata& b, SavedGameConflictRule rule);

// The file form shared by the backends: a small JSON envelope with the metadata and
// the bytes in base64. A damaged envelope gives nullopt.
std::string EncodeSavedGameFile(const std::string& name, const SavedGameCopy& copy);
std::optional<SavedGameCopy> DecodeSavedGameFile(const std::string& text);

// What a backend that needs an account is signed in with. The password lives only in
// memory and in the desktop's secret store; it is never written to a file or a log.
struct SavedGameCredentials {
  std::string url;
  std::string user;
  std::string password;
};

// Blocking storage; every call but Abort runs on the service's worker thread.
class SavedGameBackend {
 public:
  virtual ~SavedGameBackend() = default;
  virtual const char* kind() const = 0;   // "folder", "webdav"
  virtual std::string where() const = 0;  // the folder or the server, for the menu
  virtual std::string user() const { return {}; }
  virtual bool needsCredentials() const { return false; }
  // Checks that the storage can be reached with these credentials (null: none needed).
  virtual SavedGameStatus SignIn(const SavedGameCredentials* credentials) = 0;
  // The stored version; when several exist (copies left by a syncing tool), the one
  // that wins under `rule`. A never-written game is a Success with exists = false.
  virtual SavedGameStatus Read(const std::string& name, SavedGameConflictRule rule, SavedGameCopy& out) = 0;
  // Stores `copy` only if the stored version is still `expectedRevision` (empty: no
  // version stored); otherwise Conflict and nothing changes. Never leaves half a copy.
  virtual SavedGameStatus Write(const std::string& name, const SavedGameCopy& copy, const std::string& expectedRevision,
                                std::string& newRevision) = 0;
  // From another thread: stop waiting on the network as soon as possible.
  virtual void Abort() {}
};

std::unique_ptr<SavedGameBackend> MakeFolderSavedGames(std::string folder);

struct WebDavOptions {
  std::string url;  // https://host/path/ of the folder that holds the saved games
  std::string user;
  std::string caFile;  // extra trusted certificate (a self-hosted server's own); empty: the system's
  long connectTimeoutMs = 5000;
  long requestTimeoutMs = 20000;
  int attempts = 3;                // per request, for failures that a retry can mend
  long backoffMs = 300;            // doubled after each failed attempt
  long maxSendBytesPerSecond = 0;  // 0: no limit (a limit spares a metered connection)
};
std::unique_ptr<SavedGameBackend> MakeWebDavSavedGames(WebDavOptions options);
// Refuses what the WebDAV backend will not sign in to: not https, credentials in the
// address. Empty when fine, else a sentence for the sign-in screen.
std::string CheckWebDavUrl(const std::string& url);

// Where the WebDAV password may be kept between sessions.
class PasswordStore {
 public:
  virtual ~PasswordStore() = default;
  virtual bool available() = 0;  // may block: ask from the worker thread
  virtual std::optional<std::string> Lookup(const std::string& url, const std::string& user) = 0;
  virtual bool Save(const std::string& url, const std::string& user, const std::string& password) = 0;
  virtual void Forget(const std::string& url, const std::string& user) = 0;
};
// The desktop's secret service (libsecret) when one runs on the session bus; otherwise
// a store that keeps nothing, so the password is asked again in each session.
std::unique_ptr<PasswordStore> MakeDesktopPasswordStore();

struct SavedGameHandle {
  int id = 0;
  bool valid() const { return id != 0; }
};

// What the menu shows about the cloud copy.
struct SavedGameState {
  bool supported = false;
  bool signedIn = false;
  bool busy = false;
  std::string backend;  // "folder", "webdav"
  std::string where;
  std::string user;
  int64_t lastUploadMs = 0;  // milliseconds since 1970; 0: none this session
  std::string lastError;     // words; empty after a success
};

class SavedGameService : public EngineService {
 public:
  using Clock = std::function<int64_t()>;  // milliseconds, never going back

  explicit SavedGameService(std::unique_ptr<SavedGameBackend> backend,
                            std::unique_ptr<PasswordStore> passwords = nullptr);
  ~SavedGameService() override;
  const char* serviceName() const override { return "saved games"; }
  void OnFrameStart() override { DeliverFinished(); }

  // Played time counts from here; tests set a clock of their own. Wall clock: savedAt.
  void SetClocks(Clock played, Clock wall);

  bool isAuthenticated() const { return signedIn_; }
  // Silent: with the known account only. Interactive: a backend that needs credentials
  // asks `credentialPrompt` when the known ones are missing or refused.
  void SignIn(bool interactive, std::function<void(bool)> done);
  void SignOut();
  void Open(const std::string& name, SavedGameSource source, SavedGameConflictRule rule,
            std::function<void(SavedGameStatus, SavedGameHandle)> done);
  void Read(SavedGameHandle handle, std::function<void(SavedGameStatus, const std::string& data)> done);
  // Sets the description; the played time is the opened version's plus what this
  // device played since its last commit. A conflict is settled by the open's rule.
  void Commit(SavedGameHandle handle, const std::string& description, std::string data,
              std::function<void(SavedGameStatus)> done);

  // Shows a sign-in screen (main loop) and answers with the credentials the player
  // typed, or nullopt when closed. `known` has no password; `problem` says why it asks.
  using Answer = std::function<void(std::optional<SavedGameCredentials>)>;
  std::function<void(const SavedGameCredentials& known, const std::string& problem, Answer answer)> credentialPrompt;
  // After a sign-in with typed credentials succeeded (main loop): keep the address and user.
  std::function<void(const SavedGameCredentials& accepted)> onAccountChanged;

  // Switches storage (folder <-> WebDAV); signs out. Work in flight finishes first.
  void ReplaceBackend(std::unique_ptr<SavedGameBackend> backend);
  SavedGameState state() const;

  // Runs frames' worth of delivery until no work is left (tests, shutdown).
  bool WaitIdle(double seconds);
  void DeliverFinished();

 private:
  struct Opened {
    std::string name;
    SavedGameConflictRule rule;
    SavedGameCopy copy;
  };
  void Post(std::function<std::function<void()>()> job);  // job runs on the worker, returns the main-loop part
  void WorkerLoop();
  void StopWorker();
  void StartSignIn(SavedGameCredentials credentials, bool typed, bool interactive, std::function<void(bool)> done);
  void Prompt(const std::string& problem, std::function<void(bool)> done,
              std::optional<SavedGameCredentials> typedBefore = std::nullopt);
  void Fail(SavedGameStatus status);

  std::unique_ptr<SavedGameBackend> backend_;
  std::unique_ptr<PasswordStore> passwords_;
  Clock played_, wall_;
  int64_t accountedMs_ = 0;  // played time already counted into a committed copy
  bool signedIn_ = false;
  std::optional<std::string> sessionPassword_;
  int64_t lastUploadMs_ = 0;
  std::string lastError_;
  int nextHandle_ = 1;
  std::map<int, Opened> opened_;
  std::string backendKind_, backendWhere_, backendUser_;
  bool needsCredentials_ = false;

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<std::function<void()>()>> jobs_;
  std::deque<std::function<void()>> finished_;
  int inFlight_ = 0;  // queued or running jobs plus undelivered results
  bool stopping_ = false;
  std::thread worker_;
};

class PreferenceStore;
// The backend the settings name ("CloudBackend" and friends, see saved_games_install.cpp).
std::unique_ptr<SavedGameBackend> SavedGameBackendFromSettings(PreferenceStore& prefs,
                                                               const std::string& defaultFolder);

// The running engine's service, or null where the device has none.
SavedGameService* savedGames();

}  // namespace ww
