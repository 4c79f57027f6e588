/*
 * Turns JSON into typed field values and object references, writes references back as JSON, and
 * keeps the registry of component types. Loading is strict: a wrong type, a number out of range or
 * a reference that does not resolve throws DataError with a text saying what was expected or what
 * is missing. Types name their bases as strings, so searches for inherited fields and operations
 * go back through the registry at each level.
 */
#include "platform/reflection.h"

#include <cfloat>
#include <cmath>
#include <cstdint>

#include <cstdio>

#include "platform/game_object.h"

namespace ww {

std::string JsonTypeName(const Json& j) {
  switch (j.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::boolean: return "a boolean";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned: return "an integer";
    case Json::value_t::number_float: return "a number";
    case Json::value_t::string: return "a text";
    case Json::value_t::array: return "an array";
    case Json::value_t::object: return "an object";
    default: return "an unsupported value";
  }
}

// Does not return, so callers go on as if the check had passed. For 3.5 in an integer field the
// text reads "expected an integer, got a number".
void ThrowType(const char* expected, const Json& got) {
  throw DataError(std::string("expected ") + expected + ", got " + JsonTypeName(got));
}

std::string NumberText(double v) {
  char buf[32];
  // %g keeps six significant digits, so 1234567 comes out as 1.23457e+06; the text is not fit for
  // reading the exact value back.
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

double JsonNumberAsDouble(const Json& j) {
  if (!j.is_number()) ThrowType("a number", j);
  double d = j.get<double>();
  if (!std::isfinite(d)) throw DataError("number out of range");
  return d;
}

int JsonNumberAsInt(const Json& j) {
  // Unsigned comes first because is_number_integer is true for unsigned values as well, and one
  // above the int64_t range would turn negative if read as signed.
  if (j.is_number_unsigned()) {
    if (j.get<uint64_t>() > uint64_t(INT32_MAX)) throw DataError("integer out of 32-bit range");
    return int(j.get<uint64_t>());
  }
  if (j.is_number_integer()) {
    int64_t x = j.get<int64_t>();
    if (x < INT32_MIN || x > INT32_MAX) throw DataError("integer out of 32-bit range");
    return int(x);
  }
  if (!j.is_number_float()) ThrowType("an integer", j);
  double d = j.get<double>();
  // A whole number written as a float is accepted: 3.0 gives 3, while 3.5 is refused.
  if (!std::isfinite(d) || d != std::floor(d)) ThrowType("an integer", j);
  // The range is checked before the cast, since converting a double that does not fit an int is
  // undefined.
  if (d < double(INT32_MIN) || d > double(INT32_MAX)) throw DataError("integer out of 32-bit range");
  return int(d);
}

float JsonNumberAsFloat(const Json& j) {
  double d = JsonNumberAsDouble(j);
  // A finite double can still be too large for a float, as 1e39 is.
  if (std::fabs(d) > double(FLT_MAX)) throw DataError("number out of range");
  return float(d);
}

namespace {
// Fills only as many entries of out as the array has, so the caller's initial values serve as
// defaults for the rest. out must have room for maxN floats.
void LoadFloats(float* out, size_t minN, size_t maxN, const Json& j, const char* what) {
  if (!j.is_array() || j.size() < minN || j.size() > maxN) ThrowType(what, j);
  for (size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_number()) ThrowType(what, j);
    out[i] = JsonNumberAsFloat(j[i]);
  }
}
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

void FieldCodec<Vec2>::Load(Vec2& v, const Json& j, LoadContext*) {
  float f[2] = {0, 0};
  LoadFloats(f, 2, 2, j, "an array of 2 numbers");
  v = {f[0], f[1]};
}

void FieldCodec<Vec3>::Load(Vec3& v, const Json& j, LoadContext*) {
  float f[3] = {0, 0, 0};
  // With two numbers z stays 0.
  LoadFloats(f, 2, 3, j, "an array of 2 or 3 numbers");
  v = {f[0], f[1], f[2]};
}

void FieldCodec<Color>::Load(Color& v, const Json& j, LoadContext*) {
  if (j.is_string()) {
    std::string s = j.get<std::string>();
    if (!s.empty() && s[0] == '#') s = s.substr(1);
    if (s.size() != 6 && s.size() != 8) ThrowType("a colour \"#rrggbb\" or \"#rrggbbaa\"", j);
    // Six digits leave alpha at 1, which is opaque.
    float c[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < s.size() / 2; ++i) {
      int hi = HexDigit(s[2 * i]), lo = HexDigit(s[2 * i + 1]);
      if (hi < 0 || lo < 0) ThrowType("a colour \"#rrggbb\" or \"#rrggbbaa\"", j);
      // Each pair of digits is one channel: "80" gives 8 * 16 + 0 = 128, and 128 / 255 is about
      // 0.502.
      c[i] = float(hi * 16 + lo) / 255.f;
    }
    v = {c[0], c[1], c[2], c[3]};
    return;
  }
  float f[4] = {1, 1, 1, 1};
  // Unlike the hex form, numbers here are not held to the range 0 to 1.
  LoadFloats(f, 3, 4, j, "a colour [r, g, b, a]");
  v = {f[0], f[1], f[2], f[3]};
}

// Null is a valid empty reference and needs no context, so it is answered before ctx is checked.
// When both keys are present, "ref" wins and "template" is not looked at.
GameObject* LoadObjectReference(const Json& j, LoadContext* ctx) {
  if (j.is_null()) return nullptr;
  if (!j.is_object()) ThrowType("a reference {\"ref\": path} or {\"template\": name}", j);
  if (!ctx) throw DataError("references cannot be resolved here");
  if (j.contains("ref")) {
    if (!j["ref"].is_string()) ThrowType("a path", j["ref"]);
    GameObject* go = ctx->ResolveObjectPath(j["ref"].get<std::string>());
    if (!go) throw DataError("dangling reference to \"" + j["ref"].get<std::string>() + "\"");
    return go;
  }
  if (j.contains("template")) {
    if (!j["template"].is_string()) ThrowType("a template name", j["template"]);
    GameObject* go = ctx->ResolveTemplate(j["template"].get<std::string>());
    if (!go) throw DataError("unknown template \"" + j["template"].get<std::string>() + "\"");
    return go;
  }
  throw DataError("a reference needs \"ref\" or \"template\"");
}

// A "component" name in the JSON decides when there is one, and failing to find it throws. Without
// a name the first component of the wanted class is taken, and null tells the caller there is
// none. The object must not be null.
Component* FindComponentOn(GameObject* object, const std::type_info& type, const Json& j) {
  if (j.contains("component")) {
    if (!j["component"].is_string()) ThrowType("a component type name", j["component"]);
    Component* c = object->GetComponentByTypeName(j["component"].get<std::string>());
    if (!c) throw DataError("referenced object has no component \"" + j["component"].get<std::string>() + "\"");
    return c;
  }
  for (auto& c : object->components()) {
    Component& ref = *c;
    // typeid on the reference gives the object's actual class, so only an exact match counts: a
    // component derived from the wanted class is passed over.
    if (typeid(ref) == type) return c.get();
  }
  return nullptr;
}

std::vector<Component*> ComponentsOf(GameObject* object) {
  std::vector<Component*> out;
  for (auto& c : object->components()) out.push_back(c.get());
  return out;
}

Object* AsObject(GameObject* object) { return object; }
// Null comes back both for a null argument and for an object that is not a GameObject.
GameObject* AsGameObject(Object* object) { return dynamic_cast<GameObject*>(object); }

Json SaveObjectReference(const GameObject* object) {
  if (!object) return nullptr;
  // Only the root of a template is saved by name; an object below it is saved by its path.
  if (object->isTemplate() && !object->transform().parent()) return Json{{"template", object->name}};
  return Json{{"ref", object->Path()}};
}

Json SaveComponentReference(const Object* component) {
  auto* c = dynamic_cast<const Component*>(component);
  if (!c || !c->gameObject()) return nullptr;
  Json j = SaveObjectReference(c->gameObject());
  // Without a registered type no name is written, and FindComponentOn would then search by class.
  if (const ComponentType* t = c->type()) j["component"] = t->name;
  return j;
}

// Own fields come first, then each base in listed order, searched to its full depth, so a field
// hides one of the same name in a base. A base name that is not registered is skipped silently.
const FieldInfo* ComponentType::FindField(const std::string& n) const {
  for (auto& f : fields)
    if (f.name == n) return &f;
  for (auto& b : bases)
    if (const ComponentType* bt = ComponentRegistry::Get().Find(b))
      if (const FieldInfo* f = bt->FindField(n)) return f;
  return nullptr;
}

const OperationInfo* ComponentType::FindOperation(const std::string& n) const {
  for (auto& o : operations)
    if (o.name == n) return &o;
  for (auto& b : bases)
    if (const ComponentType* bt = ComponentRegistry::Get().Find(b))
      if (const OperationInfo* o = bt->FindOperation(n)) return o;
  return nullptr;
}

// Follows the same order as FindField but drops no duplicates: a hidden base field is still
// listed, after the one that hides it, and a base reached by two ways is listed twice.
std::vector<const FieldInfo*> ComponentType::AllFields() const {
  std::vector<const FieldInfo*> out;
  for (auto& f : fields) out.push_back(&f);
  for (auto& b : bases)
    if (const ComponentType* bt = ComponentRegistry::Get().Find(b))
      for (const FieldInfo* f : bt->AllFields()) out.push_back(f);
  return out;
}

std::vector<const OperationInfo*> ComponentType::AllOperations() const {
  std::vector<const OperationInfo*> out;
  for (auto& o : operations) out.push_back(&o);
  for (auto& b : bases)
    if (const ComponentType* bt = ComponentRegistry::Get().Find(b))
      for (const OperationInfo* o : bt->AllOperations()) out.push_back(o);
  return out;
}

// The registry is built on the first call, so code that registers types during static
// initialisation can use it whatever order the files start in.
ComponentRegistry& ComponentRegistry::Get() {
  static ComponentRegistry r;
  return r;
}

// Both the name and the class must be new, or the program stops. The returned entry is for the
// caller to fill in; it lives on the heap, so the reference stays good as more types are added.
ComponentType& ComponentRegistry::Add(const std::string& name, std::type_index type) {
  if (byName_.count(name)) {
    std::fprintf(stderr, "wallward: component type \"%s\" registered twice\n", name.c_str());
    std::abort();
  }
  if (byType_.count(type)) {
    // Two names for one class would make the name written back for it a matter of order.
    std::fprintf(stderr, "wallward: component \"%s\" is a class already registered as \"%s\"\n", name.c_str(),
                 byType_[type]->name.c_str());
    std::abort();
  }
  auto t = std::make_unique<ComponentType>();
  t->name = name;
  t->type = type;
  // Taken before the move, which leaves t empty; byName_ owns the entry and byType_ only points to
  // it.
  ComponentType* raw = t.get();
  byName_[name] = std::move(t);
  byType_[type] = raw;
  return *raw;
}

const ComponentType* ComponentRegistry::Find(const std::string& name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second.get();
}

const ComponentType* ComponentRegistry::Find(std::type_index type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

std::vector<const ComponentType*> ComponentRegistry::All() const {
  std::vector<const ComponentType*> out;
  for (auto& [n, t] : byName_) out.push_back(t.get());
  return out;
}

}  // namespace ww
