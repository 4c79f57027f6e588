#include "platform/sdl_events.h"

#include <SDL.h>

#include "platform/app_events.h"
#include "platform/engine.h"

namespace ww {

namespace {
void Queue(Engine& e, InputEvent::Type type, Vec2 at = {}) { e.input().Queue({type, at}); }
}  // namespace

void SdlEventTranslator::Cancel(Engine& engine) {
  // A press the app cannot see the end of (it goes out of sight with the finger down) is
  // taken back: SDL may never send its release, and the next touch must be free to start.
  if (!fingerDown_ && !mouseDown_) return;
  fingerDown_ = mouseDown_ = false;
  Queue(engine, InputEvent::Type::PointerCancel, last_);
}

bool SdlEventTranslator::Translate(const SDL_Event& ev, Engine& engine) {
  switch (ev.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // A finger's copy, another button, or the mouse while a finger is the pointer.
      if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT || fingerDown_) return true;
      const bool down = ev.type == SDL_MOUSEBUTTONDOWN;
      if (!down && !mouseDown_) return true;  // its press was not ours
      mouseDown_ = down;
      last_ = toScreen(float(ev.button.x), float(ev.button.y));
      Queue(engine, down ? InputEvent::Type::PointerDown : InputEvent::Type::PointerUp, last_);
      return true;
    }
    case SDL_MOUSEMOTION:
      if (ev.motion.which == SDL_TOUCH_MOUSEID || fingerDown_) return true;
      last_ = toScreen(float(ev.motion.x), float(ev.motion.y));
      Queue(engine, InputEvent::Type::PointerMove, last_);
      return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const SDL_TouchFingerEvent& f = ev.tfinger;
      if (f.touchId == SDL_MOUSE_TOUCHID) return true;  // the mouse's copy
      const bool ours = fingerDown_ && int64_t(f.touchId) == touch_ && int64_t(f.fingerId) == finger_;
      if (ev.type == SDL_FINGERDOWN) {
        if (fingerDown_ || mouseDown_) return true;  // a second pointer
        fingerDown_ = true;
        touch_ = int64_t(f.touchId);
        finger_ = int64_t(f.fingerId);
      } else if (!ours) {
        return true;
      }
      Vec2 size = windowSize();
      last_ = toScreen(f.x * size.x, f.y * size.y);
      if (ev.type == SDL_FINGERDOWN) Queue(engine, InputEvent::Type::PointerDown, last_);
      else if (ev.type == SDL_FINGERMOTION) Queue(engine, InputEvent::Type::PointerMove, last_);
      else {
        fingerDown_ = false;
        Queue(engine, InputEvent::Type::PointerUp, last_);
      }
      return true;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const SDL_Keycode k = ev.key.keysym.sym;
      Key key;
      // The phone's back key is the game's Escape.
      if (k == SDLK_ESCAPE || k == SDLK_AC_BACK) key = Key::Escape;
      else if (k == SDLK_b) key = Key::B;
      else return false;
      if (ev.key.repeat) return true;
      engine.input().Queue({ev.type == SDL_KEYDOWN ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp, {}, key});
      return true;
    }
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
      Cancel(engine);
      engine.HandleAppEvent(AppEvent::Background);
      return true;
    case SDL_APP_WILLENTERFOREGROUND:
    case SDL_APP_DIDENTERFOREGROUND: engine.HandleAppEvent(AppEvent::Foreground); return true;
    case SDL_APP_LOWMEMORY: engine.HandleAppEvent(AppEvent::LowMemory); return true;
    case SDL_APP_TERMINATING: engine.HandleAppEvent(AppEvent::Terminating); return true;
    case SDL_WINDOWEVENT:
      // On the desktop a window without the focus is the app out of sight.
      if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        Cancel(engine);
        engine.HandleAppEvent(AppEvent::Background);
        return true;
      }
      if (ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
        engine.HandleAppEvent(AppEvent::Foreground);
        return true;
      }
      return false;
    default: return false;
  }
}

}  // namespace ww
