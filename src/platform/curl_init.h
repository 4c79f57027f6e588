#pragma once
// libcurl's process-wide set-up, done once whoever asks first (the WebDAV saved
// games, the web GET). Thread-safe; call before making any curl handle.
namespace ww {
void EnsureCurlGlobalInit();
}  // namespace ww
