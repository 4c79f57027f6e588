// Physics2D, the static facade game code calls, and the installation of the physics service
// with its driver command.
#include "platform/physics_world_state.h"

namespace ww {

// ---- facade ----

namespace {
// Passes each static call on to the world that PhysicsWorld::Current() gives at that moment, so no
// world pointer is kept between calls. Without a world, queries come back empty, null or false,
// setters do nothing, and getters answer from the default settings held here. The end of the file
// registers, during static initialization, an installer that builds the world from its settings
// file and a driver command that switches the outlines.
PhysicsSettings& FallbackSettings() {
  static PhysicsSettings s;
  return s;
}
}  // namespace

LayerMask Physics2D::DefaultRaycastLayers() {
  auto* w = PhysicsWorld::Current();
  // The casts use this as their default argument, so it is evaluated anew for each call that omits
  // the mask and follows the settings of the moment.
  return w ? w->DefaultRaycastLayers() : FallbackSettings().DefaultRaycastLayers();
}
Vec2 Physics2D::gravity() {
  auto* w = PhysicsWorld::Current();
  return w ? w->gravity() : FallbackSettings().gravity;
}
void Physics2D::setGravity(Vec2 g) {
  // Without a world the value is dropped, not stored in the fallback: gravity() goes on returning
  // the default.
  if (auto* w = PhysicsWorld::Current()) w->SetGravity(g);
}
bool Physics2D::queriesHitTriggers() {
  auto* w = PhysicsWorld::Current();
  return w ? w->queriesHitTriggers() : FallbackSettings().queriesHitTriggers;
}
void Physics2D::setQueriesHitTriggers(bool on) {
  if (auto* w = PhysicsWorld::Current()) w->SetQueriesHitTriggers(on);
}
RaycastHit2D Physics2D::Raycast(Vec2 o, Vec2 d, float dist, LayerMask m) {
  auto* w = PhysicsWorld::Current();
  // The empty hit has a null collider, so it tests as false, just like a miss.
  return w ? w->Raycast(o, d, dist, m) : RaycastHit2D{};
}
RaycastHit2D Physics2D::Linecast(Vec2 a, Vec2 b, LayerMask m) {
  auto* w = PhysicsWorld::Current();
  return w ? w->Linecast(a, b, m) : RaycastHit2D{};
}
bool Physics2D::MayTouchBox(Vec2 lo, Vec2 hi, LayerMask m) {
  auto* w = PhysicsWorld::Current();
  // False without a world keeps the promise that every ray and line cast in the box misses, since
  // those return empty hits then.
  return w && w->MayTouchBox(lo, hi, m);
}
RaycastHit2D Physics2D::CircleCast(Vec2 o, float r, Vec2 d, float dist, LayerMask m) {
  auto* w = PhysicsWorld::Current();
  return w ? w->CircleCast(o, r, d, dist, m) : RaycastHit2D{};
}
std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vec2 p, float r, LayerMask m) {
  auto* w = PhysicsWorld::Current();
  return w ? w->OverlapCircleAll(p, r, m) : std::vector<Collider2D*>{};
}
std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vec2 p, float r, LayerMask m,
                                                     const std::function<bool(Collider2D&)>& keep) {
  auto* w = PhysicsWorld::Current();
  // `keep` is never called when there is no world.
  return w ? w->OverlapCircleAll(p, r, m, keep) : std::vector<Collider2D*>{};
}
Collider2D* Physics2D::OverlapCircle(Vec2 p, float r, LayerMask m) {
  auto* w = PhysicsWorld::Current();
  return w ? w->OverlapCircle(p, r, m) : nullptr;
}
std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 p, LayerMask m) {
  auto* w = PhysicsWorld::Current();
  return w ? w->OverlapPointAll(p, m) : std::vector<Collider2D*>{};
}
Collider2D* Physics2D::OverlapPoint(Vec2 p, LayerMask m) {
  auto* w = PhysicsWorld::Current();
  return w ? w->OverlapPoint(p, m) : nullptr;
}
std::vector<Collider2D*> Physics2D::OverlapBoxAll(Vec2 p, Vec2 s, float a, LayerMask m) {
  auto* w = PhysicsWorld::Current();
  return w ? w->OverlapBoxAll(p, s, a, m) : std::vector<Collider2D*>{};
}
void Physics2D::SyncTransforms() {
  if (auto* w = PhysicsWorld::Current()) w->SyncTransforms();
}

// ---- installation ----
namespace {
// The constant exists for its initializer, which does the registering; nothing reads its value,
// hence maybe_unused.
[[maybe_unused]] const bool kInstalled =
    RegisterServiceInstaller("physics", 10, [](Engine& engine, const AppOptions& o) {
      PhysicsSettings s;
      std::vector<DataProblem> problems;
      // An empty contentDir selects the directory fixed at build time.
      std::string dir = o.contentDir.empty() ? std::string(WALLWARD_CONTENT_DIR) : o.contentDir;
      // The result is ignored because `s` keeps its defaults on any problem: the world is added
      // either way, and the problems go to stderr.
      LoadPhysicsSettings(dir + "/physics.json", s, problems);
      for (auto& p : problems) std::fprintf(stderr, "%s\n", p.ToString().c_str());
      engine.AddService(std::make_unique<PhysicsWorld>(s));
    });

// "physics.debug on|off": collider outlines in screenshots and the window.
[[maybe_unused]] const bool kDebugCommand =
    RegisterDriverCommand("physics.debug", [](Engine& e, const std::vector<std::string>& args) -> nlohmann::json {
      // Looked up in the engine the command was sent to, not through Current().
      PhysicsWorld* w = e.service<PhysicsWorld>();
      if (!w) throw DriverError("no physics world");
      // The count is checked first, so args[0] is read only when it exists. The match is exact:
      // "ON" is refused.
      if (args.size() != 1 || (args[0] != "on" && args[0] != "off")) throw DriverError("usage: physics.debug on|off");
      w->SetDebugDraw(args[0] == "on");
      // Reads the switch back from the world, so "on" answers {"debugDraw": true}.
      return {{"debugDraw", w->debugDraw()}};
    });
}  // namespace

}  // namespace ww
