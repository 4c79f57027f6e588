#include "platform/ui_router.h"

#include "platform/app_services.h"
#include "platform/driver_commands.h"
#include "platform/engine.h"
#include "platform/ui_widgets.h"

namespace ww {

namespace {
// Widgets expect canvas units; one outside a canvas gets the screen point unchanged.
Vec2 CanvasPoint(Selectable* s, Vec2 screen) {
  Canvas* c = s->gameObject()->GetComponentInParent<Canvas>();
  return c ? c->ScreenToCanvasPoint(screen) : screen;
}
}  // namespace

void UIRouter::OnInput() {
  Input& in = Engine::current().input();
  // A cancelled press lets go like a release away from every widget: nothing is clicked.
  Route(in.GetMouseButtonDown(), in.GetMouseButton(), in.GetMouseButtonUp() || in.GetPointerCancelled(),
        in.mousePosition(), in.GetPointerCancelled());
}

void UIRouter::Route(bool down, bool held, bool up, Vec2 screen, bool cancelled) {
  Input& in = Engine::current().input();
  // Hit-testing walks every canvas; a pointer that neither moved nor pressed keeps the
  // widget it was over.
  const bool still = pointerSeen_ && screen.x == lastPointer_.x && screen.y == lastPointer_.y;
  lastPointer_ = screen;
  pointerSeen_ = true;
  Selectable* over = (still && !down && !held && !up) ? hover_.get() : ui::SelectableAt(screen);
  if (hover_.get() != over) {
    if (Selectable* h = hover_.get()) h->hover_ = false;
    hover_ = over;
    if (over) over->hover_ = true;
  }
  if (down) {
    Graphic* hit = ui::HitTest(screen);
    pressOnUI_ = hit != nullptr;
    InputField* focused = ui::FocusedField();
    if (focused && focused != over) focused->Unfocus();
    if (over) {
      pressed_ = over;
      over->pressed_ = true;
      over->OnUIPointerDown(CanvasPoint(over, screen));
    }
  } else if (held) {
    if (Selectable* p = pressed_.get()) p->OnUIPointerDrag(CanvasPoint(p, screen));
  }
  if (pressOnUI_) in.pressConsumedByUI = true;
  if (up) {
    if (Selectable* p = pressed_.get()) {
      p->pressed_ = false;
      p->OnUIPointerUp(CanvasPoint(p, screen), over == p && !cancelled);
    }
    pressed_ = nullptr;
    pressOnUI_ = false;
  }
}

namespace {

// Tries the argument as a path first and falls back to a plain object name.
GameObject* FindPath(const std::vector<std::string>& args, size_t from = 0) {
  if (args.size() <= from) throw DriverError("expected an object path");
  std::string path = args[from];
  GameObject* go = world().FindByPath(path);
  if (!go) go = world().Find(path);
  if (!go) throw DriverError("no object \"" + path + "\"");
  return go;
}

// The initialiser runs the registrations during static initialisation; the bool exists to trigger
// it.
const bool kRegistered = [] {
  // The router goes first so that a press on the interface is marked before any
  // other service or hook looks at the pointer.
  RegisterServiceInstaller("ui", 5, [](Engine& e, const AppOptions&) { e.AddService(std::make_unique<UIRouter>()); });
  RegisterDriverCommand("click", [](Engine&, const std::vector<std::string>& args) -> nlohmann::json {
    GameObject* go = FindPath(args);
    std::string why;
    if (!ui::Click(go, &why)) throw DriverError(why);
    return nlohmann::json::object();
  });
  RegisterDriverCommand("type", [](Engine&, const std::vector<std::string>& args) -> nlohmann::json {
    // type PATH TEXT...: focuses the field and types the words, space-separated.
    GameObject* go = FindPath(args);
    auto* f = go->GetComponent<InputField>();
    if (!f) throw DriverError("\"" + go->name + "\" has no InputField");
    if (!f->IsInteractable()) throw DriverError("the field \"" + go->name + "\" is not interactable");
    f->Focus();
    std::string text;
    // The words come already split, so they are joined with one space: "type PATH two words"
    // enters "two words".
    for (size_t i = 1; i < args.size(); ++i) text += (i > 1 ? " " : "") + args[i];
    // Adds to the text already there. The reply carries what the field holds afterwards, with its
    // limit and handlers applied.
    f->AppendText(text);
    return {{"text", f->text}};
  });
  RegisterDriverCommand("submit", [](Engine&, const std::vector<std::string>& args) -> nlohmann::json {
    GameObject* go = FindPath(args);
    auto* f = go->GetComponent<InputField>();
    if (!f) throw DriverError("\"" + go->name + "\" has no InputField");
    f->Submit();
    return {{"text", f->text}};
  });
  return true;
}();

}  // namespace

}  // namespace ww
