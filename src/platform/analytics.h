#pragma once
// Analytics: named events with one string parameter. Events reach the vendor's
// transport only on Android; every event is kept in `recorded` on every platform,
// so tests and the headless driver can see what the game reported.
//
// In a test:  auto* analytics = engine.AddService(std::make_unique<ww::AnalyticsService>());
// The application adds one through its installer ("analytics").
#include <functional>
#include <string>
#include <vector>

#include "platform/engine_service.h"

namespace ww {

struct AnalyticsEvent {
  std::string name;
  std::string parameter;  // the game only ever uses "status"
  std::string value;
  bool sent = false;  // handed to the transport (Android only)
  bool operator==(const AnalyticsEvent&) const = default;
};

class AnalyticsService : public EngineService {
 public:
  const char* serviceName() const override { return "analytics"; }

  // The Android port installs its vendor call here; nothing else does.
  std::function<void(const AnalyticsEvent&)> transport;

  void LogEvent(const std::string& name, const std::string& parameter, const std::string& value);

  const std::vector<AnalyticsEvent>& recorded() const { return recorded_; }
  void ClearRecorded() { recorded_.clear(); }

 private:
  std::vector<AnalyticsEvent> recorded_;
};

// Facade over the running engine's service; without a service an event is dropped.
void LogAnalyticsEvent(const std::string& name, const std::string& parameter, const std::string& value);

}  // namespace ww
