#pragma once
// A service plugged into the frame loop (physics, drawing, audio, animation, ...).
namespace ww {

class GameObject;
enum class AppEvent : int;

class EngineService {
 public:
  virtual ~EngineService() = default;
  virtual const char* serviceName() const = 0;
  virtual void OnFrameStart() {}         // first: poll events; input is applied after
  virtual void OnInput() {}              // this frame's input is set: route presses here
  virtual void OnFixedStep(float dt) {}  // after FixedUpdate hooks
  virtual void OnAfterUpdate() {}        // after Update, before routines
  virtual void OnAfterLateUpdate() {}    // after LateUpdate, before drawing
  virtual void OnDraw() {}
  virtual void OnEndOfFrame() {}                         // after deferred destruction
  virtual void OnObjectDestroyed(GameObject* object) {}  // before its memory is freed
  virtual void OnSceneChanged() {}                       // after the new scene's objects exist
  virtual void OnAppEvent(AppEvent e) {}  // the app's life cycle (app_events.h), before the game hears it
  // Still doing work asked for ahead of a scene switch (an asynchronous load waits for it).
  virtual bool preparing() const { return false; }
};

}  // namespace ww
