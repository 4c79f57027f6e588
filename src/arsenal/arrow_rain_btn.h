#pragma once
// The arrow-rain button's handler: asks the scene's arrow rain for a volley, and keeps
// the button honest about when that is possible. The rain is ready once the battle
// runs, no volley falls and its charge is full: `firstCharge` seconds after the button
// appears, then `cooldown` seconds after each volley ends (scaled time, so a pause
// holds it). While it charges, a dark sweep over the button shrinks and the seconds
// left are written on it. Battles in which the player attacks, and the dodge round,
// have no arrow rain: the button hides itself there.
#include <string>

#include "platform/component.h"
#include "platform/object_ref.h"

namespace ww {
class Button;
class Image;
class Text;
}  // namespace ww

namespace wallward {

class ArrowRainBtn : public ww::Component {
 public:
  ww::Ref<ww::Button> button;       // made pressable only when ready
  ww::Ref<ww::Image> cooldownFill;  // the sweep: the share of the charge still to come
  ww::Ref<ww::Text> cooldownText;   // whole seconds left, empty when ready
  float firstCharge = 0;
  float cooldown = 0;

  void Start() override;
  void Update() override;

  // The button's action: a volley when ready, nothing otherwise.
  void Shoot();
  bool IsReady() const;
  // Seconds until the charge is full (0 when it is), and that as a share of a full charge.
  float SecondsLeft() const;
  float ChargeLeft() const;

 private:
  void Show();
  double readyAt_ = 0;
  float chargeLength_ = 0;
  bool wasShooting_ = false;
};

}  // namespace wallward
