/*
 * Runs saved-game work against a storage backend on one worker thread. Post queues a job; the job
 * talks to the backend and returns a second function, which DeliverFinished later calls on its own
 * caller's thread. The account fields and opened copies are touched only by those second functions
 * and the public methods, so they need no lock as long as both run on one thread; the mutex guards
 * the queues, the in-flight count, the stop flag and the swap of backend_. SignIn comes first,
 * Open then yields a handle, and Read and Commit work on that handle's copy.
 */
#include "platform/saved_games.h"

#include <chrono>

#include <nlohmann/json.hpp>

#include "platform/engine.h"

namespace ww {

const char* SavedGameStatusWords(SavedGameStatus status) {
  switch (status) {
    case SavedGameStatus::Success: return "Done.";
    case SavedGameStatus::NotSignedIn: return "Not signed in.";
    case SavedGameStatus::AuthFailed: return "The server refused the user name or password.";
    case SavedGameStatus::NetworkError: return "The server cannot be reached.";
    case SavedGameStatus::Timeout: return "The server did not answer in time.";
    case SavedGameStatus::ServerError: return "The server answered with an error.";
    case SavedGameStatus::Conflict: return "Another device's copy has a longer playtime and was kept.";
    case SavedGameStatus::BadData: return "The saved copy is damaged and was left alone.";
    case SavedGameStatus::StorageError: return "The save folder cannot be written.";
    case SavedGameStatus::Cancelled: return "Sign-in cancelled.";
    case SavedGameStatus::Unsupported: return "No cloud saving on this device.";
  }
  return "Unknown problem.";
}

// Strict: when both times tie, neither side wins, and Commit then writes the new copy. Under
// LongestPlaytime, 5000 ms beats 3000 ms even if the shorter game was saved later.
bool SavedGameWins(const SavedGameMetadata& a, const SavedGameMetadata& b, SavedGameConflictRule rule) {
  if (rule == SavedGameConflictRule::LongestPlaytime) {
    if (a.playedTimeMs != b.playedTimeMs) return a.playedTimeMs > b.playedTimeMs;
    return a.savedAtMs > b.savedAtMs;
  }
  if (a.savedAtMs != b.savedAtMs) return a.savedAtMs > b.savedAtMs;
  return a.playedTimeMs > b.playedTimeMs;
}

namespace {

constexpr char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string Base64Encode(const std::string& in) {
  std::string out;
  out.reserve((in.size() + 2) / 3 * 4);
  size_t i = 0;
  auto byte = [&](size_t k) { return static_cast<unsigned>(static_cast<unsigned char>(in[k])); };
  // Adding to i, rather than subtracting 2 from the size, keeps inputs shorter than two bytes from
  // wrapping size_t.
  for (; i + 2 < in.size(); i += 3) {
    unsigned v = byte(i) << 16 | byte(i + 1) << 8 | byte(i + 2);
    // Twenty-four bits split into four groups of six: "Man" is 0x4D616E, giving 19, 22, 5, 46 and
    // so "TWFu".
    out += kBase64[v >> 18 & 63], out += kBase64[v >> 12 & 63], out += kBase64[v >> 6 & 63], out += kBase64[v & 63];
  }
  // Leftover bytes are filled up with zero bits: "M" becomes "TQ==" and "Ma" becomes "TWE=".
  if (i + 1 == in.size()) {
    unsigned v = byte(i) << 16;
    out += kBase64[v >> 18 & 63], out += kBase64[v >> 12 & 63], out += "==";
  } else if (i + 2 == in.size()) {
    unsigned v = byte(i) << 16 | byte(i + 1) << 8;
    out += kBase64[v >> 18 & 63], out += kBase64[v >> 12 & 63], out += kBase64[v >> 6 & 63], out += '=';
  }
  return out;
}

// Strict: a length that is not a multiple of four, a character outside the alphabet (line breaks
// included) or misplaced padding yields nullopt. Empty input decodes to an empty string.
std::optional<std::string> Base64Decode(const std::string& in) {
  if (in.size() % 4 != 0) return std::nullopt;
  auto value = [](char c) -> int {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
  };
  std::string out;
  out.reserve(in.size() / 4 * 3);
  for (size_t i = 0; i < in.size(); i += 4) {
    int pad = 0;
    unsigned v = 0;
    for (size_t k = 0; k < 4; ++k) {
      char c = in[i + k];
      if (c == '=') {
        // Padding only at the very end, in the last two places.
        if (i + 4 != in.size() || k < 2) return std::nullopt;
        ++pad;
        v <<= 6;
        continue;
      }
      if (pad) return std::nullopt;
      int d = value(c);
      if (d < 0) return std::nullopt;
      v = v << 6 | static_cast<unsigned>(d);
    }
    // Each '=' takes one byte off the three: "TQ==" gives v = 0x4D0000 with pad 2, so only "M" is
    // written.
    out += static_cast<char>(v >> 16 & 255);
    if (pad < 2) out += static_cast<char>(v >> 8 & 255);
    if (pad < 1) out += static_cast<char>(v & 255);
  }
  return out;
}

int64_t SteadyMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}
int64_t WallMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace

// The data goes in as Base64 because JSON text cannot carry arbitrary bytes; name and description
// must be valid UTF-8, or dump throws. The revision is not written.
std::string EncodeSavedGameFile(const std::string& name, const SavedGameCopy& copy) {
  nlohmann::ordered_json j;
  j["format"] = 1;
  j["name"] = name;
  j["description"] = copy.metadata.description;
  j["playedTimeMs"] = copy.metadata.playedTimeMs;
  j["savedAtMs"] = copy.metadata.savedAtMs;
  j["data"] = Base64Encode(copy.data);
  return j.dump(1) + "\n";
}

std::optional<SavedGameCopy> DecodeSavedGameFile(const std::string& text) {
  auto j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return std::nullopt;
  auto format = j.find("format");
  if (format == j.end() || !format->is_number_integer() || format->get<int64_t>() != 1) return std::nullopt;
  SavedGameCopy c;
  c.exists = true;
  auto str = [&](const char* k, std::string& out) {
    auto it = j.find(k);
    if (it == j.end() || !it->is_string()) return false;
    out = it->get<std::string>();
    return true;
  };
  // Values above INT64_MAX are refused before the conversion could make them negative, and
  // negative ones after it, so both times are 0 or more.
  auto num = [&](const char* k, int64_t& out) {
    auto it = j.find(k);
    if (it == j.end() || !(it->is_number_integer() || it->is_number_unsigned())) return false;
    if (it->is_number_unsigned() && it->get<uint64_t>() > static_cast<uint64_t>(INT64_MAX)) return false;
    out = it->get<int64_t>();
    return out >= 0;
  };
  std::string data64;
  if (!str("description", c.metadata.description) || !num("playedTimeMs", c.metadata.playedTimeMs) ||
      !num("savedAtMs", c.metadata.savedAtMs) || !str("data", data64))
    return std::nullopt;
  auto data = Base64Decode(data64);
  if (!data) return std::nullopt;
  c.data = std::move(*data);
  return c;
}

// ---------------------------------------------------------------------------------------------

SavedGameService::SavedGameService(std::unique_ptr<SavedGameBackend> backend, std::unique_ptr<PasswordStore> passwords)
    : backend_(std::move(backend)), passwords_(std::move(passwords)) {
  SetClocks(SteadyMs, WallMs);
  if (backend_) {
    // Callers read these copies instead of backend_, which the worker uses and may swap. An empty
    // backendKind_ stands for no storage.
    backendKind_ = backend_->kind();
    backendWhere_ = backend_->where();
    backendUser_ = backend_->user();
    needsCredentials_ = backend_->needsCredentials();
  }
}

// Jobs hold this, so the worker has to be joined before the members go away.
SavedGameService::~SavedGameService() { StopWorker(); }

void SavedGameService::SetClocks(Clock played, Clock wall) {
  played_ = std::move(played);
  wall_ = std::move(wall);
  // Readings of two clocks cannot be subtracted, so counting restarts here and playtime not yet
  // committed is dropped.
  accountedMs_ = played_();
}

void SavedGameService::StopWorker() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
    // Under the lock because a ReplaceBackend job may be swapping backend_ on the worker.
    if (backend_) backend_->Abort();
  }
  wake_.notify_all();
  // Joined without the lock, which the worker needs to store the result of a job it is finishing.
  // Jobs still queued are dropped and their callbacks do not run.
  if (worker_.joinable()) worker_.join();
}

void SavedGameService::Post(std::function<std::function<void()>()> job) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (stopping_) return;
    jobs_.push_back(std::move(job));
    // Lowered only in DeliverFinished, so it covers jobs that are queued, running or waiting for
    // delivery.
    ++inFlight_;
    if (!worker_.joinable()) worker_ = std::thread([this] { WorkerLoop(); });
  }
  wake_.notify_one();
}

void SavedGameService::WorkerLoop() {
  for (;;) {
    std::function<std::function<void()>()> job;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
      if (stopping_) return;
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    // Run without the lock, so a slow server does not block Post or state().
    std::function<void()> result = job();
    std::lock_guard<std::mutex> lock(mutex_);
    // Calling an empty std::function throws, so a job without a result gets one that does nothing
    // and is still counted off.
    finished_.push_back(result ? std::move(result) : [] {});
  }
}

void SavedGameService::DeliverFinished() {
  std::deque<std::function<void()>> ready;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Swapped out so the callbacks run unlocked; they may call Post, which locks the same mutex.
    ready.swap(finished_);
  }
  for (auto& f : ready) {
    f();
    std::lock_guard<std::mutex> lock(mutex_);
    --inFlight_;
  }
}

// Delivers results itself, since the count falls only there, so callbacks run inside this call. A
// credential prompt waiting for the player is not counted; true can be returned while one is open.
bool SavedGameService::WaitIdle(double seconds) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  for (;;) {
    DeliverFinished();
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (inFlight_ == 0) return true;
    }
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

void SavedGameService::Fail(SavedGameStatus status) {
  if (status == SavedGameStatus::AuthFailed || status == SavedGameStatus::NotSignedIn) signedIn_ = false;
  lastError_ = SavedGameStatusWords(status);
}

// Uses the session's password if there is one, otherwise looks in the password store, and asks the
// player only if interactive is set and credentialPrompt exists.
void SavedGameService::SignIn(bool interactive, std::function<void(bool)> done) {
  if (backendKind_.empty()) {
    Post([done] { return std::function<void()>([done] { done(false); }); });
    return;
  }
  if (!needsCredentials_) {
    StartSignIn({}, false, interactive, std::move(done));
    return;
  }
  SavedGameCredentials known{backendWhere_, backendUser_, ""};
  std::optional<std::string> session = sessionPassword_;
  Post([this, known, session, interactive, done]() -> std::function<void()> {
    SavedGameCredentials c = known;
    bool have = false;
    if (session) {
      c.password = *session;
      have = true;
    } else if (passwords_ && !known.url.empty() && !known.user.empty() && passwords_->available()) {
      if (auto p = passwords_->Lookup(known.url, known.user)) c.password = *p, have = true;
    }
    SavedGameStatus st = have ? backend_->SignIn(&c) : SavedGameStatus::NotSignedIn;
    std::string password = st == SavedGameStatus::Success ? c.password : std::string();
    return [this, st, password, interactive, done] {
      if (st == SavedGameStatus::Success) {
        signedIn_ = true;
        sessionPassword_ = password;
        lastError_.clear();
        done(true);
      } else if (interactive && credentialPrompt) {
        // Without a known password st is NotSignedIn and the prompt opens with no problem text; a
        // refusal is shown in words.
        Prompt(st == SavedGameStatus::NotSignedIn ? "" : SavedGameStatusWords(st), done);
      } else {
        Fail(st);
        done(false);
      }
    };
  });
}

// Requires credentialPrompt to be set; callers check it. Asks again until the player cancels or
// the address passes the check, and StartSignIn returns here if the sign-in then fails.
void SavedGameService::Prompt(const std::string& problem, std::function<void(bool)> done,
                              std::optional<SavedGameCredentials> typedBefore) {
  // Asked again after a refusal, the screen keeps what the player typed, less the password.
  SavedGameCredentials known{backendWhere_, backendUser_, ""};
  if (typedBefore) known = SavedGameCredentials{typedBefore->url, typedBefore->user, ""};
  credentialPrompt(known, problem, [this, done](std::optional<SavedGameCredentials> typed) {
    if (!typed) {
      Fail(SavedGameStatus::Cancelled);
      done(false);
      return;
    }
    std::string bad = CheckWebDavUrl(typed->url);
    if (!bad.empty()) {
      Prompt(bad, done, typed);
      return;
    }
    StartSignIn(*typed, true, true, done);
  });
}

void SavedGameService::StartSignIn(SavedGameCredentials credentials, bool typed, bool interactive,
                                   std::function<void(bool)> done) {
  Post([this, credentials, typed, interactive, done]() -> std::function<void()> {
    SavedGameStatus st = backend_->SignIn(typed ? &credentials : nullptr);
    // Stored only after the backend accepted it, so a mistyped password does not replace a working
    // one.
    if (st == SavedGameStatus::Success && typed && passwords_ && passwords_->available())
      passwords_->Save(credentials.url, credentials.user, credentials.password);
    std::string where = backend_->where(), user = backend_->user();
    return [this, st, credentials, typed, interactive, done, where, user] {
      if (st == SavedGameStatus::Success) {
        signedIn_ = true;
        lastError_.clear();
        backendWhere_ = where;
        backendUser_ = user;
        if (typed) {
          sessionPassword_ = credentials.password;
          if (onAccountChanged) onAccountChanged(SavedGameCredentials{credentials.url, credentials.user, ""});
        }
        done(true);
      } else if (typed && interactive && credentialPrompt) {
        Prompt(SavedGameStatusWords(st), done, credentials);
      } else {
        Fail(st);
        done(false);
      }
    };
  });
}

// Local only: the password store is not cleared, so a later SignIn may find the password there.
// Opened handles stay readable, but Commit refuses them until the next sign-in.
void SavedGameService::SignOut() {
  signedIn_ = false;
  sessionPassword_.reset();
}

void SavedGameService::Open(const std::string& name, SavedGameSource source, SavedGameConflictRule rule,
                            std::function<void(SavedGameStatus, SavedGameHandle)> done) {
  if (!signedIn_ || backendKind_.empty()) {
    Post([done] { return std::function<void()>([done] { done(SavedGameStatus::NotSignedIn, {}); }); });
    return;
  }
  Post([this, name, rule, done]() -> std::function<void()> {
    SavedGameCopy copy;
    SavedGameStatus st = backend_->Read(name, rule, copy);
    return [this, st, name, rule, copy, done] {
      if (st != SavedGameStatus::Success) {
        Fail(st);
        done(st, {});
        return;
      }
      int id = nextHandle_++;
      opened_[id] = Opened{name, rule, copy};
      done(st, SavedGameHandle{id});
    };
  });
}

// Answers from the opened copy without asking the backend. The data is taken at the call, so a
// Commit delivered before done runs does not change it.
void SavedGameService::Read(SavedGameHandle handle, std::function<void(SavedGameStatus, const std::string&)> done) {
  auto it = opened_.find(handle.id);
  SavedGameStatus st = it == opened_.end() ? SavedGameStatus::BadData : SavedGameStatus::Success;
  std::string data = it == opened_.end() ? std::string() : it->second.copy.data;
  Post([st, data, done] { return std::function<void()>([st, data, done] { done(st, data); }); });
}

void SavedGameService::Commit(SavedGameHandle handle, const std::string& description, std::string data,
                              std::function<void(SavedGameStatus)> done) {
  auto it = opened_.find(handle.id);
  if (it == opened_.end() || !signedIn_) {
    SavedGameStatus st = it == opened_.end() ? SavedGameStatus::BadData : SavedGameStatus::NotSignedIn;
    Post([st, done] {
      return std::function<void()>([st, done] {
        if (done) done(st);
      });
    });
    return;
  }
  const Opened& o = it->second;
  SavedGameCopy mine;
  mine.exists = true;
  mine.data = std::move(data);
  mine.metadata.description = description;
  int64_t now = played_();
  // The opened copy's playtime plus what has passed since the last successful commit: 60000 +
  // (95000 - 80000) = 75000 ms. A clock that runs backwards adds nothing.
  mine.metadata.playedTimeMs = o.copy.metadata.playedTimeMs + std::max<int64_t>(0, now - accountedMs_);
  mine.metadata.savedAtMs = wall_();
  int id = handle.id;
  // o refers into opened_, which may be cleared before the worker runs, so its values are copied
  // into the job.
  Post([this, id, name = o.name, rule = o.rule, expected = o.copy.revision, mine, now,
        done]() mutable -> std::function<void()> {
    SavedGameStatus st = SavedGameStatus::Conflict;
    std::string revision;
    std::optional<SavedGameCopy> kept;
    // Each round either writes or learns the newer stored version; a few rounds
    // settle even a busy account.
    for (int round = 0; round < 4; ++round) {
      st = backend_->Write(name, mine, expected, revision);
      if (st != SavedGameStatus::Conflict) break;
      SavedGameCopy stored;
      SavedGameStatus rs = backend_->Read(name, rule, stored);
      if (rs != SavedGameStatus::Success) {
        st = rs;
        break;
      }
      // The stored copy wins: nothing is overwritten, and kept becomes the handle's copy so a
      // later Commit starts from its playtime and revision.
      if (stored.exists && SavedGameWins(stored.metadata, mine.metadata, rule)) {
        kept = stored;
        st = SavedGameStatus::Conflict;
        break;
      }
      expected = stored.exists ? stored.revision : std::string();
    }
    return [this, id, st, revision, kept, mine, now, done] {
      auto found = opened_.find(id);
      if (st == SavedGameStatus::Success) {
        // Moved only on success, and to the time of the call, so the next commit also counts the
        // playtime of a failed one and the time spent uploading.
        accountedMs_ = now;
        lastUploadMs_ = mine.metadata.savedAtMs;
        lastError_.clear();
        // ReplaceBackend may have cleared the handle while the job ran.
        if (found != opened_.end()) {
          found->second.copy = mine;
          found->second.copy.revision = revision;
        }
      } else {
        if (kept && found != opened_.end()) found->second.copy = *kept;
        Fail(st);
      }
      if (done) done(st);
    };
  });
}

void SavedGameService::ReplaceBackend(std::unique_ptr<SavedGameBackend> backend) {
  // std::function needs a copyable callable, which a lambda owning a unique_ptr is not, hence the
  // shared holder.
  auto holder = std::make_shared<std::unique_ptr<SavedGameBackend>>(std::move(backend));
  std::string kind = *holder ? (*holder)->kind() : "";
  std::string where = *holder ? (*holder)->where() : "";
  std::string user = *holder ? (*holder)->user() : "";
  bool needs = *holder && (*holder)->needsCredentials();
  // The fields change at once, backend_ only when its job's turn comes, so a job queued earlier
  // still finds the backend it was posted for.
  backendKind_ = kind, backendWhere_ = where, backendUser_ = user, needsCredentials_ = needs;
  signedIn_ = false;
  sessionPassword_.reset();
  opened_.clear();
  // Swapped on the worker, after the work already queued for the old storage.
  Post([this, holder]() -> std::function<void()> {
    // Declared outside the lock's block so the old backend is destroyed after the mutex is
    // released.
    std::unique_ptr<SavedGameBackend> old;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      old = std::move(backend_);
      backend_ = std::move(*holder);
    }
    return {};
  });
}

SavedGameState SavedGameService::state() const {
  SavedGameState s;
  s.supported = !backendKind_.empty();
  s.signedIn = signedIn_;
  {
    std::lock_guard<std::mutex> lock(const_cast<std::mutex&>(mutex_));
    s.busy = inFlight_ > 0;
  }
  s.backend = backendKind_;
  s.where = backendWhere_;
  s.user = backendUser_;
  s.lastUploadMs = lastUploadMs_;
  s.lastError = lastError_;
  return s;
}

SavedGameService* savedGames() { return Engine::exists() ? Engine::current().service<SavedGameService>() : nullptr; }

}  // namespace ww
