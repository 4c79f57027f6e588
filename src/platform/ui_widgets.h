#pragma once
// Screen-space user interface: canvases, rectangles laid out by anchors, and the
// widgets the menus are made of. Widgets are components on objects below a Canvas.
//
// Canvas units: a canvas scales its reference resolution to the screen; one canvas
// unit is `scaleFactor()` screen pixels. Rectangles are in canvas units with the
// origin at the canvas's bottom-left corner, y up (like screen pixels).
//
// Presses: the topmost visible graphic under the pointer that is a raycast target
// takes the press (nothing below it sees it); the press goes to the nearest widget
// at or above that graphic (Button, Slider, InputField) if that widget is enabled
// and interactable. Any press that lands on a graphic sets
// `input().pressConsumedByUI`, so world handlers (colliders, swipes) skip it. A
// button clicks when the press is released over it, like on a phone.
#include <functional>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/object_ref.h"
#include "platform/reflection.h"

namespace ww {

struct Rect {
  Vec2 min, max;
  Vec2 size() const { return max - min; }
  Vec2 center() const { return (min + max) * 0.5f; }
  bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

// An optional JSON argument of a bound action (absent: none).
struct ActionArgument {
  Json value;  // null when absent
};
template <>
struct FieldCodec<ActionArgument> {
  static void Load(ActionArgument& v, const Json& j, LoadContext*) { v.value = j; }
  static Json Save(const ActionArgument& v) { return v.value; }
  static void Remap(ActionArgument&, const RemapFn&) {}
};

// A named operation of a component, bound in data:
//   {"target": {"ref": "Canvas/Menu"}, "component": "MainMenu", "operation": "Play", "argument": 3}
// Loading checks that the target has the component and the component the operation.
struct UIAction {
  Ref<GameObject> target;
  std::string component;
  std::string operation;
  ActionArgument argument;
  // Calls the operation; `value` is passed to one-argument operations when the
  // action has no argument of its own (a slider's value, an input field's text).
  // Returns false (and does nothing) when the target, component or operation is gone.
  bool Invoke(const Json& value = nullptr) const;
};
template <>
struct FieldCodec<UIAction> {
  static void Load(UIAction& v, const Json& j, LoadContext* ctx);
  static Json Save(const UIAction& v);
  static void Remap(UIAction& v, const RemapFn& fn) { FieldCodec<Ref<GameObject>>::Remap(v.target, fn); }
};

// Actions bound in data plus listeners added by code.
class UIEvent {
 public:
  UIEvent() = default;
  // Listeners added by code belong to the original object, never to its copies.
  UIEvent(const UIEvent& o) : actions(o.actions) {}
  UIEvent& operator=(const UIEvent& o) {
    actions = o.actions;
    return *this;
  }
  std::vector<UIAction> actions;
  void AddListener(std::function<void(const Json&)> listener) { listeners_.push_back(std::move(listener)); }
  void AddListener(std::function<void()> listener) {
    listeners_.push_back([l = std::move(listener)](const Json&) { l(); });
  }
  void RemoveAllListeners() { listeners_.clear(); }
  void Invoke(const Json& value = nullptr) const;
  size_t listenerCount() const { return listeners_.size(); }

 private:
  std::vector<std::function<void(const Json&)>> listeners_;  // not copied with the object
};
template <>
struct FieldCodec<UIEvent> {
  static void Load(UIEvent& v, const Json& j, LoadContext* ctx) {
    FieldCodec<std::vector<UIAction>>::Load(v.actions, j, ctx);
  }
  static Json Save(const UIEvent& v) { return FieldCodec<std::vector<UIAction>>::Save(v.actions); }
  static void Remap(UIEvent& v, const RemapFn& fn) { FieldCodec<std::vector<UIAction>>::Remap(v.actions, fn); }
};

// ---- layout ----

// How a canvas scales its reference resolution to the screen.
//  - MatchWidthOrHeight: blends following the width and the height (matchWidthOrHeight);
//  - Expand: the whole reference resolution fits on every screen shape; the canvas
//    grows in the one direction the screen has room to spare.
enum class ScreenMatchMode { MatchWidthOrHeight, Expand };
inline const EnumNames& NamesOf(ScreenMatchMode) {
  static const EnumNames n = {{"MatchWidthOrHeight", 0}, {"Expand", 1}};
  return n;
}

class Canvas : public Component {
 public:
  Vec2 referenceResolution{1280, 720};
  ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  float matchWidthOrHeight = 0.5f;  // 0 follow width, 1 follow height, between: blend
  int sortingOrder = 0;             // higher canvases draw on top and get presses first

  float scaleFactor() const;  // screen pixels per canvas unit
  Vec2 size() const;          // the canvas in canvas units
  Rect rect() const { return {{0, 0}, size()}; }
  Rect safeRect() const;  // the screen's safe area in canvas units
  Vec2 ScreenToCanvasPoint(Vec2 screen) const;
  Vec2 CanvasToScreenPoint(Vec2 canvas) const;
};

class RectTransform : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{0, 0};  // pivot relative to the anchors' reference point
  Vec2 sizeDelta{100, 100};     // size beyond the anchors' span

  Canvas* canvas() const;  // nearest Canvas at or above this object
  // The rectangle in canvas units, the object's local scale applied about the pivot
  // (and the parents' rectangles and scales applied in turn).
  Rect rect() const;
  Rect screenRect() const;  // the same in screen pixels
  // Moves the pivot onto a screen point (floating texts over a world point).
  void SetScreenPosition(Vec2 screen);
  // Stretches over the whole parent.
  void Stretch();
};

// Lays its object out in the canvas's safe area (Screen::safeArea) instead of its
// parent's rectangle: the anchors measure the safe area. What is anchored so keeps clear
// of notches, rounded corners and system bars, while backgrounds still reach the edges.
class SafeArea : public Component {};

// Alpha, interaction and hit-testing of a whole subtree.
class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
};

// Combined effect of every CanvasGroup at or above an object.
struct GroupState {
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
};
GroupState GroupStateOf(const GameObject* object);

// ---- graphics ----

class Graphic : public Component {
 public:
  Color color{1, 1, 1, 1};
  bool raycastTarget = true;
  RectTransform* rectTransform() const;
};

enum class FillMethod { Simple, Horizontal, Vertical, Radial360 };
inline const EnumNames& NamesOf(FillMethod) {
  static const EnumNames n = {{"Simple", 0}, {"Horizontal", 1}, {"Vertical", 2}, {"Radial360", 3}};
  return n;
}

// A sprite (or a plain coloured rectangle when there is none), optionally filled
// partly: Horizontal and Vertical cut the picture; Radial360 sweeps clockwise from
// the top.
class Image : public Graphic {
 public:
  std::string sprite;
  FillMethod fillMethod = FillMethod::Simple;
  float fillAmount = 1;
  int fillOrigin = 0;  // Horizontal: 0 left, 1 right; Vertical: 0 bottom, 1 top
  bool preserveAspect = false;
};

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};
inline const EnumNames& NamesOf(TextAnchor) {
  static const EnumNames n = {{"UpperLeft", 0},  {"UpperCenter", 1},  {"UpperRight", 2},
                              {"MiddleLeft", 3}, {"MiddleCenter", 4}, {"MiddleRight", 5},
                              {"LowerLeft", 6},  {"LowerCenter", 7},  {"LowerRight", 8}};
  return n;
}

class Text : public Graphic {
 public:
  Text() { raycastTarget = false; }
  std::string text;
  int fontSize = 24;  // canvas units
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool wrap = true;  // wrap at the rectangle's width; off: one line per '\n'
  bool bold = false;
  float lineSpacing = 1;
  // An outline in the art style's ink colour (alpha 0: none).
  Color outlineColor{0, 0, 0, 0};
};

// ---- widgets ----

// What a press can land on.
class Selectable : public Component {
 public:
  bool interactable = true;
  Color normalColor{1, 1, 1, 1};
  Color highlightedColor{0.92f, 0.92f, 0.92f, 1};
  Color pressedColor{0.75f, 0.75f, 0.75f, 1};
  Color disabledColor{0.6f, 0.6f, 0.6f, 0.55f};
  Ref<Graphic> targetGraphic;  // tinted by the state; the object's own Graphic if unset

  // Enabled, active, interactable and in an interactable group.
  bool IsInteractable() const;
  bool isPointerOver() const { return hover_; }
  bool isPressed() const { return pressed_; }
  Graphic* target() const;
  // Tint for the current state (multiplied into the target graphic's colour).
  Color StateTint() const;
  void SetInteractable(bool on) { interactable = on; }

  // Pointer hooks, called by the UI router.
  virtual void OnUIPointerDown(Vec2 canvasPoint) {}
  virtual void OnUIPointerDrag(Vec2 canvasPoint) {}
  virtual void OnUIPointerUp(Vec2 canvasPoint, bool inside) {}

 private:
  friend class UIRouter;
  bool hover_ = false;
  bool pressed_ = false;
};

class Button : public Selectable {
 public:
  UIEvent onClick;
  // Clicks as a player's tap would: nothing when disabled, not interactable or hidden.
  void Press();
  void OnUIPointerUp(Vec2 canvasPoint, bool inside) override;
};

class Slider : public Selectable {
 public:
  float minValue = 0;
  float maxValue = 1;
  float value = 0;
  bool wholeNumbers = false;
  UIEvent onValueChanged;      // gets the new value
  Ref<GameObject> fillRect;    // its anchorMax.x follows the value
  Ref<GameObject> handleRect;  // its anchors follow the value
  // Fallback look when there is no fill object.
  Color backgroundColor{0.16f, 0.14f, 0.2f, 1};
  Color fillColor{0.95f, 0.72f, 0.2f, 1};

  float normalizedValue() const;
  void SetValue(float v);  // clamps; notifies when the value changed
  void SetValueWithoutNotify(float v);
  void SetNormalizedValue(float t) { SetValue(minValue + (maxValue - minValue) * t); }
  void UpdateVisuals();

  void Awake() override { UpdateVisuals(); }
  void LateUpdate() override { UpdateVisuals(); }
  void OnUIPointerDown(Vec2 canvasPoint) override;
  void OnUIPointerDrag(Vec2 canvasPoint) override;
};

// A one-line text field. A press focuses it; typed text arrives through the UI
// router (the window's text input, or the driver); Enter submits.
class InputField : public Selectable {
 public:
  std::string text;
  std::string placeholder;
  int characterLimit = 0;  // 0: no limit (counted in characters, not bytes)
  bool maskText = false;   // a password: drawn as one '*' per character
  int fontSize = 24;
  Color textColor{0.12f, 0.1f, 0.14f, 1};
  Color placeholderColor{0.12f, 0.1f, 0.14f, 0.5f};
  UIEvent onValueChanged;  // after each change, gets the text
  UIEvent onEndEdit;       // on submit (Enter) or when focus leaves, gets the text

  bool isFocused() const { return focused_; }
  void SetText(const std::string& t);  // notifies when changed
  void SetTextWithoutNotify(const std::string& t);
  void Focus();
  void AppendText(const std::string& utf8);  // typed characters at the end
  void Backspace();
  void Submit();   // fires onEndEdit, drops focus
  void Unfocus();  // fires onEndEdit if focused

  void OnUIPointerDown(Vec2 canvasPoint) override { Focus(); }
  void OnDisable() override;
  void OnDestroy() override { OnDisable(); }

 private:
  bool focused_ = false;
  int notifying_ = 0;
};

// ---- routing and the driver ----
namespace ui {

// Every active root canvas, bottom to top (sortingOrder, then creation order).
std::vector<Canvas*> Canvases();
// Active objects of a canvas in drawing order (parents before children, siblings in
// order), with the combined group state of each.
void ForEachInDrawOrder(Canvas* canvas, const std::function<void(GameObject*, const GroupState&)>& visit);
// The topmost raycast-target graphic under a screen point, or null.
Graphic* HitTest(Vec2 screen);
// The widget that a press at `screen` reaches (null when blocked or none).
Selectable* SelectableAt(Vec2 screen);
// Clicks the button on `object` as a tap on its centre would: false (and nothing
// happens) when there is no such button, it is disabled, not interactable, hidden,
// or covered by another graphic. `why` gets the reason.
bool Click(GameObject* object, std::string* why = nullptr);
// The focused input field, if any.
InputField* FocusedField();
// Typed text and editing keys for the focused field.
void TypeText(const std::string& utf8);
void TypeBackspace();
void TypeEnter();

}  // namespace ui

}  // namespace ww
