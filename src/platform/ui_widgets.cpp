/*
 * Lays out interface rectangles, runs the widgets, finds the widget under a point and registers
 * the component types. Layout is worked out anew for each request, from the canvas down and in
 * canvas units; the canvas scale factor converts to and from screen pixels. Hit tests walk the
 * root canvases in draw order, keep the last graphic that matches and climb from it to a widget.
 * Widgets report changes through UIEvent, which runs the bound actions first and the code
 * listeners after them. One shared pointer names the input field that receives typed text, and it
 * must change together with that field's focused_ flag.
 */
#include "platform/ui_widgets.h"

#include <algorithm>
#include <cmath>

#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/game_object.h"

namespace ww {

// ---- actions ----

bool UIAction::Invoke(const Json& value) const {
  // Looks up the object, component and operation again on each call, so a binding whose target has
  // gone returns false and does nothing.
  GameObject* go = target.get();
  if (!go || go->isDestroyed()) return false;
  Component* c = go->GetComponentByTypeName(component);
  if (!c) return false;
  const ComponentType* t = c->type();
  const OperationInfo* op = t ? t->FindOperation(operation) : nullptr;
  if (!op) return false;
  try {
    // An argument stored in the binding wins over the event's value: a slider sending 0.5 to an
    // action with argument 1 calls the operation with 1.
    if (op->arity == 0) op->call(*c, nullptr);
    else op->call(*c, argument.value.is_null() ? value : argument.value);
  } catch (const DataError&) {
    return false;  // the argument does not fit the operation
  }
  return true;
}

void FieldCodec<UIAction>::Load(UIAction& v, const Json& j, LoadContext* ctx) {
  if (!j.is_object()) ThrowType("an action {\"target\", \"component\", \"operation\"}", j);
  for (auto it = j.begin(); it != j.end(); ++it)
    if (it.key() != "target" && it.key() != "component" && it.key() != "operation" && it.key() != "argument")
      throw DataError("unknown action key \"" + it.key() + "\"");
  if (!j.contains("target")) throw DataError("an action needs a \"target\"");
  if (!j.contains("component") || !j["component"].is_string())
    throw DataError("an action needs a \"component\" type name");
  if (!j.contains("operation") || !j["operation"].is_string()) throw DataError("an action needs an \"operation\" name");
  // Filled aside and moved into v at the very end, so a load that throws leaves v as it was.
  UIAction a;
  try {
    a.target = LoadObjectReference(j["target"], ctx);
  } catch (const DataError& e) {
    throw DataError(std::string(".target: ") + e.what());
  }
  a.component = j["component"].get<std::string>();
  a.operation = j["operation"].get<std::string>();
  if (j.contains("argument")) a.argument.value = j["argument"];
  // The component lookup below dereferences the target, so an empty reference has to stop here.
  if (!a.target) throw DataError(".target: an action needs a target object");
  // Checking the names while loading turns a misspelt one into an error with its field name; in
  // Invoke it would only return false.
  Component* c = a.target->GetComponentByTypeName(a.component);
  if (!c) throw DataError(".component: the target has no component \"" + a.component + "\"");
  const OperationInfo* op = c->type() ? c->type()->FindOperation(a.operation) : nullptr;
  if (!op) throw DataError(".operation: \"" + a.component + "\" has no operation \"" + a.operation + "\"");
  // The opposite case is allowed: an operation that takes an argument may be bound without one and
  // then receives the event's value.
  if (op->arity == 0 && !a.argument.value.is_null())
    throw DataError(".argument: \"" + a.operation + "\" takes no argument");
  v = std::move(a);
}

Json FieldCodec<UIAction>::Save(const UIAction& v) {
  Json j{{"target", SaveObjectReference(v.target.get())}, {"component", v.component}, {"operation", v.operation}};
  if (!v.argument.value.is_null()) j["argument"] = v.argument.value;
  return j;
}

void UIEvent::Invoke(const Json& value) const {
  // Copies: a handler may change the bindings while they run.
  auto actions_ = actions;
  auto listeners = listeners_;
  // The result is ignored, so one binding that cannot run does not hold back the others.
  for (auto& a : actions_) a.Invoke(value);
  for (auto& l : listeners) l(value);
}

// ---- layout ----

namespace {

// A scale followed by an offset, kept per axis. There is no rotation in it: the layout ignores a
// transform's rotation.
struct Frame {
  Vec2 offset{0, 0};
  Vec2 scale{1, 1};
  Vec2 Apply(Vec2 p) const { return {offset.x + scale.x * p.x, offset.y + scale.y * p.y}; }
  // With offset 10, scale 2 outside and offset 3, scale 4 inside, the result has offset 10 + 2 * 3
  // = 16 and scale 8. Point 1 gives 24 either way.
  Frame Then(const Frame& inner) const {  // this after inner
    return {Apply(inner.offset), {scale.x * inner.scale.x, scale.y * inner.scale.y}};
  }
};

struct Layout {
  Rect local;   // in the frame's own coordinates
  Frame frame;  // own coordinates -> canvas units
  const Canvas* canvas = nullptr;
};

// A negative scale swaps the corners, so min and max are sorted again.
Rect ApplyFrame(const Frame& f, const Rect& r) {
  Vec2 a = f.Apply(r.min), b = f.Apply(r.max);
  return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
}

// Recurses up to the nearest canvas and computes each rectangle on the way back down. With no
// canvas above, the canvas pointer stays null and the rectangle is empty.
Layout LayoutOf(const GameObject* go) {
  if (const Canvas* c = go->GetComponent<Canvas>()) {
    // A canvas is the root of its subtree, whatever lies above it.
    return {c->rect(), {}, c};
  }
  Transform* parent = go->transform().parent();
  if (!parent) return {{{0, 0}, {0, 0}}, {}, nullptr};
  Layout p = LayoutOf(parent->gameObject());
  const RectTransform* rt = go->GetComponent<RectTransform>();
  if (!rt || !p.canvas) return p;  // plain grouping objects pass their parent's rectangle on
  if (const SafeArea* safe = go->GetComponent<SafeArea>(); safe && safe->enabled()) {
    // Anchors measure the safe area (in the parent's own coordinates) instead of the parent.
    Rect r = p.canvas->safeRect();
    // The safe rectangle is in canvas units, while p.local is in the parent's own coordinates, so
    // the parent's frame is inverted here. An axis with scale 0 cannot be inverted and keeps its
    // value.
    auto undo = [&p](Vec2 v) {
      return Vec2{p.frame.scale.x != 0 ? (v.x - p.frame.offset.x) / p.frame.scale.x : v.x,
                  p.frame.scale.y != 0 ? (v.y - p.frame.offset.y) / p.frame.scale.y : v.y};
    };
    Vec2 a = undo(r.min), b = undo(r.max);
    p.local = {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
  }
  Vec2 ps = p.local.size();
  // Along one axis, a parent from 0 to 800 with anchors 0.25 and 0.75 gives 200 to 600, a span of
  // 400. A sizeDelta of -20 makes the size 380; pivot 0.5 and anchoredPosition 10 put the pivot at
  // 410, so the rectangle runs from 220 to 600.
  Vec2 amin{p.local.min.x + ps.x * rt->anchorMin.x, p.local.min.y + ps.y * rt->anchorMin.y};
  Vec2 amax{p.local.min.x + ps.x * rt->anchorMax.x, p.local.min.y + ps.y * rt->anchorMax.y};
  Vec2 span = amax - amin;
  Vec2 size = span + rt->sizeDelta;
  // The transform's x and y shift the rectangle in addition to anchoredPosition; z plays no part.
  Vec3 lp = go->transform().localPosition();
  Vec2 pivotPos{amin.x + span.x * rt->pivot.x + rt->anchoredPosition.x + lp.x,
                amin.y + span.y * rt->pivot.y + rt->anchoredPosition.y + lp.y};
  Rect local{{pivotPos.x - size.x * rt->pivot.x, pivotPos.y - size.y * rt->pivot.y}, {}};
  local.max = local.min + size;
  Vec3 s = go->transform().localScale();
  // The offset keeps the pivot fixed: at 410 with scale 2 it is -410, and -410 + 2 * 410 is 410
  // again.
  Frame own{{pivotPos.x * (1 - s.x), pivotPos.y * (1 - s.y)}, {s.x, s.y}};  // scale about the pivot
  return {local, p.frame.Then(own), p.canvas};
}

}  // namespace

float Canvas::scaleFactor() const {
  // The floor of 1 keeps a zero or negative reference size out of the divisions and logarithms
  // below.
  float rw = std::max(1.f, referenceResolution.x), rh = std::max(1.f, referenceResolution.y);
  if (screenMatchMode == ScreenMatchMode::Expand)
    return std::min(float(Screen::width()) / rw, float(Screen::height()) / rh);
  // Blending logarithms treats doubling and halving as equal and opposite. Ratios 2 and 0.5 give 1
  // and -1, which at match 0.5 average to 0, a factor of 1; a plain average would give 1.25. Match
  // 0 follows the width, match 1 the height.
  float lw = std::log2(float(Screen::width()) / rw), lh = std::log2(float(Screen::height()) / rh);
  float m = mathf::Clamp01(matchWidthOrHeight);
  return std::exp2(lw + (lh - lw) * m);
}

Vec2 Canvas::size() const {
  float s = scaleFactor();
  return {float(Screen::width()) / s, float(Screen::height()) / s};
}

Rect Canvas::safeRect() const {
  const Screen::SafeArea a = Screen::safeArea();
  const float s = scaleFactor();
  return {{a.x0 / s, a.y0 / s}, {a.x1 / s, a.y1 / s}};
}

Vec2 Canvas::ScreenToCanvasPoint(Vec2 screen) const { return screen / scaleFactor(); }
Vec2 Canvas::CanvasToScreenPoint(Vec2 canvas) const { return canvas * scaleFactor(); }

Canvas* RectTransform::canvas() const { return gameObject()->GetComponentInParent<Canvas>(); }

Rect RectTransform::rect() const {
  Layout l = LayoutOf(gameObject());
  return ApplyFrame(l.frame, l.local);
}

Rect RectTransform::screenRect() const {
  Layout l = LayoutOf(gameObject());
  Rect r = ApplyFrame(l.frame, l.local);
  // Without a canvas there is no scale factor to apply, so the units stay as they are.
  float s = l.canvas ? l.canvas->scaleFactor() : 1.f;
  return {r.min * s, r.max * s};
}

void RectTransform::SetScreenPosition(Vec2 screen) {
  Layout l = LayoutOf(gameObject());
  if (!l.canvas) return;
  Vec2 target = l.canvas->ScreenToCanvasPoint(screen);
  // Where the pivot is now, in canvas units (the rect(), from the layout at hand); move it
  // by the difference, undoing the parents' scale.
  Rect r = ApplyFrame(l.frame, l.local);
  Vec2 now{r.min.x + r.size().x * pivot.x, r.min.y + r.size().y * pivot.y};
  Transform* parent = transform().parent();
  // anchoredPosition is measured in the parent's coordinates, so this object's own scale must not
  // enter. Under a parent scale of 2, a gap of 30 canvas units is a step of 15.
  Frame pf = parent ? LayoutOf(parent->gameObject()).frame : Frame{};
  Vec2 d = target - now;
  // On an axis the parents scale to 0 no step could move the pivot, so the position there is left
  // alone.
  if (pf.scale.x != 0) anchoredPosition.x += d.x / pf.scale.x;
  if (pf.scale.y != 0) anchoredPosition.y += d.y / pf.scale.y;
}

void RectTransform::Stretch() {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  anchoredPosition = {0, 0};
  sizeDelta = {0, 0};
}

// Combines the enabled groups on the object and above it: alphas multiply, so 0.5 inside 0.5 gives
// 0.25, and one group that says no is enough to clear a flag. Visit combines them by the same
// rules on its way down, so the two must change together.
GroupState GroupStateOf(const GameObject* object) {
  GroupState s;
  for (const Transform* t = &object->transform(); t; t = t->parent())
    for (CanvasGroup* g : t->gameObject()->GetComponents<CanvasGroup>()) {
      if (!g->enabled()) continue;
      s.alpha *= mathf::Clamp01(g->alpha);
      s.interactable = s.interactable && g->interactable;
      s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts;
    }
  return s;
}

RectTransform* Graphic::rectTransform() const { return gameObject()->GetComponent<RectTransform>(); }

// ---- widgets ----

bool Selectable::IsInteractable() const {
  if (!interactable || !isActiveAndEnabled()) return false;
  GroupState g = GroupStateOf(gameObject());
  return g.interactable;
}

// Without an explicit target the widget falls back to a graphic on its own object, which may be
// null.
Graphic* Selectable::target() const {
  if (Graphic* g = targetGraphic.get()) return g;
  return gameObject()->GetComponent<Graphic>();
}

// The order is the priority: disabled hides pressed, and pressed hides hover. A held widget keeps
// its pressed colour when the pointer slides off, because the router clears the flag only on
// release.
Color Selectable::StateTint() const {
  if (!IsInteractable()) return disabledColor;
  if (pressed_) return pressedColor;
  if (hover_) return highlightedColor;
  return normalColor;
}

void Button::Press() {
  // HitTest skips transparent graphics, but this call does not come through it, so alpha is
  // checked here.
  if (!IsInteractable() || GroupStateOf(gameObject()).alpha <= 0) return;
  onClick.Invoke();
}

// inside is false when the pointer is released elsewhere or the press is cancelled. The state is
// asked again because it may have changed since the press.
void Button::OnUIPointerUp(Vec2, bool inside) {
  if (inside && IsInteractable()) onClick.Invoke();
}

// An empty range would divide by zero, so it reads as 0. A reversed range works: from 10 to 0, the
// value 2.5 gives -7.5 / -10 = 0.75.
float Slider::normalizedValue() const {
  if (maxValue == minValue) return 0;
  return mathf::Clamp01((value - minValue) / (maxValue - minValue));
}

namespace {
float ClampSlider(const Slider& s, float v) {
  float lo = std::min(s.minValue, s.maxValue), hi = std::max(s.minValue, s.maxValue);
  // NaN fails ordinary comparisons, so it is replaced before the clamp.
  if (std::isnan(v)) v = lo;
  v = mathf::Clamp(v, lo, hi);
  if (s.wholeNumbers) v = std::round(v);
  return v;
}
}  // namespace

void Slider::SetValueWithoutNotify(float v) {
  value = ClampSlider(*this, v);
  UpdateVisuals();
}

// Compares after clamping and rounding, so dragging within one whole step notifies once. The value
// and visuals are updated before the handlers run, which lets them read the new state, and setting
// the same value again ends there.
void Slider::SetValue(float v) {
  float nv = ClampSlider(*this, v);
  if (nv == value) return;
  value = nv;
  UpdateVisuals();
  onValueChanged.Invoke(value);
}

// The fill stretches from the left anchor to t. The handle gets both x anchors at t, a span of 0,
// so its width comes from sizeDelta alone.
void Slider::UpdateVisuals() {
  float t = normalizedValue();
  if (GameObject* f = fillRect.get())
    if (auto* rt = f->GetComponent<RectTransform>()) {
      rt->anchorMin.x = 0;
      rt->anchorMax.x = t;
    }
  if (GameObject* h = handleRect.get())
    if (auto* rt = h->GetComponent<RectTransform>()) rt->anchorMin.x = rt->anchorMax.x = t;
}

// A press counts as a drag to that point, so the value jumps to the pointer at once.
void Slider::OnUIPointerDown(Vec2 p) { OnUIPointerDrag(p); }

void Slider::OnUIPointerDrag(Vec2 p) {
  if (!IsInteractable()) return;
  auto* rt = gameObject()->GetComponent<RectTransform>();
  if (!rt) return;
  // Both p and rect() are in canvas units. On a slider from 100 to 300, a pointer at 150 gives
  // 0.25.
  Rect r = rt->rect();
  if (r.size().x <= 0) return;
  SetNormalizedValue(mathf::Clamp01((p.x - r.min.x) / r.size().x));
}

namespace {
// Does not own the field. OnDisable clears it, so that typed text stops going to a field that was
// switched off.
InputField* g_focused = nullptr;

// Counts code points by skipping continuation bytes (10xxxxxx): the two bytes C3 A9 count as one.
size_t Utf8Length(const std::string& s) {
  size_t n = 0;
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}
}  // namespace

// Stores the text as given; the characterLimit cut belongs to SetText.
void InputField::SetTextWithoutNotify(const std::string& t) { text = t; }

void InputField::SetText(const std::string& t) {
  std::string v = t;
  if (characterLimit > 0) {
    // Cut at a character boundary.
    size_t n = 0, i = 0;
    // With limit 2 and the bytes 61 C3 A9 62, the lead bytes at 0 and 1 are counted and the loop
    // stops at 3, so the two-byte character stays whole.
    for (; i < v.size(); ++i) {
      if ((static_cast<unsigned char>(v[i]) & 0xC0) != 0x80) {
        if (n == size_t(characterLimit)) break;
        ++n;
      }
    }
    v.resize(i);
  }
  // Compared after the cut, so input that is trimmed back to the current text notifies nobody.
  if (v == text) return;
  text = v;
  // A handler may rewrite the text (upper-casing it, say); that change notifies
  // again, and a handler that keeps changing it is cut off.
  if (notifying_ > 4) return;
  // The count is the nesting depth of notifications. A change made beyond the limit is still
  // stored but not announced.
  ++notifying_;
  onValueChanged.Invoke(text);
  --notifying_;
}

void InputField::Focus() {
  if (!IsInteractable()) return;
  // The previous field ends its edit, with its onEndEdit, before this one takes the focus.
  if (g_focused && g_focused != this) g_focused->Unfocus();
  g_focused = this;
  focused_ = true;
}

void InputField::AppendText(const std::string& utf8) {
  if (!IsInteractable()) return;
  std::string clean;
  for (char c : utf8)
    if (static_cast<unsigned char>(c) >= 0x20 || (c & 0x80)) clean += c;  // no control characters
  if (clean.empty()) return;
  // A full field refuses the input outright; input that fits in part goes on to SetText, which
  // cuts it.
  if (characterLimit > 0 && Utf8Length(text) >= size_t(characterLimit)) return;
  SetText(text + clean);
}

void InputField::Backspace() {
  if (!IsInteractable() || text.empty()) return;
  std::string t = text;
  // Steps back over continuation bytes to the lead byte, so one whole code point is removed. A
  // letter with a separate combining mark takes two calls.
  size_t i = t.size();
  while (i > 0) {
    --i;
    if ((static_cast<unsigned char>(t[i]) & 0xC0) != 0x80) break;
  }
  t.resize(i);
  SetText(t);
}

// A focused field ends its edit even if it has become non-interactable, and an unfocused one does
// so if it is interactable. Focus is dropped before the handlers run, so a later Unfocus does not
// report the same edit twice and a handler may focus a field again.
void InputField::Submit() {
  bool was = focused_;
  focused_ = false;
  if (g_focused == this) g_focused = nullptr;
  if (was || IsInteractable()) onEndEdit.Invoke(text);
}

void InputField::Unfocus() {
  if (!focused_) return;
  focused_ = false;
  if (g_focused == this) g_focused = nullptr;
  onEndEdit.Invoke(text);
}

// Drops the focus silently: unlike Unfocus, this does not call onEndEdit.
void InputField::OnDisable() {
  focused_ = false;
  if (g_focused == this) g_focused = nullptr;
}

// ---- routing ----
namespace ui {

namespace {
// A nested canvas is reached by the walk from its root, so listing it as well would visit its
// subtree twice.
bool IsRootCanvas(const Canvas* c) {
  for (Transform* t = c->transform().parent(); t; t = t->parent())
    if (t->gameObject()->GetComponent<Canvas>()) return false;
  return true;
}

// Calls fn on the parent before its children and takes children in sibling order, which is the
// draw order. An inactive object cuts off its whole subtree. The state is passed by value, so a
// group affects what lies below it and not its siblings.
void Visit(GameObject* go, GroupState parent, const std::function<void(GameObject*, const GroupState&)>& fn) {
  if (!go->activeInHierarchy()) return;
  GroupState s = parent;
  for (CanvasGroup* g : go->GetComponents<CanvasGroup>()) {
    if (!g->enabled()) continue;
    s.alpha *= mathf::Clamp01(g->alpha);
    s.interactable = s.interactable && g->interactable;
    s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts;
  }
  fn(go, s);
  const auto& kids = go->transform().children();
  for (size_t i = 0; i < kids.size(); ++i) Visit(kids[i]->gameObject(), s, fn);
}
}  // namespace

std::vector<Canvas*> Canvases() {
  std::vector<Canvas*> out;
  if (!Engine::exists()) return out;
  for (Canvas* c : world().FindObjectsOfType<Canvas>())
    if (IsRootCanvas(c)) out.push_back(c);
  // The stable sort keeps canvases of equal sortingOrder in the order they were found, so ties do
  // not change places from the sort itself.
  std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return out;
}

void ForEachInDrawOrder(Canvas* canvas, const std::function<void(GameObject*, const GroupState&)>& visit) {
  GroupState above;
  // Layout ignores what lies above a canvas, but groups up there still fade or block it.
  if (Transform* p = canvas->transform().parent()) above = GroupStateOf(p->gameObject());
  Visit(canvas->gameObject(), above, visit);
}

// Looks at the whole tree without stopping at the first match, because a later graphic covers an
// earlier one. Graphics in a fully transparent or non-blocking group are passed over, and the
// press reaches what is behind them.
Graphic* HitTest(Vec2 screen) {
  Graphic* top = nullptr;
  for (Canvas* c : Canvases()) {
    ForEachInDrawOrder(c, [&](GameObject* go, const GroupState& g) {
      if (!g.blocksRaycasts || g.alpha <= 0) return;
      for (Graphic* gr : go->GetComponents<Graphic>()) {
        if (!gr->enabled() || !gr->raycastTarget) continue;
        auto* rt = go->GetComponent<RectTransform>();
        if (!rt) continue;
        if (rt->screenRect().Contains(screen)) top = gr;  // later draws on top
      }
    });
  }
  return top;
}

Selectable* SelectableAt(Vec2 screen) {
  Graphic* g = HitTest(screen);
  if (!g) return nullptr;
  // Climbing from the graphic lets a label inside a button press that button.
  for (Transform* t = &g->transform(); t; t = t->parent()) {
    for (Selectable* s : t->gameObject()->GetComponents<Selectable>()) {
      if (!s->enabled()) continue;  // a switched-off widget lets its parents have the press
      // The first enabled widget decides. One that is not interactable absorbs the press and does
      // not hand it to a widget above it.
      return s->IsInteractable() ? s : nullptr;
    }
  }
  return nullptr;
}

// Runs a button's click from code, refusing where a pointer could not press it. why may be null;
// when given, it receives the reason for a refusal.
bool Click(GameObject* object, std::string* why) {
  auto fail = [why](const std::string& m) {
    if (why) *why = m;
    return false;
  };
  if (!object) return fail("no such object");
  Button* b = object->GetComponent<Button>();
  if (!b) return fail("\"" + object->name + "\" has no Button");
  if (!object->activeInHierarchy()) return fail("\"" + object->name + "\" is hidden");
  if (!b->enabled()) return fail("the button \"" + object->name + "\" is disabled");
  if (!b->IsInteractable()) return fail("the button \"" + object->name + "\" is not interactable");
  if (GroupStateOf(object).alpha <= 0) return fail("\"" + object->name + "\" is transparent");
  auto* rt = object->GetComponent<RectTransform>();
  // Without a rectangle or a canvas there is no screen position to test, so the check for covering
  // objects is skipped.
  if (rt && b->gameObject()->GetComponentInParent<Canvas>()) {
    Vec2 centre = rt->screenRect().center();
    Selectable* s = SelectableAt(centre);
    // The centre must lead back to this very button. Another graphic on top, even one with no
    // widget, makes the click fail and is named by its path.
    if (s != b) {
      Graphic* g = HitTest(centre);
      return fail(g ? "\"" + object->name + "\" is covered by \"" + g->gameObject()->Path() + "\""
                    : "\"" + object->name + "\" has nothing to press (no graphic)");
    }
  }
  b->onClick.Invoke();
  return true;
}

InputField* FocusedField() { return g_focused; }

// Without a focused field the text is dropped.
void TypeText(const std::string& utf8) {
  if (g_focused) g_focused->AppendText(utf8);
}
void TypeBackspace() {
  if (g_focused) g_focused->Backspace();
}
void TypeEnter() {
  if (g_focused) g_focused->Submit();
}

}  // namespace ui

// ---- registration ----

WW_COMPONENT(Canvas) {
  t.Field("referenceResolution", &Canvas::referenceResolution)
      .Field("screenMatchMode", &Canvas::screenMatchMode)
      .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
      .Field("sortingOrder", &Canvas::sortingOrder);
}

// Actions find operations by the names given to Op, so renaming one breaks the bindings that use
// it.
WW_COMPONENT(RectTransform) {
  t.Field("anchorMin", &RectTransform::anchorMin)
      .Field("anchorMax", &RectTransform::anchorMax)
      .Field("pivot", &RectTransform::pivot)
      .Field("anchoredPosition", &RectTransform::anchoredPosition)
      .Field("sizeDelta", &RectTransform::sizeDelta)
      .Op("Stretch", &RectTransform::Stretch);
}

// Nothing to register: LayoutOf reads only whether the component is present and enabled.
WW_COMPONENT(SafeArea) {}

WW_COMPONENT(CanvasGroup) {
  t.Field("alpha", &CanvasGroup::alpha)
      .Field("interactable", &CanvasGroup::interactable)
      .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
}

WW_COMPONENT(Graphic) { t.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget); }

WW_COMPONENT(Image) {
  t.Inherit<Graphic>()
      .Field("sprite", &Image::sprite)
      .Field("fillMethod", &Image::fillMethod)
      .Field("fillAmount", &Image::fillAmount)
      .Field("fillOrigin", &Image::fillOrigin)
      .Field("preserveAspect", &Image::preserveAspect);
}

WW_COMPONENT(Text) {
  t.Inherit<Graphic>()
      .Field("text", &Text::text)
      .Field("fontSize", &Text::fontSize)
      .Field("alignment", &Text::alignment)
      .Field("wrap", &Text::wrap)
      .Field("bold", &Text::bold)
      .Field("lineSpacing", &Text::lineSpacing)
      .Field("outlineColor", &Text::outlineColor);
}

WW_COMPONENT(Selectable) {
  t.Field("interactable", &Selectable::interactable)
      .Field("normalColor", &Selectable::normalColor)
      .Field("highlightedColor", &Selectable::highlightedColor)
      .Field("pressedColor", &Selectable::pressedColor)
      .Field("disabledColor", &Selectable::disabledColor)
      .Field("targetGraphic", &Selectable::targetGraphic)
      .Op("SetInteractable", &Selectable::SetInteractable);
}

// Press is the route for actions and makes its own checks before it raises onClick.
WW_COMPONENT(Button) { t.Inherit<Selectable>().Field("onClick", &Button::onClick).Op("Press", &Button::Press); }

// The SetValue operation clamps, redraws and notifies, so an action that drives one slider also
// sets off that slider's own onValueChanged.
WW_COMPONENT(Slider) {
  t.Inherit<Selectable>()
      .Field("minValue", &Slider::minValue)
      .Field("maxValue", &Slider::maxValue)
      .Field("value", &Slider::value)
      .Field("wholeNumbers", &Slider::wholeNumbers)
      .Field("onValueChanged", &Slider::onValueChanged)
      .Field("fillRect", &Slider::fillRect)
      .Field("handleRect", &Slider::handleRect)
      .Field("backgroundColor", &Slider::backgroundColor)
      .Field("fillColor", &Slider::fillColor)
      .Op("SetValue", &Slider::SetValue);
}

// Text set through the SetText operation obeys characterLimit and notifies, as typed text does.
WW_COMPONENT(InputField) {
  t.Inherit<Selectable>()
      .Field("text", &InputField::text)
      .Field("placeholder", &InputField::placeholder)
      .Field("characterLimit", &InputField::characterLimit)
      .Field("maskText", &InputField::maskText)
      .Field("fontSize", &InputField::fontSize)
      .Field("textColor", &InputField::textColor)
      .Field("placeholderColor", &InputField::placeholderColor)
      .Field("onValueChanged", &InputField::onValueChanged)
      .Field("onEndEdit", &InputField::onEndEdit)
      .Op("SetText", &InputField::SetText)
      .Op("Submit", &InputField::Submit);
}

}  // namespace ww
