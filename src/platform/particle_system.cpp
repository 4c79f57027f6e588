/*
 * Emits, moves, collides and draws short-lived particles from settings that come with the
 * component. OnEnable registers the system and may start a cycle; each Simulate step first
 * advances the living particles, then works out bursts and steady emission for the elapsed time.
 * New particles therefore stay where they were made until the next step. Draw changes nothing and
 * relies on the emitter position that Simulate or Emit captured last. Awake has to run before
 * particles are made, because it seeds the random state and sorts the bursts.
 */
#include "platform/particle_system.h"

#include <algorithm>
#include <cmath>

#include "platform/anim_system.h"
#include "platform/game_object.h"
#include "platform/physics.h"

namespace ww {

void ParticleBurst::Describe(RecordBuilder<ParticleBurst>& r) {
  r.Field("time", &ParticleBurst::time).Field("count", &ParticleBurst::count);
}
void ParticleFloatKey::Describe(RecordBuilder<ParticleFloatKey>& r) {
  r.Field("t", &ParticleFloatKey::t).Field("value", &ParticleFloatKey::value);
}
void ParticleColorKey::Describe(RecordBuilder<ParticleColorKey>& r) {
  r.Field("t", &ParticleColorKey::t).Field("color", &ParticleColorKey::color);
}

namespace {
// Particles hit what an arrow's line cast would hit.
GameObject* PhysicsLineQuery(Vec2 from, Vec2 to, uint32_t layerMask) {
  RaycastHit2D h = Physics2D::Linecast(from, to, LayerMask(layerMask));
  return h ? h.gameObject : nullptr;
}
ParticleCollisionQuery& Query() {
  // One query shared by all particle systems, created on first use.
  static ParticleCollisionQuery q = PhysicsLineQuery;
  return q;
}
constexpr float kGravity = -9.81f;
// Hard ceiling whatever the data says, so a typo cannot eat the memory.
constexpr int kParticleCeiling = 100000;
// Gives systems without a fixed seed different sequences; which one a system gets depends on the
// order of their Awake calls.
uint64_t g_seedCounter = 0;
}  // namespace

// An empty query is allowed: Simulate then skips collisions altogether.
void SetParticleCollisionQuery(ParticleCollisionQuery query) { Query() = std::move(query); }
void ResetParticleCollisionQuery() { Query() = PhysicsLineQuery; }
const ParticleCollisionQuery& GetParticleCollisionQuery() { return Query(); }

// Copies settings only. Living particles, clocks and random state are left out on purpose of the
// list, so a copy does not continue the original's effect. A setting missing from this list would
// silently fall back to its default in each copy.
ParticleSystem::ParticleSystem(const ParticleSystem& o)
    : Component(o),
      playOnAwake(o.playOnAwake),
      looping(o.looping),
      duration(o.duration),
      startDelay(o.startDelay),
      rate(o.rate),
      bursts(o.bursts),
      emissionEnabled(o.emissionEnabled),
      maxParticles(o.maxParticles),
      emitOffset(o.emitOffset),
      emitBox(o.emitBox),
      lifetimeMin(o.lifetimeMin),
      lifetimeMax(o.lifetimeMax),
      speedMin(o.speedMin),
      speedMax(o.speedMax),
      direction(o.direction),
      spread(o.spread),
      gravityModifier(o.gravityModifier),
      sizeMin(o.sizeMin),
      sizeMax(o.sizeMax),
      startColor(o.startColor),
      sizeOverLife(o.sizeOverLife),
      colorOverLife(o.colorOverLife),
      texture(o.texture),
      shape(o.shape),
      aspect(o.aspect),
      alignToVelocity(o.alignToVelocity),
      worldSpace(o.worldSpace),
      sortingLayer(o.sortingLayer),
      sortingOrder(o.sortingOrder),
      collision(o.collision),
      collidesWith(o.collidesWith),
      killOnCollision(o.killOnCollision),
      randomSeed(o.randomSeed) {}

// Covers a system destroyed without OnDisable, which would otherwise leave a dead pointer
// registered.
ParticleSystem::~ParticleSystem() { anim_detail::Unregister(this); }

float ParticleSystem::Rand01() {
  // xorshift64*: cheap, and separate from the game's random numbers.
  rng_ ^= rng_ >> 12;
  rng_ ^= rng_ << 25;
  rng_ ^= rng_ >> 27;
  uint64_t r = rng_ * 0x2545F4914F6CDD1DULL;
  // Keeps the top 24 bits, which a float holds exactly. The largest result is 16777215 / 16777216,
  // so 1 is never returned.
  return float(r >> 40) / float(1ULL << 24);
}

// A negative maxParticles counts as 0, which makes SpawnOne drop each particle.
int ParticleSystem::Capacity() const { return std::clamp(maxParticles, 0, kParticleCeiling); }

void ParticleSystem::Awake() {
  // A nonzero randomSeed repeats the same sequence on each run. The cast through 32 bits keeps a
  // negative seed from being sign-extended.
  uint64_t s = randomSeed != 0 ? uint64_t(uint32_t(randomSeed)) : ++g_seedCounter;
  rng_ = s * 0x9E3779B97F4A7C15ULL + 0x632BE59BD9B4E5ULL;
  // Xorshift never leaves zero: each later number would be 0 as well.
  if (rng_ == 0) rng_ = 1;
  // Simulate walks the bursts with one index and stops at the first that is not yet due, so they
  // must be in time order. Bursts with equal times keep their order from the data.
  std::stable_sort(bursts.begin(), bursts.end(),
                   [](const ParticleBurst& a, const ParticleBurst& b) { return a.time < b.time; });
  // Reserves room for at most 4096 particles up front; a larger system grows when it needs to.
  particles_.reserve(size_t(std::min(Capacity(), 4096)));
}

void ParticleSystem::OnEnable() {
  anim_detail::Register(this);
  if (playOnAwake) Restart();
}

// Living particles are dropped here, so enabling again without playOnAwake shows nothing until
// Play or Emit is called.
void ParticleSystem::OnDisable() {
  anim_detail::Unregister(this);
  particles_.clear();
  playing_ = false;
  finished_ = false;
}

template <class F>
void ParticleSystem::ForSelfAndChildren(bool withChildren, F fn) {
  if (!withChildren || !gameObject()) {
    fn(*this);
    return;
  }
  // This system gets no call of its own here; it is reached through the search result.
  for (ParticleSystem* p : gameObject()->GetComponentsInChildren<ParticleSystem>(true)) fn(*p);
}

// Rewinds the clocks but leaves living particles alone, so those of an earlier cycle live out
// their time. Restart clears them first.
void ParticleSystem::StartCycle() {
  playing_ = true;
  finished_ = false;
  time_ = 0;
  emitCarry_ = 0;
  nextBurst_ = 0;
  cycle_ = 0;
}

void ParticleSystem::Play(bool withChildren) {
  ForSelfAndChildren(withChildren, [](ParticleSystem& p) {
    // Calling Play on a running system does not rewind it. A finished one-shot still has playing_
    // set, hence the second test.
    if (!p.playing_ || p.finished_) p.StartCycle();
  });
}

// Stops emission only, unless clear is set: Simulate ages and moves particles before it looks at
// playing_, so the living ones fade out normally.
void ParticleSystem::Stop(bool withChildren, bool clear) {
  ForSelfAndChildren(withChildren, [clear](ParticleSystem& p) {
    p.playing_ = false;
    p.finished_ = false;
    if (clear) p.particles_.clear();
  });
}

void ParticleSystem::Clear(bool withChildren) {
  ForSelfAndChildren(withChildren, [](ParticleSystem& p) { p.particles_.clear(); });
}

void ParticleSystem::Restart() {
  particles_.clear();  // keeps its capacity: a pooled effect restarts without allocating
  StartCycle();
}

// A system still waiting out its startDelay counts as emitting, which also makes IsAlive true
// before the first particle.
bool ParticleSystem::isEmitting() const { return playing_ && !finished_; }

bool ParticleSystem::IsAlive(bool withChildren) const {
  auto alive = [](const ParticleSystem& p) {
    return p.isActiveAndEnabled() && (!p.particles_.empty() || p.isEmitting());
  };
  if (!withChildren || !gameObject()) return alive(*this);
  for (ParticleSystem* p : gameObject()->GetComponentsInChildren<ParticleSystem>(false))
    if (alive(*p)) return true;
  return false;
}

void ParticleSystem::CaptureFrame() {
  GameObject* go = gameObject();
  if (!go) return;
  const Transform& t = go->transform();
  Vec3 o = t.TransformPoint({0, 0, 0});
  origin_ = t.TransformPoint({emitOffset.x, emitOffset.y, 0});
  // Transforming a unit point and subtracting the origin gives the emitter's axis in the world.
  // Normalizing removes its scale, so scaling the emitter does not change particle speed or the
  // size of emitBox.
  axisX_ = Vec2(t.TransformPoint({1, 0, 0}) - o).Normalized();
  axisY_ = Vec2(t.TransformPoint({0, 1, 0}) - o).Normalized();
  // An axis scaled to nothing has no direction; the world axis stands in so that particles still
  // spread and move.
  if (axisX_.SqrLength() == 0) axisX_ = {1, 0};
  if (axisY_.SqrLength() == 0) axisY_ = {0, 1};
}

// Needs the origin and axes captured beforehand. A full system drops the new particle rather than
// replacing an old one.
void ParticleSystem::SpawnOne() {
  if (int(particles_.size()) >= Capacity()) return;
  Particle p;
  // Braces fix the evaluation order, x before y. Adding, removing or reordering random draws in
  // this method changes the look of effects with a fixed seed.
  Vec2 box{(Rand01() - 0.5f) * emitBox.x, (Rand01() - 0.5f) * emitBox.y};
  Vec2 offset = axisX_ * box.x + axisY_ * box.y;
  // Local particles store an offset from the emitter and follow it when it moves. The offset is
  // already turned by the axes, so turning the emitter later does not swing them round.
  p.pos = worldSpace ? origin_ + offset : offset;
  // spread is the full width of the cone: direction 90 with spread 30 gives angles from 75 to 105.
  float a = (direction + (Rand01() - 0.5f) * spread) * kDeg2Rad;
  Vec2 d = axisX_ * std::cos(a) + axisY_ * std::sin(a);
  float speed = speedMin + (speedMax - speedMin) * Rand01();
  p.vel = d * speed;
  // The floor keeps the division by life in Draw away from zero.
  p.life = std::max(1e-3f, lifetimeMin + (lifetimeMax - lifetimeMin) * Rand01());
  p.size = sizeMin + (sizeMax - sizeMin) * Rand01();
  p.age = 0;
  particles_.push_back(p);
}

// Works on a stopped system too. A count of zero or less only refreshes the captured frame.
void ParticleSystem::Emit(int count) {
  CaptureFrame();
  for (int i = 0; i < count; ++i) SpawnOne();
}

void ParticleSystem::ReportHit(GameObject* other) {
  GameObject* go = gameObject();
  if (!go) return;
  // A handler may add, remove or destroy components while the hit is reported. The loop therefore
  // runs over its own list of Refs, and a component destroyed on the way reads as null and is
  // skipped.
  std::vector<Ref<Component>> targets;
  for (auto& c : go->components()) targets.emplace_back(c.get());
  for (auto& r : targets)
    if (Component* c = r.get())
      if (auto* h = dynamic_cast<IParticleCollisionHandler*>(c)) h->OnParticleCollision(other);
}

void ParticleSystem::Simulate(float dt) {
  // Written this way so that NaN is refused along with zero and negative steps.
  if (!(dt > 0)) return;
  // Where the emitter stands is taken once a step. Most emitters are idle (nothing alive,
  // nothing to emit) and never need it; nothing but a hit handler can move the emitter
  // within a step, so without hits to report it is taken when first needed (the first
  // particle made, or at the end for the particles left to draw), with the same result.
  const ParticleCollisionQuery& query = Query();
  bool collide = collision && bool(query);
  captured_ = false;
  // Must come before base is read, since the query needs this step's origin for local particles.
  if (collide && !particles_.empty()) CaptureOnce();
  // The destructor runs on each way out below, including the early returns, so remaining particles
  // are drawn from a current origin.
  struct LateCapture {
    ParticleSystem& s;
    ~LateCapture() {
      if (!s.particles_.empty()) s.CaptureOnce();
    }
  } late{*this};

  // Existing particles: age, move, collide.
  Vec2 g{0, kGravity * gravityModifier};
  // Without collisions origin_ may still date from an earlier step; base is then not used.
  Vec2 base = worldSpace ? Vec2{} : origin_;
  for (size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.age += dt;
    if (p.age >= p.life) {
      // The last particle fills the gap and i stays put, so the one moved in gets its turn.
      // Removal is cheap but does not keep the order.
      p = particles_.back();
      particles_.pop_back();
      continue;
    }
    Vec2 from = p.pos;
    // Velocity changes before position: with dt 0.1 and gravityModifier 1, a resting particle
    // gains -0.981 and moves -0.0981 in the same step.
    p.vel += g * dt;
    p.pos += p.vel * dt;
    if (collide) {
      Vec2 to = p.pos;
      GameObject* hit = query(base + from, base + to, uint32_t(collidesWith));
      if (hit) {
        ReportHit(hit);
        // A handler may have switched the emitter off or cleared it.
        if (!isActiveAndEnabled()) return;
        // A handler may also have called Emit, which can move the storage, so from here on the
        // particle is reached by index and no longer through p.
        if (i >= particles_.size()) break;
        if (killOnCollision) {
          particles_[i] = particles_.back();
          particles_.pop_back();
          continue;
        }
        // The particle returns to where it stood before the hit and loses its speed; gravity acts
        // on it again in the next step.
        particles_[i].pos = from;
        particles_[i].vel = {};
      }
    }
    ++i;
  }

  // Emission.
  if (!playing_ || finished_) return;
  time_ += dt;
  float now = time_ - startDelay;
  if (now < 0) return;
  // With startDelay 1, a 0.1 step that ends at 1.04 emits for 0.04 only.
  float span = std::min(dt, now);  // the part of this step after the delay
  float cycleLen = duration > 0 ? duration : 0;
  float local = now - float(cycle_) * cycleLen;
  // Fires the bursts due up to t, once per cycle. With emission disabled they are still passed
  // over, so switching it on later does not release them all at once.
  auto burstsUpTo = [&](float t) {
    while (nextBurst_ < bursts.size() && bursts[nextBurst_].time <= t) {
      if (emissionEnabled)
        for (int k = 0; k < bursts[nextBurst_].count; ++k) {
          CaptureOnce();
          SpawnOne();
        }
      ++nextBurst_;
    }
  };
  if (!looping && local >= cycleLen) {
    burstsUpTo(cycleLen);
    // Cuts off the part beyond the end: with duration 1, a 0.1 step ending at 1.04 emits for 0.06.
    span = std::max(0.f, span - (local - cycleLen));
    finished_ = true;
  } else if (looping && cycleLen > 0) {
    // Closes at most 64 cycles per step, so that a tiny duration cannot hold up the frame.
    int guard = 0;
    while (local >= cycleLen && guard++ < 64) {
      // The closing cycle's remaining bursts fire before the index rewinds, or a long step would
      // lose them. With duration 0.5 and local at 1.2, two cycles close and local ends at 0.2.
      burstsUpTo(cycleLen);
      ++cycle_;
      nextBurst_ = 0;
      local -= cycleLen;
    }
  }
  if (!finished_) burstsUpTo(local);
  if (emissionEnabled && rate > 0) {
    // The fraction carries over between steps: rate 25 with span 0.1 gives 2.5, so 2 particles
    // now, and 3 in the next step.
    emitCarry_ += rate * span;
    int n = int(emitCarry_);
    emitCarry_ -= float(n);
    // Whatever exceeds the capacity is discarded, not carried over.
    n = std::min(n, Capacity());
    for (int k = 0; k < n; ++k) {
      CaptureOnce();
      SpawnOne();
    }
  } else {
    emitCarry_ = 0;
  }
}

// f is the share of life used up. Keys must be in rising t, since the first key at or past f
// closes the span; unlike bursts, they are not sorted in Awake. Outside the keys the nearest end
// color holds.
Color ParticleSystem::ColorAt(float f) const {
  if (colorOverLife.empty()) return Color::White();
  if (f <= colorOverLife.front().t) return colorOverLife.front().color;
  for (size_t i = 1; i < colorOverLife.size(); ++i)
    if (f <= colorOverLife[i].t) {
      const auto& a = colorOverLife[i - 1];
      const auto& b = colorOverLife[i];
      float span = b.t - a.t;
      return mathf::Lerp(a.color, b.color, span > 0 ? (f - a.t) / span : 1.f);
    }
  return colorOverLife.back().color;
}

// Searches its keys as ColorAt does. With keys (0, 1) and (1, 0), f = 0.25 gives 0.75; without
// keys the factor 1 leaves the size unchanged.
float ParticleSystem::SizeAt(float f) const {
  if (sizeOverLife.empty()) return 1;
  if (f <= sizeOverLife.front().t) return sizeOverLife.front().value;
  for (size_t i = 1; i < sizeOverLife.size(); ++i)
    if (f <= sizeOverLife[i].t) {
      const auto& a = sizeOverLife[i - 1];
      const auto& b = sizeOverLife[i];
      float span = b.t - a.t;
      return mathf::Lerp(a.value, b.value, span > 0 ? (f - a.t) / span : 1.f);
    }
  return sizeOverLife.back().value;
}

void ParticleSystem::Draw(DrawList& out) const {
  Vec2 base = worldSpace ? Vec2{} : origin_;
  for (const Particle& p : particles_) {
    // Stays below 1, because Simulate removes particles whose age has reached their life.
    float f = p.age / p.life;
    Color c = ColorAt(f);
    c = {c.r * startColor.r, c.g * startColor.g, c.b * startColor.b, c.a * startColor.a};
    float size = p.size * SizeAt(f);
    if (!texture.empty()) {
      SpriteDraw s;
      s.texture = texture;
      s.position = base + p.pos;
      // size is the width: 2 with aspect 2 gives 2 by 1. An aspect that is zero, negative or not
      // finite gives a square.
      s.size = {size, aspect > 0 && std::isfinite(aspect) ? size / aspect : size};
      // A particle at rest has no heading, so it keeps its own rotation.
      s.rotation = alignToVelocity && p.vel != Vec2{} ? std::atan2(p.vel.y, p.vel.x) * kRad2Deg : p.rot;
      s.tint = c;
      s.sortingLayer = sortingLayer;
      s.order = sortingOrder;
      out.Sprite(s);
    } else {
      ShapeDraw s;
      s.color = c;
      s.sortingLayer = sortingLayer;
      s.order = sortingOrder;
      Vec2 at = base + p.pos;
      if (shape == "square") {
        s.kind = ShapeDraw::Kind::Rect;
        s.points = {at - Vec2{size, size} * 0.5f, at + Vec2{size, size} * 0.5f};
      } else {
        // Any shape name other than "square" is drawn as a circle, and size is its diameter.
        s.kind = ShapeDraw::Kind::Circle;
        s.points = {at};
        s.radius = size * 0.5f;
      }
      out.Shape(s);
    }
  }
}

// The strings are the names under which each setting and operation is registered, separate from
// the C++ names. A new setting needs a line here and another in the copy constructor.
WW_COMPONENT(ParticleSystem) {
  t.Field("playOnAwake", &ParticleSystem::playOnAwake)
      .Field("looping", &ParticleSystem::looping)
      .Field("duration", &ParticleSystem::duration)
      .Field("startDelay", &ParticleSystem::startDelay)
      .Field("rate", &ParticleSystem::rate)
      .Field("bursts", &ParticleSystem::bursts)
      .Field("emissionEnabled", &ParticleSystem::emissionEnabled)
      .Field("maxParticles", &ParticleSystem::maxParticles)
      .Field("emitOffset", &ParticleSystem::emitOffset)
      .Field("emitBox", &ParticleSystem::emitBox)
      .Field("lifetimeMin", &ParticleSystem::lifetimeMin)
      .Field("lifetimeMax", &ParticleSystem::lifetimeMax)
      .Field("speedMin", &ParticleSystem::speedMin)
      .Field("speedMax", &ParticleSystem::speedMax)
      .Field("direction", &ParticleSystem::direction)
      .Field("spread", &ParticleSystem::spread)
      .Field("gravityModifier", &ParticleSystem::gravityModifier)
      .Field("sizeMin", &ParticleSystem::sizeMin)
      .Field("sizeMax", &ParticleSystem::sizeMax)
      .Field("startColor", &ParticleSystem::startColor)
      .Field("sizeOverLife", &ParticleSystem::sizeOverLife)
      .Field("colorOverLife", &ParticleSystem::colorOverLife)
      .Field("texture", &ParticleSystem::texture)
      .Field("shape", &ParticleSystem::shape)
      .Field("aspect", &ParticleSystem::aspect)
      .Field("alignToVelocity", &ParticleSystem::alignToVelocity)
      .Field("worldSpace", &ParticleSystem::worldSpace)
      .Field("sortingLayer", &ParticleSystem::sortingLayer)
      .Field("sortingOrder", &ParticleSystem::sortingOrder)
      .Field("collision", &ParticleSystem::collision)
      .Field("collidesWith", &ParticleSystem::collidesWith)
      .Field("killOnCollision", &ParticleSystem::killOnCollision)
      .Field("randomSeed", &ParticleSystem::randomSeed)
      .Op("Play", &ParticleSystem::PlayAll)
      .Op("Stop", &ParticleSystem::StopAll)
      .Op("Restart", &ParticleSystem::Restart)
      .Op("Emit", &ParticleSystem::Emit)
      .Op("SetEmissionEnabled", &ParticleSystem::SetEmissionEnabled);
}

}  // namespace ww
