/*
 * Reveals three buttons and switches off the home button's animator, provided that the level
 * reached, the component's own flag and a saved pref all agree. The test runs once, in Start, so a
 * pref that changes later has no effect on a component already started.
 */
#include "battle_ui/disable_some_buttons_victory.h"

#include "battle_ui/ui_show.h"
#include "core/global_value.h"
#include "platform/animator.h"
#include "platform/reflection.h"

namespace wallward {

void DisableSomeButtonsVictory::Start() {
  // With myCurrentLevel at 5, a LevelPass of 4 stops here and 5 goes on. An empty key leaves
  // before the lookup.
  if (GlobalValue::LevelPass() < myCurrentLevel || !isDisabledButtons || tutorialGameMode.empty()) return;
  // Only an exact -1 passes; a key never saved reads as 0 and leaves the buttons untouched.
  if (ww::prefs().GetInt(tutorialGameMode, 0) != -1) return;
  ui::Show(button1);
  ui::Show(button2);
  ui::Show(button3);
  if (animButtonHome) animButtonHome->SetEnabled(false);
}

WW_COMPONENT(DisableSomeButtonsVictory) {
  t.Field("myCurrentLevel", &DisableSomeButtonsVictory::myCurrentLevel)
      .Field("isDisabledButtons", &DisableSomeButtonsVictory::isDisabledButtons)
      .Field("animButtonHome", &DisableSomeButtonsVictory::animButtonHome)
      .Field("button1", &DisableSomeButtonsVictory::button1)
      .Field("button2", &DisableSomeButtonsVictory::button2)
      .Field("button3", &DisableSomeButtonsVictory::button3)
      .Field("tutorialGameMode", &DisableSomeButtonsVictory::tutorialGameMode);
}

}  // namespace wallward
