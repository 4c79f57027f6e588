// Joins the animation service to the renderer and to physics in the application:
// figures and particles go into the renderer's frame list, and particles that collide
// ask the physics line cast. Runs after both services are installed.
#include "platform/anim_system.h"
#include "platform/app_services.h"
#include "platform/engine.h"
#include "platform/particle_system.h"
#include "platform/physics.h"
#include "platform/render.h"

namespace ww {
namespace {

const bool kHookedUp = RegisterServiceInstaller("animation-drawing", 60, [](Engine& e, const AppOptions&) {
  if (AnimationSystem* anim = e.service<AnimationSystem>())
    anim->SetDrawTarget([] {
      Renderer* r = Renderer::current();
      return r ? &r->drawList() : nullptr;
    });
  SetParticleCollisionQuery([](Vec2 a, Vec2 b, uint32_t mask) -> GameObject* {
    RaycastHit2D h = Physics2D::Linecast(a, b, LayerMask(mask));
    return h.collider ? h.collider->gameObject() : nullptr;
  });
});

}  // namespace
}  // namespace ww
