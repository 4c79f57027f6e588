/*
 * Copies the cloud state's one-line text into the Text on the same object every frame, doing
 * nothing without one.
 */
#include "cloud/cloud_state_text.h"

#include "cloud/gpg_cloud_save_system.h"
#include "platform/game_object.h"
#include "platform/reflection.h"
#include "platform/ui_widgets.h"

namespace wallward {

void CloudStateText::Update() {
  if (auto* text = gameObject()->GetComponent<ww::Text>()) text->text = GPGCloudSaveSystem::Instance().State().Text();
}

WW_COMPONENT(CloudStateText) {}

}  // namespace wallward
