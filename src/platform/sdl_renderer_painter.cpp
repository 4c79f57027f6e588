// Drawing one frame with SDL: sprites, shapes, canvases, glyph-cached text, and the
// prepared copies that make the software renderer fast.
#include "platform/sdl_renderer_painter.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "platform/camera.h"
#include "platform/content.h"
#include "platform/engine.h"
#include "platform/sprite.h"

namespace ww {

namespace {

// Components are clamped to 0..1, scaled to 0..255 and rounded to the nearest step, so 0.5 becomes
// 127.5 and then 128. An alpha under half a step (about 0.002) comes out as 0, which the drawing
// methods use as their sign to skip the draw.
SDL_Color ToSdl(Color c) {
  auto b = [](float v) { return Uint8(std::lround(mathf::Clamp01(v) * 255)); };
  return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

// The product is not clamped here; ToSdl does that when the colour is finally drawn.
Color Mul(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Decodes one UTF-8 code point; bad bytes read as U+FFFD and advance by one.
uint32_t NextCodePoint(const std::string& s, size_t& i) {
  unsigned char c = static_cast<unsigned char>(s[i]);
  // The lead byte's top bits give the number of bytes that follow: 110 means one, 1110 two, 11110
  // three. A stray continuation byte (10xxxxxx) or a byte from 0xF8 up matches none of these and
  // gives -1.
  int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
  if (extra == 0) {
    ++i;
    return c;
  }
  // The second test catches a sequence cut off by the end of the string, before the loop below
  // would read past it. For a two-byte character at the very end, i + 1 is the last index and
  // still passes.
  if (extra < 0 || i + size_t(extra) >= s.size()) {
    ++i;
    return 0xFFFD;
  }
  // The mask keeps the payload bits of the lead byte. For C3 A9 that is 3, and the loop then makes
  // (3 << 6) | 0x29 = 0xE9.
  uint32_t cp = extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
  for (int k = 1; k <= extra; ++k) {
    unsigned char cc = static_cast<unsigned char>(s[i + size_t(k)]);
    if ((cc & 0xC0) != 0x80) {
      // Only the lead byte is consumed, so the byte that broke the sequence is read again as a
      // possible start of its own.
      ++i;
      return 0xFFFD;
    }
    cp = (cp << 6) | (cc & 0x3F);
  }
  i += size_t(extra) + 1;
  return cp;
}

// Resamples `src` (ARGB8888, straight alpha) to a w x h picture mirrored by `flip`
// and turned `angle` degrees clockwise on a y-down screen about its centre; the
// result covers the turned rectangle's bounds. Bilinear with the picture's edge
// pixels repeated (tiles meet without a seam), colours weighted by alpha so that
// transparent neighbours leave no dark fringe; turned edges are smoothed by how
// much of each pixel the rectangle covers.
SDL_Surface* Resample(SDL_Surface* src, int w, int h, int flip, double angle) {
  // The caller owns the returned surface; it is null when it could not be created. `src` must
  // already be ARGB8888, since its pixels are read as 32-bit words with alpha in the top byte.
  double rad = angle * double(kDeg2Rad), cs = std::cos(rad), sn = std::sin(rad);
  int bw = w, bh = h;
  if (angle != 0) {
    // The bounds of the turned rectangle plus two pixels, which leave room for the softened edge
    // reaching half a pixel outside it. A 100 x 50 picture at 45 degrees spans about 106.07 each
    // way, so the result is 107 + 2 = 109 square.
    bw = int(std::ceil(std::fabs(w * cs) + std::fabs(h * sn))) + 2;
    bh = int(std::ceil(std::fabs(w * sn) + std::fabs(h * cs))) + 2;
  }
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, bw, bh, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!out) return nullptr;
  if (SDL_MUSTLOCK(src)) SDL_LockSurface(src);
  const int sw = src->w, sh = src->h;
  // Clamping the coordinates is what repeats the edge pixels: asking for column -1 gives column 0.
  auto texel = [&](int x, int y) -> Uint32 {
    x = std::clamp(x, 0, sw - 1);
    y = std::clamp(y, 0, sh - 1);
    return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(src->pixels) + size_t(y) * size_t(src->pitch))[x];
  };
  const double kx = double(sw) / w, ky = double(sh) / h;
  for (int y = 0; y < bh; ++y) {
    Uint32* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + size_t(y) * size_t(out->pitch));
    for (int x = 0; x < bw; ++x) {
      // Distance from this pixel's centre to the centre of the output, which is also the centre of
      // the turned picture.
      double dx = x + 0.5 - bw * 0.5, dy = y + 0.5 - bh * 0.5;
      // The inverse turn: it takes the output pixel back into the upright w x h rectangle, so each
      // output pixel is filled exactly once and no holes can appear.
      double u = dx * cs + dy * sn + w * 0.5, v = -dx * sn + dy * cs + h * 0.5;
      // Cover falls from 1 to 0 over a band one pixel wide centred on each edge. Without a turn
      // the outermost pixel centres lie at 0.5 inside, where u + 0.5 is already 1, so unturned
      // pictures keep hard edges.
      double cover =
          std::clamp(std::min(u + 0.5, w - u + 0.5), 0.0, 1.0) * std::clamp(std::min(v + 0.5, h - v + 0.5), 0.0, 1.0);
      if (cover <= 0) {
        row[x] = 0;
        continue;
      }
      // Mirroring comes after the cover is known; the cover is symmetric, so the order changes
      // nothing there, and only the source lookup is reversed.
      if (flip & SDL_FLIP_HORIZONTAL) u = w - u;
      if (flip & SDL_FLIP_VERTICAL) v = h - v;
      // Texel centres sit at half positions, hence the -0.5. Doubling a 10-pixel row to 20, the
      // first pixel has u = 0.5 and fx = -0.25, so x0 is -1 with weight 0.25 and column 0 has
      // 0.75; both read column 0 after the clamp.
      double fx = u * kx - 0.5, fy = v * ky - 0.5;
      int x0 = int(std::floor(fx)), y0 = int(std::floor(fy));
      double ax = fx - x0, ay = fy - y0;
      double acc[4] = {0, 0, 0, 0};  // alpha-weighted r, g, b, then alpha
      const double wts[4] = {(1 - ax) * (1 - ay), ax * (1 - ay), (1 - ax) * ay, ax * ay};
      const Uint32 px[4] = {texel(x0, y0), texel(x0 + 1, y0), texel(x0, y0 + 1), texel(x0 + 1, y0 + 1)};
      for (int k = 0; k < 4; ++k) {
        // Each neighbour counts by its bilinear weight times its alpha. Opaque red beside
        // transparent black at equal weights gives acc[3] = 127.5 and a red of 255 after the
        // division, not a darkened 127.
        double a = double(px[k] >> 24) * wts[k];
        acc[0] += double((px[k] >> 16) & 0xFF) * a;
        acc[1] += double((px[k] >> 8) & 0xFF) * a;
        acc[2] += double(px[k] & 0xFF) * a;
        acc[3] += a;
      }
      // An alpha below half a step would round to 0 anyway, and leaving here keeps the divisions
      // below away from zero.
      if (acc[3] < 0.5) {
        row[x] = 0;
        continue;
      }
      auto ch = [](double v) { return Uint32(std::clamp(std::lround(v), 0l, 255l)); };
      // Dividing by the summed alpha returns to straight colour. The cover scales the alpha alone,
      // so a softened edge keeps the picture's full colour.
      row[x] =
          (ch(acc[3] * cover) << 24) | (ch(acc[0] / acc[3]) << 16) | (ch(acc[1] / acc[3]) << 8) | ch(acc[2] / acc[3]);
    }
  }
  if (SDL_MUSTLOCK(src)) SDL_UnlockSurface(src);
  return out;
}

bool g_ttfReady = false;
bool g_imgReady = false;

}  // namespace

// May be called again: a library that is already up is left alone and one that failed is tried
// once more. It has to run before the first text is drawn, because Font stores the null it gets
// while SDL_ttf is not ready.
void InitSdlDrawing() {
  if (!g_ttfReady) g_ttfReady = TTF_Init() == 0;
  if (!g_imgReady) g_imgReady = (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) != 0;
}

std::string Painter::PngOf(const std::string& name) const { return ArtDirectory() + "/" + name + ".png"; }

std::string Painter::SvgOf(const std::string& name) const {
  // The drawn fallback lives in the content folder the game was started with.
  std::string contentRoot =
      Engine::exists() && Engine::current().content() && !Engine::current().content()->root().empty()
          ? Engine::current().content()->root()
          : std::string(WALLWARD_CONTENT_DIR);
  return contentRoot + "/art/" + name + ".svg";
}

// The PNG is preferred; the SVG is tried when the PNG is absent or does not load. Only surfaces
// are touched, not the renderer, which lets PrepareAsync run this on its worker. On failure the
// result holds a null surface.
Painter::Decoded Painter::Decode(const std::string& png, const std::string& svg) {
  Decoded d;
  SDL_Surface* s = nullptr;
  if (std::filesystem::exists(png)) s = IMG_Load(png.c_str());
  if (!s && std::filesystem::exists(svg)) s = IMG_Load(svg.c_str());
  if (!s) return d;
  // One fixed pixel format lets the opacity scan here, Resample and TintedCopy treat a pixel as a
  // 32-bit word with alpha in the top byte.
  d.surface = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(s);
  s = d.surface;
  if (!s) return d;
  // Opaque pictures (backgrounds) are copied without blending.
  d.opaque = true;
  if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
  // The scan stops at the first pixel that is not fully opaque, so only truly opaque pictures are
  // read to the end.
  for (int y = 0; y < s->h && d.opaque; ++y) {
    const Uint32* row =
        reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + size_t(y) * size_t(s->pitch));
    for (int x = 0; x < s->w; ++x)
      if ((row[x] >> 24) != 0xFF) {
        d.opaque = false;
        break;
      }
  }
  if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
  return d;
}

// Turns a decoded picture into a texture and files it under its name. A failure is filed too, as
// an entry without a texture, so a missing picture is searched for and reported once rather than
// on every frame. The returned pointer leads into textures_ and must not be kept across KeepOnly,
// which may erase the entry.
const Painter::Tex* Painter::Adopt(const std::string& name, Decoded d, bool drawn) {
  Tex t;
  t.drawnSinceSwitch = drawn;
  if (SDL_Surface* s = d.surface) {
    t.tex = SDL_CreateTextureFromSurface(r_, s);
    t.w = s->w;
    t.h = s->h;
    t.opaque = d.opaque;
    // The software renderer also needs the pixels, from which Sized and Prepared make their
    // copies. The surface then belongs to the entry, and clearing d.surface hands it over;
    // KeepOnly frees it with the texture.
    if (software_) {
      t.surface = s;
      d.surface = nullptr;
    }
    if (t.tex) SDL_SetTextureBlendMode(t.tex, SDL_BLENDMODE_BLEND);
  } else if (!name.empty()) {
    std::fprintf(stderr, "wallward: no picture \"%s\" (looked for %s)\n", name.c_str(), PngOf(name).c_str());
  }
  auto& slot = textures_[name];
  slot = t;
  return slot.tex ? &slot : nullptr;
}

// Looks first in the loaded pictures, then among those being decoded, and only then decodes on the
// spot. Each way marks the picture as drawn, which carries it through the next KeepOnly. Null
// means there is no such picture.
const Painter::Tex* Painter::Texture(const std::string& name) {
  auto it = textures_.find(name);
  if (it != textures_.end()) {
    it->second.drawnSinceSwitch = true;
    return it->second.tex ? &it->second : nullptr;
  }
  if (auto f = decoding_.find(name); f != decoding_.end()) {
    // Being decoded for this scene: wait for the rest rather than decode it twice.
    Decoded d;
    try {
      // Waits for the worker to finish. If decoding threw, `d` stays empty and Adopt files the
      // name as a missing picture.
      d = f->second.get();
    } catch (const std::exception&) {
    }
    decoding_.erase(f);
    return Adopt(name, std::move(d), true);
  }
  return Adopt(name, Decode(PngOf(name), SvgOf(name)), true);
}

// Starts decoding ahead of use and returns without waiting. Names already loaded, known to be
// missing or already under way are skipped, so repeated calls cost little. The results enter
// textures_ through AdoptDecoded or, if drawn sooner, through Texture.
void Painter::PrepareAsync(const std::vector<std::string>& names) {
  for (const std::string& name : names) {
    if (name.empty() || textures_.count(name) || decoding_.count(name)) continue;
    // Both paths are built here, on the calling thread, and moved into the task as strings; the
    // worker therefore does not read the engine's state, which SvgOf does.
    decoding_[name] = worker_.Run([png = PngOf(name), svg = SvgOf(name)] { return Decode(png, svg); });
  }
}

// Takes in the pictures whose decoding has finished and leaves the others for a later call, so it
// does not wait. Textures are created here rather than in the worker's task because that needs the
// renderer.
void Painter::AdoptDecoded() {
  for (auto it = decoding_.begin(); it != decoding_.end();) {
    if (!BackgroundWorker::Ready(it->second)) {
      ++it;
      continue;
    }
    Decoded d;
    try {
      d = it->second.get();
    } catch (const std::exception&) {
    }
    // Decoded ahead, not drawn yet: a switch keeps it only if the new scene names it.
    if (!textures_.count(it->first)) Adopt(it->first, std::move(d), false);
    it = decoding_.erase(it);
  }
}

// Called at a scene switch with the names the new scene needs. An unlisted picture drawn in scene
// one survives the first switch with its mark cleared; if scene two does not draw it, the second
// switch frees it.
void Painter::KeepOnly(const std::set<std::string>& keep) {
  for (auto it = textures_.begin(); it != textures_.end();) {
    // What the scene just left drew stays one switch longer: going back to it (menu, battle,
    // menu, the same battle) decodes nothing again, and two switches later it is gone.
    if (keep.count(it->first) || it->second.drawnSinceSwitch) {
      // Listed pictures lose their mark as well, so they must be drawn in the new scene to outlast
      // a later switch that does not list them.
      it->second.drawnSinceSwitch = false;
      ++it;
      continue;
    }
    if (it->second.tex) SDL_DestroyTexture(it->second.tex);
    if (it->second.surface) SDL_FreeSurface(it->second.surface);
    it = textures_.erase(it);
  }
  // The copies at a size, turn and tint on screen follow the scene's camera and fades:
  // the new scene makes its own.
  DropSized();
  DropPrepared();
  DropLines();
  for (auto& [k, g] : glyphs_)
    if (g.tex) SDL_DestroyTexture(g.tex);
  // Measured advances are dropped with the rest and measured again on demand by GlyphOf. The open
  // fonts in fonts_ stay.
  glyphs_.clear();
}

// Gives the software renderer a texture already at its size on screen, so that drawing it needs no
// stretching. Whenever no copy is needed or possible it returns `base`, and the caller draws that
// stretched instead.
const Painter::Tex* Painter::Sized(const std::string& name, const Tex* base, int w, int h) {
  if (!software_ || !base || !base->surface || w <= 0 || h <= 0 || w > 4096 || h > 4096) return base;
  if (w == base->w && h == base->h) return base;
  auto key = std::make_tuple(name, w, h);
  // A size whose copy failed is remembered without a texture, so it falls back to `base` without
  // being tried again.
  if (auto it = sized_.find(key); it != sized_.end()) return it->second.tex ? &it->second : base;
  if (sized_.size() > 1024) DropSized();  // sizes change with zoom and resizes
  Tex t;
  t.w = w;
  t.h = h;
  t.opaque = base->opaque;
  if (SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)) {
    // With blending off the pixels are copied as they are, alpha included. Blending onto the new,
    // empty surface would multiply the colours by their alpha and darken soft edges.
    SDL_SetSurfaceBlendMode(base->surface, SDL_BLENDMODE_NONE);
    SDL_Rect dst{0, 0, w, h};
    SDL_BlitScaled(base->surface, nullptr, out, &dst);
    t.tex = SDL_CreateTextureFromSurface(r_, out);
    SDL_FreeSurface(out);
    if (t.tex) SDL_SetTextureBlendMode(t.tex, SDL_BLENDMODE_BLEND);
  }
  auto& slot = sized_[key];
  slot = t;
  return slot.tex ? &slot : base;
}

namespace {

// Fades and tints in steps of 1/63: fine enough to see no banding, coarse enough
// that a fade makes few copies.
Uint32 TintKey(SDL_Color k) {
  auto q = [](Uint8 v) { return Uint32((int(v) * 63 + 127) / 255 * 255 / 63); };
  return (q(k.a) << 24) | (q(k.r) << 16) | (q(k.g) << 8) | q(k.b);
}
constexpr Uint32 kUntinted = 0xFFFFFFFF;
// 96 MiB, shared by Prepared and ColoredLine. Both compare before making a new copy, so it is a
// threshold for starting over and not a hard limit.
constexpr size_t kPreparedBudget = size_t(96) << 20;

// Multiplies a copy of `s` (ARGB8888) by the packed tint.
SDL_Surface* TintedCopy(SDL_Surface* s, Uint32 tint) {
  SDL_Surface* out = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  if (!out || tint == kUntinted) return out;
  Uint32 ka = tint >> 24, kr = (tint >> 16) & 0xFF, kg = (tint >> 8) & 0xFF, kb = tint & 0xFF;
  for (int y = 0; y < out->h; ++y) {
    Uint32* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + size_t(y) * size_t(out->pitch));
    for (int x = 0; x < out->w; ++x) {
      Uint32 p = row[x];
      // Division by 255 rounds down: 200 under a tint of 129 becomes 101. A tint channel of 255
      // leaves its channel exactly as it was, which ColoredLine relies on to fade the alpha alone.
      row[x] = (((p >> 24) * ka / 255) << 24) | ((((p >> 16) & 0xFF) * kr / 255) << 16) |
               ((((p >> 8) & 0xFF) * kg / 255) << 8) | ((p & 0xFF) * kb / 255);
    }
  }
  return out;
}

}  // namespace

// Makes, or finds, a copy with size, mirroring, whole-degree turn and tint already applied, so
// that BlitDirect can put it on screen pixel for pixel. The cache keeps the surface and callers
// must not free it. Null tells the caller to draw through the renderer instead.
SDL_Surface* Painter::Prepared(const std::string& name, const Tex* base, int w, int h, int flip, int angle,
                               Uint32 tint) {
  if (!base || !base->surface || w <= 0 || h <= 0 || w > 4096 || h > 4096) return nullptr;
  auto key = std::make_tuple(name, w, h, flip, angle, tint);
  if (auto it = prepared_.find(key); it != prepared_.end()) return it->second;
  if (preparedBytes_ > kPreparedBudget) DropPrepared();  // zooms, resizes, spins and fades churn it
  SDL_Surface* out = nullptr;
  if (tint == kUntinted) {
    out = Resample(base->surface, w, h, flip, double(angle));
  } else if (SDL_Surface* plain = Prepared(name, base, w, h, flip, angle, kUntinted)) {
    out = TintedCopy(plain, tint);
  }
  if (out) {
    // Plain copying is allowed only if no pixel can show what is behind: the picture is opaque,
    // the tint does not fade it, and there is no turn, since a turn adds empty corners and
    // softened edges.
    bool opaque = base->opaque && angle == 0 && (tint >> 24) == 0xFF;
    SDL_SetSurfaceBlendMode(out, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    // Run-length encoding lets the blit pass over transparent stretches quickly.
    if (!opaque) SDL_SetSurfaceRLE(out, 1);
  }
  Remember(out);
  // A null result is stored as well, so a copy that failed is not tried again until the cache is
  // dropped.
  prepared_[key] = out;
  return out;
}

// The direct-blit counterpart of Line. A blit here has no separate tint step, so the colour is
// part of the key and of the glyphs themselves: the same words in two colours make two surfaces.
// The cache keeps the result.
SDL_Surface* Painter::ColoredLine(TTF_Font* f, int fontKey, const std::string& utf8, Uint32 tint) {
  auto key = std::make_tuple(fontKey, utf8, tint);
  if (auto it = coloredLines_.find(key); it != coloredLines_.end()) return it->second;
  if (preparedBytes_ > kPreparedBudget) DropPrepared();
  SDL_Surface* out = nullptr;
  // Rendered at full alpha; the fade in the top byte of `tint` is applied once, by TintedCopy
  // below.
  SDL_Color k{Uint8((tint >> 16) & 0xFF), Uint8((tint >> 8) & 0xFF), Uint8(tint & 0xFF), 255};
  if (SDL_Surface* s = TTF_RenderUTF8_Blended(f, utf8.c_str(), k)) {
    out = TintedCopy(s, (tint & 0xFF000000) | 0x00FFFFFF);  // the colour is in the glyphs; fade the alpha
    SDL_FreeSurface(s);
  }
  if (out) {
    SDL_SetSurfaceBlendMode(out, SDL_BLENDMODE_BLEND);
    SDL_SetSurfaceRLE(out, 1);
  }
  Remember(out);
  coloredLines_[key] = out;
  return out;
}

// Writes straight into the surface the renderer draws to, so callers use it only after Direct()
// has said yes. The surface's own blend mode, set when the copy was made, decides whether it is
// blended. `part` selects a piece of `s`; null means the whole.
void Painter::BlitDirect(SDL_Surface* s, int x, int y, const SDL_Rect* part) {
  SDL_RenderFlush(r_);  // what the renderer queued so far goes underneath
  // SDL_BlitSurface takes only the position from this rectangle; the size comes from the source,
  // so nothing is stretched.
  SDL_Rect d{x, y, part ? part->w : s->w, part ? part->h : s->h};
  SDL_BlitSurface(s, part, target_, &d);
}

void Painter::Copy(const Tex* t, const SDL_Rect* src, const SDL_FRect& dst, Color tint, int flip) {
  SDL_Color k = ToSdl(tint);
  if (k.a == 0) return;
  // Colour and alpha modulation stay with the texture between calls. They are set on each copy
  // because sprites and images with different tints share one texture.
  SDL_SetTextureColorMod(t->tex, k.r, k.g, k.b);
  SDL_SetTextureAlphaMod(t->tex, k.a);
  // Blending can be skipped only when both picture and tint are fully opaque.
  SDL_SetTextureBlendMode(t->tex, t->opaque && k.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  if (flip == 0) SDL_RenderCopyF(r_, t->tex, src, &dst);
  else SDL_RenderCopyExF(r_, t->tex, src, &dst, 0, nullptr, SDL_RendererFlip(flip));
}

// `centre` is measured from the top-left corner of `dst`, and `angle` is in degrees. Pieces of one
// tiled sprite each pass a different `centre` that names the same point on screen.
void Painter::CopyRotated(const Tex* t, const SDL_Rect& src, const SDL_FRect& dst, SDL_FPoint centre, double angle,
                          Color tint, int flip) {
  // Two textured triangles: cheaper than the software renderer's rotated copy, and
  // the same on every renderer.
  SDL_Color k = ToSdl(tint);
  if (k.a == 0) return;
  SDL_SetTextureBlendMode(t->tex, SDL_BLENDMODE_BLEND);
  // The tint travels in the vertex colours here. A modulation left on the texture by Copy would
  // otherwise be multiplied in a second time.
  SDL_SetTextureColorMod(t->tex, 255, 255, 255);
  SDL_SetTextureAlphaMod(t->tex, 255);
  float u0 = float(src.x) / float(t->w), u1 = float(src.x + src.w) / float(t->w);
  float v0 = float(src.y) / float(t->h), v1 = float(src.y + src.h) / float(t->h);
  // Swapping the texture coordinates mirrors the picture while the corners stay where they are.
  if (flip & SDL_FLIP_HORIZONTAL) std::swap(u0, u1);
  if (flip & SDL_FLIP_VERTICAL) std::swap(v0, v1);
  float rad = float(angle) * kDeg2Rad, cs = std::cos(rad), sn = std::sin(rad);
  SDL_FPoint c{dst.x + centre.x, dst.y + centre.y};
  auto corner = [&](float x, float y, float u, float v) {
    float dx = x - c.x, dy = y - c.y;  // clockwise on a y-down screen
    return SDL_Vertex{{c.x + dx * cs - dy * sn, c.y + dx * sn + dy * cs}, k, {u, v}};
  };
  SDL_Vertex q[4] = {corner(dst.x, dst.y, u0, v0), corner(dst.x + dst.w, dst.y, u1, v0),
                     corner(dst.x + dst.w, dst.y + dst.h, u1, v1), corner(dst.x, dst.y + dst.h, u0, v1)};
  const int idx[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(r_, t->tex, q, 4, idx, 6);
}

// Opens each size and weight once. A font that cannot be opened is stored as null, so the message
// appears once per size and weight, and DrawText then draws nothing.
TTF_Font* Painter::Font(int px, bool bold) {
  px = std::clamp(px, 1, 400);
  // Size and weight in one number: 24 gives 48 for regular and 49 for bold. DrawText builds the
  // same number, clamp included, and the two must stay in step because the glyph and line caches
  // are keyed by it.
  int key = px * 2 + (bold ? 1 : 0);
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second;
  TTF_Font* f = g_ttfReady ? TTF_OpenFont(FontPath(bold).c_str(), px) : nullptr;
  if (!f && g_ttfReady) std::fprintf(stderr, "wallward: cannot open the font %s\n", FontPath(bold).c_str());
  fonts_[key] = f;
  return f;
}

const Painter::Glyph* Painter::GlyphOf(TTF_Font* f, int fontKey, uint32_t cp) {
  auto key = std::make_pair(fontKey, cp);
  auto it = glyphs_.find(key);
  if (it != glyphs_.end()) return &it->second;
  Glyph g;
  int minx, maxx, miny, maxy, adv;
  // If the font cannot measure the character, the advance keeps its default, and that answer is
  // cached too.
  if (TTF_GlyphMetrics32(f, cp, &minx, &maxx, &miny, &maxy, &adv) == 0) g.advance = adv;
  return &(glyphs_[key] = g);
}

namespace {
// The reverse of NextCodePoint, except that a byte it could not read comes out as an encoded
// U+FFFD. SDL_ttf is thus given well-formed sequences even when the original text was damaged.
std::string Utf8(const std::vector<uint32_t>& cps) {
  std::string utf8;
  for (uint32_t cp : cps) {
    if (cp < 0x80) utf8 += char(cp);
    else if (cp < 0x800) utf8 += {char(0xC0 | (cp >> 6)), char(0x80 | (cp & 0x3F))};
    else if (cp < 0x10000) utf8 += {char(0xE0 | (cp >> 12)), char(0x80 | ((cp >> 6) & 0x3F)), char(0x80 | (cp & 0x3F))};
    else
      utf8 += {char(0xF0 | (cp >> 18)), char(0x80 | ((cp >> 12) & 0x3F)), char(0x80 | ((cp >> 6) & 0x3F)),
               char(0x80 | (cp & 0x3F))};
  }
  return utf8;
}
}  // namespace

// Renders the line in white, so one texture can take any colour through modulation and serves both
// a text and its outline. Null is returned for an empty line or a failed rendering, and that
// result is cached as well.
const Painter::Tex* Painter::Line(TTF_Font* f, int fontKey, const std::vector<uint32_t>& cps) {
  std::string utf8 = Utf8(cps);
  auto key = std::make_pair(fontKey, utf8);
  if (auto it = lines_.find(key); it != lines_.end()) return it->second.tex ? &it->second : nullptr;
  if (lines_.size() > 2048) DropLines();  // texts that change every frame (timers) churn it
  Tex t;
  if (!utf8.empty())
    if (SDL_Surface* s = TTF_RenderUTF8_Blended(f, utf8.c_str(), SDL_Color{255, 255, 255, 255})) {
      t.tex = SDL_CreateTextureFromSurface(r_, s);
      t.w = s->w;
      t.h = s->h;
      SDL_FreeSurface(s);
      if (t.tex) SDL_SetTextureBlendMode(t.tex, SDL_BLENDMODE_BLEND);
    }
  auto& slot = lines_[key];
  slot = t;
  return slot.tex ? &slot : nullptr;
}

void Painter::FillRect(const SDL_FRect& r, Color c) {
  SDL_Color k = ToSdl(c);
  if (k.a == 0) return;
  SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(r_, k.r, k.g, k.b, k.a);
  SDL_RenderFillRectF(r_, &r);
}

// Cuts the polygon into a fan of triangles around its first point, which fills convex outlines
// correctly. Five points make three triangles, or nine vertices.
void Painter::FillPolygon(const std::vector<SDL_FPoint>& pts, Color c) {
  if (pts.size() < 3) return;
  SDL_Color k = ToSdl(c);
  std::vector<SDL_Vertex> v;
  v.reserve((pts.size() - 2) * 3);
  for (size_t i = 1; i + 1 < pts.size(); ++i) {
    v.push_back({pts[0], k, {0, 0}});
    v.push_back({pts[i], k, {0, 0}});
    v.push_back({pts[i + 1], k, {0, 0}});
  }
  SDL_RenderGeometry(r_, nullptr, v.data(), int(v.size()), nullptr, 0);
}

// Draws the segment as a rectangle with square ends, at least one pixel wide. From (0,0) to (10,0)
// with width 4, the half width is 2 and the corners lie at y = 2 and y = -2.
void Painter::ThickLine(SDL_FPoint a, SDL_FPoint b, float width, Color c) {
  float dx = b.x - a.x, dy = b.y - a.y, len = std::sqrt(dx * dx + dy * dy);
  // A segment this short has no usable direction, and the division by `len` below would blow up.
  if (len < 1e-3f) return;
  float hw = std::max(0.5f, width * 0.5f);
  float nx = -dy / len * hw, ny = dx / len * hw;
  FillPolygon({{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}}, c);
}

// Relies on ppu_ and the camera position that Draw has just set. A sprite showing its whole
// picture takes the first path; one with a texture offset or scale is cut into tiles below. Each
// path prefers a prepared copy and falls back to the renderer.
void Painter::DrawSprite(const SpriteDraw& s) {
  ++stats_.sprites;
  float w = s.size.x * ppu_, h = s.size.y * ppu_;
  if (w <= 0 || h <= 0) return;
  SDL_FPoint p = WorldToPixel(s.position);
  // Local frame: origin top-left of the sprite, pivot inside it.
  SDL_FPoint pivot{s.pivot.x * w, (1 - s.pivot.y) * h};
  float left = p.x - pivot.x, top = p.y - pivot.y;
  double angle = -double(s.rotation);  // SDL turns clockwise on a y-down screen
  // Looked up before the alpha test below, so a sprite that is faded out still counts as drawn
  // when KeepOnly decides what to keep.
  const Tex* t = Texture(s.texture);
  if (!t) {
    ++stats_.missingArt;
    // Placeholder: the tint as a box, so missing art is visible but harmless.
    if (angle == 0) {
      FillRect({left, top, w, h}, s.tint);
    } else {
      // Here the turn is worked out in y-up terms with the sprite's own rotation, and y is
      // subtracted when the corner is placed on screen.
      float rad = float(s.rotation) * kDeg2Rad, cs = std::cos(rad), sn = std::sin(rad);
      std::vector<SDL_FPoint> pts;
      for (Vec2 c : {Vec2{0, 0}, Vec2{1, 0}, Vec2{1, 1}, Vec2{0, 1}}) {
        float lx = (c.x - s.pivot.x) * w, ly = (c.y - s.pivot.y) * h;
        pts.push_back({p.x + lx * cs - ly * sn, p.y - (lx * sn + ly * cs)});
      }
      FillPolygon(pts, s.tint);
    }
    return;
  }
  SDL_Color k = ToSdl(s.tint);
  if (k.a == 0) return;
  int flip = (s.flipX ? SDL_FLIP_HORIZONTAL : 0) | (s.flipY ? SDL_FLIP_VERTICAL : 0);
  Vec2 off = s.uvOffset, sc = s.uvScale;
  bool turned = std::fabs(angle) > 1e-3;
  if (off == Vec2{0, 0} && sc == Vec2{1, 1}) {
    SDL_FRect dst{left, top, w, h};
    bool direct = Direct();
    Uint32 tint = TintKey(k);
    if (turned) {
      // Whole degrees limit a spinning sprite to 360 copies per size, mirroring and tint. An angle
      // of -30.4 rounds to -30 and becomes 330, so equal turns share a key.
      int q = int(std::lround(angle)) % 360;
      if (q < 0) q += 360;
      SDL_Surface* ps =
          direct ? Prepared(s.texture, t, int(std::lround(w)), int(std::lround(h)), flip, q, tint) : nullptr;
      if (!ps) {
        CopyRotated(t, {0, 0, t->w, t->h}, dst, pivot, angle, s.tint, flip);
        return;
      }
      // The picture's centre turns about the pivot by the exact angle.
      float rad = float(angle) * kDeg2Rad, cs = std::cos(rad), sn = std::sin(rad);
      float dx = w * 0.5f - pivot.x, dy = h * 0.5f - pivot.y;
      float cx = p.x + dx * cs - dy * sn, cy = p.y + dx * sn + dy * cs;
      BlitDirect(ps, int(std::lround(cx - float(ps->w) * 0.5f)), int(std::lround(cy - float(ps->h) * 0.5f)));
    } else {
      // The edges are rounded, not the size. A sprite from 10.4 to 15.7 covers 10 to 16, and a
      // neighbour starting at 15.7 also starts at 16, so there is neither gap nor overlap.
      float x0 = std::round(dst.x), y0 = std::round(dst.y);
      dst = {x0, y0, std::round(dst.x + dst.w) - x0, std::round(dst.y + dst.h) - y0};
      if (direct)
        if (SDL_Surface* ps = Prepared(s.texture, t, int(dst.w), int(dst.h), flip, 0, tint)) {
          BlitDirect(ps, int(dst.x), int(dst.y));
          return;
        }
      Copy(Sized(s.texture, t, int(dst.w), int(dst.h)), nullptr, dst, s.tint, flip);
    }
    return;
  }
  // Texture offset and scale with wrapping: cut the visible UV span at whole tiles
  // and draw each piece; the pieces turn about the common pivot.
  if (sc.x <= 0 || sc.y <= 0 || sc.x > 64 || sc.y > 64) return;
  // One tile's size on screen; unturned pieces copy from a picture of that size.
  int tw = int(std::lround(w / sc.x)), th = int(std::lround(h / sc.y));
  // Prepared tiles are rounded up: a piece's whole-pixel width can reach that.
  SDL_Surface* tile = !turned && Direct() ? Prepared(s.texture, t, int(std::ceil(w / sc.x)), int(std::ceil(h / sc.y)),
                                                     flip, 0, TintKey(k))
                                          : nullptr;
  // Turned pieces go through CopyRotated and prepared tiles do not use `src` for drawing, so both
  // keep the original; a tile-sized texture is made only for the plain copy.
  const Tex* src = turned || tile ? t : Sized(s.texture, t, tw, th);
  const int srcW = tile ? tile->w : src->w, srcH = tile ? tile->h : src->h;
  // Splits a span at whole numbers: start 0.25 and span 1.5 give [0.25, 1) and [1, 1.75).
  auto pieces = [](float start, float span) {
    std::vector<std::pair<float, float>> out;  // [a, b) in UV units
    float a = start, end = start + span;
    int guard = 0;
    // The small margin avoids a sliver left by float rounding. The guard ends the loop for huge
    // offsets, where adding 1 to a float no longer changes it.
    while (a < end - 1e-6f && guard++ < 80) {
      float b = std::min(end, std::floor(a) + 1);
      out.emplace_back(a, b);
      a = b;
    }
    return out;
  };
  for (auto [ua, ub] : pieces(off.x, sc.x)) {
    for (auto [va, vb] : pieces(off.y, sc.y)) {
      // The piece's place inside its own tile. The end is found by adding the length, so a piece
      // reaching the tile's edge ends at 1 and not at 0.
      float fu = ua - std::floor(ua), fub = fu + (ub - ua);
      float fv = va - std::floor(va), fvb = fv + (vb - va);
      // V runs upwards but picture rows run down, so the top row comes from the upper end. With 64
      // rows and a piece from 0.25 to 1, the cut starts at row 0 and is 48 rows high.
      SDL_Rect r{int(std::floor(fu * float(srcW))), int(std::floor((1 - fvb) * float(srcH))), 0, 0};
      r.w = std::max(1, int(std::ceil(fub * float(srcW))) - r.x);
      r.h = std::max(1, int(std::ceil((1 - fv) * float(srcH))) - r.y);
      float x = (ua - off.x) / sc.x * w, pw = (ub - ua) / sc.x * w;
      float yb = (va - off.y) / sc.y * h, ph = (vb - va) / sc.y * h;
      float y = h - yb - ph;
      // Under a flip the pieces change places as well; `flip` only mirrors what is inside each
      // one.
      if (s.flipX) x = w - x - pw;
      if (s.flipY) y = h - y - ph;
      SDL_FRect dst{left + x, top + y, pw, ph};
      if (turned) {
        // The pivot is given relative to this piece's own corner, so all pieces turn about one
        // point and stay joined.
        CopyRotated(src, r, dst, {pivot.x - x, pivot.y - y}, angle, s.tint, flip);
      } else {
        // Whole-pixel edges so that neighbouring tiles leave no seam between them.
        float x0 = std::round(dst.x), y0 = std::round(dst.y);
        dst = {x0, y0, std::round(dst.x + dst.w) - x0, std::round(dst.y + dst.h) - y0};
        if (!tile) {
          Copy(src, &r, dst, s.tint, flip);
          continue;
        }
        // The tile is mirrored as a whole, so the cut is mirrored too. The cut takes
        // the piece's size on screen (rounding leaves them a pixel apart at most)
        // since an unstretched copy is far cheaper than a stretched one.
        SDL_Rect cut{r.x, r.y, int(dst.w), int(dst.h)};
        if (s.flipX) cut.x = tile->w - (r.x + r.w);
        if (s.flipY) cut.y = tile->h - (r.y + r.h);
        // Taking the on-screen size can push the cut a pixel past the tile's edge, so it is
        // shifted back inside.
        cut.x = std::clamp(cut.x, 0, std::max(0, tile->w - cut.w));
        cut.y = std::clamp(cut.y, 0, std::max(0, tile->h - cut.h));
        // Rounding can shrink a narrow piece to nothing; its neighbours then cover the place.
        if (cut.w > 0 && cut.h > 0) BlitDirect(tile, int(dst.x), int(dst.y), &cut);
      }
    }
  }
}

// Each kind except Line is turned into an outline in pixels, which is then filled or traced.
// Shapes with too few points draw nothing.
void Painter::DrawShape(const ShapeDraw& s) {
  ++stats_.shapes;
  float px = std::max(1.f, s.thickness * ppu_);
  std::vector<SDL_FPoint> pts;
  switch (s.kind) {
    case ShapeDraw::Kind::Rect: {
      if (s.points.size() < 2) return;
      Vec2 a = s.points[0], b = s.points[1];
      // Two opposite corners are enough. The four are listed in order around the edge, as both the
      // fan and the outline need.
      pts = {WorldToPixel(a), WorldToPixel({b.x, a.y}), WorldToPixel(b), WorldToPixel({a.x, b.y})};
      break;
    }
    case ShapeDraw::Kind::Circle: {
      if (s.points.empty() || s.radius <= 0) return;
      // More sides for larger circles: a radius of 1 at 108 pixels per unit gives 54. The bounds
      // keep small ones round and large ones cheap.
      int n = std::clamp(int(s.radius * ppu_ * 0.5f), 12, 64);
      for (int i = 0; i < n; ++i) {
        float a = 2 * kPi * float(i) / float(n);
        pts.push_back(WorldToPixel(s.points[0] + Vec2{std::cos(a), std::sin(a)} * s.radius));
      }
      break;
    }
    case ShapeDraw::Kind::Line:
      for (size_t i = 0; i + 1 < s.points.size(); ++i)
        ThickLine(WorldToPixel(s.points[i]), WorldToPixel(s.points[i + 1]), px, s.color);
      // A line is an open path and is never filled, so it leaves before the closing step below.
      return;
    case ShapeDraw::Kind::Polygon:
      for (Vec2 p : s.points) pts.push_back(WorldToPixel(p));
      break;
  }
  if (s.filled) {
    FillPolygon(pts, s.color);
  } else {
    // The modulo joins the last point back to the first and so closes the outline.
    for (size_t i = 0; i < pts.size(); ++i) ThickLine(pts[i], pts[(i + 1) % pts.size()], px, s.color);
  }
}

// An image without a sprite name is a plain coloured box and does not count as missing art. A
// named picture that cannot be found is drawn as the same box but is counted.
void Painter::DrawImage(const Image& img, const SDL_FRect& r0, Color c) {
  ++stats_.images;
  SDL_FRect r = r0;
  const Tex* t = img.sprite.empty() ? nullptr : Texture(img.sprite);
  if (!img.sprite.empty() && !t) ++stats_.missingArt;
  if (t && img.preserveAspect && t->h > 0 && r.h > 0) {
    // Shrinks the rectangle to the picture's proportions and centres it. A 200 x 100 picture in a
    // 100 x 100 rectangle has ta = 2 against ra = 1, so it becomes 50 high and moves down by 25.
    float ta = float(t->w) / float(t->h), ra = r.w / r.h;
    if (ta > ra) {
      float nh = r.w / ta;
      r.y += (r.h - nh) * 0.5f;
      r.h = nh;
    } else {
      float nw = r.h * ta;
      r.x += (r.w - nw) * 0.5f;
      r.w = nw;
    }
  }
  float fill = mathf::Clamp01(img.fillAmount);
  SDL_Color k = ToSdl(c);
  if (k.a == 0) return;
  if (img.fillMethod == FillMethod::Radial360 && fill < 1) {
    if (fill <= 0) return;
    // A fan from the centre, clockwise from the top.
    std::vector<SDL_Vertex> v;
    // A full turn would be 48 slices, so a fill of 0.25 uses 12.
    int n = std::max(2, int(std::ceil(fill * 48)));
    SDL_FPoint centre{r.x + r.w * 0.5f, r.y + r.h * 0.5f};
    auto at = [&](float a) {
      // Point on the rectangle's border at angle a (0 = up, clockwise), with its UV.
      float dx = std::sin(a), dy = -std::cos(a);
      // Dividing by the larger component pushes the point from the circle out to the border of a
      // square, which u and v then stretch to the rectangle. At 45 degrees this gives u = 1 and v
      // = 0, the top right corner.
      float m = std::max(std::fabs(dx), std::fabs(dy));
      float u = 0.5f + dx / m * 0.5f, vv = 0.5f + dy / m * 0.5f;
      return SDL_Vertex{{r.x + u * r.w, r.y + vv * r.h}, k, {u, vv}};
    };
    for (int i = 0; i < n; ++i) {
      float a0 = 2 * kPi * fill * float(i) / float(n), a1 = 2 * kPi * fill * float(i + 1) / float(n);
      v.push_back({centre, k, {0.5f, 0.5f}});
      v.push_back(at(a0));
      v.push_back(at(a1));
    }
    SDL_RenderGeometry(r_, t ? t->tex : nullptr, v.data(), int(v.size()), nullptr, 0);
    return;
  }
  SDL_Rect src{0, 0, t ? t->w : 0, t ? t->h : 0};
  if (img.fillMethod == FillMethod::Horizontal) {
    // The rectangle and the source are cut by the same fraction, so the picture is uncovered
    // rather than squeezed. With a width of 200, a fill of 0.25 and origin 1, the bar is 50 wide
    // and starts 150 further right; of 64 source columns, the last 16 are used.
    float nw = r.w * fill;
    if (img.fillOrigin == 1) r.x += r.w - nw;
    r.w = nw;
    if (t) {
      int sw = int(std::lround(float(t->w) * fill));
      if (img.fillOrigin == 1) src.x = t->w - sw;
      src.w = sw;
    }
  } else if (img.fillMethod == FillMethod::Vertical) {
    float nh = r.h * fill;
    if (img.fillOrigin != 1) r.y += r.h - nh;  // fill from the bottom
    r.h = nh;
    if (t) {
      int sh = int(std::lround(float(t->h) * fill));
      if (img.fillOrigin != 1) src.y = t->h - sh;
      src.h = sh;
    }
  }
  if (r.w <= 0 || r.h <= 0) return;
  if (!t) {
    FillRect(r, c);
    return;
  }
  // A small fill can round to no source column or row at all.
  if (src.w <= 0 || src.h <= 0) return;
  float x0 = std::round(r.x), y0 = std::round(r.y);
  r = {x0, y0, std::round(r.x + r.w) - x0, std::round(r.y + r.h) - y0};
  // Whole pictures, including a radial or bar fill that is full, can use the cached copies. A
  // partial fill is cut from the original, so a moving bar does not create a copy for each width.
  if (img.fillMethod == FillMethod::Simple || fill >= 1) {
    if (Direct())
      if (SDL_Surface* ps = Prepared(img.sprite, t, int(r.w), int(r.h), 0, 0, TintKey(k))) {
        BlitDirect(ps, int(r.x), int(r.y));
        return;
      }
    Copy(Sized(img.sprite, t, int(r.w), int(r.h)), nullptr, r, c, 0);
  } else {
    Copy(t, &src, r, c, 0);
  }
}

// Breaks the text into lines, places the block in `r` according to `align`, and draws each line
// with its outline underneath. Text that does not fit runs past `r`, as nothing clips it.
void Painter::DrawText(const std::string& text, int px, bool bold, TextAnchor align, bool wrap, float lineSpacing,
                       const SDL_FRect& r, Color c, Color outline) {
  ++stats_.texts;
  if (text.empty()) return;
  TTF_Font* f = Font(px, bold);
  if (!f) return;
  int fontKey = std::clamp(px, 1, 400) * 2 + (bold ? 1 : 0);
  // Lines: hard breaks always; soft breaks between words when wrapping.
  std::vector<TextLine> lines(1);
  int spaceAdv = Advance(f, fontKey, ' ');
  int maxW = int(r.w);
  size_t i = 0;
  std::vector<uint32_t> word;
  int wordW = 0;
  // Moves the collected word to the current line, or to a new one if it does not fit. A word
  // carries its trailing space, which counts towards the width tested. A word wider than `r` is
  // not split: an empty line accepts it whole.
  auto flushWord = [&]() {
    TextLine& l = lines.back();
    if (wrap && !l.cps.empty() && l.width + wordW > maxW) {
      // Drop the trailing space of the broken line.
      if (!l.cps.empty() && l.cps.back() == ' ') {
        l.cps.pop_back();
        l.width -= spaceAdv;
      }
      lines.emplace_back();
    }
    TextLine& cur = lines.back();
    cur.cps.insert(cur.cps.end(), word.begin(), word.end());
    cur.width += wordW;
    word.clear();
    wordW = 0;
  };
  while (i < text.size()) {
    uint32_t cp = NextCodePoint(text, i);
    if (cp == '\n') {
      flushWord();
      lines.emplace_back();
      continue;
    }
    if (cp == '\r') continue;
    word.push_back(cp);
    wordW += Advance(f, fontKey, cp);
    if (cp == ' ') flushWord();
  }
  // The last word has no space or line break after it to trigger this.
  flushWord();

  int skip = int(float(TTF_FontLineSkip(f)) * lineSpacing);
  int height = TTF_FontHeight(f);
  // The last line counts with its full height and the others with the line step: three lines with
  // a step of 30 and a height of 28 give 88.
  float total = float(skip * int(lines.size() - 1) + height);
  // The anchors are treated as a 3 x 3 grid numbered row by row: value 5 is column 2 and row 1, so
  // right-aligned and vertically centred.
  int col = int(align) % 3, row = int(align) / 3;
  float y = row == 0 ? r.y : row == 1 ? r.y + (r.h - total) * 0.5f : r.y + r.h - total;
  SDL_Color k = ToSdl(c), ko = ToSdl(outline);
  for (const TextLine& l : lines) {
    float x = col == 0 ? r.x : col == 1 ? r.x + (r.w - float(l.width)) * 0.5f : r.x + r.w - float(l.width);
    // Kept outside `pass` so that the four outline passes and the text itself share one lookup.
    const Tex* lt = nullptr;
    std::string utf8;
    auto pass = [&](float ox, float oy, SDL_Color kc) {
      if (Direct()) {
        if (utf8.empty()) utf8 = Utf8(l.cps);
        if (!utf8.empty())
          if (SDL_Surface* ls = ColoredLine(f, fontKey, utf8, TintKey(kc)))
            BlitDirect(ls, int(std::lround(std::round(x) + ox)), int(std::lround(std::round(y) + oy)));
        return;
      }
      if (!lt) lt = Line(f, fontKey, l.cps);
      if (!lt) return;
      SDL_SetTextureColorMod(lt->tex, kc.r, kc.g, kc.b);
      SDL_SetTextureAlphaMod(lt->tex, kc.a);
      SDL_FRect dst{std::round(x) + ox, std::round(y) + oy, float(lt->w), float(lt->h)};
      SDL_RenderCopyF(r_, lt->tex, nullptr, &dst);
    };
    if (ko.a > 0) {
      // Four copies shifted left, right, up and down form the outline, at a distance of px / 16
      // but at least one pixel: 2 pixels for 32-pixel text. They are drawn first so that the text
      // lies on top.
      float o = std::max(1.f, float(px) / 16.f);
      for (auto [ox, oy] : {std::pair{-o, 0.f}, {o, 0.f}, {0.f, -o}, {0.f, o}}) pass(ox, oy, ko);
    }
    pass(0, 0, k);
    y += float(skip);
  }
}

// `tints` leads from a graphic to the control that colours it by state, as collected in Draw.
// Group alpha is multiplied into each colour used here, so a faded group fades its contents
// together.
void Painter::DrawCanvas(Canvas* canvas, const std::unordered_map<const Graphic*, const Selectable*>& tints) {
  float scale = canvas->scaleFactor();
  ui::ForEachInDrawOrder(canvas, [&](GameObject* go, const GroupState& g) {
    if (g.alpha <= 0) return;
    auto* rt = go->GetComponent<RectTransform>();
    if (!rt) return;
    SDL_FRect r = UiRect(rt->screenRect());
    for (auto& comp : go->components()) {
      Component* c = comp.get();
      if (!c->enabled()) continue;
      if (auto* gr = dynamic_cast<Graphic*>(c)) {
        Color col = gr->color;
        if (auto it = tints.find(gr); it != tints.end()) col = Mul(col, it->second->StateTint());
        col.a *= g.alpha;
        if (auto* img = dynamic_cast<Image*>(gr)) DrawImage(*img, r, col);
        else if (auto* tx = dynamic_cast<Text*>(gr)) {
          Color oc = tx->outlineColor;
          oc.a *= g.alpha;
          DrawText(tx->text, int(std::lround(float(tx->fontSize) * scale)), tx->bold, tx->alignment, tx->wrap,
                   tx->lineSpacing, r, col, oc);
        }
      } else if (auto* sl = dynamic_cast<Slider*>(c)) {
        if (sl->fillRect) continue;  // drawn by its own objects
        Color bg = sl->backgroundColor, fg = Mul(sl->fillColor, sl->StateTint());
        bg.a *= g.alpha;
        fg.a *= g.alpha;
        FillRect(r, bg);
        // The bar grows from the left edge over the background just drawn.
        SDL_FRect fr{r.x, r.y, r.w * sl->normalizedValue(), r.h};
        FillRect(fr, fg);
      } else if (auto* in = dynamic_cast<InputField*>(c)) {
        float pad = 10 * scale;
        SDL_FRect tr{r.x + pad, r.y, std::max(0.f, r.w - 2 * pad), r.h};
        bool empty = in->text.empty();
        Color col = empty ? in->placeholderColor : in->textColor;
        col.a *= g.alpha;
        std::string typed = in->text;
        if (in->maskText) {
          size_t chars = 0;
          // Counts the bytes that start a character, not the continuation bytes, so a two-byte
          // letter shows as one star.
          for (unsigned char ch : in->text) chars += (ch & 0xC0) != 0x80;
          typed.assign(chars, '*');
        }
        std::string shown = empty ? in->placeholder : typed;
        // The caret is shown for half a second in every second. In an empty field it takes the
        // place of the placeholder, which returns for the other half.
        if (in->isFocused() && (SDL_GetTicks() / 500) % 2 == 0) shown = (empty ? "" : typed) + "|";
        if (in->isFocused() && empty) col = in->textColor;
        DrawText(shown, int(std::lround(float(in->fontSize) * scale)), false, TextAnchor::MiddleLeft, false, 1, tr, col,
                 Color::Clear());
      }
    }
  });
}

// Sets the frame's size, camera and scale, which the other drawing methods read, then clears,
// draws the world and puts the canvases on top. The frame is not presented here, so DrawNotice and
// DrawLines can still add to it; both use the size stored by this call.
RenderStats Painter::Draw(const DrawList& list, int width, int height) {
  stats_ = {};
  w_ = width;
  h_ = height;
  Camera* cam = Camera::main();
  float ortho = cam ? cam->orthographicSize : 5.f;
  if (!(std::isfinite(ortho) && ortho > 1e-3f)) ortho = 5.f;  // a broken camera draws, never converts NaN
  Vec3 cp = cam ? cam->transform().position() : Vec3{};
  cam_ = std::isfinite(cp.x) && std::isfinite(cp.y) ? Vec2{cp.x, cp.y} : Vec2{0, 0};
  // The camera's size is half the visible height in world units: at 1080 pixels and a size of 5,
  // one unit is 108 pixels.
  ppu_ = ortho > 0 ? float(height) / (2 * ortho) : 1.f;
  SDL_Color bg = ToSdl(cam ? cam->backgroundColor : Color{0.08f, 0.07f, 0.1f, 1});
  SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(r_, bg.r, bg.g, bg.b, 255);
  SDL_RenderClear(r_);

  // World: sprites and shapes merged, by sorting layer, then order, then submission.
  struct Item {
    int layer, order;
    // Sprites are numbered first and shapes continue after them, so the drawing loop subtracts the
    // number of sprites to get back a shape's index.
    size_t seq;
    bool shape;
  };
  std::vector<Item> items;
  items.reserve(list.sprites.size() + list.shapes.size());
  for (size_t i = 0; i < list.sprites.size(); ++i)
    items.push_back({list.sprites[i].sortingLayer, list.sprites[i].order, i, false});
  for (size_t i = 0; i < list.shapes.size(); ++i)
    items.push_back({list.shapes[i].sortingLayer, list.shapes[i].order, list.sprites.size() + i, true});
  // The sort must be stable: items equal in layer and order keep the sequence in which they were
  // added, which also puts sprites beneath shapes.
  std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    return a.layer != b.layer ? a.layer < b.layer : a.order < b.order;
  });
  for (const Item& it : items) {
    if (it.shape) DrawShape(list.shapes[it.seq - list.sprites.size()]);
    else DrawSprite(list.sprites[it.seq]);
  }

  // Interface on top.
  if (Engine::exists()) {
    std::unordered_map<const Graphic*, const Selectable*> tints;
    for (Selectable* s : world().FindObjectsOfType<Selectable>(true))
      if (Graphic* g = s->target()) tints[g] = s;
    for (Canvas* c : ui::Canvases()) DrawCanvas(c, tints);
  }
  return stats_;
}

// Needs an earlier Draw for the screen size. At a height of 1080 the text is 48 pixels and the
// band about 154.
void Painter::DrawNotice(const std::string& text) {
  // Text at 4.5 % of the screen height, on a dark band that fits two lines.
  int px = std::max(12, int(float(h_) * 0.045f));
  float band = float(px) * 3.2f;
  SDL_FRect r{0, 0, float(w_), band};
  FillRect(r, Color{0.1f, 0.05f, 0.05f, 0.85f});
  SDL_FRect inner{float(w_) * 0.04f, 0, float(w_) * 0.92f, band};
  DrawText(text, px, true, TextAnchor::MiddleCenter, true, 1.f, inner, Color{1, 0.93f, 0.8f, 1}, Color::Clear());
}

void Painter::DrawLines(const std::vector<std::string>& lines) {
  // 3 % of the screen height, the smallest text a phone screen may show.
  const int px = std::max(10, int(std::ceil(float(h_) * 0.03f)));
  // At a height of 1080 the text is 33 pixels and a row 42.9, so ten rows with the padding make a
  // panel about 462 high. The lines are not wrapped, so a long one runs past the panel.
  const float line = float(px) * 1.3f, pad = float(px) * 0.5f;
  SDL_FRect panel{0, 0, float(w_) * 0.42f, line * float(lines.size()) + 2 * pad};
  FillRect(panel, Color{0, 0, 0, 0.7f});
  for (size_t i = 0; i < lines.size(); ++i) {
    SDL_FRect r{pad, pad + line * float(i), panel.w - 2 * pad, line};
    DrawText(lines[i], px, false, TextAnchor::MiddleLeft, false, 1.f, r, Color{0.85f, 1, 0.85f, 1}, Color::Clear());
  }
}

}  // namespace ww
