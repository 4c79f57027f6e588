/*
 * Small lookups between an enemy's parts, its target interface and its object, plus the upgrade
 * test and the number display.
 */
#include "arsenal/gun_and_special_targets.h"

#include <cctype>
#include <string>

#include "arsenal/battle_links.h"
#include "core/battle_contracts.h"
#include "core/pref_keys.h"
#include "platform/component.h"
#include "platform/engine.h"
#include "platform/game_object.h"

namespace wallward {

EnemyPartKind EnemyPartOf(const ww::GameObject* part) {
  if (!part) return EnemyPartKind::Other;
  std::string name = part->name;
  // The cast is needed because tolower is undefined for negative values, which a plain char can
  // hold.
  for (char& c : name) c = char(std::tolower(static_cast<unsigned char>(c)));
  if (name == "body") return EnemyPartKind::Body;
  if (name == "head") return EnemyPartKind::Head;
  return EnemyPartKind::Other;
}

IArsenalTarget* EnemyOwning(const ww::GameObject* part) {
  return part ? part->GetComponentInParent<IArsenalTarget>() : nullptr;
}

ww::GameObject* ObjectOf(IArsenalTarget* enemy) {
  // A cross-cast from the interface to the component side; a null enemy, or one that is no
  // component, gives null.
  auto* c = dynamic_cast<ww::Component*>(enemy);
  return c ? c->gameObject() : nullptr;
}

bool IsUpgradedMode() {
  // Either flag is enough, and a missing key counts as off.
  return ww::prefs().GetInt(keys::isLevelHistoryMode, 0) == 1 || ww::prefs().GetInt(keys::isDiscoveredLevel2, 0) == 1;
}

void ShowNumberAt(int value, const ww::GameObject* enemy, ww::Vec2 offset, ww::Color color, int fontSize) {
  if (!enemy) return;
  links::ShowText(std::to_string(value), offset, color, ww::Vec2(enemy->transform().position()), fontSize, enemy);
}

}  // namespace wallward
