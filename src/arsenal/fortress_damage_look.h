#pragma once
// Makes the fortress show its wounds: as its health falls it swaps its picture for
// more damaged ones and switches on the smoke and fire objects of each stage.
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/game_object.h"

namespace ww {
class SpriteRenderer;
}

namespace wallward {

class FortressDamageLook : public ww::Component {
 public:
  ww::Ref<ww::SpriteRenderer> wall;
  // Pictures from intact to ruined; stage k is shown below thresholds[k - 1].
  std::vector<std::string> sprites;
  std::vector<float> thresholds{0.66f, 0.33f};
  // Smoke, fire...: entry i is shown from stage i + 1 on.
  std::vector<ww::Ref<ww::GameObject>> stageEffects;
  int stage = 0;

  void Start() override;
  void Update() override;

  // Stage for a health fraction: 0 intact, rising as the fraction passes each threshold.
  static int StageFor(float fraction, const std::vector<float>& thresholds);

 private:
  void Show(int s);
};

}  // namespace wallward
