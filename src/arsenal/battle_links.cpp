/*
 * Passes each request to the menu, text manager or black screen registered at that moment. The
 * receiver is looked up again on every call, so none is held between calls, and a request made
 * while it is absent is dropped, not queued.
 */
#include "arsenal/battle_links.h"

#include "presentation/fades.h"
#include "presentation/floating_text.h"

namespace wallward::links {

void UpdateHealthbar(float current, float max) {
  if (auto* m = IBattleMenu::Instance.get()) m->UpdateHealthbar(current, max);
}

void UpdateEnemyWavePercent(int current, int total) {
  if (auto* m = IBattleMenu::Instance.get()) m->UpdateEnemyWavePercent(current, total);
}

void ShowText(const std::string& message, ww::Vec2 localOffset, ww::Color color, ww::Vec2 ownerPosition, int fontSize,
              const ww::GameObject* owner) {
  if (auto* t = FloatingTextManager::Instance.get())
    t->ShowText(message, localOffset, color, ownerPosition, fontSize, owner);
}

void FadeShowHide(float showTime, float hideTime) {
  if (auto* f = BlackScreenUI::instance.get()) {
    f->Show(showTime);
    f->Hide(hideTime);
  }
}

}  // namespace wallward::links
