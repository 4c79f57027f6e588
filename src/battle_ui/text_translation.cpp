/*
 * Swaps the text on its own object once, at Awake; an empty translation or a missing text
 * component leaves everything as it was.
 */
#include "battle_ui/text_translation.h"

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/reflection.h"
#include "platform/ui_widgets.h"

namespace wallward {

void TextTranslation::Awake() {
  if (portuguese.empty() || !ww::platform().isPortuguese()) return;
  if (auto* text = gameObject()->GetComponent<ww::Text>()) text->text = portuguese;
}

WW_COMPONENT(TextTranslation) { t.Field("portuguese", &TextTranslation::portuguese); }

}  // namespace wallward
