#pragma once
// libcurl's process-wide set-up. Every part of the engine that makes a curl handle
// calls this first; whichever caller comes first does the set-up, exactly once, and
// later or concurrent callers wait for it. Nothing ever tears it down: transfers on
// worker threads may outlive any one owner.
namespace ww {

// False when libcurl could not be set up; callers then report a network error.
bool EnsureCurlGlobalInit();

}  // namespace ww
