#pragma once
// 2D physics: the world service that steps bodies and delivers contacts, the
// queries game code asks (rays, line and circle casts, overlaps) and their facade
// Physics2D. Query order and contact rules are written up in docs/physics.md.
//
// Set-up in a test:
//   ww::Engine engine;
//   auto* physics = engine.AddService(std::make_unique<ww::PhysicsWorld>());
// Objects with colliders made before or after that line are both picked up. The
// application adds the service through its installer ("physics"), with the settings
// of content/physics.json.
#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/collider.h"
#include "platform/engine_service.h"
#include "platform/layers.h"
#include "platform/math.h"
#include "platform/rigidbody.h"

namespace ww {

class DrawList;
class GameObject;
class Transform;
struct DataProblem;

struct PhysicsSettings {
  Vec2 gravity{0, -9.81f};
  bool queriesHitTriggers = true;
  int ignoreRaycastLayer = 2;  // the one layer the default ray layers leave out (-1: none)
  // Bit j of row i: layers i and j touch (collisions and trigger contacts).
  std::array<uint32_t, kLayerCount> collisionMatrix;
  bool debugDraw = false;

  PhysicsSettings() { collisionMatrix.fill(0xFFFFFFFFu); }
  bool Collides(int a, int b) const;
  void SetCollision(int a, int b, bool collide);
  LayerMask DefaultRaycastLayers() const;

  // Reads {"gravity":[x,y], "queriesHitTriggers":true, "ignoreRaycastLayer":"Ignore Raycast",
  // "ignoreLayerCollisions":[["Arrow","Arrow"], ...], "debugDraw":false}. Throws DataError
  // naming the field; absent fields keep their defaults.
  static PhysicsSettings FromJson(const Json& j);
};

// Reads the settings file; on any problem `out` keeps its defaults and the problem
// names the file and the field.
bool LoadPhysicsSettings(const std::string& path, PhysicsSettings& out, std::vector<DataProblem>& problems);

// The first hit of a cast. Pointers are valid for the frame of the query.
struct RaycastHit2D {
  Vec2 point{};
  Vec2 normal{};       // surface normal at the point, towards the caster
  Vec2 centroid{};     // circle casts: the circle's centre at the hit (the point for rays)
  float distance = 0;  // along the cast; 0 when it starts inside the collider
  float fraction = 0;  // distance / cast length
  Collider2D* collider = nullptr;
  Rigidbody2D* rigidbody = nullptr;
  Transform* transform = nullptr;  // of the collider's object
  GameObject* gameObject = nullptr;
  explicit operator bool() const { return collider != nullptr; }
};

struct ContactPoint2D {
  Vec2 point{};
  Vec2 normal{};  // from the other collider towards this one
  float separation = 0;
};

// What a component hears in OnCollisionEnter2D. As seen from the receiving side:
// `otherCollider` is the receiver's own collider, `collider` the one it met.
struct Collision2D {
  Collider2D* collider = nullptr;       // the collider met
  Collider2D* otherCollider = nullptr;  // the receiver's own collider
  Rigidbody2D* rigidbody = nullptr;     // body of `collider`, if any
  Rigidbody2D* otherRigidbody = nullptr;
  GameObject* gameObject = nullptr;  // object of `collider`
  Transform* transform = nullptr;    // transform of `collider`'s object
  std::vector<ContactPoint2D> contacts;
  Vec2 relativeVelocity{};  // velocity of `collider`'s body minus the receiver's
  int contactCount() const { return int(contacts.size()); }
  Vec2 point() const { return contacts.empty() ? Vec2{} : contacts[0].point; }
};

class PhysicsWorld : public EngineService {
 public:
  explicit PhysicsWorld(PhysicsSettings settings = {});
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  static PhysicsWorld* Current();  // the running engine's, or null

  const char* serviceName() const override { return "physics"; }
  void OnFixedStep(float dt) override;
  void OnAfterUpdate() override;      // pointer presses on colliders
  void OnAfterLateUpdate() override;  // debug outlines into the renderer's list, when on

  const PhysicsSettings& settings() const { return settings_; }
  void SetSettings(const PhysicsSettings& s);
  Vec2 gravity() const { return settings_.gravity; }
  void SetGravity(Vec2 g);
  bool queriesHitTriggers() const { return settings_.queriesHitTriggers; }
  void SetQueriesHitTriggers(bool on) { settings_.queriesHitTriggers = on; }
  LayerMask DefaultRaycastLayers() const { return settings_.DefaultRaycastLayers(); }
  void SetLayerCollision(int a, int b, bool collide) { settings_.SetCollision(a, b, collide); }

  // Queries. A mask selects the layers of the colliders considered.
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();
  RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask);
  RaycastHit2D Linecast(Vec2 start, Vec2 end, LayerMask mask);
  RaycastHit2D CircleCast(Vec2 origin, float radius, Vec2 direction, float distance, LayerMask mask);
  std::vector<Collider2D*> OverlapCircleAll(Vec2 centre, float radius, LayerMask mask);
  // The same, keeping only the colliders `keep` accepts. `keep` is asked before the exact
  // shape test (most of the cost of a wide circle), so it must depend on the collider alone.
  std::vector<Collider2D*> OverlapCircleAll(Vec2 centre, float radius, LayerMask mask,
                                            const std::function<bool(Collider2D&)>& keep);
  Collider2D* OverlapCircle(Vec2 centre, float radius, LayerMask mask);
  std::vector<Collider2D*> OverlapPointAll(Vec2 point, LayerMask mask);
  Collider2D* OverlapPoint(Vec2 point, LayerMask mask);
  std::vector<Collider2D*> OverlapBoxAll(Vec2 centre, Vec2 size, float angle, LayerMask mask);
  // False when no collider of the mask reaches into the box from `lo` to `hi`: then every
  // ray and line cast that starts and ends in the box misses. Answered from the boxes the
  // casts themselves test first, so true may still mean nothing is there. Syncs as a query does.
  bool MayTouchBox(Vec2 lo, Vec2 hi, LayerMask mask);

  // Moves the shapes to where their transforms are now. Runs before each step and
  // before the first query of each frame; call it after teleporting objects when a
  // query in the same frame must see them at the new place.
  void SyncTransforms();

  // Pointer presses: screen pixels to world units. Empty (the default): through the
  // main camera, or unchanged when there is none.
  std::function<Vec2(Vec2 screen)> screenToWorld;
  Vec2 ScreenToWorld(Vec2 screen) const;

  // Outlines of every collider, when the switch is on.
  bool debugDraw() const { return settings_.debugDraw; }
  void SetDebugDraw(bool on) { settings_.debugDraw = on; }
  void DebugDraw(DrawList& list);

  // Bookkeeping used by Collider2D and Rigidbody2D.
  void AddCollider(Collider2D* c);
  void RemoveCollider(Collider2D* c);
  void AddBody(Rigidbody2D* b);
  void RemoveBody(Rigidbody2D* b);
  Rigidbody2D* AttachedBody(const Collider2D* c) const;
  int colliderCount() const;

  struct Impl;

 private:
  PhysicsSettings settings_;
  std::unique_ptr<Impl> impl_;
};

// Static facade over the running engine's physics world. Without one, casts miss and
// overlaps are empty.
class Physics2D {
 public:
  static constexpr uint32_t AllLayers = 0xFFFFFFFFu;
  static constexpr float Infinity = PhysicsWorld::kInfinity;
  static LayerMask DefaultRaycastLayers();
  static Vec2 gravity();
  static void setGravity(Vec2 g);
  static bool queriesHitTriggers();
  static void setQueriesHitTriggers(bool on);

  static RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = Infinity,
                              LayerMask layerMask = DefaultRaycastLayers());
  static RaycastHit2D Linecast(Vec2 start, Vec2 end, LayerMask layerMask = DefaultRaycastLayers());
  static RaycastHit2D CircleCast(Vec2 origin, float radius, Vec2 direction, float distance = Infinity,
                                 LayerMask layerMask = DefaultRaycastLayers());
  static std::vector<Collider2D*> OverlapCircleAll(Vec2 point, float radius, LayerMask layerMask = AllLayers);
  static std::vector<Collider2D*> OverlapCircleAll(Vec2 point, float radius, LayerMask layerMask,
                                                   const std::function<bool(Collider2D&)>& keep);
  static Collider2D* OverlapCircle(Vec2 point, float radius, LayerMask layerMask = AllLayers);
  static std::vector<Collider2D*> OverlapPointAll(Vec2 point, LayerMask layerMask = AllLayers);
  static Collider2D* OverlapPoint(Vec2 point, LayerMask layerMask = AllLayers);
  static std::vector<Collider2D*> OverlapBoxAll(Vec2 point, Vec2 size, float angle, LayerMask layerMask = AllLayers);
  static bool MayTouchBox(Vec2 lo, Vec2 hi, LayerMask layerMask);
  static void SyncTransforms();
};

}  // namespace ww
