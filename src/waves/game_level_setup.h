#pragma once
// The wave lists of every level. Lives from the first scene that holds it to the end
// of the game, so every battle scene can ask it for the waves of the level played.
#include <optional>
#include <vector>

#include "platform/component.h"
#include "waves/wave_records.h"

namespace wallward {

class GameLevelSetup : public ww::Component {
 public:
  static inline ww::Ref<GameLevelSetup> Instance;

  // Filled from the setup object's children at creation, in child order.
  std::vector<ww::Ref<LevelWave>> levelWaves;

  void Awake() override;
  void OnDestroy() override;

  // The waves of the level being played, or none when no entry serves it.
  std::optional<std::vector<EnemyWave>> GetLevelWave() const;
  bool isFinalLevel();
};

}  // namespace wallward
