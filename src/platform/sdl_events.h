#pragma once
// Inside the SDL backend (and its tests): turns the window's SDL events into the engine's
// pointer, key and life-cycle events. One pointer: the mouse, or the first finger down;
// other fingers are ignored until that one lifts, so a second finger cannot disturb a drag
// or a swipe. The mouse events SDL makes from touches and the touches it makes from the
// mouse are dropped, so that one press is never seen twice.
#include <cstdint>
#include <functional>

#include "platform/math.h"

union SDL_Event;

namespace ww {

class Engine;

class SdlEventTranslator {
 public:
  // Window points (x right, y down, as SDL's mouse events give them) to screen pixels
  // (y up): the same mapping for the mouse and for fingers.
  std::function<Vec2(float x, float y)> toScreen = [](float x, float y) { return Vec2{x, y}; };
  // The window's size in points; fingers come normalised to it.
  std::function<Vec2()> windowSize = [] { return Vec2{1, 1}; };

  // Queues what `ev` means into the engine's input, or hands a life-cycle event to the
  // engine at once. False for events that are not the translator's (the window's own,
  // keys other than Escape, back and B): the caller deals with those.
  bool Translate(const SDL_Event& ev, Engine& engine);

  bool fingerDown() const { return fingerDown_; }

 private:
  void Cancel(Engine& engine);
  bool fingerDown_ = false;
  bool mouseDown_ = false;
  int64_t touch_ = 0, finger_ = 0;  // the finger that is the pointer
  Vec2 last_{};
};

}  // namespace ww
