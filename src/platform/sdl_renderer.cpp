// The SDL2 side of drawing: the window, its events, frame pacing and the offscreen
// software renderer used for screenshots and the benchmark.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <set>

#include "platform/app_events.h"
#include "platform/app_services.h"
#include "platform/camera.h"
#include "platform/driver_commands.h"
#include "platform/engine.h"
#include "platform/render.h"
#include "platform/sdl_events.h"
#include "platform/sdl_renderer_painter.h"
#include "platform/sprite.h"
#include "platform/ui_widgets.h"

namespace ww {

// Holds the SDL objects behind the renderer. There are two separate drawing paths, each with its
// own SDL renderer and Painter: one for the window, and one for an offscreen surface that is
// created when first needed. In a headless run the window path stays null, so callers check
// painter or window before using them.
struct Renderer::Impl {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<Painter> painter;
  // Offscreen target, kept while its size stays the same.
  SDL_Surface* surface = nullptr;
  SDL_Renderer* soft = nullptr;
  std::unique_ptr<Painter> softPainter;
  bool minimised = false;
  bool textInput = false;
  bool videoInit = false;
  bool vsync = false;    // the renderer waits for the display at each present
  int refreshRate = 0;   // of the window's display, 0 when unknown
  Uint64 nextFrame = 0;  // performance-counter time the next frame is due
  SdlEventTranslator events;

  // Takes things down in reverse order of dependence: each painter before the SDL renderer it
  // draws with, then the window, then the video subsystem. The subsystem is quit only if this
  // object started it.
  ~Impl() {
    DropOffscreen();
    painter.reset();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    if (videoInit) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  }
  // Nulls the pointers so that it can be called again, or before anything was made, without
  // freeing twice.
  void DropOffscreen() {
    softPainter.reset();
    if (soft) SDL_DestroyRenderer(soft);
    if (surface) SDL_FreeSurface(surface);
    soft = nullptr;
    surface = nullptr;
  }
  bool Offscreen(int w, int h) {
    // Reusing the surface also keeps softPainter and the pictures it has cached; a new size
    // discards both.
    if (surface && surface->w == w && surface->h == h) return true;
    DropOffscreen();
    surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return false;
    soft = SDL_CreateSoftwareRenderer(surface);
    if (!soft) return false;
    softPainter = std::make_unique<Painter>(soft, surface);
    return true;
  }
  // Holds the frame rate the game asked for where vsync does not (software
  // renderers, virtual displays, faster displays) and while minimised.
  void Pace(int fps) {
    // The 10 per cent allowance accepts displays slightly faster than asked: at 60 fps a rate up
    // to 66 Hz counts as paced by vsync, while a 144 Hz display needs the timer below. A minimised
    // window is not presented, so nothing would wait for the display then.
    bool vsyncPaces = vsync && !minimised && refreshRate > 0 && refreshRate <= fps + fps / 10;
    if (fps <= 0 || vsyncPaces) {
      nextFrame = 0;
      return;
    }
    const Uint64 freq = SDL_GetPerformanceFrequency(), period = freq / Uint64(fps);
    Uint64 now = SDL_GetPerformanceCounter();
    // At 60 fps the period is about 16.7 ms, so being up to about 33 ms late keeps the old
    // schedule and anything later starts a new one from now.
    if (nextFrame == 0 || now > nextFrame + 2 * period) {
      nextFrame = now + period;  // first frame, or far behind: no catching up in a burst
      return;
    }
    // Ticks become whole milliseconds, rounded down: with 1,000,000 ticks a second, 12,500 ticks
    // early sleeps 12 ms. The due time then advances by one period from the schedule, not from the
    // wake-up, so these small errors do not add up.
    if (now < nextFrame) SDL_Delay(Uint32((nextFrame - now) * 1000 / freq));
    nextFrame += period;
  }
  void UpdateRefreshRate() {
    SDL_DisplayMode mode;
    int display = SDL_GetWindowDisplayIndex(window);
    // An unknown rate becomes 0, which makes Pace use its own timer.
    refreshRate = display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 ? mode.refresh_rate : 0;
  }
  void UpdateScreenSize() {
    int w = 0, h = 0;
    if (renderer && SDL_GetRendererOutputSize(renderer, &w, &h) == 0) Screen::SetSize(w, h);
  }
  // Window points to drawable pixels, y up.
  Vec2 ToScreen(float x, float y) const {
    // On a high-density display a window of 800x600 points may have 1600x1200 pixels; the point
    // (100, 50) then becomes (200, 1100), because y is flipped after scaling. The lower bound of 1
    // avoids dividing by zero.
    int ww = 1, wh = 1, pw = 1, ph = 1;
    SDL_GetWindowSize(window, &ww, &wh);
    if (renderer) SDL_GetRendererOutputSize(renderer, &pw, &ph);
    float sx = float(pw) / float(std::max(1, ww)), sy = float(ph) / float(std::max(1, wh));
    return {x * sx, float(ph) - y * sy};
  }
};

// Failing to open a display or window is not fatal: headless_ is set, painter stays null and the
// constructor returns. The requested size is set first, so that Screen has one in that case too.
Renderer::Renderer(bool headless, int width, int height, bool fullscreen)
    : headless_(headless), impl_(std::make_unique<Impl>()) {
  InitSdlDrawing();
  Screen::SetSize(width, height);
  if (headless) return;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "wallward: no display (%s); running without a window\n", SDL_GetError());
    headless_ = true;
    return;
  }
  impl_->videoInit = true;
  // SDL reads this hint when a texture is created, so it has to be set before the painters make
  // any; "1" asks for linear filtering.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  // Makes Android's back button arrive as the key SDLK_AC_BACK, which the event translator maps to
  // Escape.
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  impl_->window = SDL_CreateWindow("Wallward", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
  if (impl_->window) {
    impl_->renderer = SDL_CreateRenderer(impl_->window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!impl_->renderer) impl_->renderer = SDL_CreateRenderer(impl_->window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!impl_->window || !impl_->renderer) {
    std::fprintf(stderr, "wallward: cannot open the window (%s); running without one\n", SDL_GetError());
    headless_ = true;
    return;
  }
  SDL_SetWindowMinimumSize(impl_->window, 320, 180);
  SDL_RendererInfo info;
  // Asked of the renderer instead of assumed, since the software fallback is created without the
  // vsync flag.
  impl_->vsync = SDL_GetRendererInfo(impl_->renderer, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC);
  impl_->UpdateRefreshRate();
  impl_->painter = std::make_unique<Painter>(impl_->renderer);
  impl_->UpdateScreenSize();
  // The callbacks hold a plain pointer to Impl. They live in its own events member, so they go
  // when it does.
  Impl* impl = impl_.get();
  impl->events.toScreen = [impl](float x, float y) { return impl->ToScreen(x, y); };
  impl->events.windowSize = [impl] {
    int w = 1, h = 1;
    SDL_GetWindowSize(impl->window, &w, &h);
    return Vec2{float(w), float(h)};
  };
  // SDL can start with text input switched on; turning it off matches textInput, which begins as
  // false.
  SDL_StopTextInput();
}

Renderer::~Renderer() = default;

Renderer* Renderer::current() { return Engine::exists() ? Engine::current().service<Renderer>() : nullptr; }

bool Renderer::hasWindow() const { return impl_->window != nullptr; }

void Renderer::ToggleFullscreen() {
  if (!impl_->window) return;
  bool full = (SDL_GetWindowFlags(impl_->window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(impl_->window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  impl_->UpdateScreenSize();
}

// The list is emptied here and not after drawing, so a capture taken between frames can still draw
// the last one. Pictures decoded in the background are adopted before this frame draws.
void Renderer::OnFrameStart() {
  drawList_.Clear();
  for (Painter* p : {impl_->painter.get(), impl_->softPainter.get()})
    if (p && p->decoding()) p->AdoptDecoded();
}

void Renderer::PreparePictures(const std::vector<std::string>& names) {
  if (!drawing_) return;
  // The window's painter comes first. Without one, softPainter exists only after an offscreen
  // draw, so before that the request does nothing.
  if (Painter* p = impl_->painter ? impl_->painter.get() : impl_->softPainter.get()) p->PrepareAsync(names);
}

// SceneManager polls this through the engine's services to hold back an asynchronous switch while
// pictures are still being decoded.
bool Renderer::preparing() const {
  for (const Painter* p : {impl_->painter.get(), impl_->softPainter.get()})
    if (p && p->decoding()) return true;
  return false;
}

void Renderer::CollectWorld() {
  // Sprite renderers join what the other services pushed this frame.
  for (SpriteRenderer* s : world().FindObjectsOfType<SpriteRenderer>()) drawList_.Sprite(s->MakeDraw());
}

void Renderer::OnDraw() {
  if (!drawing_) return;
  // Done even when there is no window to draw in, so that Capture and DrawOffscreen find the
  // sprites in the list.
  CollectWorld();
  if (!impl_->painter || impl_->minimised) return;
  impl_->UpdateScreenSize();
  stats_ = impl_->painter->Draw(drawList_, Screen::width(), Screen::height());
  Engine& e = Engine::current();
  if (!e.prefs().notice().empty()) {
    notice_ = e.prefs().TakeNotice();
    // Eight seconds of unscaled time, so changing the game's time scale does not stretch the
    // notice. A newer notice replaces the text and restarts the count.
    noticeUntil_ = e.time().unscaledTime + 8;
  }
  if (!notice_.empty() && e.time().unscaledTime < noticeUntil_) impl_->painter->DrawNotice(notice_);
  if (statsShown_) impl_->painter->DrawLines(e.stats().Lines(3));
  SDL_RenderPresent(impl_->renderer);
}

namespace {
// Names of the pictures the world's sprites and images show now, hidden ones included.
std::set<std::string> ArtInUse(World& world) {
  std::set<std::string> names;
  for (SpriteRenderer* s : world.FindObjectsOfType<SpriteRenderer>(true))
    if (!s->sprite.empty()) names.insert(s->sprite);
  for (Image* i : world.FindObjectsOfType<Image>(true))
    if (!i->sprite.empty()) names.insert(i->sprite);
  return names;
}
}  // namespace

// Expects the new scene's objects to be in the world already: the names they use decide which
// pictures both painters keep.
void Renderer::OnSceneChanged() {
  const std::set<std::string> keep = ArtInUse(world());
  if (impl_->painter) impl_->painter->KeepOnly(keep);
  if (impl_->softPainter) impl_->softPainter->KeepOnly(keep);
}

std::vector<std::string> Renderer::cachedPictures() const {
  // The set merges the two painters' names, so the result is sorted and a picture held by both
  // appears once.
  std::set<std::string> names;
  for (const Painter* p : {impl_->painter.get(), impl_->softPainter.get()})
    if (p)
      for (const std::string& n : p->pictureNames()) names.insert(n);
  return {names.begin(), names.end()};
}

void Renderer::OnEndOfFrame() {
  // Returning here also skips Pace, so a run without a window is not held to the target frame
  // rate.
  if (!impl_->window) return;
  Engine& e = Engine::current();
  // Events are queued now so that the next frame's input sees them.
  SDL_Event ev;
  while (SDL_PollEvent(&ev)) {
    // Keys are held back from the translator because the window shortcuts and a focused text field
    // get them first. Other events go to it at once, and just those it declines reach the switch
    // below.
    bool key = ev.type == SDL_KEYDOWN || ev.type == SDL_KEYUP;
    // Pointer, touch, the game's keys and the app's life cycle.
    if (!key && impl_->events.Translate(ev, e)) continue;
    switch (ev.type) {
      case SDL_QUIT: e.quitRequested = true; break;
      case SDL_WINDOWEVENT:
        if (ev.window.event == SDL_WINDOWEVENT_MINIMIZED) impl_->minimised = true;
        else if (ev.window.event == SDL_WINDOWEVENT_RESTORED || ev.window.event == SDL_WINDOWEVENT_SHOWN ||
                 ev.window.event == SDL_WINDOWEVENT_MAXIMIZED)
          impl_->minimised = false;
        else if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) impl_->UpdateScreenSize();
        else if (ev.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED) impl_->UpdateRefreshRate();
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        bool down = ev.type == SDL_KEYDOWN;
        SDL_Keycode k = ev.key.keysym.sym;
        // Ignoring repeats keeps a held F11 or F3 from toggling over and over.
        if (down && ev.key.repeat == 0) {
          if (k == SDLK_F11 || (k == SDLK_RETURN && (ev.key.keysym.mod & KMOD_ALT))) {
            ToggleFullscreen();
            break;
          }
          if (k == SDLK_F3) {
            statsShown_ = !statsShown_;
            // Hiding the figures again does not stop their collection; enabled is only ever turned
            // on here.
            e.stats().enabled = e.stats().enabled || statsShown_;
            break;
          }
        }
        // While a field has the focus, presses stop here except Escape and back. Releases still
        // pass to the translator, so a key pressed before the field took the focus is seen to come
        // up.
        if (ui::FocusedField() && down) {
          if (k == SDLK_BACKSPACE) ui::TypeBackspace();
          else if (k == SDLK_RETURN || k == SDLK_KP_ENTER) ui::TypeEnter();
          if (k != SDLK_ESCAPE && k != SDLK_AC_BACK) break;  // typing B is not the B key
        }
        impl_->events.Translate(ev, e);
        break;
      }
      // Typed characters arrive through this event; the key handling above edits the field only
      // for Backspace and Enter.
      case SDL_TEXTINPUT: ui::TypeText(ev.text.text); break;
      default: break;
    }
  }
  bool wantText = ui::FocusedField() != nullptr;
  // SDL is told only when the wish changes, not on each frame.
  if (wantText != impl_->textInput) {
    impl_->textInput = wantText;
    if (wantText) SDL_StartTextInput();
    else SDL_StopTextInput();
  }
  impl_->Pace(e.platform().targetFrameRate);
}

// The window's painter stays and merely empties its cache, while the offscreen surface, renderer
// and painter go completely and are made again by the next Offscreen call.
void Renderer::PurgeArt() {
  if (impl_->painter) impl_->painter->Purge();
  impl_->DropOffscreen();
}

size_t Renderer::cachedArtCount() const {
  // A sum over both caches, so unlike in cachedPictures a picture held by both painters counts
  // twice.
  return (impl_->painter ? impl_->painter->cachedCount() : 0) +
         (impl_->softPainter ? impl_->softPainter->cachedCount() : 0);
}

void Renderer::OnAppEvent(AppEvent e) {
  if (e == AppEvent::LowMemory) PurgeArt();
}

// Draws the current list as it stands, without collecting sprites and without changing stats_.
// Screen takes the requested size during the draw and gets its former size back afterwards.
RenderStats Renderer::DrawOffscreen(int width, int height) {
  if (!impl_->Offscreen(width, height)) return {};
  int ow = Screen::width(), oh = Screen::height();
  Screen::SetSize(width, height);
  RenderStats s = impl_->softPainter->Draw(drawList_, width, height);
  Screen::SetSize(ow, oh);
  return s;
}

Color FrameImage::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return Color::Clear();
  // Rows are stored top first but y counts from the bottom. In an image 10 wide and 100 high,
  // At(3, 98) reads row 1, so the index is (10 + 3) * 4 = 52.
  size_t i = (size_t(height - 1 - y) * size_t(width) + size_t(x)) * 4;
  return {rgba[i] / 255.f, rgba[i + 1] / 255.f, rgba[i + 2] / 255.f, rgba[i + 3] / 255.f};
}

bool Renderer::Capture(FrameImage& out) {
  int w = Screen::width(), h = Screen::height();
  // CollectWorld appends, so running it again after OnDraw has filled the list would draw the
  // sprites twice.
  if (drawList_.sprites.empty() && Engine::exists()) CollectWorld();
  if (!impl_->Offscreen(w, h)) return false;
  stats_ = impl_->softPainter->Draw(drawList_, w, h);
  out.width = w;
  out.height = h;
  out.rgba.assign(size_t(w) * size_t(h) * 4, 0);
  SDL_Surface* s = impl_->surface;
  if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
  for (int y = 0; y < h; ++y) {
    // Rows are found by pitch, which is in bytes and may include padding beyond width * 4; the
    // output rows are packed without any.
    const Uint32* row =
        reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + size_t(y) * size_t(s->pitch));
    for (int x = 0; x < w; ++x) {
      Uint8 r, g, b, a;
      // Decoding through the surface's format gives r, g, b, a in that order whatever the
      // machine's byte order.
      SDL_GetRGBA(row[x], s->format, &r, &g, &b, &a);
      unsigned char* p = &out.rgba[(size_t(y) * size_t(w) + size_t(x)) * 4];
      p[0] = r;
      p[1] = g;
      p[2] = b;
      p[3] = a;
    }
  }
  if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
  return true;
}

bool Renderer::SaveScreenshot(const std::string& file, std::string* error) {
  int w = Screen::width(), h = Screen::height();
  // A frame that has not been drawn yet has no sprite renderers in its list.
  if (drawList_.sprites.empty() && Engine::exists()) CollectWorld();
  if (!impl_->Offscreen(w, h)) {
    if (error) *error = std::string("cannot make an offscreen image: ") + SDL_GetError();
    return false;
  }
  stats_ = impl_->softPainter->Draw(drawList_, w, h);
  if (IMG_SavePNG(impl_->surface, file.c_str()) != 0) {
    if (error) *error = "cannot write \"" + file + "\": " + SDL_GetError();
    return false;
  }
  return true;
}

// For callers that want no error text: failures go to stderr and only the result is returned.
bool SaveScreenshot(Engine& engine, const std::string& file) {
  Renderer* r = engine.service<Renderer>();
  if (!r) {
    std::fprintf(stderr, "wallward: no renderer to take a screenshot with\n");
    return false;
  }
  std::string err;
  if (!r->SaveScreenshot(file, &err)) {
    std::fprintf(stderr, "wallward: %s\n", err.c_str());
    return false;
  }
  return true;
}

namespace {
// The variable exists so that its initialiser runs during static initialisation and registers the
// service and driver commands.
const bool kRegistered = [] {
  RegisterServiceInstaller("presentation", 50, [](Engine& e, const AppOptions& o) {
    e.AddService(std::make_unique<Renderer>(o.headless, o.windowWidth, o.windowHeight, o.fullscreen));
  });
  RegisterDriverCommand("screenshot", [](Engine& e, const std::vector<std::string>& args) -> nlohmann::json {
    if (args.size() != 1) throw DriverError("usage: screenshot FILE");
    Renderer* r = e.service<Renderer>();
    if (!r) throw DriverError("no renderer");
    std::string err;
    if (!r->SaveScreenshot(args[0], &err)) throw DriverError(err);
    return {{"file", args[0]}, {"width", Screen::width()}, {"height", Screen::height()}};
  });
  // screen [W H [L T R B]]: sets the headless screen's size and safe-area insets
  // (pixels); answers what is in force.
  RegisterDriverCommand("screen", [](Engine&, const std::vector<std::string>& args) -> nlohmann::json {
    if (args.size() != 0 && args.size() != 2 && args.size() != 6) throw DriverError("usage: screen [W H [L T R B]]");
    std::vector<int> n;
    for (const std::string& a : args) {
      size_t used = 0;
      // Starting from -1 makes text that cannot be parsed fail the range test below, even when it
      // is empty and used equals its size.
      int v = -1;
      try {
        v = std::stoi(a, &used);
      } catch (const std::exception&) {
        used = 0;
      }
      // used is how many characters were read: "12px" gives 12 but used is 2 of 4, so it is
      // refused. All arguments are checked before any setting changes.
      if (used != a.size() || v < 0 || v > 16384) throw DriverError("screen: \"" + a + "\" is not a pixel count");
      n.push_back(v);
    }
    if (n.size() >= 2) {
      if (n[0] == 0 || n[1] == 0) throw DriverError("screen: the size must not be empty");
      // Lasts only without a window; otherwise the next OnDraw that draws sets the size from the
      // window again.
      Screen::SetSize(n[0], n[1]);
    }
    if (n.size() == 6) Screen::SetSafeInsets({n[2], n[3], n[4], n[5]});
    const ScreenInsets i = Screen::safeInsets();
    return {{"width", Screen::width()}, {"height", Screen::height()}, {"safeArea", {i.left, i.top, i.right, i.bottom}}};
  });
  return true;
}();
}  // namespace

}  // namespace ww
