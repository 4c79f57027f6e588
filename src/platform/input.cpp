/*
 * Turns a queue of raw pointer and key events into state that stays fixed for one frame.
 * BeginFrame clears the one-frame flags, then applies events in arrival order until the queue is
 * empty or an event has to wait for the next frame. A waiting event also holds back those behind
 * it, so order is kept across frames.
 */
#include "platform/input.h"

namespace ww {

void Input::BeginFrame() {
  down_ = up_ = cancelled_ = false;
  escDown_ = bDown_ = false;
  pressConsumedByUI = false;
  bool pressSeen = false, releaseSeen = false, keySeen = false;
  while (!queue_.empty()) {
    const InputEvent& e = queue_.front();
    switch (e.type) {
      case InputEvent::Type::PointerDown:
        if (pressSeen || releaseSeen) return;  // next frame
        position_ = e.position;
        down_ = held_ = true;
        pressSeen = true;
        break;
      case InputEvent::Type::PointerUp:
        if (releaseSeen || pressSeen) return;
        position_ = e.position;
        up_ = true;
        held_ = false;
        releaseSeen = true;
        break;
      case InputEvent::Type::PointerCancel:
        // Takes the place of a release: the press must have been seen first.
        if (releaseSeen || pressSeen) return;
        // A cancel with nothing held changes no state, yet it is still reported and removed below.
        if (!held_) break;
        held_ = false;
        cancelled_ = true;
        releaseSeen = true;
        break;
      case InputEvent::Type::PointerMove: position_ = e.position; break;
      case InputEvent::Type::KeyDown:
        // One key press per frame, whichever key it is; a second one waits.
        if (keySeen) return;
        keySeen = true;
        if (e.key == Key::Escape) escDown_ = escHeld_ = true;
        else bDown_ = bHeld_ = true;
        break;
      case InputEvent::Type::KeyUp:
        if (e.key == Key::Escape) escHeld_ = false;
        else bHeld_ = false;
        break;
    }
    if (onApplied) onApplied(e);
    queue_.pop_front();
  }
}

void Input::Reset() {
  queue_.clear();
  down_ = up_ = held_ = cancelled_ = false;
  escDown_ = bDown_ = escHeld_ = bHeld_ = false;
}

}  // namespace ww
