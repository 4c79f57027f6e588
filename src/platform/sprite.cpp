#include "platform/sprite.h"

#include <cmath>

#include "platform/game_object.h"
#include "platform/reflection.h"
#include "platform/render.h"

namespace ww {

namespace {
// Angle in (-180, 180].
float Wrap180(float a) {
  a = std::fmod(a, 360.f);
  if (a > 180) a -= 360;
  if (a <= -180) a += 360;
  return a;
}
}  // namespace

SpriteDraw SpriteRenderer::MakeDraw() const {
  SpriteDraw d;
  const Transform& t = transform();
  Vec3 p = t.position();
  Vec3 e = t.eulerAngles();
  Vec3 s = t.lossyScale();
  d.texture = sprite;
  d.position = {p.x, p.y};
  Vec2 base = size;
  if (base.x <= 0 || base.y <= 0) {
    Vec2 px = ArtPixelSize(sprite);
    base = px.x > 0 ? px / kPixelsPerUnit : Vec2{1, 1};
  }
  d.size = {base.x * std::fabs(s.x), base.y * std::fabs(s.y)};
  d.pivot = pivot;
  // A half turn about y (how the game faces things the other way) or about x mirrors
  // the picture instead of hiding it.
  bool turnedY = std::fabs(Wrap180(e.y)) > 90;
  bool turnedX = std::fabs(Wrap180(e.x)) > 90;
  d.flipX = flipX != (turnedY != (s.x < 0));
  d.flipY = flipY != (turnedX != (s.y < 0));
  // With one mirror the visible turn about z runs the other way.
  float z = e.z;
  d.rotation = (turnedY != turnedX) ? -z : z;
  if (turnedX && turnedY) d.rotation = z + 180;
  d.tint = color;
  d.uvOffset = textureOffset;
  d.uvScale = textureScale;
  d.sortingLayer = sortingLayer;
  d.order = order;
  return d;
}

WW_COMPONENT(SpriteRenderer) {
  t.Field("sprite", &SpriteRenderer::sprite)
      .Field("color", &SpriteRenderer::color)
      .Field("flipX", &SpriteRenderer::flipX)
      .Field("flipY", &SpriteRenderer::flipY)
      .Field("sortingLayer", &SpriteRenderer::sortingLayer)
      .Field("order", &SpriteRenderer::order)
      .Field("size", &SpriteRenderer::size)
      .Field("pivot", &SpriteRenderer::pivot)
      .Field("textureOffset", &SpriteRenderer::textureOffset)
      .Field("textureScale", &SpriteRenderer::textureScale);
}

}  // namespace ww
