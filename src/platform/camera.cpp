#include "platform/camera.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/reflection.h"

namespace ww {

namespace {
int g_width = 1280;
int g_height = 720;
ScreenInsets g_insets;

// Opposite insets together keep at most half the length they cut into.
void Fit(int& a, int& b, int length) {
  a = std::max(0, a);
  b = std::max(0, b);
  const int most = length / 2;
  if (a + b > most) {
    const int total = a + b;
    a = int(int64_t(a) * most / total);
    b = int(int64_t(b) * most / total);
  }
}
}  // namespace

namespace Screen {
int width() { return g_width; }
int height() { return g_height; }
void SetSize(int w, int h) {
  // A minimised window reports 0: keep the last real size so conversions stay finite.
  if (w > 0) g_width = w;
  if (h > 0) g_height = h;
}
ScreenInsets safeInsets() {
  ScreenInsets i = g_insets;
  Fit(i.left, i.right, g_width);
  Fit(i.bottom, i.top, g_height);
  return i;
}
void SetSafeInsets(ScreenInsets insets) { g_insets = insets; }
SafeArea safeArea() {
  const ScreenInsets i = safeInsets();
  return {float(i.left), float(i.bottom), float(g_width - i.right), float(g_height - i.top)};
}
}  // namespace Screen

float FixedWidthOrthographicSize(float halfWidth, float screenWidth, float screenHeight) {
  if (screenWidth <= 0 || screenHeight <= 0) return halfWidth;
  return halfWidth / screenWidth * screenHeight;
}

namespace {
// Enabled cameras on active objects, in the order they were enabled. Interface and
// world code ask for the main camera many times a frame; a scan of every component
// each time was the largest cost of a busy battle.
std::vector<Camera*>& EnabledCameras() {
  static std::vector<Camera*> cameras;
  return cameras;
}
}  // namespace

void Camera::OnEnable() { EnabledCameras().push_back(this); }

void Camera::OnDisable() { std::erase(EnabledCameras(), this); }

// A world torn down without disable hooks must not leave a dangling entry.
Camera::~Camera() { std::erase(EnabledCameras(), this); }

Camera* Camera::main() {
  if (!Engine::exists()) return nullptr;
  for (Camera* c : EnabledCameras())
    if (c->gameObject()->CompareTag("MainCamera")) return c;
  return nullptr;
}

float Camera::aspect() const { return float(Screen::width()) / float(Screen::height()); }

Vec2 Camera::visibleSize() const { return {2 * orthographicSize * aspect(), 2 * orthographicSize}; }

Vec3 Camera::WorldToViewportPoint(Vec3 w) const {
  Vec3 c = transform().position();
  Vec2 v = visibleSize();
  return {(w.x - c.x) / v.x + 0.5f, (w.y - c.y) / v.y + 0.5f, w.z - c.z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 p) const {
  Vec3 c = transform().position();
  Vec2 v = visibleSize();
  return {c.x + (p.x - 0.5f) * v.x, c.y + (p.y - 0.5f) * v.y, c.z + p.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 w) const {
  Vec3 v = WorldToViewportPoint(w);
  return {v.x * float(Screen::width()), v.y * float(Screen::height()), v.z};
}

Vec3 Camera::ScreenToViewportPoint(Vec3 s) const {
  return {s.x / float(Screen::width()), s.y / float(Screen::height()), s.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 s) const { return ViewportToWorldPoint(ScreenToViewportPoint(s)); }

void Camera::ApplyFixedWidth(float halfWidth) {
  orthographicSize = FixedWidthOrthographicSize(halfWidth, float(Screen::width()), float(Screen::height()));
}

void Camera::LateUpdate() {
  if (fixedWidth) ApplyFixedWidth(fixedHalfWidth);
}

WW_COMPONENT(Camera) {
  t.Field("orthographicSize", &Camera::orthographicSize, Limits<float>{0.01f, 10000})
      .Field("backgroundColor", &Camera::backgroundColor)
      .Field("fixedWidth", &Camera::fixedWidth)
      .Field("fixedHalfWidth", &Camera::fixedHalfWidth)
      .Op("ApplyFixedWidth", &Camera::ApplyFixedWidth);
}

}  // namespace ww
