#pragma once
// The running game: time, the live objects, routines, scenes, input, services and
// the frame loop. One engine is current per process (tests make their own).
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/app_events.h"
#include "platform/engine_service.h"
#include "platform/frame_stats.h"
#include "platform/input.h"
#include "platform/platform_info.h"
#include "platform/preferences.h"
#include "platform/random.h"
#include "platform/scene_manager.h"
#include "platform/scheduler.h"
#include "platform/time.h"
#include "platform/world.h"

namespace ww {

class ContentLibrary;

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& current();
  static bool exists();

  // One frame of `unscaledDelta` real seconds, in the documented order.
  void Frame(float unscaledDelta);
  void Step(int frames, float unscaledDelta = 1.0f / 60);

  TimeState& time() { return time_; }
  const TimeState& time() const { return time_; }
  World& world() { return world_; }
  Scheduler& scheduler() { return scheduler_; }
  SceneManager& scenes() { return scenes_; }
  Input& input() { return input_; }
  Random& random() { return random_; }
  PlatformInfo& platform() { return platform_; }
  PreferenceStore& prefs() { return *prefs_; }
  // Frame times, scene switches and start-up, collected while stats().enabled.
  FrameStats& stats() { return stats_; }
  void SetPreferences(std::unique_ptr<PreferenceStore> store);

  // Content: templates and scene descriptions. Absent until one is attached.
  ContentLibrary* content() { return content_.get(); }
  void SetContent(std::unique_ptr<ContentLibrary> content);

  // Services, looked up by type; the engine owns them and calls them in add order.
  template <class S>
  S* AddService(std::unique_ptr<S> s) {
    S* raw = s.get();
    services_.push_back(std::move(s));
    byType_[typeid(S)] = raw;
    return raw;
  }
  template <class S>
  S* service() const {
    auto it = byType_.find(typeid(S));
    return it == byType_.end() ? nullptr : static_cast<S*>(it->second);
  }
  const std::vector<std::unique_ptr<EngineService>>& services() const { return services_; }

  // Hooks for services (called by World and SceneManager).
  void NotifyDestroyed(GameObject* go);
  void NotifySceneChanged();

  // The app's life cycle, handled at once, between or inside frames: services first (audio
  // pauses, art is dropped), then every active IAppEventListener, then the store. Going to
  // the background or being ended commits the store durably before this returns, so a
  // process killed right after keeps everything written so far. A repeated Background (a
  // phone sends several) or a Foreground while in sight only commits.
  void HandleAppEvent(AppEvent e);
  bool inBackground() const { return inBackground_; }
  // Told of every app event that reaches the services (the session recorder keeps them).
  std::function<void(AppEvent)> onAppEvent;

  bool quitRequested = false;

 private:
  void RunStarts();
  void ForEachStarted(const std::vector<Component*>& list, void (Component::*hook)());
  // Component::isActiveAndEnabled, inlined for the frame loop's hot passes.
  static bool IsLive(const Component* c) {
    return c->enabled_ && c->owner_ && c->owner_->activeInHierarchy() && !c->destroyed_;
  }
  void EndOfFrame();

  TimeState time_;
  FrameStats stats_;
  World world_;
  Scheduler scheduler_;
  SceneManager scenes_;
  Input input_;
  Random random_;
  PlatformInfo platform_;
  std::unique_ptr<PreferenceStore> prefs_;
  std::unique_ptr<ContentLibrary> content_;
  std::vector<std::unique_ptr<EngineService>> services_;
  std::unordered_map<std::type_index, EngineService*> byType_;
  Engine* previous_ = nullptr;
  bool inBackground_ = false;
};

// Short forms used all over the game code.
inline World& world() { return Engine::current().world(); }
inline PreferenceStore& prefs() { return Engine::current().prefs(); }
inline SceneManager& scenes() { return Engine::current().scenes(); }
inline Input& input() { return Engine::current().input(); }
inline Random& random() { return Engine::current().random(); }
inline PlatformInfo& platform() { return Engine::current().platform(); }

inline GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr) {
  return world().Instantiate(original, parent);
}
inline GameObject* Instantiate(const GameObject& original, Vec3 position, Quat rotation, Transform* parent = nullptr) {
  return world().Instantiate(original, position, rotation, parent);
}
inline void Destroy(GameObject* o, float delay = 0) { world().Destroy(o, delay); }

}  // namespace ww
