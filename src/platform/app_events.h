#pragma once
// What the operating system tells the app about its life: it is going out of sight or
// coming back, it is short of memory, it is being ended. The window (or the driver)
// hands these to Engine::HandleAppEvent, which tells the services, then every active
// IAppEventListener component, then commits the store.
#include <optional>
#include <string>

namespace ww {

enum class AppEvent : int {
  Background,   // out of sight: a phone's home button, a call, the desktop window's focus lost
  Foreground,   // back in sight; the game waits for the player, nothing resumes by itself
  LowMemory,    // the system is short of memory: drop whatever can be made again
  Terminating,  // the system is ending the app: nothing after this is sure to run
};

// "background", "foreground", "low-memory", "terminating".
const char* AppEventName(AppEvent e);
std::optional<AppEvent> AppEventFromName(const std::string& name);

// Mixed into a component that reacts to the app's life cycle.
class IAppEventListener {
 public:
  virtual ~IAppEventListener() = default;
  virtual void OnAppEvent(AppEvent e) = 0;
};

}  // namespace ww
