#pragma once
// The autoplay fixture battle (content/scenes/autoplay_fixture.json) for tests: its walkers
// carry a small target adapter, so that archers can aim at them wherever the grounded enemy
// does not yet present itself as an arsenal target.
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "core/battle_contracts.h"
#include "enemies/smart_enemy_grounded.h"
#include "platform/component.h"
#include "platform/content.h"
#include "platform/game_object.h"
#include "platform/math.h"

namespace apptest {

class FixtureArsenalTarget : public ww::Component, public wallward::IArsenalTarget {
 public:
  int TargetCurrentHealth() const override { return enemy() ? enemy()->currentHealth : 0; }
  const std::string& TargetName() const override { return gameObject()->name; }
  ww::Vec2 TargetHealthBarOffset() const override { return enemy() ? enemy()->healthBarOffset : ww::Vec2{}; }
  float TargetVelocityX() const override { return enemy() ? enemy()->movement.targetVelocityX : 0.f; }
  float TargetMultipleSpeed() const override { return enemy() ? enemy()->movement.speedFactor : 1.f; }
  void SetTargetMultipleSpeed(float v) override {
    if (auto* e = enemy()) e->movement.speedFactor = v;
  }
  void CheckDamagePerFrame(float damage) override {
    if (auto* e = enemy()) e->currentHealth -= ww::mathf::TruncToInt(damage);
  }
  const std::vector<std::string>& TargetHitSounds() const override { return sounds_; }
  float TargetHitSoundVolume() const override { return 0.5f; }

 private:
  wallward::SmartEnemyGrounded* enemy() const { return gameObject()->GetComponent<wallward::SmartEnemyGrounded>(); }
  std::vector<std::string> sounds_;
};

using ScenePatch = std::function<void(ww::Json& object)>;

// Sets fields of one component of a top-level object (or of its children's, for "Archers").
inline ScenePatch SetFields(const std::string& object, const std::string& type, const ww::Json& fields) {
  return [=](ww::Json& o) {
    auto patch = [&](ww::Json& obj) {
      if (!obj.contains("components")) return;
      for (ww::Json& c : obj["components"])
        if (c["type"] == type)
          for (auto it = fields.begin(); it != fields.end(); ++it) c[it.key()] = it.value();
    };
    if (o["name"] != object) return;
    patch(o);
    if (o.contains("children"))
      for (ww::Json& child : o["children"]) patch(child);
  };
}

// The fixture scene's description, with the target adapter on its walker and a change.
inline ww::Json FixtureBattle(const ScenePatch& change = nullptr) {
  std::ifstream in(std::string(WALLWARD_CONTENT_DIR) + "/scenes/autoplay_fixture.json");
  ww::Json scene = ww::Json::parse(in);
  for (ww::Json& o : scene["objects"]) {
    if (o["name"] == "Prefabs")
      for (ww::Json& c : o["children"])
        if (c["name"] == "Walker") c["components"].push_back({{"type", "FixtureArsenalTarget"}});
    if (change) change(o);
  }
  return scene;
}

// A content library with the game's project settings and the fixture under these level numbers.
inline std::unique_ptr<ww::ContentLibrary> FixtureContent(const std::vector<int>& levels,
                                                          const ScenePatch& change = nullptr) {
  auto lib = std::make_unique<ww::ContentLibrary>();
  std::ifstream in(std::string(WALLWARD_CONTENT_DIR) + "/project.json");
  lib->SetProject(ww::Json::parse(in));
  ww::Json scene = FixtureBattle(change);
  for (int l : levels) lib->AddScene(std::to_string(l), scene);
  return lib;
}

}  // namespace apptest
