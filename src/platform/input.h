#pragma once
// One primary pointer (mouse or first touch) and the two keys the game reads.
// Backends and the headless driver queue events; the frame start applies them.
#include <deque>
#include <functional>
#include <string>

#include "platform/math.h"

namespace ww {

enum class Key { Escape, B };

struct InputEvent {
  // PointerCancel: the press ends without a release (the app went out of sight with a
  // finger down): no tap, no click, no swipe. New types go last (recordings store the number).
  enum class Type { PointerDown, PointerUp, PointerMove, KeyDown, KeyUp, PointerCancel };
  Type type;
  Vec2 position{};  // screen pixels, origin bottom-left as the camera's screen space
  Key key = Key::Escape;
};

class Input {
 public:
  void Queue(const InputEvent& e) { queue_.push_back(e); }
  // Applies queued events to this frame's state. A press and its release queued for
  // the same frame are split over two frames so that both are seen.
  void BeginFrame();

  bool GetMouseButtonDown() const { return down_; }
  bool GetMouseButtonUp() const { return up_; }
  bool GetMouseButton() const { return held_; }
  // This frame's press was taken back (see PointerCancel): the widget it held lets go
  // without a click.
  bool GetPointerCancelled() const { return cancelled_; }
  Vec2 mousePosition() const { return position_; }
  bool GetKeyDown(Key k) const { return k == Key::Escape ? escDown_ : bDown_; }
  bool GetKey(Key k) const { return k == Key::Escape ? escHeld_ : bHeld_; }

  // Called for every event as it takes effect (recording of sessions).
  std::function<void(const InputEvent&)> onApplied;

  // Set by the UI layer when this frame's press landed on a widget, so that world
  // handlers (colliders, swipes) can ignore it.
  bool pressConsumedByUI = false;

  void Reset();

 private:
  std::deque<InputEvent> queue_;
  Vec2 position_{};
  bool down_ = false, up_ = false, held_ = false, cancelled_ = false;
  bool escDown_ = false, bDown_ = false, escHeld_ = false, bHeld_ = false;
};

}  // namespace ww
