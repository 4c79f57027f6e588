// The physics settings of content/physics.json: gravity, layer collisions, ray layers.
#include "platform/json_input.h"
#include "platform/physics_world_state.h"

namespace ww {

// ---- settings ----

bool PhysicsSettings::Collides(int a, int b) const {
  // Layers out of range collide with everything, while `SetCollision` ignores them.
  if (a < 0 || b < 0 || a >= kLayerCount || b >= kLayerCount) return true;
  return (collisionMatrix[size_t(a)] >> uint32_t(b)) & 1u;
}

void PhysicsSettings::SetCollision(int a, int b, bool collide) {
  if (a < 0 || b < 0 || a >= kLayerCount || b >= kLayerCount) return;
  auto set = [&](int i, int j) {
    if (collide) collisionMatrix[size_t(i)] |= 1u << uint32_t(j);
    else collisionMatrix[size_t(i)] &= ~(1u << uint32_t(j));
  };
  set(a, b);
  set(b, a);
}

LayerMask PhysicsSettings::DefaultRaycastLayers() const {
  // Any index outside the layer range, such as the -1 that a null in the file gives, leaves no
  // layer out.
  return ignoreRaycastLayer >= 0 && ignoreRaycastLayer < kLayerCount
             ? LayerMask(~LayerMask::Of(ignoreRaycastLayer).value)
             : LayerMask::All();
}

namespace {
int SettingsLayer(const Json& j) {
  if (j.is_number_integer()) {
    auto i = j.get<int64_t>();
    // Checked at 64 bits, before the narrowing to int could wrap a huge index into the valid
    // range.
    if (i < 0 || i >= kLayerCount) throw DataError("layer index " + std::to_string(i) + " is outside 0-31");
    return int(i);
  }
  if (j.is_string()) {
    int l = LayerMask::NameToLayer(j.get<std::string>());
    if (l < 0) throw DataError("unknown layer \"" + j.get<std::string>() + "\"");
    return l;
  }
  ThrowType("a layer name or index", j);
}
}  // namespace

// Starts from the default settings, so a key that is absent keeps its default, while an unknown
// key throws and a misspelt one can't pass unnoticed.
PhysicsSettings PhysicsSettings::FromJson(const Json& j) {
  if (!j.is_object()) ThrowType("an object", j);
  PhysicsSettings s;
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& key = it.key();
    const Json& v = it.value();
    try {
      if (key == "comment") continue;
      if (key == "gravity") {
        FieldCodec<Vec2>::Load(s.gravity, v, nullptr);
        if (!Finite(s.gravity)) throw DataError("gravity must be finite");
      } else if (key == "queriesHitTriggers") {
        FieldCodec<bool>::Load(s.queriesHitTriggers, v, nullptr);
      } else if (key == "debugDraw") {
        FieldCodec<bool>::Load(s.debugDraw, v, nullptr);
      } else if (key == "ignoreRaycastLayer") {
        s.ignoreRaycastLayer = v.is_null() ? -1 : SettingsLayer(v);
      } else if (key == "ignoreLayerCollisions") {
        if (!v.is_array()) ThrowType("an array of layer pairs", v);
        for (size_t i = 0; i < v.size(); ++i) {
          try {
            if (!v[i].is_array() || v[i].size() != 2) ThrowType("a pair of layers", v[i]);
            s.SetCollision(SettingsLayer(v[i][0]), SettingsLayer(v[i][1]), false);
          } catch (const DataError& e) {
            // The pair's index goes in front here and the key in the outer handler, giving
            // "ignoreLayerCollisions: [2]: unknown layer ..." for a bad third pair.
            throw DataError("[" + std::to_string(i) + "]: " + e.what());
          }
        }
      } else {
        throw DataError("unknown field");
      }
    } catch (const DataError& e) {
      throw DataError(key + ": " + e.what());
    }
  }
  return s;
}

// On failure one problem is appended, false is returned and `out` keeps its old value.
bool LoadPhysicsSettings(const std::string& path, PhysicsSettings& out, std::vector<DataProblem>& problems) {
  // Opened only to tell an unreadable file from a malformed one; the parsing below goes by the
  // path.
  std::ifstream in(path);
  if (!in) {
    problems.push_back({path, "", "", "", "cannot be read"});
    return false;
  }
  std::string why;
  auto parsed = ReadJsonFile(path, why);
  if (!parsed) {
    problems.push_back({path, "", "", "", "is not valid JSON: " + why});
    return false;
  }
  Json& j = *parsed;
  try {
    // `FromJson` fills a local object, so a throw halfway through leaves no partly loaded settings
    // in `out`.
    out = PhysicsSettings::FromJson(j);
  } catch (const DataError& e) {
    std::string msg = e.what();
    // The first colon ends the key that `FromJson` put in front: "gravity: gravity must be finite"
    // becomes field "gravity" and the text after the colon and its space. Without a colon the
    // field stays empty and the whole message is kept.
    auto colon = msg.find(':');
    problems.push_back({path, "", "", colon == std::string::npos ? "" : msg.substr(0, colon),
                        colon == std::string::npos ? msg : msg.substr(colon + 2)});
    return false;
  } catch (const std::exception& e) {
    problems.push_back({path, "", "", "", e.what()});
    return false;
  }
  return true;
}

}  // namespace ww
