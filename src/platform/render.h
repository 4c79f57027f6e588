#pragma once
// Drawing of a frame: the world sprites and shapes of the frame's DrawList, sorted by
// sorting layer then order, then every Canvas on top. Windowed runs draw into the
// window each frame; headless runs draw only when a screenshot is asked for, with a
// software renderer on an offscreen surface. Other services push into drawList()
// before the draw phase (OnAfterLateUpdate, or OnDraw of a service installed before
// this one); the list is cleared when the next frame starts, so tests can read it.
#include <memory>
#include <string>
#include <vector>

#include "platform/draw_list.h"
#include "platform/engine_service.h"
#include "platform/math.h"

namespace ww {

class Engine;

// Where built art lives (PNG per SVG under content/art) and where its sources are.
std::string ArtDirectory();
void SetArtDirectory(const std::string& dir);
// Pixel size of a picture (from its PNG), or {0, 0} if there is none.
Vec2 ArtPixelSize(const std::string& name);
// The font every text uses (DejaVu Sans from the system's font folder).
std::string FontPath(bool bold = false);

struct RenderStats {
  int sprites = 0;
  int shapes = 0;
  int texts = 0;
  int images = 0;
  int missingArt = 0;  // draws whose picture was not found (drawn as a placeholder)
};

// A drawn frame's pixels, 8-bit RGBA rows from the top.
struct FrameImage {
  int width = 0, height = 0;
  std::vector<unsigned char> rgba;
  // The colour at screen pixel (x, y), y counted from the bottom like screen points.
  Color At(int x, int y) const;
};

class Renderer : public EngineService {
 public:
  // headless: no window; drawing only into screenshots.
  explicit Renderer(bool headless, int width = 1280, int height = 720, bool fullscreen = false);
  ~Renderer() override;
  const char* serviceName() const override { return "renderer"; }

  // The running engine's renderer, or null.
  static Renderer* current();

  DrawList& drawList() { return drawList_; }
  bool headless() const { return headless_; }
  // Off: frames are not collected or drawn at all (runs that never look, such as the
  // autoplay runner). Screenshots then show only what is collected when they are taken.
  void SetDrawing(bool on) { drawing_ = on; }
  bool drawing() const { return drawing_; }
  bool hasWindow() const;
  void ToggleFullscreen();

  // Draws the current state into an offscreen image and saves it as PNG.
  bool SaveScreenshot(const std::string& file, std::string* error = nullptr);
  // Draws the current state into an offscreen image of the given size and throws it
  // away (the benchmark measures this).
  RenderStats DrawOffscreen(int width, int height);
  // Draws the current state offscreen at the screen's size and hands the pixels over.
  bool Capture(FrameImage& out);
  const RenderStats& lastStats() const { return stats_; }
  // Pictures, text lines and glyphs held ready to draw, and the offscreen image: what a
  // low-memory warning lets go of (PurgeArt). The count is of cached items, for tests.
  void PurgeArt();
  size_t cachedArtCount() const;
  // Names of the pictures held ready to draw (tests).
  std::vector<std::string> cachedPictures() const;
  // Decodes pictures on a worker thread before their first draw (a loading screen's
  // frames); each is made ready to draw at the start of the frame after its decoding.
  // For the window; headless, for the offscreen image once there is one (tests), and
  // not at all in runs that do not draw.
  void PreparePictures(const std::vector<std::string>& names);
  bool preparing() const override;

  void OnFrameStart() override;
  void OnDraw() override;
  void OnEndOfFrame() override;
  void OnAppEvent(AppEvent e) override;
  // Art per scene: a switch keeps the pictures the new scene's objects name (shown or
  // hidden) and, for one switch, those the scene just left drew, and lets go of the rest,
  // with every copy and the text lines.
  void OnSceneChanged() override;

  struct Impl;

 private:
  void CollectWorld();
  bool headless_;
  bool drawing_ = true;
  DrawList drawList_;
  RenderStats stats_;
  // A message about the player's saved progress, shown over the game for a few seconds.
  bool statsShown_ = false;  // F3: the frame statistics over the picture
  std::string notice_;
  double noticeUntil_ = 0;
  std::unique_ptr<Impl> impl_;
};

// The driver's and the command line's screenshot: the current frame as PNG.
bool SaveScreenshot(Engine& engine, const std::string& file);

}  // namespace ww
