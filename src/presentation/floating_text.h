#pragma once
// Damage numbers and the like: texts on the interface layer pinned over a world
// point. The manager takes a text object from the scene's pool, places and fills it;
// each text keeps itself over its point while the camera moves or shakes.
#include <string>

#include "platform/camera.h"
#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/math.h"
#include "platform/ui_widgets.h"

namespace wallward {

class FloatingText : public ww::Component {
 public:
  ww::Ref<ww::Text> floatingText;
  int defaultFontSize = 18;
  ww::Vec2 currentPos;
  // The enemy (or other thing) the text is about, so that its numbers can be kept
  // together; null for texts about nothing in particular. Identity only, never read.
  const ww::GameObject* owner = nullptr;

  void SetText(const std::string& text, ww::Color color, ww::Vec2 worldPos, int fontSize);
  // Moves this text over its world point as seen by the main camera now.
  void FollowWorldPoint();
  void LateUpdate() override { FollowWorldPoint(); }
};

class FloatingTextManager : public ww::Component {
 public:
  static inline ww::Ref<FloatingTextManager> Instance;

  ww::Ref<ww::GameObject> FloatingText;  // the pooled template
  ww::Ref<ww::Camera> myCamera;
  ww::Ref<ww::Canvas> myCanvas;
  ww::Ref<ww::GameObject> FloatTextParent;

  void Awake() override;
  void OnDestroy() override;

  // Shows `message` at ownerPosition + localOffset; fontSize -1 uses the text's default.
  // `owner` is what the text is about (a struck enemy), if anything.
  // Returns the text object shown, if any.
  ww::GameObject* ShowText(const std::string& message, ww::Vec2 localOffset, ww::Color textColor,
                           ww::Vec2 ownerPosition, int fontSize, const ww::GameObject* owner = nullptr);

  // Screen point of a world point through the main camera (none without a camera).
  static bool WorldToScreen(ww::Vec2 world, ww::Vec2& screen);
};

}  // namespace wallward
