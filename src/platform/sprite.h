#pragma once
// A picture in the world: the object's position, rotation and scale place it.
#include <string>

#include "platform/component.h"
#include "platform/draw_list.h"
#include "platform/math.h"

namespace ww {

// Conventional sorting layers (lower draws first). Data may use any integer.
namespace sorting {
inline constexpr int Background = 0;
inline constexpr int Midground = 10;
inline constexpr int Default = 20;
inline constexpr int Characters = 30;
inline constexpr int Effects = 40;
inline constexpr int Foreground = 50;
}  // namespace sorting

class SpriteRenderer : public Component {
 public:
  std::string sprite;  // art name, e.g. "demo/tower" (content/art/demo/tower.svg)
  Color color{1, 1, 1, 1};
  bool flipX = false;
  bool flipY = false;
  int sortingLayer = sorting::Default;
  int order = 0;
  Vec2 size{0, 0};  // world units; 0: the picture's own size (100 px per unit)
  Vec2 pivot{0.5f, 0.5f};
  Vec2 textureOffset{0, 0};  // scrolls the picture inside its rectangle (wraps)
  Vec2 textureScale{1, 1};   // repeats the picture (2: twice across)

  // The draw this renderer makes now (world placement, flip from a 180-degree turn
  // about y or a negative scale).
  SpriteDraw MakeDraw() const;
};

// Pixels of art per world unit, the scale every picture is drawn for.
inline constexpr float kPixelsPerUnit = 100.0f;

}  // namespace ww
