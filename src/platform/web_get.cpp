#include "platform/web_get.h"

#include <curl/curl.h>

#include <mutex>
#include <thread>
#include <vector>

#include "platform/curl_global.h"

namespace ww {

struct WebGet::State {
  std::string url;
  WebGetOptions options;
  std::atomic<bool> done{false};
  std::atomic<bool> cancelled{false};
  bool tooLong = false;
  WebGetResult result;  // written by the worker before `done`, read after it
};

namespace {

size_t OnBody(char* data, size_t size, size_t count, void* user) {
  auto* state = static_cast<WebGet::State*>(user);
  size_t n = size * count;
  if (state->result.body.size() + n > state->options.maxBodyBytes) {
    state->tooLong = true;
    return 0;  // stops the transfer
  }
  state->result.body.append(data, n);
  return n;
}

int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<WebGet::State*>(user)->cancelled.load() ? 1 : 0;
}

bool IsWebLink(const std::string& url) { return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0; }

void Perform(WebGet::State& s) {
  WebGetResult& r = s.result;
  if (!IsWebLink(s.url)) {
    r.error = "not a web link";
    return;
  }
  if (!EnsureCurlGlobalInit()) {
    r.error = "libcurl could not be set up";
    return;
  }
  CURL* curl = curl_easy_init();
  if (!curl) {
    r.error = "no curl handle";
    return;
  }
  long timeoutMs = long(s.options.timeoutSeconds * 1000);
  if (timeoutMs < 1) timeoutMs = 1;
  curl_easy_setopt(curl, CURLOPT_URL, s.url.c_str());
  curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // worker thread: no alarm signals
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 3L);
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "https");
  // The machine's own addresses are never sent through a proxy.
  curl_easy_setopt(curl, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
  curl_easy_setopt(curl, CURLOPT_USERAGENT, "Wallward/" WALLWARD_VERSION);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &OnBody);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &s);
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &OnProgress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &s);

  CURLcode code = curl_easy_perform(curl);
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &r.status);
  curl_easy_cleanup(curl);

  if (code != CURLE_OK) {
    r.outcome = WebGetResult::Outcome::NetworkError;
    r.error = s.tooLong ? "answer too long" : curl_easy_strerror(code);
    r.body.clear();
  } else if (r.status >= 400) {
    r.outcome = WebGetResult::Outcome::ServerError;
    r.error = "HTTP " + std::to_string(r.status);
    r.body.clear();
  } else {
    r.outcome = WebGetResult::Outcome::Success;
  }
}

// Owns every worker thread. Finished ones are joined as new requests start; at
// process exit the rest are cancelled and joined, so that no transfer is still
// inside libcurl while the process tears libcurl's libraries down.
class Workers {
 public:
  // Made after libcurl's set-up, so it is torn down before libcurl's own exit handlers run.
  static Workers& Get() {
    static Workers workers;
    return workers;
  }
  void Add(std::shared_ptr<WebGet::State> state, std::thread thread) {
    std::lock_guard<std::mutex> lock(mutex_);
    for (size_t i = 0; i < list_.size();) {
      if (list_[i].state->done.load()) {
        list_[i].thread.join();
        list_.erase(list_.begin() + long(i));
      } else {
        ++i;
      }
    }
    list_.push_back({std::move(state), std::move(thread)});
  }
  ~Workers() {
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto& w : list_) w.state->cancelled.store(true);
    for (auto& w : list_) w.thread.join();
  }

 private:
  struct Entry {
    std::shared_ptr<WebGet::State> state;
    std::thread thread;
  };
  std::mutex mutex_;
  std::vector<Entry> list_;
};

}  // namespace

std::shared_ptr<WebGet> WebGet::Start(const std::string& url, WebGetOptions options) {
  auto state = std::make_shared<State>();
  state->url = url;
  state->options = options;
  EnsureCurlGlobalInit();
  Workers& workers = Workers::Get();
  // The thread shares the state: a cancelled request ends on its own, soon, and
  // nobody waits for it.
  std::thread thread([state] {
    Perform(*state);
    state->done.store(true, std::memory_order_release);
  });
  workers.Add(state, std::move(thread));
  return std::shared_ptr<WebGet>(new WebGet(std::move(state)));
}

WebGet::~WebGet() { state_->cancelled.store(true); }

bool WebGet::isDone() const { return state_->done.load(std::memory_order_acquire); }

const WebGetResult& WebGet::result() const { return state_->result; }

}  // namespace ww
