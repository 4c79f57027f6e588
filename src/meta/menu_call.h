#pragma once
// A button's way to reach the main menu from inside a panel template: templates cannot
// refer to objects of the scene they are placed in, so a button calls `Invoke` on this
// component, which calls the named operation of the menu (`MainMenuHomeScene`) with
// the argument, e.g. {"type": "MenuCall", "operation": "OpenShop", "argument": false}.
#include <string>

#include "platform/component.h"
#include "platform/ui_widgets.h"

namespace wallward {

class MenuCall : public ww::Component {
 public:
  std::string operation;
  ww::ActionArgument argument;

  // False when there is no menu or it has no such operation.
  bool Invoke();
};

}  // namespace wallward
