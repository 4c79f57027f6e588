// Rays, casts and overlap queries of the physics world, over its per-layer search trees.
#include "platform/physics_world_state.h"

namespace ww {

// ---- queries ----
namespace {

// One walk of the tree answers both questions of a ray: does it start inside a
// collider (every leaf holding the start is reached by the ray too), and if not,
// what does it meet first.
struct RayCallback {
  static constexpr float kInside = 1e-9f;  // keeps the walk on leaves holding the start
  const PhysicsWorld::Impl* m;
  const b2DynamicTree* tree = nullptr;
  b2Fixture* best = nullptr;
  float bestFraction = 2;
  uint64_t bestOrder = 0;
  bool inside = false;
  b2Vec2 bestNormal{0, 0};
  float RayCastCallback(const b2RayCastInput& in, int32 id) {
    return Visit(in, static_cast<b2Fixture*>(tree->GetUserData(id)));
  }
  // Same contract as the tree's callback: the new maximum fraction.
  float Visit(const b2RayCastInput& in, b2Fixture* f) {
    return Visit(in, f, ColliderOf(f)->queryOrder(), f->IsSensor(), BoxOf(f));
  }
  float Visit(const b2RayCastInput& in, b2Fixture* f, uint64_t order, bool sensor, const b2AABB& box) {
    if (sensor && !m->owner.queriesHitTriggers()) return in.maxFraction;
    if (in.p1.x >= box.lowerBound.x && in.p1.x <= box.upperBound.x && in.p1.y >= box.lowerBound.y &&
        in.p1.y <= box.upperBound.y && f->TestPoint(in.p1)) {
      if (!inside || order < bestOrder) best = f, bestOrder = order;
      inside = true;
      bestFraction = 0;
      return kInside;
    }
    if (inside) return kInside;
    b2RayCastOutput out;
    if (!f->RayCast(&out, in, 0)) return in.maxFraction;
    if (out.fraction < bestFraction || (out.fraction == bestFraction && order < bestOrder)) {
      best = f;
      bestFraction = out.fraction;
      bestOrder = order;
      bestNormal = out.normal;
    }
    return bestFraction;
  }
};

// The grid's answer to a ray, visiting the same shapes the tree walk would reach
// (every shape whose box meets the segment); false when the ray spans too many cells.
bool GridRayCast(PhysicsWorld::Impl::LayerGrid& g, RayCallback& cb, b2RayCastInput& in) {
  const b2Vec2 p = in.p1;
  const b2Vec2 d = in.p2 - in.p1;
  // Clip the segment to the grid's bounds.
  float t0 = 0, t1 = in.maxFraction;
  // Narrows t0..t1 to the part of the segment inside the bounds, one axis at a time. With x
  // starting at -5, a run of 10 and bounds 0 to 10, a is 0.5 and b is 1.5, leaving 0.5 to 1.
  for (int axis = 0; axis < 2; ++axis) {
    float o = axis ? p.y : p.x, v = axis ? d.y : d.x;
    float lo = axis ? g.bounds.lowerBound.y : g.bounds.lowerBound.x;
    float hi = axis ? g.bounds.upperBound.y : g.bounds.upperBound.x;
    // A segment parallel to this axis's bounds cannot be divided by v: it is either outside for
    // its whole length, a finished miss, or not limited by this axis.
    if (std::fabs(v) < 1e-12f) {
      if (o < lo || o > hi) return true;
      continue;
    }
    float a = (lo - o) / v, b = (hi - o) / v;
    if (a > b) std::swap(a, b);
    t0 = std::max(t0, a);
    t1 = std::min(t1, b);
  }
  if (t0 > t1) return true;
  b2Vec2 a = p + t0 * d, b = p + t1 * d;
  int x0, y0, x1, y1;
  PhysicsWorld::Impl::CellRange(g, b2Min(a, b), b2Max(a, b), x0, y0, x1, y1);
  // The count covers the whole rectangle around the clipped segment, so a diagonal over 10 by 10
  // cells counts 100. Neither cb nor in has changed yet, so the caller can still walk the tree.
  if ((x1 - x0 + 1) * (y1 - y0 + 1) > PhysicsWorld::Impl::kMaxRayCells) return false;
  b2Vec2 q = p + in.maxFraction * d;
  b2Vec2 lo = b2Min(p, q), hi = b2Max(p, q);  // the segment's box, shrinking with each hit
  // A shape listed in several cells is visited once per query, by its stamp. When the counter
  // wraps to 0 the stamps are cleared, or an old one could match a new query number.
  if (++g.query == 0) {
    std::fill(g.stamp.begin(), g.stamp.end(), 0u);
    g.query = 1;
  }
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      const size_t c = size_t(y * g.nx + x);
      // Cells are numbered row by row, and start[c] to start[c + 1] bounds the cell's run in
      // items.
      for (int k = g.start[c]; k < g.start[c + 1]; ++k) {
        const int i = g.items[size_t(k)];
        if (g.stamp[size_t(i)] == g.query) continue;
        g.stamp[size_t(i)] = g.query;
        const auto& e = g.entries[size_t(i)];
        if (hi.x < e.box.lowerBound.x || lo.x > e.box.upperBound.x || hi.y < e.box.lowerBound.y ||
            lo.y > e.box.upperBound.y)
          continue;
        float v = cb.Visit(in, e.fixture, e.order, e.sensor, e.box);
        // A hit at the very start cannot be beaten by distance, so the scan ends.
        if (v == 0) return true;
        if (v > 0 && v != in.maxFraction) {
          in.maxFraction = v;
          const b2Vec2 q = p + in.maxFraction * d;
          lo = b2Min(p, q), hi = b2Max(p, q);
        }
      }
    }
  return true;
}

// Fills in only the owners; distance and fraction stay 0, which already suits a cast that starts
// inside a collider.
RaycastHit2D MakeHit(Collider2D* c) {
  RaycastHit2D h;
  h.collider = c;
  h.rigidbody = c->attachedRigidbody();
  h.gameObject = c->gameObject();
  h.transform = &c->transform();
  return h;
}

}  // namespace

RaycastHit2D PhysicsWorld::Raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask) {
  Impl& m = *impl_;
  // An infinite distance is allowed and cut to kMaxRayLength below; NaN is refused.
  if (!Finite(origin) || !Finite(direction) || std::isnan(distance)) return {};
  m.EnsureSynced();
  Vec2 dir = direction.Normalized();
  // A ray that starts inside a collider hits it at once.
  auto insideHit = [&](Collider2D* c) {
    RaycastHit2D h = MakeHit(c);
    h.point = h.centroid = origin;
    h.normal = -dir;
    return h;
  };
  // With no way to travel, the ray becomes a point test at the origin. For a zero direction the
  // reported normal is zero too.
  if (dir == Vec2{} || !(distance > 0)) {
    Collider2D* c = m.FirstContaining(origin, mask);
    return c ? insideHit(c) : RaycastHit2D{};
  }
  float len = std::min(distance, kMaxRayLength);
  b2RayCastInput in;
  in.p1 = B(origin);
  in.p2 = B(origin + dir * len);
  in.maxFraction = 1;
  RayCallback cb{&m};
  // Each turn takes the lowest set bit and clears it: a mask of binary 1010 visits layer 1, then
  // layer 3. The shared cb carries the best hit from layer to layer.
  for (uint32_t left = m.liveTrees & mask.value; left; left &= left - 1) {
    const int l = std::countr_zero(left);
    // A later layer only looks nearer than what was found.
    in.maxFraction = cb.inside ? RayCallback::kInside : std::min(1.f, cb.bestFraction);
    if (auto* grid = m.GridFor(l); grid && GridRayCast(*grid, cb, in)) continue;
    cb.tree = &m.trees[l];
    m.trees[l].RayCast(&cb, in);
  }
  if (cb.inside) return insideHit(ColliderOf(cb.best));
  if (!cb.best) return {};
  RaycastHit2D h = MakeHit(ColliderOf(cb.best));
  h.distance = cb.bestFraction * len;
  h.point = h.centroid = origin + dir * h.distance;
  h.normal = V(cb.bestNormal);
  // Dividing by an infinite distance would give 0, so the fraction is then of the shortened ray. A
  // finite distance of 10 with a hit at 2.5 gives 0.25.
  h.fraction = std::isfinite(distance) ? h.distance / distance : cb.bestFraction;
  return h;
}

RaycastHit2D PhysicsWorld::Linecast(Vec2 start, Vec2 end, LayerMask mask) {
  Vec2 d = end - start;
  float len = d.Length();
  // Too short to have a dependable direction, so the line is tested as a point and the hit's
  // normal stays zero. A NaN length fails this comparison and is refused in Raycast.
  if (len < 1e-6f) {
    if (!Finite(start)) return {};
    impl_->EnsureSynced();
    if (Collider2D* inside = impl_->FirstContaining(start, mask)) {
      RaycastHit2D h = MakeHit(inside);
      h.point = h.centroid = start;
      return h;
    }
    return {};
  }
  return Raycast(start, d, len, mask);
}

RaycastHit2D PhysicsWorld::CircleCast(Vec2 origin, float radius, Vec2 direction, float distance, LayerMask mask) {
  if (!(radius > 0)) return Raycast(origin, direction, distance, mask);
  Impl& m = *impl_;
  if (!Finite(origin) || !Finite(direction) || !std::isfinite(radius) || std::isnan(distance)) return {};
  m.EnsureSynced();
  Vec2 dir = direction.Normalized();
  // Overlap at the start is settled before the direction is checked, so a cast that goes nowhere
  // still reports what it touches.
  if (Collider2D* inside = OverlapCircle(origin, radius, mask)) {
    RaycastHit2D h = MakeHit(inside);
    h.point = h.centroid = origin;
    h.normal = -dir;
    return h;
  }
  if (dir == Vec2{} || !(distance > 0)) return {};
  float len = std::min(distance, kMaxRayLength);
  Vec2 end = origin + dir * len;
  b2AABB box;
  // The box covers the whole sweep: from (0, 0), 4 along x with radius 1, it runs from (-1, -1) to
  // (5, 1).
  box.lowerBound = {std::min(origin.x, end.x) - radius, std::min(origin.y, end.y) - radius};
  box.upperBound = {std::max(origin.x, end.x) + radius, std::max(origin.y, end.y) + radius};
  std::vector<b2Fixture*> cand;
  m.Candidates(box, mask, cand);
  b2CircleShape circle;
  circle.m_radius = radius;
  b2Fixture* best = nullptr;
  float bestLambda = 2;
  uint64_t bestOrder = 0;
  b2ShapeCastOutput bestOut{};
  for (b2Fixture* f : cand) {
    if (!m.Accept(f)) continue;
    b2ShapeCastInput in;
    // Proxy A is the resting shape and B the moving circle, so lambda is the fraction of the
    // circle's path travelled at contact.
    in.proxyA.Set(f->GetShape(), 0);
    in.proxyB.Set(&circle, 0);
    in.transformA = f->GetBody()->GetTransform();
    in.transformB.Set(B(origin), 0);
    in.translationB = B(dir * len);
    b2ShapeCastOutput out;
    if (!b2ShapeCast(&out, &in)) continue;
    uint64_t order = ColliderOf(f)->queryOrder();
    if (out.lambda < bestLambda || (out.lambda == bestLambda && order < bestOrder)) {
      best = f;
      bestLambda = out.lambda;
      bestOrder = order;
      bestOut = out;
    }
  }
  if (!best) return {};
  RaycastHit2D h = MakeHit(ColliderOf(best));
  h.distance = bestLambda * len;
  h.centroid = origin + dir * h.distance;
  h.point = V(bestOut.point);
  Vec2 n = V(bestOut.normal).Normalized();
  // The normal is turned, if needed, to face against the cast, as RaycastHit2D promises.
  if (Vec2::Dot(n, dir) > 0) n = -n;
  h.normal = n;
  h.fraction = std::isfinite(distance) ? h.distance / distance : bestLambda;
  return h;
}

namespace {
std::vector<Collider2D*> SortedUnique(std::vector<b2Fixture*>& hits) {
  std::vector<Collider2D*> out;
  for (b2Fixture* f : hits) out.push_back(ColliderOf(f));
  // A collider with several fixtures can appear more than once. std::unique drops only neighbours,
  // so the sort must come first; it also fixes the order callers see.
  std::sort(out.begin(), out.end(), [](Collider2D* a, Collider2D* b) { return a->queryOrder() < b->queryOrder(); });
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}
}  // namespace

std::vector<Collider2D*> PhysicsWorld::OverlapCircleAll(Vec2 c, float r, LayerMask mask) {
  return OverlapCircleAll(c, r, mask, nullptr);
}

std::vector<Collider2D*> PhysicsWorld::OverlapCircleAll(Vec2 c, float r, LayerMask mask,
                                                        const std::function<bool(Collider2D&)>& keep) {
  Impl& m = *impl_;
  if (!Finite(c) || !(r >= 0) || !std::isfinite(r)) return {};
  m.EnsureSynced();
  b2AABB box;
  box.lowerBound = {c.x - r, c.y - r};
  box.upperBound = {c.x + r, c.y + r};
  std::vector<b2Fixture*> cand, hits;
  m.Candidates(box, mask, cand);
  b2CircleShape circle;
  circle.m_radius = r;
  b2Transform xf;
  xf.Set(B(c), 0);
  const b2Vec2 centre = B(c);
  for (b2Fixture* f : cand) {
    if (!m.Accept(f) || (keep && !keep(*ColliderOf(f)))) continue;
    // The tree's boxes are fattened: most of a wide circle's candidates fail on the
    // shape's own box already, and circles need no general overlap test.
    const b2AABB& fb = BoxOf(f);
    float dx = std::max({fb.lowerBound.x - centre.x, 0.f, centre.x - fb.upperBound.x});
    float dy = std::max({fb.lowerBound.y - centre.y, 0.f, centre.y - fb.upperBound.y});
    if (dx * dx + dy * dy > r * r) continue;
    const b2Shape* shape = f->GetShape();
    bool touch;
    if (shape->GetType() == b2Shape::e_circle) {
      const auto* cs = static_cast<const b2CircleShape*>(shape);
      float rr = r + cs->m_radius;
      touch = b2DistanceSquared(b2Mul(f->GetBody()->GetTransform(), cs->m_p), centre) <= rr * rr;
    } else {
      touch = b2TestOverlap(&circle, 0, shape, 0, xf, f->GetBody()->GetTransform());
    }
    if (touch) hits.push_back(f);
  }
  return SortedUnique(hits);
}

// Returns the first in query order, not the nearest.
Collider2D* PhysicsWorld::OverlapCircle(Vec2 c, float r, LayerMask mask) {
  auto all = OverlapCircleAll(c, r, mask);
  return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> PhysicsWorld::OverlapPointAll(Vec2 p, LayerMask mask) {
  Impl& m = *impl_;
  if (!Finite(p)) return {};
  m.EnsureSynced();
  b2AABB box;
  // The small margin only gives the candidate search a box with some area; TestPoint makes the
  // exact decision. Box2D's edge shapes contain no point, so segments are not reported here.
  box.lowerBound = {p.x - 1e-4f, p.y - 1e-4f};
  box.upperBound = {p.x + 1e-4f, p.y + 1e-4f};
  std::vector<b2Fixture*> cand, hits;
  m.Candidates(box, mask, cand);
  for (b2Fixture* f : cand)
    if (m.Accept(f) && f->TestPoint(B(p))) hits.push_back(f);
  return SortedUnique(hits);
}

Collider2D* PhysicsWorld::OverlapPoint(Vec2 p, LayerMask mask) {
  auto all = OverlapPointAll(p, mask);
  return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> PhysicsWorld::OverlapBoxAll(Vec2 c, Vec2 size, float angle, LayerMask mask) {
  Impl& m = *impl_;
  if (!Finite(c) || !Finite(size) || !std::isfinite(angle)) return {};
  m.EnsureSynced();
  Vec2 h{std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f};
  // A box under 0.0002 on either side is tested as a point at its centre, whatever its other side.
  // Negative sizes have already been made positive.
  if (h.x < 1e-4f || h.y < 1e-4f) return OverlapPointAll(c, mask);
  b2PolygonShape box;
  box.SetAsBox(h.x, h.y);
  b2Transform xf;
  xf.Set(B(c), angle * kDeg2Rad);
  b2AABB aabb;
  // The upright box around the turned one only gathers candidates; b2TestOverlap then tests the
  // turned box itself.
  box.ComputeAABB(&aabb, xf, 0);
  std::vector<b2Fixture*> cand, hits;
  m.Candidates(aabb, mask, cand);
  for (b2Fixture* f : cand)
    if (m.Accept(f) && b2TestOverlap(&box, 0, f->GetShape(), 0, xf, f->GetBody()->GetTransform())) hits.push_back(f);
  return SortedUnique(hits);
}

namespace {
// Whether a shape of the grid has its box reaching into `box` (the boxes a grid walk tests);
// `few` tells whether the box spans few enough cells that every cast inside it is answered
// by the grid alone. When it does not, the answer is left to the tree: its fattened boxes
// hold the grid's, so a walk of every entry here could only repeat what the tree finds.
bool GridBoxTouches(const PhysicsWorld::Impl::LayerGrid& g, const b2AABB& box, bool& few) {
  auto meets = [&](const b2AABB& e) {
    return !(box.upperBound.x < e.lowerBound.x || box.lowerBound.x > e.upperBound.x ||
             box.upperBound.y < e.lowerBound.y || box.lowerBound.y > e.upperBound.y);
  };
  int x0, y0, x1, y1;
  PhysicsWorld::Impl::CellRange(g, box.lowerBound, box.upperBound, x0, y0, x1, y1);
  few = (x1 - x0 + 1) * (y1 - y0 + 1) <= PhysicsWorld::Impl::kMaxRayCells;
  if (!few) return false;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      const size_t c = size_t(y * g.nx + x);
      for (int k = g.start[c]; k < g.start[c + 1]; ++k)
        if (meets(g.entries[size_t(g.items[size_t(k)])].box)) return true;
    }
  return false;
}
}  // namespace

bool PhysicsWorld::MayTouchBox(Vec2 lo, Vec2 hi, LayerMask mask) {
  Impl& m = *impl_;
  // Far out, a cast's own arithmetic may overflow, and such a cast misses without syncing:
  // leave those to the casts.
  constexpr float kFar = 1e18f;
  for (float v : {lo.x, lo.y, hi.x, hi.y})
    if (!(std::fabs(v) < kFar)) return true;
  m.EnsureSynced();
  struct AnyProxy {
    bool found = false;
    bool QueryCallback(int32) {
      found = true;
      return false;
    }
  } cb;
  // Widened a little: a cast's own end point is rounded on its way.
  const float reach = std::max({std::fabs(lo.x), std::fabs(lo.y), std::fabs(hi.x), std::fabs(hi.y)});
  const float margin = 1e-3f + reach * 1e-5f;
  b2AABB box;
  box.lowerBound = {std::min(lo.x, hi.x) - margin, std::min(lo.y, hi.y) - margin};
  box.upperBound = {std::max(lo.x, hi.x) + margin, std::max(lo.y, hi.y) + margin};
  // Every layer a cast would look at, as it would: its grid (made now if a cast would make
  // it), then its tree, whose boxes are the fattened ones the tree walk tests, unless the
  // grid answers every cast in the box (each spans no more cells than the box).
  for (uint32_t left = m.liveTrees & mask.value; left; left &= left - 1) {
    const int l = std::countr_zero(left);
    if (const auto* grid = m.GridFor(l)) {
      bool few = false;
      if (GridBoxTouches(*grid, box, few)) return true;
      if (few) continue;
    }
    m.trees[l].Query(&cb, box);
    if (cb.found) return true;
  }
  return false;
}

}  // namespace ww
