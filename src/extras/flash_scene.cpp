/*
 * Waits for the delay after Awake, starts loading sceneLoad in the background and keeps the handle
 * in loading_ so that others can follow the load until it is done.
 */
#include "extras/flash_scene.h"

#include "core/global_value.h"
#include "platform/engine.h"
#include "platform/reflection.h"

namespace wallward {

void FlashScene::Awake() { StartCoroutine(LoadAfterDelay()); }

ww::Routine FlashScene::LoadAfterDelay() {
  co_await ww::WaitForSeconds(delay);
  loading_ = ww::scenes().LoadSceneAsync(sceneLoad);
  while (loading_ && !loading_->isDone()) co_await ww::NextFrame{};
}

WW_COMPONENT(FlashScene) { t.Field("sceneLoad", &FlashScene::sceneLoad).Field("delay", &FlashScene::delay); }

}  // namespace wallward
