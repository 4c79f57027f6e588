// The "Tutorial" scene as a newcomer plays it from the menu: each step waits for its
// control, the battle's hints go once they are followed, and nothing is spent or won.
#include <fstream>
#include <string>

#include "core/pref_keys.h"
#include "menu_fixture.h"
#include "meta/tutorial_guide.h"

namespace meta_test {
namespace keys = wallward::keys;
using GuideStep = wallward::TutorialGuide::Step;

// Drives the game through text commands: Run sends one and returns a JSON reply, and these helpers
// build the object path and unpack the value the tests compare.
class Tutorial : public MenuTest {
 protected:
  std::string Line() { return Run("get \"Tutorial Overlay/Line/Text\" Text text")["value"].get<std::string>(); }
  // Takes the expected text from the guide itself, so rewording a line does not break the tests.
  static std::string LineOf(GuideStep s) { return wallward::TutorialGuide::LineOf(s, false); }
  void ClickUi(const std::string& path) { Run("click \"[UI] Battle Interface/UI/" + path + "\""); }
  bool UiActive(const std::string& path) {
    return Run("active \"[UI] Battle Interface/UI/" + path + "\"")["active"].get<bool>();
  }
  // Waits (at most `seconds`) until the control can be pressed.
  void WaitInteractable(const std::string& path, double seconds) {
    // Looks again after each 0.25 s of running, so 20 seconds give up to 80 looks. Running out of
    // time records a failure but does not end the test, and the caller's click still follows.
    for (double t = 0; t < seconds; t += 0.25) {
      if (Run("get \"[UI] Battle Interface/UI/" + path + "\" Button interactable")["value"].get<bool>()) return;
      RunFor(0.25);
    }
    ADD_FAILURE() << path << " never became pressable";
  }
};

TEST_F(Tutorial, EachStepWaitsForItsControlThenTheGuideLeadsBackToTheMenu) {
  // A marker value: finding 57 again at the end shows that playing the tutorial left the chosen
  // level alone.
  wallward::GlobalValue::levelPlaying = 57;
  OpenMenu();
  Click("Main/Buttons1/Tutorial");
  Step(2);
  ASSERT_EQ(Scene(), "Tutorial");
  RunFor(4);
  EXPECT_EQ(Line(), LineOf(GuideStep::Booster));
  EXPECT_TRUE(UiActive("Tutorial25Idle")) << "the partial-auto hint shows";
  // Three seconds without input, to show that time alone does not move the guide on.
  RunFor(3);
  EXPECT_EQ(Line(), LineOf(GuideStep::Booster)) << "the step waits for the player";

  WaitInteractable("BoosterBomb", 20);
  ClickUi("BoosterBomb");
  Step(2);
  EXPECT_EQ(Line(), LineOf(GuideStep::ArrowRain));

  WaitInteractable("ArrowRainButton", 20);
  ClickUi("ArrowRainButton");
  Step(2);
  EXPECT_EQ(Line(), LineOf(GuideStep::BoostPanel));

  ClickUi("Actions/BoostButton");
  Step(2);
  ClickUi("BoostPanel/Items/Double");
  Step(2);
  EXPECT_EQ(Line(), LineOf(GuideStep::SwipeUp));

  // In this command y grows upwards, so 200 to 520 is the upward swipe the guide asks for and the
  // later 520 to 200 the downward one.
  Run("swipe 640 200 640 520");
  Step(4);
  EXPECT_EQ(Line(), LineOf(GuideStep::SwipeDown));
  EXPECT_FALSE(UiActive("Tutorial25Idle")) << "the hint goes once the player has switched";
  EXPECT_EQ(Pref(keys::GameMode100Idle), 1);

  Run("swipe 640 520 640 200");
  Step(4);
  EXPECT_TRUE(Run("active \"Tutorial Overlay/End\"")["active"].get<bool>());
  EXPECT_FALSE(Run("active \"Tutorial Overlay/Line\"")["active"].get<bool>());

  Run("click \"Tutorial Overlay/End/Panel/Menu\"");
  RunFor(1.5);
  EXPECT_EQ(Scene(), "Menu");
  EXPECT_EQ(Pref(keys::LevelReached), 0) << "the tutorial is not a level of the map";
  EXPECT_EQ(wallward::GlobalValue::ItemDoubleArrow(), 3) << "the arrow boost used is given back";
  EXPECT_EQ(wallward::GlobalValue::levelPlaying, 57);
}

TEST_F(Tutorial, TheBattleOutlastsASlowLearnerAndChangesNoProgress) {
  Run("load Tutorial");
  RunFor(2);
  auto waves = Run("get @LevelEnemyManager LevelEnemyManager totalEnemy")["value"].get<int>();
  EXPECT_GT(waves, 0);
  // Four rounds of level 1's enemies.
  Run("load 1");
  Step(2);
  // Level 1 is loaded just for its enemy count, which the tutorial's total must match four times
  // over: 10 enemies there would mean 40 here.
  const int once = Run("get @LevelEnemyManager LevelEnemyManager totalEnemy")["value"].get<int>();
  EXPECT_EQ(waves, 4 * once);
  Run("load Tutorial");
  RunFor(2);
  // Forces the win instead of playing to it. A win that counted would show up in the reached level
  // or in level 1's stars, so both must still be 0.
  Run("call @GameManager GameManager Victory");
  RunFor(6);
  EXPECT_EQ(Pref(keys::LevelReached), 0);
  EXPECT_EQ(wallward::GlobalValue::LevelStar(1), 0);
  EXPECT_TRUE(Run("active \"Tutorial Overlay/End\"")["active"].get<bool>()) << "the guide ends with the battle";
}

// The tutorial scene is made from the shared battle scene: a battle regenerated
// without the tutorial after it would leave the tutorial an older battle.
TEST(TutorialScene, HoldsTheSharedBattleAsItIs) {
  auto read = [](const std::string& name) {
    std::ifstream in(std::string(WALLWARD_CONTENT_DIR) + "/scenes/" + name);
    return ww::Json::parse(in);
  };
  const ww::Json battle = read("battle.json"), tutorial = read("tutorial.json");
  const auto& b = battle["objects"];
  const auto& t = tutorial["objects"];
  // Has to stop the test on a mismatch, because the loop below reads t up to index b.size(). The
  // two extra objects stand at the ends: with 10 battle objects the tutorial holds 12, of which 1
  // to 10 are compared and 0 and 11 are its own.
  ASSERT_EQ(t.size(), b.size() + 2) << "rerun tools/generators/tutorial_scene.py";
  for (size_t i = 0; i < b.size(); ++i)
    EXPECT_EQ(t[i + 1], b[i]) << "object " << i << ": rerun tools/generators/tutorial_scene.py";
}

}  // namespace meta_test
