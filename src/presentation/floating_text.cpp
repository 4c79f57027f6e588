/*
 * Turns a message and a world position into a pooled interface text that stays over that point.
 * ShowText borrows a copy, parents it, fills it, places it and activates it; from then on the
 * copy's own LateUpdate repeats the projection through the main camera. The text stores the world
 * point and not the screen one, so a moving camera needs no word to the texts.
 */
#include "presentation/floating_text.h"

#include "core/object_pool.h"
#include "platform/engine.h"
#include "platform/reflection.h"

namespace wallward {

namespace {
ww::RectTransform* PlacementOf(ww::GameObject* go) { return go ? go->GetComponent<ww::RectTransform>() : nullptr; }
}  // namespace

bool FloatingTextManager::WorldToScreen(ww::Vec2 world, ww::Vec2& screen) {
  ww::Camera* cam = ww::Camera::main();
  if (!cam) return false;
  ww::Vec3 s = cam->WorldToScreenPoint(ww::Vec3{world.x, world.y, 0});
  screen = {s.x, s.y};
  return true;
}

void FloatingText::SetText(const std::string& text, ww::Color color, ww::Vec2 worldPos, int fontSize) {
  currentPos = worldPos;
  // A fontSize of -1 picks defaultFontSize, 18 unless the scene sets another; 30 gives 30.
  int size = fontSize == -1 ? defaultFontSize : fontSize;
  if (ww::Text* t = floatingText.get()) {
    t->color = color;
    t->text = text;
    if (t->fontSize != size) t->fontSize = size;
  }
}

void FloatingText::FollowWorldPoint() {
  ww::Vec2 screen;
  // Without a main camera the text stays where it last was.
  if (!FloatingTextManager::WorldToScreen(currentPos, screen)) return;
  if (ww::RectTransform* rt = PlacementOf(gameObject())) rt->SetScreenPosition(screen);
}

void FloatingTextManager::Awake() { Instance = this; }

void FloatingTextManager::OnDestroy() {
  // A newer manager may already have taken Instance in its Awake, so only the current holder
  // clears it.
  if (Instance.get() == this) Instance = nullptr;
}

ww::GameObject* FloatingTextManager::ShowText(const std::string& message, ww::Vec2 localOffset, ww::Color textColor,
                                              ww::Vec2 ownerPosition, int fontSize, const ww::GameObject* owner) {
  if (!FloatingText) return nullptr;
  ww::GameObject* copy = SpawnSystemHelper::GetNextObject(FloatingText.get(), false);
  if (!copy) return nullptr;  // not pooled in this scene: skip the number
  myCamera = ww::Camera::main();
  ww::Vec2 p = ownerPosition + localOffset;
  if (FloatTextParent) copy->transform().SetParent(&FloatTextParent->transform(), false);
  // Qualified because the manager's own field FloatingText hides the class name here.
  auto* text = copy->GetComponent<wallward::FloatingText>();
  if (text) {
    text->owner = owner;
    text->SetText(message, textColor, p, fontSize);
    text->FollowWorldPoint();
  }
  // Activated last, so that a reused copy does not appear with its former text or place.
  copy->SetActive(true);
  return copy;
}

WW_COMPONENT(FloatingText) {
  t.Field("floatingText", &FloatingText::floatingText)
      .Field("defaultFontSize", &FloatingText::defaultFontSize)
      .Field("currentPos", &FloatingText::currentPos);
}

WW_COMPONENT(FloatingTextManager) {
  t.Field("FloatingText", &FloatingTextManager::FloatingText)
      .Field("myCamera", &FloatingTextManager::myCamera)
      .Field("myCanvas", &FloatingTextManager::myCanvas)
      .Field("FloatTextParent", &FloatingTextManager::FloatTextParent);
}

}  // namespace wallward
