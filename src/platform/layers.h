#pragma once
// Physics layers (0-31) by name, and 32-bit layer sets. Names come from the
// project data ("layers" in content/project.json); without content the standard
// table below applies, so tests and tools agree with the shipped project.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/game_object.h"  // before reflection.h, which needs it complete
#include "platform/reflection.h"

namespace ww {

constexpr int kLayerCount = 32;

struct LayerMask {
  uint32_t value = 0;

  constexpr LayerMask() = default;
  constexpr LayerMask(uint32_t v) : value(v) {}          // NOLINT: masks are written as plain numbers
  constexpr operator uint32_t() const { return value; }  // NOLINT

  constexpr bool Contains(int layer) const {
    return layer >= 0 && layer < kLayerCount && (value >> uint32_t(layer)) & 1u;
  }
  static constexpr LayerMask All() { return LayerMask(0xFFFFFFFFu); }
  static constexpr LayerMask Of(int layer) {
    return layer >= 0 && layer < kLayerCount ? LayerMask(1u << uint32_t(layer)) : LayerMask(0);
  }

  // Unknown names contribute nothing.
  static LayerMask GetMask(std::initializer_list<std::string> names);
  static LayerMask GetMask(const std::vector<std::string>& names);
  template <class... S>
  static LayerMask GetMask(const S&... names) {
    return GetMask(std::initializer_list<std::string>{std::string(names)...});
  }
  static int NameToLayer(const std::string& name);  // -1 when unknown
  static std::string LayerToName(int layer);        // "" when unnamed or out of range
};

// The standard names, used when no content library is attached.
const std::vector<std::string>& StandardLayerNames();

// In data a mask is an integer (-1 for every layer), a layer name, or an array of
// layer names and indices: "collisionMask": ["Ground", "Platform"].
template <>
struct FieldCodec<LayerMask> {
  static void Load(LayerMask& v, const Json& j, LoadContext* ctx);
  static Json Save(LayerMask v) { return v.value; }
  static void Remap(LayerMask&, const RemapFn&) {}
};

}  // namespace ww
