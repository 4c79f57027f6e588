#include "waves/game_level_setup.h"

#include "core/global_value.h"
#include "platform/engine.h"
#include "platform/reflection.h"

namespace wallward {

void GameLevelSetup::Awake() {
  // The newest setup serves; an older one that survived an earlier scene would
  // otherwise pile up with every return to a scene that holds a setup.
  if (GameLevelSetup* old = Instance.get(); old && old != this) ww::world().Destroy(old->gameObject());
  Instance = this;
  ww::world().DontDestroyOnLoad(gameObject());
  if (levelWaves.empty()) {
    for (ww::Transform* child : transform().children())
      if (auto* w = child->gameObject()->GetComponent<LevelWave>()) levelWaves.emplace_back(w);
  }
}

void GameLevelSetup::OnDestroy() {
  if (Instance.get() == this) Instance = nullptr;
}

std::optional<std::vector<EnemyWave>> GameLevelSetup::GetLevelWave() const {
  for (const auto& w : levelWaves)
    if (w && w->level == GlobalValue::levelPlaying) return w->Waves;
  return std::nullopt;
}

bool GameLevelSetup::isFinalLevel() { return GlobalValue::levelPlaying == int(levelWaves.size()); }

WW_COMPONENT(LevelWave) {
  t.Field("level", &LevelWave::level).Field("Waves", &LevelWave::Waves, ww::NotEmpty<std::vector<EnemyWave>>);
}

WW_COMPONENT(GameLevelSetup) {
  t.Field("levelWaves", &GameLevelSetup::levelWaves).Op("isFinalLevel", &GameLevelSetup::isFinalLevel);
}

}  // namespace wallward
