#pragma once
// Inside the SDL drawing backend (sdl_renderer*.cpp only): the painter that draws
// one frame's draw list and canvases onto one SDL renderer.
#include <SDL.h>
#include <SDL_ttf.h>

#include <future>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "platform/background_worker.h"
#include "platform/draw_list.h"
#include "platform/render.h"
#include "platform/ui_widgets.h"

namespace ww {

// Starts SDL_ttf and SDL_image once per process.
void InitSdlDrawing();

// One drawing target (the window's renderer or an offscreen one) with its own
// textures: SDL textures belong to the renderer that made them.
class Painter {
 public:
  // `target`: the surface a software renderer draws into, for direct blits.
  explicit Painter(SDL_Renderer* r, SDL_Surface* target = nullptr) : r_(r), target_(target) {
    SDL_RendererInfo info;
    software_ = SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
  }
  ~Painter() {
    Purge();
    for (auto& [k, f] : fonts_)
      if (f) TTF_CloseFont(f);
    if (white_) SDL_DestroyTexture(white_);
  }
  Painter(const Painter&) = delete;
  Painter& operator=(const Painter&) = delete;

  RenderStats Draw(const DrawList& list, int width, int height);
  // Lets go of every cached picture, text line and glyph (fonts stay); the next draw
  // makes again what it needs.
  void Purge() {
    decoding_.clear();  // what is still being decoded is let go when done
    DropSized();
    DropLines();
    DropPrepared();
    for (auto& [k, t] : textures_) {
      if (t.tex) SDL_DestroyTexture(t.tex);
      if (t.surface) SDL_FreeSurface(t.surface);
    }
    textures_.clear();
    for (auto& [k, g] : glyphs_)
      if (g.tex) SDL_DestroyTexture(g.tex);
    glyphs_.clear();
  }
  // Decodes pictures on the painter's worker thread ahead of their first draw; each is
  // made ready to draw on the frame loop once decoded (AdoptDecoded), or by the first
  // draw that needs it, which waits for the rest of its decoding.
  void PrepareAsync(const std::vector<std::string>& names);
  void AdoptDecoded();
  bool decoding() const { return !decoding_.empty(); }
  // Lets go of every picture neither named in `keep` nor drawn since the last call, and of
  // all sized and prepared copies, text lines and glyphs: a new scene keeps the pictures it
  // names and, for one switch, those the scene before it drew.
  void KeepOnly(const std::set<std::string>& keep);
  std::vector<std::string> pictureNames() const {
    std::vector<std::string> names;
    for (auto& [k, t] : textures_) names.push_back(k);
    return names;
  }
  // Cached pictures, text lines and glyphs.
  size_t cachedCount() const {
    return textures_.size() + sized_.size() + lines_.size() + prepared_.size() + coloredLines_.size() + glyphs_.size();
  }
  // A banner across the top of the screen with a message for the player.
  void DrawNotice(const std::string& text);
  // Lines of small text on a dark panel in the top left corner (the F3 statistics).
  void DrawLines(const std::vector<std::string>& lines);

 private:
  struct Tex {
    SDL_Texture* tex = nullptr;
    SDL_Surface* surface = nullptr;  // kept for the software renderer's scaled copies
    int w = 0, h = 0;
    bool opaque = false;
    bool drawnSinceSwitch = false;  // asked for since the last scene switch
  };
  // A picture decoded into pixels (away from the frame loop), not yet a texture.
  struct Decoded {
    SDL_Surface* surface = nullptr;  // ARGB8888
    bool opaque = false;
    Decoded() = default;
    Decoded(Decoded&& o) noexcept : surface(o.surface), opaque(o.opaque) { o.surface = nullptr; }
    Decoded& operator=(Decoded&& o) noexcept {
      std::swap(surface, o.surface);
      opaque = o.opaque;
      return *this;
    }
    ~Decoded() {
      if (surface) SDL_FreeSurface(surface);
    }
  };
  static Decoded Decode(const std::string& png, const std::string& svg);
  std::string PngOf(const std::string& name) const;
  std::string SvgOf(const std::string& name) const;
  const Tex* Adopt(const std::string& name, Decoded d, bool drawn);
  struct Glyph {
    SDL_Texture* tex = nullptr;
    int w = 0, h = 0, advance = 0;
  };
  struct TextLine {
    std::vector<uint32_t> cps;
    int width = 0;
  };

  const Tex* Texture(const std::string& name);
  // The software renderer blends unscaled copies far faster than scaled ones, so it
  // draws from copies made at the size on screen (kept while that size is used).
  const Tex* Sized(const std::string& name, const Tex* base, int w, int h);
  void DropSized() {
    for (auto& [k, t] : sized_)
      if (t.tex) SDL_DestroyTexture(t.tex);
    sized_.clear();
  }
  // Software targets: pictures and text lines are blitted straight onto the target
  // surface from run-length-encoded copies made in advance at their size on screen,
  // mirrored, turned (in whole degrees) and tinted (in steps of 1/63 a channel).
  // That skips the transparent pixels and copies opaque runs, where the software
  // renderer blends and modulates every pixel, mirrors through a scratch surface and
  // rasterises turned pictures as triangles.
  bool Direct() const { return target_ != nullptr; }
  SDL_Surface* Prepared(const std::string& name, const Tex* base, int w, int h, int flip, int angle, Uint32 tint);
  SDL_Surface* ColoredLine(TTF_Font* f, int fontKey, const std::string& utf8, Uint32 tint);
  void Remember(SDL_Surface* s) {
    if (s) preparedBytes_ += size_t(s->h) * size_t(s->pitch);
  }
  void BlitDirect(SDL_Surface* s, int x, int y, const SDL_Rect* part = nullptr);
  void DropPrepared() {
    for (auto& [k, p] : prepared_)
      if (p) SDL_FreeSurface(p);
    prepared_.clear();
    for (auto& [k, p] : coloredLines_)
      if (p) SDL_FreeSurface(p);
    coloredLines_.clear();
    preparedBytes_ = 0;
  }
  void Copy(const Tex* t, const SDL_Rect* src, const SDL_FRect& dst, Color tint, int flip);
  void CopyRotated(const Tex* t, const SDL_Rect& src, const SDL_FRect& dst, SDL_FPoint centre, double angle, Color tint,
                   int flip);
  TTF_Font* Font(int px, bool bold);
  const Glyph* GlyphOf(TTF_Font* f, int fontKey, uint32_t cp);
  // A line rendered once and kept: labels and damage numbers stay for many frames.
  const Tex* Line(TTF_Font* f, int fontKey, const std::vector<uint32_t>& cps);
  void DropLines() {
    for (auto& [k, t] : lines_)
      if (t.tex) SDL_DestroyTexture(t.tex);
    lines_.clear();
  }
  int Advance(TTF_Font* f, int fontKey, uint32_t cp) {
    const Glyph* g = GlyphOf(f, fontKey, cp);
    return g ? g->advance : 0;
  }

  void DrawSprite(const SpriteDraw& s);
  void DrawShape(const ShapeDraw& s);
  void DrawCanvas(Canvas* c, const std::unordered_map<const Graphic*, const Selectable*>& tints);
  void DrawImage(const Image& img, const SDL_FRect& r, Color c);
  void DrawText(const std::string& text, int px, bool bold, TextAnchor align, bool wrap, float lineSpacing,
                const SDL_FRect& r, Color c, Color outline);
  void FillRect(const SDL_FRect& r, Color c);
  void FillPolygon(const std::vector<SDL_FPoint>& pts, Color c);
  void ThickLine(SDL_FPoint a, SDL_FPoint b, float width, Color c);

  SDL_FPoint WorldToPixel(Vec2 w) const {
    return {(w.x - cam_.x) * ppu_ + float(w_) * 0.5f, float(h_) * 0.5f - (w.y - cam_.y) * ppu_};
  }
  SDL_FRect UiRect(const Rect& screen) const {
    return {screen.min.x, float(h_) - screen.max.y, screen.size().x, screen.size().y};
  }

  SDL_Renderer* r_;
  SDL_Surface* target_;
  std::map<std::tuple<std::string, int, int, int, int, Uint32>, SDL_Surface*> prepared_;
  std::map<std::tuple<int, std::string, Uint32>, SDL_Surface*> coloredLines_;
  size_t preparedBytes_ = 0;
  std::map<std::string, Tex> textures_;
  std::map<std::string, std::future<Decoded>> decoding_;
  std::map<std::tuple<std::string, int, int>, Tex> sized_;
  std::map<std::pair<int, std::string>, Tex> lines_;
  bool software_ = false;
  std::map<std::pair<int, uint32_t>, Glyph> glyphs_;
  std::map<int, TTF_Font*> fonts_;  // key: px * 2 + bold
  SDL_Texture* white_ = nullptr;
  RenderStats stats_;
  int w_ = 0, h_ = 0;
  Vec2 cam_{0, 0};
  float ppu_ = 72;           // pixels per world unit this frame
  BackgroundWorker worker_;  // declared last: gone first, so no decoding outlives the painter
};

}  // namespace ww
