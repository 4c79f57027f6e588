#pragma once
// Measures an interface as it stands on the current screen: widgets that leave the screen
// or its safe area, interactive widgets that overlap, texts and buttons too small to read
// or to hit on a phone. Each finding names the object's path.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/camera.h"
#include "platform/game_object.h"
#include "platform/ui_widgets.h"

namespace testsupport {

struct LayoutFinding {
  std::string what;
};

namespace layout_detail {

inline bool Shown(const ww::GameObject* go) { return go->activeInHierarchy() && ww::GroupStateOf(go).alpha > 0; }

inline bool Under(const std::string& path, const std::vector<std::string>& prefixes) {
  for (const std::string& p : prefixes)
    if (path.rfind(p, 0) == 0) return true;
  return false;
}

inline std::string Describe(const ww::Rect& r) {
  auto n = [](float v) { return std::to_string(int(v)); };
  return "[" + n(r.min.x) + "," + n(r.min.y) + " .. " + n(r.max.x) + "," + n(r.max.y) + "]";
}

inline bool Inside(const ww::Rect& r, float x0, float y0, float x1, float y1) {
  const float slack = 0.5f;  // rounding of a pixel
  return r.min.x >= x0 - slack && r.min.y >= y0 - slack && r.max.x <= x1 + slack && r.max.y <= y1 + slack;
}

inline bool Overlap(const ww::Rect& a, const ww::Rect& b) {
  const float slack = 0.5f;
  return a.min.x < b.max.x - slack && b.min.x < a.max.x - slack && a.min.y < b.max.y - slack &&
         b.min.y < a.max.y - slack;
}

inline bool IsAncestor(const ww::GameObject* a, const ww::GameObject* b) {
  for (const ww::Transform* t = b->transform().parent(); t; t = t->parent())
    if (t->gameObject() == a) return true;
  return false;
}

}  // namespace layout_detail

// The shown widgets (buttons, sliders, fields) and non-empty texts under `root` must lie on
// the screen and in its safe area, and no two shown interactive widgets may overlap.
// Widgets wholly off the screen under one of `scrolled` (pages of a strip that slides into
// view) are not shown.
inline std::vector<LayoutFinding> CheckScreenFit(ww::GameObject* root, const std::vector<std::string>& scrolled = {}) {
  using namespace layout_detail;
  std::vector<LayoutFinding> out;
  const float w = float(ww::Screen::width()), h = float(ww::Screen::height());
  const ww::Screen::SafeArea safe = ww::Screen::safeArea();
  struct Placed {
    ww::GameObject* go;
    ww::Rect r;
  };
  std::vector<Placed> interactive;
  auto place = [&](ww::GameObject* go, const char* kind) -> bool {
    auto* rt = go->GetComponent<ww::RectTransform>();
    if (!rt) return false;
    const ww::Rect r = rt->screenRect();
    const std::string path = go->Path();
    if (!Overlap(r, {{0, 0}, {w, h}}) && Under(path, scrolled)) return false;
    if (!Inside(r, 0, 0, w, h))
      out.push_back({std::string(kind) + " " + path + " " + Describe(r) + " leaves the screen"});
    else if (!Inside(r, safe.x0, safe.y0, safe.x1, safe.y1))
      out.push_back({std::string(kind) + " " + path + " " + Describe(r) + " leaves the safe area"});
    return true;
  };
  for (ww::Selectable* s : root->GetComponentsInChildren<ww::Selectable>(false)) {
    ww::GameObject* go = s->gameObject();
    if (!s->enabled() || !Shown(go)) continue;
    if (place(go, "widget") && s->IsInteractable())
      interactive.push_back({go, go->GetComponent<ww::RectTransform>()->screenRect()});
  }
  for (ww::Text* t : root->GetComponentsInChildren<ww::Text>(false))
    if (t->enabled() && !t->text.empty() && t->color.a > 0 && Shown(t->gameObject())) place(t->gameObject(), "text");
  for (size_t i = 0; i < interactive.size(); ++i)
    for (size_t j = i + 1; j < interactive.size(); ++j) {
      const Placed &a = interactive[i], &b = interactive[j];
      if (IsAncestor(a.go, b.go) || IsAncestor(b.go, a.go)) continue;
      if (Overlap(a.r, b.r))
        out.push_back({a.go->Path() + " " + Describe(a.r) + " overlaps " + b.go->Path() + " " + Describe(b.r)});
    }
  return out;
}

// Every text under `root` (hidden ones too: they show later) at least `textShare` of the
// screen height, every button at least `buttonShare` across and up; `skipped` paths are
// other screens' panels, measured on their own.
inline std::vector<LayoutFinding> CheckReadable(ww::GameObject* root, float textShare, float buttonShare,
                                                const std::vector<std::string>& skipped = {}) {
  using namespace layout_detail;
  std::vector<LayoutFinding> out;
  const float h = float(ww::Screen::height());
  for (ww::Text* t : root->GetComponentsInChildren<ww::Text>(true)) {
    const std::string path = t->gameObject()->Path();
    const ww::Canvas* canvas = t->gameObject()->GetComponentInParent<ww::Canvas>();
    if (Under(path, skipped) || !canvas) continue;
    const float px = float(t->fontSize) * canvas->scaleFactor();
    if (px < textShare * h - 1e-3f)
      out.push_back(
          {"text " + path + " is " + std::to_string(px) + " px high, under " + std::to_string(textShare * h)});
  }
  for (ww::Button* b : root->GetComponentsInChildren<ww::Button>(true)) {
    const std::string path = b->gameObject()->Path();
    auto* rt = b->gameObject()->GetComponent<ww::RectTransform>();
    if (Under(path, skipped) || !rt) continue;
    const ww::Vec2 size = rt->screenRect().size();
    if (std::min(size.x, size.y) < buttonShare * h - 1e-3f)
      out.push_back({"button " + path + " is " + std::to_string(int(size.x)) + " x " + std::to_string(int(size.y)) +
                     " px, under " + std::to_string(buttonShare * h)});
  }
  return out;
}

inline std::string Join(const std::vector<LayoutFinding>& f) {
  std::string s;
  for (const LayoutFinding& x : f) s += "\n  " + x.what;
  return s;
}

}  // namespace testsupport
