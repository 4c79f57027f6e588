#pragma once
// Particle systems from data: continuous rate and timed bursts, lifetime, start speed
// and direction spread, gravity, size and colour over life, a texture or a plain shape.
// Optional collision against colliders on a layer mask reports the object hit to the
// emitter's components (IParticleCollisionHandler).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/draw_list.h"
#include "platform/math.h"
#include "platform/reflection.h"

namespace ww {

class GameObject;

// Implemented by components on an emitter's object that want its particles' hits.
class IParticleCollisionHandler {
 public:
  virtual ~IParticleCollisionHandler() = default;
  virtual void OnParticleCollision(GameObject* other) = 0;
};

// The collision query: the first object with a collider on `layerMask` along the
// segment, or null. By default the physics line cast (Physics2D::Linecast: triggers
// count when the physics settings say queries see them; without a physics world
// nothing is hit). Tests may swap in a fake; null switches collisions off everywhere;
// Reset restores the line cast.
using ParticleCollisionQuery = std::function<GameObject*(Vec2 from, Vec2 to, uint32_t layerMask)>;
void SetParticleCollisionQuery(ParticleCollisionQuery query);
void ResetParticleCollisionQuery();
const ParticleCollisionQuery& GetParticleCollisionQuery();

struct ParticleBurst {
  float time = 0;  // seconds into the cycle
  int count = 10;
  static void Describe(RecordBuilder<ParticleBurst>& r);
};
struct ParticleFloatKey {
  float t = 0;  // fraction of a particle's life
  float value = 1;
  static void Describe(RecordBuilder<ParticleFloatKey>& r);
};
struct ParticleColorKey {
  float t = 0;
  Color color{1, 1, 1, 1};
  static void Describe(RecordBuilder<ParticleColorKey>& r);
};

class ParticleSystem : public Component {
 public:
  ParticleSystem() = default;
  ParticleSystem(const ParticleSystem& o);  // fields only
  ~ParticleSystem() override;

  // Fields: emission.
  bool playOnAwake = true;  // starts (from the beginning) each time it is enabled
  bool looping = true;
  float duration = 5;  // seconds per cycle
  float startDelay = 0;
  float rate = 10;  // particles per second
  std::vector<ParticleBurst> bursts;
  bool emissionEnabled = true;
  int maxParticles = 1000;
  Vec2 emitOffset{0, 0};  // emitter centre in the object's local space
  Vec2 emitBox{0, 0};     // particles start anywhere in this box around that centre
  // Fields: each particle.
  float lifetimeMin = 1, lifetimeMax = 1;
  float speedMin = 5, speedMax = 5;
  float direction = 90;       // degrees, 90 = up, in the emitter's frame
  float spread = 0;           // full cone angle, degrees
  float gravityModifier = 0;  // times the world gravity (0, -9.81)
  float sizeMin = 0.2f, sizeMax = 0.2f;
  Color startColor{1, 1, 1, 1};
  std::vector<ParticleFloatKey> sizeOverLife;   // multiplies the start size
  std::vector<ParticleColorKey> colorOverLife;  // multiplies the start colour
  std::string texture;                          // empty: a plain shape
  std::string shape = "circle";                 // "circle" or "square" when there is no texture
  float aspect = 1;                             // drawn width / height (an arrow is long and thin)
  bool alignToVelocity = false;                 // the picture's x axis along the motion (arrows)
  bool worldSpace = true;                       // particles stay where they were emitted when the emitter moves
  int sortingLayer = 0;
  int sortingOrder = 0;
  // Fields: collision.
  bool collision = false;
  int collidesWith = -1;  // layer mask
  bool killOnCollision = true;
  int randomSeed = 0;  // 0: a seed of its own per system

  // Operations.
  void Play(bool withChildren = true);
  void PlayAll() { Play(true); }
  void StopAll() { Stop(true, false); }
  void Stop(bool withChildren = true, bool clear = false);  // stop emitting; live particles finish
  void Clear(bool withChildren = true);
  void Restart();  // clear and play from the start; no allocation (pooled effects)
  void Emit(int count);
  void SetEmissionEnabled(bool on) { emissionEnabled = on; }
  bool isPlaying() const { return playing_; }
  bool isEmitting() const;
  // Live particles, or more to come; with children, any system below this object too.
  bool IsAlive(bool withChildren = true) const;
  int particleCount() const { return int(particles_.size()); }
  float time() const { return time_; }

  struct Particle {
    Vec2 pos, vel;
    float age = 0, life = 1;
    float size = 1;
    float rot = 0;
  };
  const std::vector<Particle>& particles() const { return particles_; }

  // One step (the animation system calls it).
  void Simulate(float dt);
  void Draw(DrawList& out) const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void StartCycle();
  void CaptureFrame();  // the emitter's world position and axes for this step
  void CaptureOnce() {
    if (!captured_) CaptureFrame();
    captured_ = true;
  }
  int Capacity() const;
  void SpawnOne();
  float Rand01();
  Color ColorAt(float f) const;
  float SizeAt(float f) const;
  void ReportHit(GameObject* other);
  template <class F>
  void ForSelfAndChildren(bool withChildren, F fn);

  std::vector<Particle> particles_;
  bool playing_ = false;
  bool finished_ = false;  // a one-shot cycle has ended; live particles may remain
  Vec2 origin_;
  Vec2 axisX_{1, 0}, axisY_{0, 1};
  bool captured_ = false;  // this step's CaptureFrame was made
  float time_ = 0;         // since Play, delay included
  float emitCarry_ = 0;    // fractional particles owed by the rate
  size_t nextBurst_ = 0;
  int cycle_ = 0;
  uint64_t rng_ = 0;
};

}  // namespace ww
