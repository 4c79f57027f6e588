#pragma once
// The game's real content and engine services, driven through the headless driver as
// a player or a script would: the memory scene and the puzzle panel.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/global_value.h"
#include "platform/app_services.h"
#include "platform/content.h"
#include "platform/engine.h"
#include "platform/headless_driver.h"
#include "support/shipped_game.h"

namespace extras_test {

class ShippedContent : public testsupport::ShippedGame {
 protected:
  static std::string Quoted(const std::string& path) { return "\"" + path + "\""; }
  bool Active(const std::string& path) { return Run("active " + Quoted(path))["active"].get<bool>(); }
  ww::Json Get(const std::string& path, const std::string& component, const std::string& field) {
    return Run("get " + Quoted(path) + " " + component + " " + field)["value"];
  }
  int Coins() { return wallward::GlobalValue::SavedCoins(); }
};

}  // namespace extras_test
