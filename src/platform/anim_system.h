#pragma once
// The engine service that runs animators, skeletal figures and particle systems.
// Each frame, after every component's Update (OnAfterUpdate), in this order:
//   1. animators advance (transitions, clip time, events) by scaled delta time;
//   2. figures take their pose from their animator's clip, then run their local-update
//      callbacks (aiming bones), then ragdolls move;
//   3. particle systems emit, move, collide and age.
// So LateUpdate sees this frame's pose. Drawing: after LateUpdate the service pushes
// into the draw target the app sets (the renderer's frame list); DrawAnimated and its
// two parts can also be called directly.
#include <functional>
#include <vector>

#include "platform/draw_list.h"
#include "platform/engine_service.h"

namespace ww {

class Engine;
class Animator;
class SkeletonFigure;
class ParticleSystem;

class AnimationSystem : public EngineService {
 public:
  const char* serviceName() const override { return "animation"; }
  void OnAfterUpdate() override;
  // Pushes figures and particles into the draw target, if one is set (the renderer's
  // frame list), after LateUpdate so that late changes to tints and bones show.
  void OnAfterLateUpdate() override;

  // Where to draw each frame; null or returning null: nowhere (headless tests).
  using DrawTarget = std::function<DrawList*()>;
  void SetDrawTarget(DrawTarget target) { drawTarget_ = std::move(target); }

  // The frame's work with an explicit step (the service passes Time::deltaTime()).
  static void Step(float scaledDelta, float unscaledDelta);

 private:
  DrawTarget drawTarget_;
};

// Adds the service to an engine unless it has one (the app's installer does this;
// test fixtures call it themselves).
AnimationSystem* InstallAnimation(Engine& engine);

// Appends every visible figure part / live particle of the running world.
void DrawFigures(DrawList& out);
void DrawParticles(DrawList& out);
inline void DrawAnimated(DrawList& out) {
  DrawFigures(out);
  DrawParticles(out);
}

// Components that are active and enabled, in the order they became so (internal lists
// the system walks; exposed for the draw functions and tests).
const std::vector<Animator*>& LiveAnimators();
const std::vector<SkeletonFigure*>& LiveFigures();
const std::vector<ParticleSystem*>& LiveParticleSystems();

namespace anim_detail {
void Register(Animator* a);
void Unregister(Animator* a);
void Register(SkeletonFigure* f);
void Unregister(SkeletonFigure* f);
void Register(ParticleSystem* p);
void Unregister(ParticleSystem* p);
}  // namespace anim_detail

}  // namespace ww
