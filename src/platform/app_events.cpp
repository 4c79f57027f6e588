/*
 * Translates app life-cycle events to and from their text names through one table, and registers
 * an "app" driver command that takes such a name, hands the event to the engine and answers with
 * values read back afterwards.
 */
#include "platform/app_events.h"

#include "platform/driver_commands.h"
#include "platform/engine.h"

namespace ww {

namespace {
struct Named {
  AppEvent event;
  const char* name;
};
// Both lookups scan this table, so an event without a row here gets the name "?" and cannot be
// sent by the command.
constexpr Named kNames[] = {{AppEvent::Background, "background"},
                            {AppEvent::Foreground, "foreground"},
                            {AppEvent::LowMemory, "low-memory"},
                            {AppEvent::Terminating, "terminating"}};

// What a phone would send, for scripts and tests: handled at once, between frames.
const bool kRegistered = RegisterDriverCommand("app", [](Engine& e, const std::vector<std::string>& args) {
  // With any other number of arguments args[0] is not read, and the usage error follows.
  std::optional<AppEvent> event = args.size() == 1 ? AppEventFromName(args[0]) : std::nullopt;
  if (!event) throw DriverError("usage: app background|foreground|low-memory|terminating");
  e.HandleAppEvent(*event);
  return nlohmann::json{{"event", args[0]},
                        {"background", e.inBackground()},
                        {"timeScale", e.time().timeScale},
                        {"unsaved", e.prefs().hasPendingWrites()}};
});
}  // namespace

const char* AppEventName(AppEvent e) {
  for (const Named& n : kNames)
    if (n.event == e) return n.name;
  return "?";
}

std::optional<AppEvent> AppEventFromName(const std::string& name) {
  for (const Named& n : kNames)
    if (name == n.name) return n.event;
  return std::nullopt;
}

}  // namespace ww
