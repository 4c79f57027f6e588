/*
 * Turns a picture's name into its item number and runs the coroutine that swaps a dialog for the
 * loading panel while the menu loads.
 */
#include "meta/selection_screen.h"

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/scene_manager.h"

namespace wallward::selection {

int NumberInName(const std::string& name, int count) {
  // Low numbers are tried first and match anywhere in the name, so "12_" gives 2.
  for (int n = 0; n < count; ++n)
    if (name.find(std::to_string(n) + "_") != std::string::npos) return n;
  return -1;
}

ww::Routine LoadMenu(ww::Ref<ww::GameObject> loading, ww::Ref<ww::GameObject> dialog) {
  if (loading) loading->SetActive(true);
  if (dialog) dialog->SetActive(false);
  std::shared_ptr<ww::AsyncOperation> op = ww::scenes().LoadSceneAsync("Menu");
  if (!op) co_return;
  while (!op->isDone()) co_await ww::NextFrame{};
}

}  // namespace wallward::selection
