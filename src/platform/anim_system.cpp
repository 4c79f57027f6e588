/*
 * Keeps process-wide lists of enabled animators, figures and particle systems and runs them in
 * step with the engine's frame. Components join and leave through anim_detail. OnAfterUpdate hands
 * the frame's times to Step, which walks the lists in a fixed order, and OnAfterLateUpdate walks
 * figures and particles again to draw them. Because the lists are not tied to one engine, every
 * walk filters by the running world.
 */
#include "platform/anim_system.h"

#include <algorithm>

#include "platform/animator.h"
#include "platform/app_services.h"
#include "platform/engine.h"
#include "platform/particle_system.h"
#include "platform/render.h"
#include "platform/skeleton_figure.h"

namespace ww {

namespace {

// Components join when enabled and leave when disabled. While the system walks a list
// (events may switch objects off or create new ones), leaving only blanks the entry.
template <class T>
struct LiveList {
  // Not owned: a component has to unregister before it dies, as ~Animator does, or a walk would
  // read a dangling pointer.
  std::vector<T*> items;
  // A depth rather than a flag, because a callback may start another walk of the same list; blanks
  // go only when the outermost one ends.
  int walking = 0;
  bool holes = false;

  void Add(T* t) {
    if (std::find(items.begin(), items.end(), t) == items.end()) items.push_back(t);
  }
  void Remove(T* t) {
    auto it = std::find(items.begin(), items.end(), t);
    if (it == items.end()) return;
    if (walking) {
      *it = nullptr;
      holes = true;
    } else {
      items.erase(it);
    }
  }
  void Compact() {
    if (walking || !holes) return;
    std::erase(items, nullptr);
    holes = false;
  }
  // Calls fn on the entries present at the start that belong to the running world.
  template <class F>
  void Walk(F fn) {
    Compact();
    World* w = Engine::exists() ? &Engine::current().world() : nullptr;
    ++walking;
    // The count is fixed here and entries are reached by index: one added by fn waits for a later
    // walk, and push_back may move the storage without upsetting the loop.
    size_t n = items.size();
    for (size_t i = 0; i < n; ++i) {
      T* t = items[i];
      if (t && t->gameObject() && t->gameObject()->world() == w && t->isActiveAndEnabled()) fn(*t);
    }
    --walking;
    Compact();
  }
};

// A function-local static is built on first call, so the list exists however early something
// registers.
LiveList<Animator>& Animators() {
  static LiveList<Animator> l;
  return l;
}
LiveList<SkeletonFigure>& Figures() {
  static LiveList<SkeletonFigure> l;
  return l;
}
LiveList<ParticleSystem>& Systems() {
  static LiveList<ParticleSystem> l;
  return l;
}

// In the app, figures and particles go into the renderer's list of the frame.
const bool kInstalled = RegisterServiceInstaller("animation", 50, [](Engine& e, const AppOptions&) {
  InstallAnimation(e)->SetDrawTarget([]() -> DrawList* {
    Renderer* r = Renderer::current();
    return r && r->drawing() ? &r->drawList() : nullptr;
  });
});

}  // namespace

namespace anim_detail {
void Register(Animator* a) { Animators().Add(a); }
void Unregister(Animator* a) { Animators().Remove(a); }
void Register(SkeletonFigure* f) { Figures().Add(f); }
void Unregister(SkeletonFigure* f) { Figures().Remove(f); }
void Register(ParticleSystem* p) { Systems().Add(p); }
void Unregister(ParticleSystem* p) { Systems().Remove(p); }
}  // namespace anim_detail

// During a walk Compact does nothing, so the list may then hold null entries. Components of other
// worlds are included too.
const std::vector<Animator*>& LiveAnimators() {
  Animators().Compact();
  return Animators().items;
}
const std::vector<SkeletonFigure*>& LiveFigures() {
  Figures().Compact();
  return Figures().items;
}
const std::vector<ParticleSystem*>& LiveParticleSystems() {
  Systems().Compact();
  return Systems().items;
}

void AnimationSystem::Step(float scaledDelta, float unscaledDelta) {
  // Only animators can choose unscaled time; figures and particles are always given the scaled
  // step.
  Animators().Walk([&](Animator& a) { a.Advance(a.unscaledTime ? unscaledDelta : scaledDelta); });
  Figures().Walk([&](SkeletonFigure& f) { f.UpdatePose(scaledDelta); });
  Systems().Walk([&](ParticleSystem& p) { p.Simulate(scaledDelta); });
}

void AnimationSystem::OnAfterUpdate() {
  (void)kInstalled;
  Step(Time::deltaTime(), Time::unscaledDeltaTime());
}

void AnimationSystem::OnAfterLateUpdate() {
  if (!drawTarget_) return;
  if (DrawList* list = drawTarget_()) DrawAnimated(*list);
}

AnimationSystem* InstallAnimation(Engine& engine) {
  if (auto* s = engine.service<AnimationSystem>()) return s;
  return engine.AddService(std::make_unique<AnimationSystem>());
}

void DrawFigures(DrawList& out) {
  Figures().Walk([&](SkeletonFigure& f) { f.Draw(out); });
}

void DrawParticles(DrawList& out) {
  Systems().Walk([&](ParticleSystem& p) { p.Draw(out); });
}

}  // namespace ww
