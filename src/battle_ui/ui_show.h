#pragma once
// Small helpers the battle screens share: panels that may be absent in a scene are
// shown, hidden and tested without a presence check at every call site.
#include <string>

#include "core/pref_keys.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/object_ref.h"

namespace wallward::ui {

inline bool Showing(const ww::Ref<ww::GameObject>& panel) { return panel && panel->activeInHierarchy(); }
inline bool Hidden(const ww::Ref<ww::GameObject>& panel) { return panel && !panel->activeInHierarchy(); }
// The object's own flag: an icon inside a hidden container still counts as shown.
inline bool ShownSelf(const ww::Ref<ww::GameObject>& panel) { return panel && panel->activeSelf(); }
inline void Show(const ww::Ref<ww::GameObject>& panel, bool on = true) {
  if (panel) panel->SetActive(on);
}
inline void Hide(const ww::Ref<ww::GameObject>& panel) { Show(panel, false); }

inline int Pref(const char* key, int def = 0) { return ww::prefs().GetInt(key, def); }
inline void SetPref(const char* key, int v) { ww::prefs().SetInt(key, v); }

// A health or money amount as a player reads it: no trailing zeros, no exponent for
// the values a battle sees (750, 812.5, 1500).
std::string GeneralNumber(float v);

}  // namespace wallward::ui
