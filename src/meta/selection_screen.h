#pragma once
// What the epic and legendary selection screens share: finding the number a picture's
// name carries ("3_Heavy Warrior" is 3), and leaving the battle for the menu behind the
// loading panel.
#include <string>

#include "platform/coroutine.h"
#include "platform/object_ref.h"

namespace ww {
class GameObject;
}

namespace wallward::selection {

// The first number n in [0, count) such that `name` contains n followed by "_"; -1 if none.
int NumberInName(const std::string& name, int count);

// Shows the loading panel, hides the selection dialog and loads "Menu" asynchronously.
ww::Routine LoadMenu(ww::Ref<ww::GameObject> loading, ww::Ref<ww::GameObject> dialog);

}  // namespace wallward::selection
