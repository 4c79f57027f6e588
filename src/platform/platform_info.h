#pragma once
// Questions the game asks the device, with overrides for tests and the driver.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ww {

class PlatformInfo {
 public:
  PlatformInfo();
  bool isPortuguese() const;
  void OverrideLanguage(std::optional<bool> portuguese) { portuguese_ = portuguese; }
  std::string applicationVersion() const { return WALLWARD_VERSION; }
  bool isAndroid() const { return android_; }
  void OverrideAndroid(bool on) { android_ = on; }
  int targetFrameRate = 60;
  bool keepScreenOn = false;
  // Actions with no effect off Android are recorded so that tests can see them.
  void OpenURL(const std::string& url);
  void Share(const std::string& subject, const std::string& text);
  const std::vector<std::string>& openedUrls() const { return opened_; }
  struct ShareRequest {
    std::string subject, text;
  };
  const std::vector<ShareRequest>& shareRequests() const { return shares_; }
  // Local clock as ticks of 100 ns since 1 January of year 1.
  int64_t NowTicks() const;
  void OverrideNowTicks(std::optional<int64_t> ticks) { ticks_ = ticks; }
  bool openLinksForReal = false;  // the desktop app turns this on

 private:
  std::optional<bool> portuguese_;
  bool android_ = false;
  std::optional<int64_t> ticks_;
  std::vector<std::string> opened_;
  std::vector<ShareRequest> shares_;
};

}  // namespace ww
