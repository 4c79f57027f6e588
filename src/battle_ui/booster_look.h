#pragma once
// How a booster button shows its state to the player: a pulsing glow around it once
// its gauge is full, so a ready booster never looks like a filling one, and a short
// text rising over it when a tap on it does nothing, saying why (still charging, or
// no enemy in reach).
#include <string>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/object_ref.h"

namespace ww {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace ww

namespace wallward {

class BoosterLook : public ww::Component {
 public:
  ww::Ref<ww::Image> gauge;  // full when the booster is ready
  ww::Ref<ww::Button> button;
  ww::Ref<ww::Image> glow;   // shown, pulsing, while ready
  ww::Ref<ww::Text> hint;    // the why of a tap that did nothing
  float pulsePeriod = 0.9f;  // seconds of one swell of the glow
  float pulseGrow = 16;      // canvas units the glow swells by
  float hintTime = 1.3f;     // seconds the hint shows
  float hintRise = 36;       // canvas units it rises meanwhile
  std::string chargingText = "Still charging";
  std::string noEnemyText = "No enemy in reach";
  // The same on a device that speaks Portuguese (empty: the English text).
  std::string chargingTextPortuguese;
  std::string noEnemyTextPortuguese;

  void Awake() override;
  void OnDisable() override;
  void Update() override;

  bool ready() const;
  bool hintShowing() const { return hintLeft_ > 0; }

 private:
  // Why a tap on a button that cannot be pressed now did nothing, or empty when the
  // player needs no telling (the booster fires by itself, the battle is over).
  std::string WhyNothing() const;
  bool TappedHere() const;
  void ShowHint(const std::string& why);
  void PlaceHint();

  ww::Vec2 glowSize_;
  ww::Color glowColor_;
  ww::Vec2 hintAt_;
  ww::Color hintColor_;
  ww::Color hintOutline_;
  float hintLeft_ = 0;
  bool looked_ = false;
};

}  // namespace wallward
