#pragma once
// What the arsenal and the wave spawner ask of the battle menu (health bar, wave
// progress, victory routine), and quiet forms of the screen calls they make. The
// battle menu implements IBattleMenu and sets `Instance` when it is created; while it
// is absent its calls are skipped.
#include <string>

#include "platform/coroutine.h"
#include "platform/math.h"
#include "platform/object_ref.h"

namespace ww {
class GameObject;
}

namespace wallward {

class IBattleMenu {
 public:
  static inline ww::Ref<IBattleMenu> Instance;
  virtual ~IBattleMenu() = default;
  virtual void UpdateHealthbar(float current, float max) = 0;
  virtual void UpdateEnemyWavePercent(int current, int total) = 0;
  // The victory screen's routine; the caller runs it as its own routine.
  virtual ww::Routine VictoryCo() = 0;
};

namespace links {
void UpdateHealthbar(float current, float max);
void UpdateEnemyWavePercent(int current, int total);
// `owner`: the enemy the text is about, so its numbers are kept together.
void ShowText(const std::string& message, ww::Vec2 localOffset, ww::Color color, ww::Vec2 ownerPosition, int fontSize,
              const ww::GameObject* owner = nullptr);
void FadeShowHide(float showTime, float hideTime);
}  // namespace links

}  // namespace wallward
