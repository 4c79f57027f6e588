/*
 * Locates built art and the text font on disk, and reads picture sizes from PNG headers without
 * decoding pixels. The art directory and the size cache live in function-local statics; cached
 * sizes belong to one directory, so changing it empties the cache.
 */
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

#include "platform/render.h"

#ifndef WALLWARD_ART_DIR
#define WALLWARD_ART_DIR ""
#endif

namespace ww {

namespace {
std::string& ArtDirSetting() {
  static std::string dir = [] {
    // Read once, on first use; an empty variable counts as unset.
    if (const char* env = std::getenv("WALLWARD_ART_DIR"); env && *env) return std::string(env);
    return std::string(WALLWARD_ART_DIR);
  }();
  return dir;
}
std::map<std::string, Vec2>& SizeCache() {
  static std::map<std::string, Vec2> m;
  return m;
}
}  // namespace

std::string ArtDirectory() { return ArtDirSetting(); }

void SetArtDirectory(const std::string& dir) {
  ArtDirSetting() = dir;
  SizeCache().clear();
}

Vec2 ArtPixelSize(const std::string& name) {
  if (name.empty()) return {0, 0};
  auto& cache = SizeCache();
  if (auto it = cache.find(name); it != cache.end()) return it->second;
  Vec2 size{0, 0};
  // Width and height are the first fields of a PNG's header chunk, big-endian.
  std::ifstream in(ArtDirectory() + "/" + name + ".png", std::ios::binary);
  unsigned char h[24];
  if (in.read(reinterpret_cast<char*>(h), 24) && h[1] == 'P' && h[2] == 'N' && h[3] == 'G') {
    auto be = [&](int o) {
      return (unsigned(h[o]) << 24) | (unsigned(h[o + 1]) << 16) | (unsigned(h[o + 2]) << 8) | h[o + 3];
    };
    // Signature (8 bytes), chunk length (4) and type (4) put the width at 16; bytes 0, 0, 1, 0
    // give 256.
    size = {float(be(16)), float(be(20))};
  }
  // Failures are cached as {0, 0} too, so a picture added later stays unseen until the cache is
  // cleared.
  cache[name] = size;
  return size;
}

std::string FontPath(bool bold) {
  const char* dirs[] = {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/dejavu", "/system/fonts"};
  const char* file = bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
  for (const char* d : dirs) {
    std::string p = std::string(d) + "/" + file;
    if (std::filesystem::exists(p)) return p;
  }
  // Nothing found: the returned path need not exist.
  return std::string(dirs[0]) + "/" + file;
}

}  // namespace ww
