/*
 * Builds a battle scene as JSON text, opens it under a level name and returns the archer command
 * that runs it, and plays swipes into the input queue. Open registers the arrow templates first,
 * then writes the units while gathering their names into reference lists, and puts those lists
 * into the command's own object at the end. A frame runs before the command is fetched through its
 * static instance.
 */
#include "command_fixture.h"

#include "platform/input.h"

namespace arsenal_test {

wallward::ArcherManager* CommandTest::Open(const std::string& level, const Battle& b) {
  ArrowTemplate("Arrow");
  ArrowTemplate("Shell");
  std::string objects = R"(
      {"name":"GameManager","components":[{"type":"GameManager"}]},
      {"name":"Menu","components":[{"type":"RecordingMenu"}]},
      {"name":"Ground","layer":"Ground","components":[{"type":"EdgeCollider2D","points":[[-50,0],[50,0]]}]},)";
  objects += b.extraObjects;
  std::string archers, cannons, weapons;
  // Leaves a comma after the object it appends, so something must follow it; the ArcherManager
  // entry, written last, closes the list.
  auto unit = [&](const std::string& name, float x, float y, const std::string& component, bool active = true) {
    objects += R"({"name":")" + name + R"(","active":)" + (active ? "true" : "false") + R"(,"position":[)" +
               std::to_string(x) + "," + std::to_string(y) + R"(,0],"rotation":[0,180,0],"components":[)" + component +
               "]},";
  };
  for (int i = 0; i < b.archers; ++i) {
    std::string name = "Archer" + std::to_string(i);
    // Half a unit apart: Archer0 stands at x -6, Archer1 at -5.5.
    unit(name, -6 + 0.5f * float(i), 3,
         R"({"type":"Player_Archer","arrow":{"template":"Arrow"},"shootRate":0.5,
             "weaponEffect":{"normalDamageMin":10,"normalDamageMax":10}})");
    archers += std::string(archers.empty() ? "" : ",") + R"({"ref":")" + name + R"("})";
  }
  // Weapons are Player_Cannon units too, told apart by name prefix, height and starting inactive.
  auto cannonLike = [&](const std::string& prefix, int count, float y, std::string& list, bool active) {
    for (int i = 0; i < count; ++i) {
      std::string name = prefix + std::to_string(i);
      unit(name, -7 + 0.5f * float(i), y,
           R"({"type":"Player_Cannon","arrow":{"template":"Shell"},"shootRate":0.5,
               "weaponEffect":{"normalDamageMin":20,"normalDamageMax":20}})",
           active);
      list += std::string(list.empty() ? "" : ",") + R"({"ref":")" + name + R"("})";
    }
  };
  cannonLike("Cannon", b.cannons, 4, cannons, true);
  // Weapons wait hidden in the scene until progress unlocks them.
  cannonLike("Weapon", b.weapons, 5, weapons, false);
  objects += R"({"name":"ArcherManager","components":[{"type":"ArcherManager",)" + b.commandFields + R"("archers":[)" +
             archers + R"(],"cannons":[)" + cannons + R"(],"weapons":[)" + weapons + "]}]}";
  AddScene(level, R"({"objects":[)" + objects + "]}");
  Switch(level);
  Step();
  return command();
}

void CommandTest::Swipe(ww::Vec2 from, ww::Vec2 to) {
  // Press and release are queued in separate frames, so the command sees the pointer down before
  // it comes up.
  engine.input().Queue({ww::InputEvent::Type::PointerDown, from});
  Step();
  engine.input().Queue({ww::InputEvent::Type::PointerUp, to});
  Step();
}

}  // namespace arsenal_test
