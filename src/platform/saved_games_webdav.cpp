// Saved games on a WebDAV server over HTTPS (self-hosted clouds, lighttpd, nginx,
// rclone). A commit never leaves half a copy and never overwrites another device's
// copy unseen:
//   1. PUT the new copy under a temporary name;
//   2. MOVE the stored copy aside to "<name>.wwsave.previous", conditional on the
//      ETag that was read (If-Match): another device's newer copy makes this fail;
//   3. MOVE the temporary copy into place without overwriting (Overwrite: F).
// A reader that finds no copy but a previous one (a commit cut off between steps 2
// and 3) reads the previous one. Certificates are always verified.
#include <curl/curl.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <random>

#include "platform/curl_global.h"
#include "platform/saved_games.h"

namespace ww {

// The first problem found decides the sentence; an empty string means the address passed. SignIn
// runs this check again before it stores anything.
std::string CheckWebDavUrl(const std::string& url) {
  if (url.rfind("https://", 0) != 0) return "The address must start with https://.";
  std::string rest = url.substr(8);
  std::string authority = rest.substr(0, rest.find('/'));
  if (authority.empty()) return "The address needs a server name.";
  if (authority.find('@') != std::string::npos) return "Put the user name and password in their own fields.";
  // The address also becomes part of the Destination header in Write, where a line break would end
  // the header early. The cast keeps UTF-8 bytes above 127 from counting as negative and so as
  // control characters.
  for (char c : url)
    if (static_cast<unsigned char>(c) <= ' ' || c == '"' || c == '<' || c == '>' || c == '\\')
      return "The address has a space or a character that does not belong in it.";
  return {};
}

namespace {

// The outcome of one request. The status means something only when code is CURLE_OK; it stays 0
// when no HTTP answer arrived.
struct Reply {
  CURLcode code = CURLE_OK;
  long status = 0;
  std::string body;
};

// Called by curl for each piece of the answer. Returning less than was offered makes curl stop
// with a write error, which Retryable does not repeat and StatusOf reports as NetworkError. The
// limit is 8 MiB, 8388608 bytes in total.
size_t Collect(char* data, size_t size, size_t n, void* user) {
  auto* body = static_cast<std::string*>(user);
  // A saved game is small; a server that sends far more is not answering our question.
  if (body->size() + size * n > (8u << 20)) return 0;
  body->append(data, size * n);
  return size * n;
}

// The read position in a PUT body. The body is borrowed, so it must outlive the transfer.
struct Upload {
  const std::string* body;
  size_t at = 0;
};

// Hands curl the next piece of the body; returning 0 marks its end. With room for 16384 bytes, a
// body of 20000 goes out as 16384, then 3616, then 0.
size_t Feed(char* out, size_t size, size_t n, void* user) {
  auto* up = static_cast<Upload*>(user);
  size_t take = std::min(size * n, up->body->size() - up->at);
  std::memcpy(out, up->body->data() + up->at, take);
  up->at += take;
  return take;
}

// A nonzero return makes curl give up the transfer, which is how Abort reaches a request already
// under way. The pointer must be to the atomic flag itself, as Once passes it.
int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<std::atomic<bool>*>(user)->load() ? 1 : 0;
}

std::string XmlText(std::string s) {
  // The ampersand comes last so that text is decoded once: "&amp;lt;" ends as "&lt;", not "<". The
  // search resumes after each replacement for the same reason.
  const std::pair<const char*, const char*> entities[] = {
      {"&quot;", "\""}, {"&apos;", "'"}, {"&lt;", "<"}, {"&gt;", ">"}, {"&amp;", "&"}};
  for (auto [from, to] : entities)
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + std::strlen(to)))
      s.replace(at, std::strlen(from), to);
  return s;
}

// The getetag property of a one-resource PROPFIND answer (asked without a body,
// which every server reads as "all properties": some answer a refused request with a
// body by cutting the connection), whatever the namespace prefix.
std::string EtagOf(const std::string& xml) {
  size_t at = xml.find("getetag>");
  while (at != std::string::npos && at > 0 && xml[at - 1] == '/') at = xml.find("getetag>", at + 1);
  // An empty result means no ETag was found; Read and Write then fall back to a hash of the
  // content.
  if (at == std::string::npos) return {};
  // "getetag>" is 8 characters long, so the value starts there and runs to the next tag. Servers
  // may write its quotes as &quot;, which XmlText turns back, because If-Match must send the tag
  // as the server knows it.
  size_t start = at + 8, end = xml.find('<', start);
  if (end == std::string::npos) return {};
  std::string tag = XmlText(xml.substr(start, end - start));
  while (!tag.empty() && (tag.back() == ' ' || tag.back() == '\n' || tag.back() == '\r')) tag.pop_back();
  while (!tag.empty() && (tag.front() == ' ' || tag.front() == '\n' || tag.front() == '\r')) tag.erase(0, 1);
  return tag;
}

// Decides whether Send tries again. Other HTTP answers, such as 401, 404 or 412, are final, since
// the same request would get the same answer.
bool Retryable(const Reply& r) {
  switch (r.code) {
    case CURLE_OK: return r.status >= 500 || r.status == 429 || r.status == 408;
    case CURLE_COULDNT_CONNECT:
    case CURLE_OPERATION_TIMEDOUT:
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_PARTIAL_FILE:
    case CURLE_HTTP2:
    case CURLE_HTTP2_STREAM:
    case CURLE_COULDNT_RESOLVE_HOST: return true;
    default: return false;  // certificate problems, refused options: a retry cannot mend them
  }
}

// Transport failures come first because the status is meaningful only after CURLE_OK. A 404 falls
// through to ServerError, so callers for whom a missing file is normal must test for it before
// calling this. Redirects are not followed, so a 301 is a ServerError too.
SavedGameStatus StatusOf(const Reply& r) {
  if (r.code == CURLE_OPERATION_TIMEDOUT) return SavedGameStatus::Timeout;
  if (r.code != CURLE_OK) return SavedGameStatus::NetworkError;
  if (r.status == 401 || r.status == 403) return SavedGameStatus::AuthFailed;
  if (r.status == 412) return SavedGameStatus::Conflict;
  if (r.status >= 200 && r.status < 300) return SavedGameStatus::Success;
  return SavedGameStatus::ServerError;
}

class WebDavSavedGames : public SavedGameBackend {
 public:
  explicit WebDavSavedGames(WebDavOptions o) : o_(std::move(o)) {
    curlReady_ = EnsureCurlGlobalInit();
    Normalise();
  }
  const char* kind() const override { return "webdav"; }
  std::string where() const override { return o_.url; }
  std::string user() const override { return o_.user; }
  bool needsCredentials() const override { return true; }
  void Abort() override {
    // The flag is never cleared, so after this call Send starts no further request on this object.
    abort_ = true;
    // Taking the mutex after setting the flag closes a gap: a worker that has just found the flag
    // unset holds the mutex until it is really waiting, so the notification cannot fall in between
    // and be missed.
    std::lock_guard<std::mutex> lock(sleepMutex_);
    sleep_.notify_all();
  }

  SavedGameStatus SignIn(const SavedGameCredentials* c) override {
    if (!c) return SavedGameStatus::NotSignedIn;
    // Checked before the members change, so a refused address leaves the former account in place.
    if (!CheckWebDavUrl(c->url).empty()) return SavedGameStatus::NetworkError;
    o_.url = c->url;
    o_.user = c->user;
    // Once reads the user and password from the members, so they must be set before the first
    // request.
    password_ = c->password;
    Normalise();
    Reply r = Send("PROPFIND", o_.url, {"Depth: 0"}, "", true);
    if (r.code == CURLE_OK && r.status == 404) {
      // The game's folder is made on first sign-in; its parent must exist.
      r = Send("MKCOL", o_.url, {}, "", true);
    }
    return StatusOf(r);
  }

  // The rule goes unused: the server holds one current copy, so there is nothing to choose
  // between.
  SavedGameStatus Read(const std::string& name, SavedGameConflictRule, SavedGameCopy& out) override {
    out = SavedGameCopy{};
    // A new round starts only when the file vanishes between the PROPFIND and the GET. The next
    // PROPFIND then finds either the new copy or a 404, which leads to the previous one.
    for (int round = 0; round < 3; ++round) {
      Reply p = Send("PROPFIND", Url(name), {"Depth: 0"}, "", true);
      if (p.code == CURLE_OK && p.status == 404) return ReadPrevious(name, out);
      if (StatusOf(p) != SavedGameStatus::Success) return StatusOf(p);
      // The ETag is taken before the content on purpose. If another device commits in between, new
      // data is paired with an old tag and the next Write ends in Conflict; the other order could
      // pair old data with a new tag and let that commit replace a copy nobody here has read.
      std::string etag = EtagOf(p.body);
      Reply g = Send("GET", Url(name), {}, "", true);
      if (g.code == CURLE_OK && g.status == 404) continue;  // moved aside by a commit in progress
      if (StatusOf(g) != SavedGameStatus::Success) return StatusOf(g);
      auto copy = DecodeSavedGameFile(g.body);
      if (!copy) return SavedGameStatus::BadData;
      out = *copy;
      // A server without ETags: the content itself tells versions apart.
      out.revision = etag.empty() ? "content:" + std::to_string(std::hash<std::string>{}(g.body)) : etag;
      return SavedGameStatus::Success;
    }
    return SavedGameStatus::ServerError;
  }

  SavedGameStatus Write(const std::string& name, const SavedGameCopy& copy, const std::string& expected,
                        std::string& newRevision) override {
    std::string body = EncodeSavedGameFile(name, copy);
    // The random part keeps two devices from uploading to the same temporary name, and makes a
    // repeated PUT harmless: it only rewrites this commit's own file.
    std::string temp = o_.url + name + ".upload-" + RandomHex() + ".tmp";
    Reply put = Send("PUT", temp, {"Content-Type: application/json"}, body, true);
    if (StatusOf(put) != SavedGameStatus::Success) {
      Forget(temp);
      // Conflict is kept for the stored copy. A 412 on the temporary file says nothing about that,
      // so it becomes a ServerError.
      return StatusOf(put) == SavedGameStatus::Conflict ? SavedGameStatus::ServerError : StatusOf(put);
    }
    // With no expected version there is nothing to move aside, and the final MOVE alone guards the
    // name: with Overwrite: F, a copy that exists after all gives 412 and so Conflict.
    if (!expected.empty()) {
      std::vector<std::string> aside = {"Destination: " + Url(name) + ".previous", "Overwrite: T"};
      // The tag was made from content, so there is no ETag to send. The stored copy is fetched
      // again and its hash compared instead. std::hash is only sure to repeat within one run of
      // the program, so such a tag must not be kept for a later one.
      if (expected.rfind("content:", 0) == 0) {
        Reply g = Send("GET", Url(name), {}, "", true);
        if (StatusOf(g) != SavedGameStatus::Success ||
            "content:" + std::to_string(std::hash<std::string>{}(g.body)) != expected) {
          Forget(temp);
          return g.code == CURLE_OK && (g.status == 200 || g.status == 404) ? SavedGameStatus::Conflict : StatusOf(g);
        }
      } else {
        aside.push_back("If-Match: " + expected);
      }
      // Not retried: a MOVE whose answer was lost may have happened.
      Reply m = Send("MOVE", Url(name), aside, "", false);
      // WebDAV answers 201 when the destination is new and 204 when an earlier .previous was
      // replaced.
      if (!(m.code == CURLE_OK && (m.status == 201 || m.status == 204))) {
        Forget(temp);
        bool gone = m.code == CURLE_OK && (m.status == 412 || m.status == 404);
        return gone ? SavedGameStatus::Conflict : StatusOf(m);
      }
    }
    // If this step fails after the move aside, the former copy is still under .previous, where
    // ReadPrevious finds it.
    Reply place = Send("MOVE", temp, {"Destination: " + Url(name), "Overwrite: F"}, "", false);
    if (!(place.code == CURLE_OK && (place.status == 201 || place.status == 204))) {
      Forget(temp);
      return place.code == CURLE_OK && place.status == 412 ? SavedGameStatus::Conflict : StatusOf(place);
    }
    // The commit already stands here, so a failed PROPFIND is no error; the hash of the uploaded
    // body serves as the revision instead.
    Reply p = Send("PROPFIND", Url(name), {"Depth: 0"}, "", true);
    std::string etag = StatusOf(p) == SavedGameStatus::Success ? EtagOf(p.body) : std::string();
    newRevision = etag.empty() ? "content:" + std::to_string(std::hash<std::string>{}(body)) : etag;
    return SavedGameStatus::Success;
  }

 private:
  void Normalise() {
    if (!o_.url.empty() && o_.url.back() != '/') o_.url += '/';
  }
  std::string Url(const std::string& name) const { return o_.url + name + ".wwsave"; }

  // Used when the PROPFIND found no file in place. A 404 here too leaves out as Read reset it,
  // with exists false.
  SavedGameStatus ReadPrevious(const std::string& name, SavedGameCopy& out) {
    Reply g = Send("GET", Url(name) + ".previous", {}, "", true);
    if (g.code == CURLE_OK && g.status == 404) return SavedGameStatus::Success;  // never written
    if (StatusOf(g) != SavedGameStatus::Success) return StatusOf(g);
    auto copy = DecodeSavedGameFile(g.body);
    if (!copy) return SavedGameStatus::BadData;
    out = *copy;
    out.revision.clear();  // nothing in place: the next commit must not overwrite
    return SavedGameStatus::Success;
  }

  // Best effort: the result is ignored, so the caller returns the failure that led here.
  void Forget(const std::string& url) { Send("DELETE", url, {}, "", false); }

  // Two 32-bit values give 16 hex digits, which fit the buffer with their final zero.
  std::string RandomHex() {
    std::random_device rd;
    char buf[20];
    std::snprintf(buf, sizeof buf, "%08x%08x", rd(), rd());
    return buf;
  }

  // One request, with retries and doubling waits for failures a retry can mend.
  Reply Send(const std::string& method, const std::string& url, const std::vector<std::string>& headers,
             const std::string& body, bool retry) {
    Reply r;
    long wait = o_.backoffMs;
    // With the default options there are up to three attempts, with waits of 300 and then 600
    // milliseconds between them. An attempts setting of 0 or less still sends once.
    int attempts = retry ? std::max(1, o_.attempts) : 1;
    for (int a = 0; a < attempts && !abort_; ++a) {
      if (a > 0) {
        std::unique_lock<std::mutex> lock(sleepMutex_);
        sleep_.wait_for(lock, std::chrono::milliseconds(wait), [this] { return abort_.load(); });
        wait *= 2;
        if (abort_) break;
      }
      r = Once(method, url, headers, body);
      if (!Retryable(r)) break;
    }
    // When aborted before the first attempt, r still holds its defaults, OK with status 0, which
    // StatusOf would call a ServerError. The changed code makes it a NetworkError.
    if (abort_ && r.code == CURLE_OK && r.status == 0) r.code = CURLE_ABORTED_BY_CALLBACK;
    return r;
  }

  // Each call builds a new handle and a new Upload, so a retry carries over no options and sends
  // the body from its first byte again.
  Reply Once(const std::string& method, const std::string& url, const std::vector<std::string>& headers,
             const std::string& body) {
    Reply r;
    CURL* c = curlReady_ ? curl_easy_init() : nullptr;
    if (!c) {
      r.code = CURLE_FAILED_INIT;
      return r;
    }
    curl_slist* list = nullptr;
    for (const auto& h : headers) list = curl_slist_append(list, h.c_str());
    // An empty Expect saves a round trip on small uploads.
    list = curl_slist_append(list, "Expect:");
    Upload up{&body};
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    // Basic authentication sends the password merely encoded, so only TLS hides it. Hence no other
    // protocol, no redirects, and checks of both the certificate chain and the host name.
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!o_.caFile.empty()) curl_easy_setopt(c, CURLOPT_CAINFO, o_.caFile.c_str());
    curl_easy_setopt(c, CURLOPT_HTTPAUTH, CURLAUTH_BASIC);
    curl_easy_setopt(c, CURLOPT_USERNAME, o_.user.c_str());
    curl_easy_setopt(c, CURLOPT_PASSWORD, password_.c_str());
    // Keeps libcurl from using signals for timeouts, which does not suit a program with several
    // threads.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, o_.connectTimeoutMs);
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, o_.requestTimeoutMs);
    // Progress is called only when this is switched off; without it, Abort could not interrupt a
    // running transfer.
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, Progress);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &abort_);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, Collect);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &r.body);
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, list);
    curl_easy_setopt(c, CURLOPT_USERAGENT, "Wallward/" WALLWARD_VERSION);
    if (o_.maxSendBytesPerSecond > 0)
      curl_easy_setopt(c, CURLOPT_MAX_SEND_SPEED_LARGE, static_cast<curl_off_t>(o_.maxSendBytesPerSecond));
    if (method == "PUT") {
      curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
      curl_easy_setopt(c, CURLOPT_READFUNCTION, Feed);
      curl_easy_setopt(c, CURLOPT_READDATA, &up);
      // Knowing the size, curl can announce a Content-Length rather than send the body in chunks
      // over HTTP/1.1.
      curl_easy_setopt(c, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(body.size()));
    } else if (method != "GET") {
      curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, method.c_str());
      if (!body.empty()) {
        // curl does not copy these bytes; body must stay alive until the transfer ends, as it does
        // here.
        curl_easy_setopt(c, CURLOPT_POSTFIELDS, body.c_str());
        curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
      }
    }
    r.code = curl_easy_perform(c);
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &r.status);
    curl_slist_free_all(list);
    curl_easy_cleanup(c);
    return r;
  }

  WebDavOptions o_;
  // When false, each request fails with CURLE_FAILED_INIT, which is not retried and reaches the
  // caller as NetworkError.
  bool curlReady_ = false;
  // Empty until SignIn sets it.
  std::string password_;
  // Written by the thread that calls Abort, read by the worker in Send and by curl through
  // Progress.
  std::atomic<bool> abort_{false};
  std::mutex sleepMutex_;
  std::condition_variable sleep_;
};

}  // namespace

std::unique_ptr<SavedGameBackend> MakeWebDavSavedGames(WebDavOptions options) {
  return std::make_unique<WebDavSavedGames>(std::move(options));
}

}  // namespace ww
