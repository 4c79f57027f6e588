/*
 * Waits out the delay in a coroutine, then starts the game only if no menu is registered and the
 * game manager is still in its Menu state.
 */
#include "waves/battle_starter.h"

#include "arsenal/battle_links.h"
#include "core/game_manager.h"
#include "platform/reflection.h"

namespace wallward {

void BattleStarter::Start() { StartCoroutine(StartLater(delay)); }

ww::Routine BattleStarter::StartLater(float after) {
  co_await ww::WaitForSeconds(after);
  // Looked up after the wait, so a menu that registers during the delay counts.
  if (IBattleMenu::Instance) co_return;
  GameManager* gm = GameManager::Instance.get();
  if (!gm || gm->State != GameState::Menu) co_return;
  started = true;
  gm->StartGame();
}

WW_COMPONENT(BattleStarter) { t.Field("delay", &BattleStarter::delay).Field("started", &BattleStarter::started); }

}  // namespace wallward
