/*
 * Passes the battle's end on to the archers in list order; empty references and archers inactive
 * in the scene are skipped, so the list may have gaps.
 */
#include "arsenal/end_poses.h"

#include "arsenal/player_archer.h"

namespace wallward {

namespace {
bool Active(const ww::Component* c) { return c && c->gameObject()->activeInHierarchy(); }
}  // namespace

void EndPoses::Victory(const std::vector<ww::Ref<Player_Archer>>& archers) {
  for (const auto& ref : archers)
    if (Player_Archer* a = ref.get(); Active(a)) a->Victory();
}

void EndPoses::Fail(const std::vector<ww::Ref<Player_Archer>>& archers) {
  for (const auto& ref : archers)
    if (Player_Archer* a = ref.get(); Active(a)) a->Fail();
}

}  // namespace wallward
