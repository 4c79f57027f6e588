// Prices, steps and pack sizes out of their range are data problems naming the field.
#include <gtest/gtest.h>

#include "platform/content.h"
#include "platform/engine.h"

namespace meta_test {

// Each case builds a template with one component and one field, adds it to the content library,
// and looks at the problems reported. An accepted value must leave the list empty; a refused one
// must name the field and say that the value is outside its range. The shipped content is opened
// first, and whatever it reports goes into a list of its own that no case looks at.
TEST(ShopData, PricesAndCountsOutOfRangeAreRefused) {
  ww::Engine engine;
  auto lib = std::make_unique<ww::ContentLibrary>(WALLWARD_CONTENT_DIR);
  std::vector<ww::DataProblem> open;
  lib->Open(open);
  engine.SetContent(std::move(lib));
  // The values are JSON text pasted in without quotes, so they are parsed as numbers. Some cases
  // sit right at a limit: a price of 1000000 passes and 1000001 does not, and an archer price of 0
  // is allowed while -5 is refused.
  const struct {
    const char* component;
    const char* field;
    const char* value;
    bool ok;
  } cases[] = {
      {"GameMode", "upgradeArcherPrice", "-5", false},      {"GameMode", "upgradeArcherPrice", "0", true},
      {"GameMode", "epicFireWeaponPrice", "1000000", true}, {"GameMode", "epicFireWeaponPrice", "1000001", false},
      {"ShopItemUpgrade", "coinPrice", "-1", false},        {"ShopItemUpgrade", "maxUpgrade", "0", false},
      {"ShopItemUpgrade", "maxUpgrade", "5", true},         {"ShopItemUpgrade", "forcePerUpgrade", "-0.1", false},
      {"ShopItemUpgrade", "StrongPerUpgrade", "50", false}, {"ShopItemSpecial", "maxUpgrade", "1000", false},
      {"ShopItemReward", "rewardedUnit", "-3", false},      {"ShopItemReward", "rewardedUnit", "5", true},
      {"ShopItemReward", "rewardedUnit", "1000000", false}, {"ShopItemEpic", "coinPrice", "3000", true},
  };
  int n = 0;
  for (auto& c : cases) {
    // A fresh list for each case, so a refused value cannot make the next one look refused too.
    std::vector<ww::DataProblem> problems;
    const std::string name = "Case" + std::to_string(n++);
    // The first case becomes
    // {"name":"Case0","components":[{"type":"GameMode","upgradeArcherPrice":-5}]}. The running
    // number gives each template a name of its own in the shared library.
    engine.content()->AddTemplate(ww::Json::parse(std::string(R"({"name":")") + name + R"(","components":[{"type":")" +
                                                  c.component + R"(",")" + c.field + R"(":)" + c.value + "}]}"),
                                  "fixture.json", problems);
    EXPECT_EQ(problems.empty(), c.ok) << c.component << "." << c.field << " = " << c.value;
    if (!problems.empty()) {
      EXPECT_EQ(problems[0].field, c.field);
      EXPECT_NE(problems[0].ToString().find(c.field), std::string::npos) << problems[0].ToString();
      EXPECT_NE(problems[0].ToString().find("outside"), std::string::npos) << problems[0].ToString();
    }
  }
}

}  // namespace meta_test
