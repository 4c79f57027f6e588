/*
 * Plays the star sequence of a won battle and then reveals the buttons. Awake hides everything,
 * and Start launches one coroutine that awards stars in order with pauses and sounds. Story levels
 * are judged by remaining health and their result is stored; other modes get all three stars.
 */
#include "battle_ui/menu_victory.h"

#include "arsenal/the_fortrest.h"
#include "battle_ui/ui_show.h"
#include "core/global_value.h"
#include "platform/analytics.h"
#include "platform/reflection.h"
#include "presentation/sound_manager.h"

namespace wallward {

void Menu_Victory::Awake() {
  ui::Hide(ObjButtons);
  ui::Hide(Star1);
  ui::Hide(Star2);
  ui::Hide(Star3);
}

// Runs when the victory screen first shows.
void Menu_Victory::Start() { StartCoroutine(StarsCo()); }

ww::Routine Menu_Victory::StarsCo() {
  ui::Hide(Star1);
  ui::Hide(Star2);
  ui::Hide(Star3);
  // Absolute measure: 1000 health points count as one, whatever the maximum.
  auto* fortress = TheFortrest::Instance.get();
  // Without a fortress the measure is 0, which earns no star in a story level.
  const float h = fortress ? fortress->currentHealth / 1000.0f : 0.0f;
  const bool story = ui::Pref(keys::isLevelHistoryMode) != 0;
  auto* sound = SoundManager::Instance.get();

  const float thresholds[3] = {0.0f, 0.4f, 0.6f};
  ww::Ref<ww::GameObject> stars[3] = {Star1, Star2, Star3};
  for (int i = 0; i < 3; ++i) {
    // The comparison is strict: 500 health gives 0.5, which passes 0 and 0.4 but not 0.6, so two
    // stars. The first miss ends the loop.
    if (story && !(h > thresholds[i])) {
      co_await ww::WaitForSeconds(0.7f);
      break;
    }
    co_await ww::WaitForSeconds(0.6f);
    ui::Show(stars[i]);
    if (sound) {
      if (i == 0) sound->Star1();
      else if (i == 1) sound->Star2();
      else sound->Star3();
    }
    starsNumber = i + 1;
    if (i == 2) co_await ww::WaitForSeconds(0.7f);
  }

  if (ww::platform().isAndroid()) {
    if (ui::Pref(keys::isDiscoveredLevel1) == 1)
      ww::LogAnalyticsEvent("n_first_discovered_level", "status", "first discovered level");
    if (ui::Pref(keys::isDiscoveredLevel2) == 1)
      ww::LogAnalyticsEvent("n_second_discovered_level", "status", "second discovered level");
  }
  if (story) GlobalValue::LevelStar(GlobalValue::levelPlaying, starsNumber);
  ui::Show(ObjButtons);
}

WW_COMPONENT(Menu_Victory) {
  t.Field("ObjButtons", &Menu_Victory::ObjButtons)
      .Field("Star1", &Menu_Victory::Star1)
      .Field("Star2", &Menu_Victory::Star2)
      .Field("Star3", &Menu_Victory::Star3)
      .Field("starsNumber", &Menu_Victory::starsNumber);
}

}  // namespace wallward
