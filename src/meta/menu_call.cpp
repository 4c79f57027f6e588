/*
 * Forwards a named operation with its argument to the current main menu, found at call time
 * through its Instance, so the caller needs no reference to it; without a menu, Invoke returns
 * false.
 */
#include "meta/menu_call.h"

#include "meta/main_menu_home_scene.h"
#include "platform/reflection.h"

namespace wallward {

bool MenuCall::Invoke() {
  auto* menu = MainMenuHomeScene::Instance.get();
  if (!menu) return false;
  ww::UIAction a;
  a.target = menu->gameObject();
  a.component = "MainMenuHomeScene";
  a.operation = operation;
  a.argument = argument;
  return a.Invoke();
}

WW_COMPONENT(MenuCall) {
  t.Field("operation", &MenuCall::operation).Field("argument", &MenuCall::argument).Op("Invoke", &MenuCall::Invoke);
}

}  // namespace wallward
