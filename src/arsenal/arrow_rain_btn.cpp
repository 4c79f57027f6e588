#include "arsenal/arrow_rain_btn.h"

#include "arsenal/arrow_rain_controller.h"
#include "platform/game_object.h"
#include "platform/reflection.h"

namespace wallward {

void ArrowRainBtn::Shoot() {
  if (ArrowRainController* rain = ArrowRainController::Instance.get()) rain->Shoot();
}

WW_COMPONENT(ArrowRainBtn) { t.Op("Shoot", &ArrowRainBtn::Shoot); }

}  // namespace wallward
