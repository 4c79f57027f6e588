/*
 * Translates between layer names, layer indices and 32-bit masks, and loads masks from JSON. Names
 * are looked up in the running engine's content library when there is one, otherwise in the
 * standard table. The loader turns unknown names into a DataError, while GetMask lets them pass as
 * no bits.
 */
#include "platform/layers.h"

#include "platform/content.h"
#include "platform/engine.h"

namespace ww {

const std::vector<std::string>& StandardLayerNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n = {
        "Default", "TransparentFX", "Ignore Raycast", "",      "Water",       "UI",       "",       "",
        "Ground",  "Enemy",         "Player",         "Arrow", "EnemyBullet", "Fortress", "Effect", "Platform"};
    // Pads the table to 32 entries, so that each index LayerToName lets through can be read.
    n.resize(kLayerCount);
    return n;
  }();
  return names;
}

namespace {
ContentLibrary* Content() { return Engine::exists() ? Engine::current().content() : nullptr; }
}  // namespace

int LayerMask::NameToLayer(const std::string& name) {
  // An empty name must stop here, or it would match an unnamed slot of the padded table.
  if (name.empty()) return -1;
  // Attached content decides alone: a name it does not know is not looked up in the standard
  // table.
  if (ContentLibrary* c = Content()) return c->LayerIndex(name);
  const auto& names = StandardLayerNames();
  for (size_t i = 0; i < names.size(); ++i)
    if (names[i] == name) return int(i);
  return -1;
}

std::string LayerMask::LayerToName(int layer) {
  if (layer < 0 || layer >= kLayerCount) return "";
  if (ContentLibrary* c = Content()) return c->LayerName(layer);
  return StandardLayerNames()[size_t(layer)];
}

LayerMask LayerMask::GetMask(std::initializer_list<std::string> names) {
  uint32_t m = 0;
  // An unknown name gives -1, which Of turns into 0. With the standard table, Ground (8) and Enemy
  // (9) give 256 | 512 = 768.
  for (const auto& n : names) m |= Of(NameToLayer(n)).value;
  return m;
}

LayerMask LayerMask::GetMask(const std::vector<std::string>& names) {
  uint32_t m = 0;
  for (const auto& n : names) m |= Of(NameToLayer(n)).value;
  return m;
}

namespace {
int LayerFromJson(const Json& j, LoadContext* ctx) {
  if (j.is_number_integer()) {
    auto i = j.get<int64_t>();
    if (i < 0 || i >= kLayerCount) throw DataError("layer index " + std::to_string(i) + " is outside 0-31");
    return int(i);
  }
  if (j.is_string()) {
    const auto name = j.get<std::string>();
    int layer = ctx ? ctx->ResolveLayer(name) : LayerMask::NameToLayer(name);
    if (layer < 0) throw DataError("unknown layer \"" + name + "\"");
    return layer;
  }
  ThrowType("a layer name or index", j);
}
}  // namespace

void FieldCodec<LayerMask>::Load(LayerMask& v, const Json& j, LoadContext* ctx) {
  if (j.is_number_integer()) {
    // A bare integer is the mask itself, not an index: 8 sets bit 3, whereas [8] sets bit 8 and
    // gives 256.
    auto x = j.get<int64_t>();
    if (x < INT32_MIN || x > int64_t(UINT32_MAX)) throw DataError("layer mask out of 32-bit range");
    v = LayerMask(uint32_t(x));  // -1 wraps to every layer
    return;
  }
  if (j.is_string()) {
    v = LayerMask::Of(LayerFromJson(j, ctx));
    return;
  }
  if (j.is_array()) {
    uint32_t m = 0;
    for (size_t i = 0; i < j.size(); ++i) {
      try {
        m |= LayerMask::Of(LayerFromJson(j[i], ctx)).value;
      } catch (const DataError& e) {
        throw DataError("[" + std::to_string(i) + "]: " + e.what());
      }
    }
    // Stored only once each entry has resolved, so a bad entry leaves v as it was.
    v = LayerMask(m);
    return;
  }
  ThrowType("a layer mask (integer, layer name or array of layers)", j);
}

}  // namespace ww
