#pragma once
// A battle scene for the archer command: a wall with archers on it, cannons and the
// four weapons, the game manager and a recording menu, opened under a level's name.
#include <string>

#include "arsenal/archer_manager.h"
#include "arsenal/player_archer.h"
#include "arsenal/player_cannon.h"
#include "arsenal_fixture.h"

namespace arsenal_test {

class CommandTest : public ArsenalTest {
 protected:
  struct Battle {
    int archers = 2;
    int cannons = 1;
    int weapons = 4;
    std::string extraObjects;   // more scene objects, each followed by a comma
    std::string commandFields;  // more stored fields of the command, each followed by a comma
  };
  static Battle Units(int archers, int cannons, int weapons) {
    Battle b;
    b.archers = archers;
    b.cannons = cannons;
    b.weapons = weapons;
    return b;
  }

  // Opens the scene `level` (battle scenes are named by their level number).
  wallward::ArcherManager* Open(const std::string& level, const Battle& b);
  wallward::ArcherManager* Open(const std::string& level) { return Open(level, Battle{}); }

  wallward::Player_Archer* ArcherAt(size_t i) { return command()->archers[i].get(); }
  wallward::Player_Cannon* CannonAt(size_t i) { return command()->cannons[i].get(); }
  wallward::Player_Cannon* WeaponAt(size_t i) { return command()->weapons[i].get(); }
  wallward::ArcherManager* command() { return wallward::ArcherManager::Instance.get(); }

  // A swipe in screen pixels: press this frame, release the next.
  void Swipe(ww::Vec2 from, ww::Vec2 to);

  static bool On(const ww::Component* c) { return c && c->gameObject()->activeSelf(); }
};

}  // namespace arsenal_test
