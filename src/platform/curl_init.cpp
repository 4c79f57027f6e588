#include "platform/curl_init.h"

#include <curl/curl.h>

#include <mutex>

namespace ww {

void EnsureCurlGlobalInit() {
  static std::once_flag once;
  // Never cleaned up: a transfer may still be ending on a worker thread at exit.
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace ww
