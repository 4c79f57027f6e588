// Collider outlines for screenshots and the window ("physics.debug on").
#include "platform/physics_world_state.h"

namespace ww {

// ---- debug drawing ----

void PhysicsWorld::DebugDraw(DrawList& list) {
  if (!settings_.debugDraw) return;
  for (auto& s : impl_->colliders) {
    // An entry can be without a collider, and the colour choice below reads through this pointer.
    if (!s.collider) continue;
    for (b2Fixture* f : s.fixtures) {
      const b2Body* b = f->GetBody();
      ShapeDraw d;
      d.filled = false;
      d.sortingLayer = 1000;
      // The trigger test comes first, so a trigger on a dynamic body is yellow, not blue. Solid
      // colliders are blue on dynamic bodies, pink on kinematic ones and green on static ones.
      d.color = s.collider->isTrigger              ? Color{1, 0.92f, 0.016f, 1}
                : b->GetType() == b2_dynamicBody   ? Color{0.3f, 0.6f, 1, 1}
                : b->GetType() == b2_kinematicBody ? Color{1, 0.5f, 1, 1}
                                                   : Color{0.3f, 1, 0.3f, 1};
      const b2Shape* sh = f->GetShape();
      switch (sh->GetType()) {
        case b2Shape::e_circle: {
          auto* c = static_cast<const b2CircleShape*>(sh);
          d.kind = ShapeDraw::Kind::Circle;
          // Shape coordinates are relative to the body, so each point goes through GetWorldPoint;
          // the radius needs no conversion.
          d.points = {V(b->GetWorldPoint(c->m_p))};
          d.radius = c->m_radius;
          break;
        }
        case b2Shape::e_polygon: {
          auto* p = static_cast<const b2PolygonShape*>(sh);
          d.kind = ShapeDraw::Kind::Polygon;
          for (int i = 0; i < p->m_count; ++i) d.points.push_back(V(b->GetWorldPoint(p->m_vertices[i])));
          break;
        }
        case b2Shape::e_edge: {
          auto* e = static_cast<const b2EdgeShape*>(sh);
          d.kind = ShapeDraw::Kind::Line;
          d.points = {V(b->GetWorldPoint(e->m_vertex1)), V(b->GetWorldPoint(e->m_vertex2))};
          break;
        }
        // This continues the fixture loop, not the switch, so a shape of another type, such as a
        // chain, never reaches list.Shape.
        default: continue;
      }
      list.Shape(d);
    }
  }
}

}  // namespace ww
