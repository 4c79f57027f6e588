/*
 * Answers questions about the device's language and local time, taking an override first when one
 * is set and the system's answer otherwise. Links and share requests are kept in memory, and a
 * link reaches the desktop only when openLinksForReal is on.
 */
#include "platform/platform_info.h"

#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <cstdlib>
#include <ctime>

namespace ww {

PlatformInfo::PlatformInfo() = default;

bool PlatformInfo::isPortuguese() const {
  if (portuguese_) return *portuguese_;
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(var);
    // The first variable that is set and not empty decides alone: LC_ALL=en_US with LANG=pt_BR
    // answers false.
    if (v && *v) return std::string(v).rfind("pt", 0) == 0;
  }
  return false;
}

void PlatformInfo::OpenURL(const std::string& url) {
  opened_.push_back(url);
  if (!openLinksForReal) return;
  if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) return;
  // No shell: the link is one argument of xdg-open.
  pid_t pid = fork();
  if (pid == 0) {
    execlp("xdg-open", "xdg-open", url.c_str(), static_cast<char*>(nullptr));
    // Reached only in the child when execlp fails; _exit ends it without running the parent's exit
    // handlers.
    _exit(127);
  }
}

// Off Android there is no share chooser: the request is only recorded.
void PlatformInfo::Share(const std::string& subject, const std::string& text) { shares_.push_back({subject, text}); }

int64_t PlatformInfo::NowTicks() const {
  if (ticks_) return *ticks_;
  using namespace std::chrono;
  auto now = system_clock::now();
  std::time_t t = system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&t, &local);
  // Seconds between 0001-01-01 and 1970-01-01.
  constexpr int64_t kEpochOffset = 62135596800LL;
  int64_t localSeconds = int64_t(t) + local.tm_gmtoff;
  auto sub = duration_cast<nanoseconds>(now.time_since_epoch()).count() % 1000000000LL;
  return (localSeconds + kEpochOffset) * 10000000LL + sub / 100;
}

}  // namespace ww
