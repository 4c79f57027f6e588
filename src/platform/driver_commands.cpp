/*
 * Keeps one process-wide table of driver commands, found by exact name.
 */
#include "platform/driver_commands.h"

#include <map>

namespace ww {

namespace {
std::map<std::string, DriverCommand>& Commands() {
  // Built on first call, so static initialisers can register.
  static std::map<std::string, DriverCommand> m;
  return m;
}
}  // namespace

bool RegisterDriverCommand(const std::string& name, DriverCommand command) {
  Commands()[name] = std::move(command);
  return true;
}

const DriverCommand* FindDriverCommand(const std::string& name) {
  auto it = Commands().find(name);
  // The pointer outlives later registrations; reusing the name replaces the handler behind it.
  return it == Commands().end() ? nullptr : &it->second;
}

}  // namespace ww
