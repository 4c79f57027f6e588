#pragma once
// What the game and the engine services want drawn this frame, in world or screen
// space. The presentation backend consumes it after the draw phase. Keeping drawing
// as plain data lets headless runs skip it and tests inspect it.
#include <string>
#include <vector>

#include "platform/math.h"

namespace ww {

struct SpriteDraw {
  std::string texture;     // art name, resolved by the backend
  Vec2 position;           // world units (pivot point)
  Vec2 size{1, 1};         // world units
  Vec2 pivot{0.5f, 0.5f};  // 0..1 within the sprite
  float rotation = 0;      // degrees, counter-clockwise
  bool flipX = false;
  bool flipY = false;
  Color tint{};
  Vec2 uvOffset{0, 0};  // texture offset (scrolling backgrounds, puzzle tiles)
  Vec2 uvScale{1, 1};
  int sortingLayer = 0;
  int order = 0;
};

struct ShapeDraw {
  enum class Kind { Rect, Circle, Line, Polygon } kind = Kind::Rect;
  std::vector<Vec2> points;  // Rect: min, max; Circle: centre; Line/Polygon: points
  float radius = 0;
  float thickness = 0.02f;
  bool filled = true;
  Color color{};
  int sortingLayer = 0;
  int order = 0;
};

class DrawList {
 public:
  void Sprite(const SpriteDraw& s) { sprites.push_back(s); }
  void Shape(const ShapeDraw& s) { shapes.push_back(s); }
  void Clear() {
    sprites.clear();
    shapes.clear();
  }
  std::vector<SpriteDraw> sprites;
  std::vector<ShapeDraw> shapes;
};

}  // namespace ww
