/*
 * Builds a record of each game event, passes it to the transport when one is set on Android, and
 * keeps it either way. The free function is the entry for game code and quietly drops events while
 * there is no engine or service.
 */
#include "platform/analytics.h"

#include <memory>

#include "platform/app_services.h"
#include "platform/engine.h"

namespace ww {

void AnalyticsService::LogEvent(const std::string& name, const std::string& parameter, const std::string& value) {
  AnalyticsEvent e{name, parameter, value, false};
  // Off Android there is no vendor: nothing leaves the machine.
  if (Engine::exists() && Engine::current().platform().isAndroid() && transport) {
    // The transport gets the event with sent still false.
    transport(e);
    e.sent = true;
  }
  recorded_.push_back(std::move(e));
}

void LogAnalyticsEvent(const std::string& name, const std::string& parameter, const std::string& value) {
  if (!Engine::exists()) return;
  if (auto* s = Engine::current().service<AnalyticsService>()) s->LogEvent(name, parameter, value);
}

namespace {
const bool kInstalled = RegisterServiceInstaller("analytics", 90, [](Engine& engine, const AppOptions&) {
  if (!engine.service<AnalyticsService>()) engine.AddService(std::make_unique<AnalyticsService>());
});
}  // namespace

}  // namespace ww
