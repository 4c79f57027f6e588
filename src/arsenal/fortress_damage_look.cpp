/*
 * Each frame this turns the fortress's health fraction into a stage number and redraws only when
 * that number changes.
 */
#include "arsenal/fortress_damage_look.h"

#include "arsenal/the_fortrest.h"
#include "platform/reflection.h"
#include "platform/sprite.h"

namespace wallward {

// Counts the thresholds above the fraction, so their order does not matter: with 0.66 and 0.33, a
// fraction of 0.5 gives 1 and 0.2 gives 2.
int FortressDamageLook::StageFor(float fraction, const std::vector<float>& thresholds) {
  int s = 0;
  for (float t : thresholds)
    if (fraction < t) ++s;
  return s;
}

void FortressDamageLook::Start() { Show(0); }

void FortressDamageLook::Update() {
  TheFortrest* f = TheFortrest::Instance.get();
  if (!f || f->maxHealth <= 0) return;
  int s = StageFor(f->currentHealth / f->maxHealth, thresholds);
  if (s != stage) Show(s);
}

void FortressDamageLook::Show(int s) {
  stage = s;
  // Stages beyond the last picture keep the last one; without pictures the wall stays as it is.
  if (auto* r = wall.get(); r && !sprites.empty())
    r->sprite = sprites[size_t(std::min<int>(s, int(sprites.size()) - 1))];
  for (size_t i = 0; i < stageEffects.size(); ++i)
    if (auto* o = stageEffects[i].get()) o->SetActive(int(i) < s);
}

WW_COMPONENT(FortressDamageLook) {
  t.Field("wall", &FortressDamageLook::wall)
      .Field("sprites", &FortressDamageLook::sprites)
      .Field("thresholds", &FortressDamageLook::thresholds)
      .Field("stageEffects", &FortressDamageLook::stageEffects)
      .Field("stage", &FortressDamageLook::stage);
}

}  // namespace wallward
