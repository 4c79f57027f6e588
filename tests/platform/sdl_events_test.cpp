// The window's SDL events as the engine's input sees them: fingers and the mouse as one
// pointer, the keys the game reads, and the app's life cycle.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/app_events.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/render.h"
#include "platform/sdl_events.h"
#include "support/shipped_game.h"

namespace ww {
namespace {

constexpr float kW = 1280, kH = 720;

// x and y run from 0 to 1 from the window's top left corner, y downwards. The default touch id
// differs from SDL_MOUSE_TOUCHID, so the event counts as a real touch unless a test passes that
// id.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID touch = 7) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = touch;
  e.tfinger.fingerId = finger;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}
// x and y are window points, y downwards. SDL_Event is a union, so the type decides whether the
// motion or the button member is filled; a button event also has to name the left button.
SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
  } else {
    e.button.which = which;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
  }
  return e;
}
SDL_Event KeyEvent(Uint32 type, SDL_Keycode k, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = k;
  e.key.repeat = repeat;
  return e;
}
SDL_Event Plain(Uint32 type) {
  SDL_Event e{};
  e.type = type;
  return e;
}
// Window events share one SDL type; what happened is in window.event, so a translator has to look
// at both.
SDL_Event Window(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  return e;
}

// What a frame's input showed.
struct Seen {
  // down, up and cancelled are news of the one frame just run, while held is a state that lasts
  // from press to release.
  bool down, up, held, cancelled;
  Vec2 at;
};

class SdlEvents : public ::testing::Test {
 protected:
  SdlEvents() {
    // A window of 1280 x 720 points drawn at twice that: the mapping the window uses.
    t.windowSize = [] { return Vec2{kW, kH}; };
    // Doubles the scale and turns y over: a point 180 from the top becomes 2 * (720 - 180) = 1080
    // from the bottom.
    t.toScreen = [](float x, float y) { return Vec2{2 * x, 2 * (kH - y)}; };
    // Logs what the input really applied, so a test can count presses over its whole run and catch
    // one that no frame's snapshot showed.
    engine.input().onApplied = [this](const InputEvent& e) { applied.push_back(e.type); };
  }
  // Expects the event to be claimed. Claimed is not the same as used: a second finger or a copied
  // mouse event also returns true but leaves the pointer alone. Tests of events that must be
  // refused call Translate themselves.
  void Send(const SDL_Event& e) { EXPECT_TRUE(t.Translate(e, engine)); }
  // Sent pointer and key events show up in the input once a frame has run, so tests send first,
  // then call this and read the result.
  Seen Frame() {
    engine.Frame(1.0f / 60);
    const Input& in = engine.input();
    return {in.GetMouseButtonDown(), in.GetMouseButtonUp(), in.GetMouseButton(), in.GetPointerCancelled(),
            in.mousePosition()};
  }
  int Count(InputEvent::Type type) const { return int(std::count(applied.begin(), applied.end(), type)); }

  Engine engine;
  SdlEventTranslator t;
  std::vector<InputEvent::Type> applied;
};

TEST_F(SdlEvents, AFingerIsThePointerAtTheMousesScale) {
  Send(Finger(SDL_FINGERDOWN, 1, 0.25f, 0.5f));
  Seen s = Frame();
  EXPECT_TRUE(s.down && s.held);
  // 0.25 of 1280 is 320 points, doubled by toScreen to 640 pixels.
  EXPECT_FLOAT_EQ(s.at.x, 2 * 320);
  EXPECT_FLOAT_EQ(s.at.y, 2 * 360);
  Send(Finger(SDL_FINGERMOTION, 1, 0.5f, 0.25f));
  s = Frame();
  EXPECT_TRUE(!s.down && s.held);
  EXPECT_FLOAT_EQ(s.at.x, 2 * 640);
  // y 0.25 is 180 points from the top, so 540 from the bottom, and 1080 pixels after doubling.
  EXPECT_FLOAT_EQ(s.at.y, 2 * 540) << "y grows upwards on the screen";
  Send(Finger(SDL_FINGERUP, 1, 0.5f, 0.25f));
  s = Frame();
  EXPECT_TRUE(s.up && !s.held && !s.cancelled);

  // The mouse lands where the same window point does.
  Send(Mouse(SDL_MOUSEBUTTONDOWN, 320, 360));
  s = Frame();
  EXPECT_TRUE(s.down);
  EXPECT_FLOAT_EQ(s.at.x, 2 * 320);
  EXPECT_FLOAT_EQ(s.at.y, 2 * 360);
}

// The first finger down owns the pointer until it lifts. Other fingers' events are claimed but
// make no press, move or release.
TEST_F(SdlEvents, ASecondFingerDoesNotDisturbTheFirst) {
  Send(Finger(SDL_FINGERDOWN, 1, 0.1f, 0.9f));
  Frame();
  Send(Finger(SDL_FINGERDOWN, 2, 0.8f, 0.1f));
  Send(Finger(SDL_FINGERMOTION, 2, 0.7f, 0.2f));
  Send(Finger(SDL_FINGERMOTION, 1, 0.1f, 0.5f));
  Seen s = Frame();
  EXPECT_FALSE(s.down) << "no second press";
  // Finger 1 is still at x 0.1, which is 128 points; had finger 2's motion been taken, this would
  // be 0.7 of the width, 896.
  EXPECT_FLOAT_EQ(s.at.x, 2 * 128);
  EXPECT_FLOAT_EQ(s.at.y, 2 * 360) << "the first finger's drag";
  Send(Finger(SDL_FINGERUP, 2, 0.7f, 0.2f));
  s = Frame();
  EXPECT_TRUE(s.held) << "the second finger's lift is not the release";
  Send(Finger(SDL_FINGERUP, 1, 0.1f, 0.1f));
  s = Frame();
  EXPECT_TRUE(s.up);
  // The lift carries a place of its own: y 0.1 is 72 points from the top, so 648 from the bottom,
  // though no motion event went there first.
  EXPECT_FLOAT_EQ(s.at.y, 2 * 648);
  EXPECT_EQ(Count(InputEvent::Type::PointerDown), 1);
  EXPECT_EQ(Count(InputEvent::Type::PointerUp), 1);

  // Once the first has lifted, any finger may press.
  Send(Finger(SDL_FINGERDOWN, 2, 0.5f, 0.5f));
  EXPECT_TRUE(Frame().down);
}

// SDL marks its copies by device id: a mouse event made from a touch has SDL_TOUCH_MOUSEID, a
// touch made from the mouse has SDL_MOUSE_TOUCHID. Both kinds must be dropped, or one tap would
// press twice.
TEST_F(SdlEvents, CopiesSdlMakesBetweenMouseAndTouchAreNotSeenTwice) {
  // A touch with the mouse events SDL makes from it.
  Send(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f));
  Send(Mouse(SDL_MOUSEMOTION, 640, 360, SDL_TOUCH_MOUSEID));
  Send(Mouse(SDL_MOUSEBUTTONDOWN, 640, 360, SDL_TOUCH_MOUSEID));
  Frame();
  Send(Finger(SDL_FINGERUP, 1, 0.5f, 0.5f));
  Send(Mouse(SDL_MOUSEBUTTONUP, 640, 360, SDL_TOUCH_MOUSEID));
  Frame();
  // One more frame with nothing sent, so that an event still waiting in the queue would be counted
  // as well.
  Frame();
  // A click with the touch events SDL makes from the mouse.
  Send(Mouse(SDL_MOUSEBUTTONDOWN, 100, 100));
  Send(Finger(SDL_FINGERDOWN, 0, 100 / kW, 100 / kH, SDL_MOUSE_TOUCHID));
  Frame();
  Send(Finger(SDL_FINGERUP, 0, 100 / kW, 100 / kH, SDL_MOUSE_TOUCHID));
  Send(Mouse(SDL_MOUSEBUTTONUP, 100, 100));
  Frame();
  Frame();
  // One press for the touch and one for the click; with the copies let through there would be
  // more.
  EXPECT_EQ(Count(InputEvent::Type::PointerDown), 2);
  EXPECT_EQ(Count(InputEvent::Type::PointerUp), 2);
}

TEST_F(SdlEvents, TheMouseAndAFingerDoNotTakeEachOthersPress) {
  Send(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f));
  Send(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10));
  Send(Mouse(SDL_MOUSEMOTION, 20, 20));
  Seen s = Frame();
  EXPECT_FLOAT_EQ(s.at.x, 2 * 640) << "the finger holds the pointer";
  // The mouse lets go while the finger still presses, so the next frame must still show the
  // pointer held.
  Send(Mouse(SDL_MOUSEBUTTONUP, 20, 20));
  EXPECT_TRUE(Frame().held);
  Send(Finger(SDL_FINGERUP, 1, 0.5f, 0.5f));
  Frame();

  Send(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10));
  Send(Finger(SDL_FINGERDOWN, 3, 0.9f, 0.9f));
  Send(Finger(SDL_FINGERUP, 3, 0.9f, 0.9f));
  s = Frame();
  EXPECT_TRUE(s.held);
  EXPECT_FLOAT_EQ(s.at.x, 2 * 10) << "the mouse holds the pointer";
  // The finger's press and then the mouse's; the mouse click made during the touch and finger 3's
  // tap add none.
  EXPECT_EQ(Count(InputEvent::Type::PointerDown), 2);
  // Just finger 1's release, as the mouse button is still down when the test ends.
  EXPECT_EQ(Count(InputEvent::Type::PointerUp), 1);
}

TEST_F(SdlEvents, TheGamesKeysAndTheBackKey) {
  struct Case {
    SDL_Keycode sdl;
    // What Translate must return: false leaves the key to others, and the key field of such a row
    // is not used.
    bool translated;
    Key key;
  };
  const Case cases[] = {
      {SDLK_ESCAPE, true, Key::Escape}, {SDLK_AC_BACK, true, Key::Escape}, {SDLK_b, true, Key::B},
      {SDLK_a, false, Key::Escape},     {SDLK_F11, false, Key::Escape},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(SDL_GetKeyName(c.sdl));
    // Calls Translate directly because Send would fail on the two keys that must be refused.
    EXPECT_EQ(t.Translate(KeyEvent(SDL_KEYDOWN, c.sdl), engine), c.translated);
    Frame();
    if (c.translated) {
      EXPECT_TRUE(engine.input().GetKeyDown(c.key));
      EXPECT_TRUE(engine.input().GetKey(c.key));
      // A key held down repeats; the game sees one press.
      Send(KeyEvent(SDL_KEYDOWN, c.sdl, 1));
      Frame();
      EXPECT_FALSE(engine.input().GetKeyDown(c.key));
      Send(KeyEvent(SDL_KEYUP, c.sdl));
      Frame();
      EXPECT_FALSE(engine.input().GetKey(c.key));
    } else {
      // A refused key must not come out as one of the keys the game reads.
      EXPECT_FALSE(engine.input().GetKeyDown(Key::Escape) || engine.input().GetKeyDown(Key::B));
    }
  }
}

// Records the life-cycle events the engine hands its services.
class AppEventLog : public EngineService {
 public:
  const char* serviceName() const override { return "app-event-log"; }
  void OnAppEvent(AppEvent e) override { events.push_back(e); }
  std::vector<AppEvent> events;
};

TEST_F(SdlEvents, LifeCycleEventsReachTheEngineAtOnce) {
  // The engine takes ownership; log stays usable because the fixture's engine outlives the test
  // body.
  auto* log = engine.AddService(std::make_unique<AppEventLog>());
  struct Case {
    SDL_Event ev;
    std::vector<AppEvent> heard;  // by the services, a repeat being no news
    bool background;
  };
  // The rows run in order on one engine, so each starts from the state the row before left. The
  // first puts the app in the background, which makes the next two no news. Low memory is passed
  // on without changing that state, and the later focus loss is news again because the app had
  // come back by then.
  const Case cases[] = {
      {Plain(SDL_APP_WILLENTERBACKGROUND), {AppEvent::Background}, true},
      {Plain(SDL_APP_DIDENTERBACKGROUND), {}, true},
      {Window(SDL_WINDOWEVENT_FOCUS_LOST), {}, true},
      {Plain(SDL_APP_LOWMEMORY), {AppEvent::LowMemory}, true},
      {Plain(SDL_APP_WILLENTERFOREGROUND), {AppEvent::Foreground}, false},
      {Plain(SDL_APP_DIDENTERFOREGROUND), {}, false},
      {Window(SDL_WINDOWEVENT_FOCUS_LOST), {AppEvent::Background}, true},
      {Window(SDL_WINDOWEVENT_FOCUS_GAINED), {AppEvent::Foreground}, false},
      {Plain(SDL_APP_TERMINATING), {AppEvent::Terminating}, false},
  };
  for (const Case& c : cases) {
    // Window events have the same type, so the trace shows their kind instead, moved up by 100000
    // to keep it apart from the app event types.
    SCOPED_TRACE(c.ev.type == SDL_WINDOWEVENT ? c.ev.window.event + 100000 : c.ev.type);
    // Emptied for each row, so the comparison sees what this one event caused.
    log->events.clear();
    Send(c.ev);
    EXPECT_EQ(log->events, c.heard) << "handled before the next frame";
    EXPECT_EQ(engine.inBackground(), c.background);
  }
  EXPECT_TRUE(engine.quitRequested) << "an ended app stops its loop";
  EXPECT_FALSE(t.Translate(Window(SDL_WINDOWEVENT_SIZE_CHANGED), engine)) << "the window's own";
}

TEST_F(SdlEvents, GoingOutOfSightTakesBackAHeldPress) {
  Send(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f));
  Frame();
  // No release ever comes for this finger.
  Send(Plain(SDL_APP_WILLENTERBACKGROUND));
  Seen s = Frame();
  EXPECT_TRUE(s.cancelled && !s.up && !s.held) << "let go, but not a tap";
  // Finger 1 was never lifted. Unless the translator forgot it on going to the background, finger
  // 2 would count as a second finger and its press would be ignored.
  Send(Plain(SDL_APP_DIDENTERFOREGROUND));
  Send(Finger(SDL_FINGERDOWN, 2, 0.2f, 0.2f));
  s = Frame();
  EXPECT_TRUE(s.down) << "the next touch is the pointer";
  EXPECT_FLOAT_EQ(s.at.x, 2 * 256);

  Send(Finger(SDL_FINGERUP, 2, 0.2f, 0.2f));
  Frame();
  Send(Mouse(SDL_MOUSEBUTTONDOWN, 5, 5));
  Frame();
  Send(Window(SDL_WINDOWEVENT_FOCUS_LOST));
  Send(Mouse(SDL_MOUSEBUTTONUP, 5, 5));  // a late release of a press already taken back
  s = Frame();
  EXPECT_TRUE(s.cancelled && !s.up);
  // A frame later there is still no release, so the late button up was dropped and not merely held
  // back.
  EXPECT_FALSE(Frame().up);
  // One cancel for the finger's press and one for the mouse's.
  EXPECT_EQ(Count(InputEvent::Type::PointerCancel), 2);
}

// The window itself on SDL's "dummy" video driver: what SDL queues reaches the game
// through the window's own event loop.
TEST(SdlWindowEvents, TheWindowsLoopHandsTouchKeysAndTheLifeCycleOver) {
  // Has to come before the Renderer is made, since SDL chooses its video driver when video starts.
  // The last argument replaces a value already set.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  Engine engine;
  Renderer* r = engine.AddService(std::make_unique<Renderer>(false, 320, 180));
  if (!r->hasWindow()) GTEST_SKIP() << "no dummy video driver";
  engine.Frame(1.0f / 60);  // the window's own first events
  SDL_Event down = Finger(SDL_FINGERDOWN, 1, 0.5f, 0.25f);
  // The same point as the finger: half of 320 is 160, a quarter of 180 is 45. It carries the id of
  // a copy, so the loop must not count it as a second press.
  SDL_Event copy = Mouse(SDL_MOUSEBUTTONDOWN, 160, 45, SDL_TOUCH_MOUSEID);
  SDL_Event back = KeyEvent(SDL_KEYDOWN, SDLK_AC_BACK);
  // SDL_PushEvent copies the event into its queue and returns 1 when it was added; 0 means a
  // filter dropped it and a negative number is an error.
  for (SDL_Event* e : {&down, &copy, &back}) ASSERT_EQ(SDL_PushEvent(e), 1) << SDL_GetError();
  int presses = 0;
  engine.input().onApplied = [&](const InputEvent& e) { presses += e.type == InputEvent::Type::PointerDown; };
  engine.Frame(1.0f / 60);  // polled at its end
  engine.Frame(1.0f / 60);
  EXPECT_EQ(presses, 1);
  EXPECT_TRUE(engine.input().GetMouseButton());
  EXPECT_NEAR(engine.input().mousePosition().x, 160, 0.01);
  // 45 points from the top of a window 180 high is 135 from the bottom.
  EXPECT_NEAR(engine.input().mousePosition().y, 135, 0.01);
  EXPECT_TRUE(engine.input().GetKey(Key::Escape));

  SDL_Event away = Plain(SDL_APP_DIDENTERBACKGROUND);
  ASSERT_EQ(SDL_PushEvent(&away), 1);
  engine.Frame(1.0f / 60);
  EXPECT_TRUE(engine.inBackground());
  // The background state was set as soon as the event was polled, but the cancelled press goes
  // through the input and shows one frame later.
  engine.Frame(1.0f / 60);
  EXPECT_TRUE(engine.input().GetPointerCancelled());
  Screen::SetSize(1280, 720);  // the window set it
}

// Swipes over the shipped battle of level 1 by touch, with a stray second finger.
class TouchBattle : public testsupport::ShippedGame {
 protected:
  TouchBattle() {
    t.windowSize = [] { return Vec2{kW, kH}; };
    // One pixel per point here, so the swipes' screen pixels are window points with y turned over.
    t.toScreen = [](float x, float y) { return Vec2{x, kH - y}; };
  }
  void Send(const SDL_Event& e) { EXPECT_TRUE(t.Translate(e, engine)); }
  // Finger 1 from a to b (screen pixels, y up) over four frames; finger 2 lands halfway,
  // wanders off sideways and lifts before finger 1 does.
  void SwipeWithAStray(Vec2 a, Vec2 b) {
    // Undoes toScreen and makes fractions: (600, 200) becomes 600 / 1280 and 520 / 720.
    auto at = [](Vec2 p) { return std::pair{p.x / kW, (kH - p.y) / kH}; };
    auto [ax, ay] = at(a);
    Send(Finger(SDL_FINGERDOWN, 1, ax, ay));
    Run("step 1");
    for (int i = 1; i <= 4; ++i) {
      // Quarter steps: a swipe from y 200 to 420 passes 255, 310 and 365 on its way.
      auto [x, y] = at(a + (b - a) * (float(i) / 4.f));
      Send(Finger(SDL_FINGERMOTION, 1, x, y));
      // Sent before the step, so the stray finger's events reach the game in the same frame as
      // finger 1's motion.
      if (i == 2) Send(Finger(SDL_FINGERDOWN, 2, 0.9f, 0.5f));
      if (i == 3) Send(Finger(SDL_FINGERMOTION, 2, 0.1f, 0.55f));
      if (i == 4) Send(Finger(SDL_FINGERUP, 2, 0.1f, 0.55f));
      Run("step 1");
    }
    auto [bx, by] = at(b);
    Send(Finger(SDL_FINGERUP, 1, bx, by));
    Run("step 2");
  }
  int Pref(const std::string& key) { return Run("prefs.get int " + key)["value"].get<int>(); }
  // Swipes are refused while no enemy is in the archers' reach.
  void UntilAnEnemyIsInReach() {
    for (int i = 0; i < 3600; ++i) {
      if (Run("get @Player_Archer Player_Archer ThereIsEnemy")["value"] == true) return;
      Run("step 1");
    }
    // Ends the wait after 3600 steps instead of looping for good. FAIL leaves just this helper;
    // the calling test goes on with its failure recorded.
    FAIL() << "no enemy came";
  }
  SdlEventTranslator t;
};

TEST_F(TouchBattle, SwipesByTouchSwitchTheModeAndTheSpeedWhateverASecondFingerDoes) {
  // Starts from GameMode100Idle, so the upward swipe has a mode to change: afterwards
  // GameMode25Idle must be 1 and this one 0.
  Run("prefs.set int GameMode100Idle 1");
  Run("load 1");
  UntilAnEnemyIsInReach();
  SwipeWithAStray({600, 200}, {600, 420});
  EXPECT_EQ(Pref("GameMode25Idle"), 1) << "an upward swipe: partial automatic";
  EXPECT_EQ(Pref("GameMode100Idle"), 0);
  EXPECT_NE(Pref("isSwipeWarning"), 1);
  // The first swipe took several frames, in which the enemy may have gone, so the wait is repeated
  // before the next.
  UntilAnEnemyIsInReach();
  SwipeWithAStray({600, 500}, {610, 260});
  EXPECT_FLOAT_EQ(Run("time")["timeScale"].get<float>(), 1.5f) << "a downward swipe: fast speed";

  // The back key pauses it, as Escape does.
  Send(KeyEvent(SDL_KEYDOWN, SDLK_AC_BACK));
  // Press and release arrive before the same step; the press must still be seen for the battle to
  // pause.
  Send(KeyEvent(SDL_KEYUP, SDLK_AC_BACK));
  Run("step 2");
  EXPECT_EQ(Run("time")["timeScale"].get<float>(), 0.f);
  EXPECT_TRUE(Run("active \"[UI] Battle Interface/PauseUI\"")["active"].get<bool>());
}

}  // namespace
}  // namespace ww
