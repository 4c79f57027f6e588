#pragma once
// Orthographic 2D camera and the screen it draws on.
//
// Coordinate spaces:
//  - world: world units, y up;
//  - screen: pixels of the drawable, origin at the bottom-left corner, y grows UP
//    (the same space as Input's pointer positions); z carries the distance from the
//    camera's plane, as given to ScreenToWorldPoint;
//  - viewport: 0..1 across the screen, origin bottom-left, y up.
// The camera looks along +z; its rotation is ignored (the game never tilts it).
#include "platform/component.h"
#include "platform/math.h"

namespace ww {

// How far the part of the screen that nothing covers (camera notches, rounded
// corners, system bars) lies inside each edge, in pixels. The desktop has none unless
// `--safe-area` asks for some; a phone's platform layer fills them in.
struct ScreenInsets {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool operator==(const ScreenInsets&) const = default;
};

// Size of the drawable in pixels. The window keeps it current; headless runs and
// tests set it (default 1280 x 720).
namespace Screen {
int width();
int height();
void SetSize(int width, int height);
// The safe area's insets as set (negative values read as 0), and as they apply to the
// current size: each pair of opposite insets leaves at least half the screen.
ScreenInsets safeInsets();
void SetSafeInsets(ScreenInsets insets);
// The safe area in screen pixels: x0, y0 (bottom-left, y up) and x1, y1.
struct SafeArea {
  float x0, y0, x1, y1;
};
SafeArea safeArea();
}  // namespace Screen

// Half the visible world width kept on every screen shape by the fixed-width rule.
inline constexpr float kFixedHalfWidth = 9.0f;

// The orthographic size (half the visible height) that shows 2 x halfWidth world
// units across a screen of the given shape.
float FixedWidthOrthographicSize(float halfWidth, float screenWidth, float screenHeight);

class Camera : public Component {
 public:
  float orthographicSize = 5;  // half the visible height, world units
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
  // When set, the size follows the fixed-width rule at every frame (window resizes
  // included); fixedHalfWidth is that rule's half width.
  bool fixedWidth = false;
  float fixedHalfWidth = kFixedHalfWidth;

  // The enabled camera tagged "MainCamera" that was enabled first; null if none.
  static Camera* main();

  float aspect() const;      // screen width / height
  Vec2 visibleSize() const;  // world units across and up
  Vec3 WorldToScreenPoint(Vec3 world) const;
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  Vec3 WorldToViewportPoint(Vec3 world) const;
  Vec3 ViewportToWorldPoint(Vec3 viewport) const;
  Vec3 ScreenToViewportPoint(Vec3 screen) const;

  // Applies the fixed-width rule once for the current screen.
  void ApplyFixedWidth(float halfWidth = kFixedHalfWidth);

  void LateUpdate() override;
  void OnEnable() override;
  void OnDisable() override;
  ~Camera() override;
};

}  // namespace ww
