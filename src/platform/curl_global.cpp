/*
 * Sets up libcurl once and remembers the outcome.
 */
#include "platform/curl_global.h"

#include <curl/curl.h>

#include <mutex>

namespace ww {

bool EnsureCurlGlobalInit() {
  static std::once_flag once;
  static bool ok = false;
  // A failure sticks: later calls return false without retrying.
  std::call_once(once, [] { ok = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; });
  return ok;
}

}  // namespace ww
