#pragma once
// A web GET that returns a text body and tells network errors from server errors.
// The transfer runs on a worker thread of its own, so a slow or dead server never
// holds up a frame; game code polls isDone() from a routine and reads the result on
// the main loop. Dropping the last handle of a request in flight cancels it without
// waiting for it.
#include <atomic>
#include <cstddef>
#include <memory>
#include <string>

namespace ww {

struct WebGetOptions {
  float timeoutSeconds = 10;       // the whole transfer, connecting included
  size_t maxBodyBytes = 1u << 20;  // a longer answer counts as a network error
};

struct WebGetResult {
  enum class Outcome { Success, NetworkError, ServerError };
  Outcome outcome = Outcome::NetworkError;
  long status = 0;    // the server's HTTP status, 0 when none came
  std::string body;   // only on success
  std::string error;  // what went wrong, for logs and tests
  bool ok() const { return outcome == Outcome::Success; }
};

class WebGet {
 public:
  // Starts the request at once. Only http:// and https:// links are fetched (and
  // redirects only to https://); anything else fails as a network error. An
  // answer of 400 or above is a server error.
  static std::shared_ptr<WebGet> Start(const std::string& url, WebGetOptions options = {});
  ~WebGet();
  WebGet(const WebGet&) = delete;
  WebGet& operator=(const WebGet&) = delete;

  bool isDone() const;
  // The answer; meaningful once isDone().
  const WebGetResult& result() const;

  struct State;  // shared with the worker thread

 private:
  explicit WebGet(std::shared_ptr<State> state) : state_(std::move(state)) {}
  std::shared_ptr<State> state_;
};

}  // namespace ww
