#pragma once
// The arrow-rain button's handler: asks the scene's arrow rain for a volley.
#include "platform/component.h"

namespace wallward {

class ArrowRainBtn : public ww::Component {
 public:
  void Shoot();
};

}  // namespace wallward
