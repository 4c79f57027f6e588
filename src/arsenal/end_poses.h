#pragma once
// The poses the command's archers strike when a battle ends: only the archers taking part
// (active in the scene) strike one.
#include <vector>

#include "platform/game_object.h"

namespace wallward {

class Player_Archer;

struct EndPoses {
  static void Victory(const std::vector<ww::Ref<Player_Archer>>& archers);
  static void Fail(const std::vector<ww::Ref<Player_Archer>>& archers);
};

}  // namespace wallward
