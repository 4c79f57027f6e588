#pragma once
// Registry of component types, their named fields and their named operations.
// The data loader, copying of objects, UI buttons, animation events and the headless
// driver all reach fields and operations through it, by name.
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/object_ref.h"

namespace ww {

class Component;
class GameObject;
using Json = nlohmann::json;

// A data error; `where` grows as the error travels outwards (field, component, object, file).
class DataError : public std::runtime_error {
 public:
  explicit DataError(const std::string& what) : std::runtime_error(what) {}
};

// Resolves references while data is read.
class LoadContext {
 public:
  virtual ~LoadContext() = default;
  virtual GameObject* ResolveObjectPath(const std::string& path) = 0;  // within the file
  virtual GameObject* ResolveTemplate(const std::string& name) = 0;
  virtual int ResolveLayer(const std::string& name) = 0;  // -1 when unknown
};

// Maps originals to copies when a tree is copied.
using RemapFn = std::function<Object*(Object*)>;

template <class T, class = void>
struct FieldCodec;  // Load, Save and Remap for one field type

// ---- records: plain structs described field by field (a wave, a spawn group) ----
// The values a numeric field can take; data and driver writes outside them are refused.
std::string NumberText(double v);  // shortest readable form ("0.01", "1e+06")
template <class F>
struct Limits {
  F min, max;
};
template <class F>
void LoadWithin(F& into, const Json& j, LoadContext* ctx, Limits<F> lim) {
  F v{};
  FieldCodec<F>::Load(v, j, ctx);
  if (!(v >= lim.min && v <= lim.max))
    throw DataError("must be from " + NumberText(double(lim.min)) + " to " + NumberText(double(lim.max)) + ", got " +
                    NumberText(double(v)));
  into = v;
}

template <class F>
void LoadChecked(F& into, const Json& j, LoadContext* ctx, std::string (*check)(const F&)) {
  F v{};
  FieldCodec<F>::Load(v, j, ctx);
  std::string why = check(v);
  if (!why.empty()) throw DataError(why);
  into = std::move(v);
}
template <class V>
std::string NotEmpty(const V& v) {
  return v.empty() ? "must not be empty" : "";
}

template <class R>
class RecordBuilder {
 public:
  struct Entry {
    std::string name;
    std::function<void(R&, const Json&, LoadContext*)> load;
    std::function<Json(const R&)> save;
    std::function<void(R&, const RemapFn&)> remap;
  };
  template <class F>
  RecordBuilder& Field(const std::string& name, F R::*member) {
    entries.push_back({name,
                       [member](R& r, const Json& j, LoadContext* ctx) { FieldCodec<F>::Load(r.*member, j, ctx); },
                       [member](const R& r) { return FieldCodec<F>::Save(r.*member); },
                       [member](R& r, const RemapFn& fn) { FieldCodec<F>::Remap(r.*member, fn); }});
    return *this;
  }
  // A field whose value must pass `check` (an empty answer; otherwise the reason).
  template <class F>
  RecordBuilder& Field(const std::string& name, F R::*member, std::type_identity_t<std::string (*)(const F&)> check) {
    Field(name, member);
    entries.back().load = [member, check](R& r, const Json& j, LoadContext* ctx) {
      LoadChecked(r.*member, j, ctx, check);
    };
    return *this;
  }
  template <class F>
  RecordBuilder& Field(const std::string& name, F R::*member, Limits<F> lim) {
    Field(name, member);
    entries.back().load = [member, lim](R& r, const Json& j, LoadContext* ctx) { LoadWithin(r.*member, j, ctx, lim); };
    return *this;
  }
  std::vector<Entry> entries;
};

template <class R>
const RecordBuilder<R>& RecordDescription() {
  static const RecordBuilder<R> desc = [] {
    RecordBuilder<R> b;
    R::Describe(b);
    return b;
  }();
  return desc;
}

template <class T>
concept DescribedRecord = requires(RecordBuilder<T>& b) {
  T::Describe(b);
};

// Enumerations may publish their value names: `inline const EnumNames& NamesOf(MyEnum)`.
using EnumNames = std::vector<std::pair<std::string, int>>;
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
  { NamesOf(e) } -> std::convertible_to<const EnumNames&>;
};

std::string JsonTypeName(const Json& j);
[[noreturn]] void ThrowType(const char* expected, const Json& got);

// Numbers from data are range-checked before any conversion: a value that does not fit
// the field's type is an error, never a wrapped or undefined one.
double JsonNumberAsDouble(const Json& j);  // finite; throws DataError otherwise
int JsonNumberAsInt(const Json& j);        // a whole number in 32-bit range
float JsonNumberAsFloat(const Json& j);    // a finite number within float range

template <>
struct FieldCodec<int> {
  static void Load(int& v, const Json& j, LoadContext*) { v = JsonNumberAsInt(j); }
  static Json Save(int v) { return v; }
  static void Remap(int&, const RemapFn&) {}
};
template <>
struct FieldCodec<float> {
  static void Load(float& v, const Json& j, LoadContext*) { v = JsonNumberAsFloat(j); }
  static Json Save(float v) { return v; }
  static void Remap(float&, const RemapFn&) {}
};
template <>
struct FieldCodec<bool> {
  static void Load(bool& v, const Json& j, LoadContext*) {
    if (j.is_boolean()) v = j.get<bool>();
    else if (j.is_number_integer() && (j == 0 || j == 1)) v = j == 1;
    else ThrowType("a boolean", j);
  }
  static Json Save(bool v) { return v; }
  static void Remap(bool&, const RemapFn&) {}
};
template <>
struct FieldCodec<std::string> {
  static void Load(std::string& v, const Json& j, LoadContext*) {
    if (!j.is_string()) ThrowType("a text", j);
    v = j.get<std::string>();
  }
  static Json Save(const std::string& v) { return v; }
  static void Remap(std::string&, const RemapFn&) {}
};
template <>
struct FieldCodec<Vec2> {
  static void Load(Vec2& v, const Json& j, LoadContext*);
  static Json Save(Vec2 v) { return Json::array({v.x, v.y}); }
  static void Remap(Vec2&, const RemapFn&) {}
};
template <>
struct FieldCodec<Vec3> {
  static void Load(Vec3& v, const Json& j, LoadContext*);
  static Json Save(Vec3 v) { return Json::array({v.x, v.y, v.z}); }
  static void Remap(Vec3&, const RemapFn&) {}
};
template <>
struct FieldCodec<Color> {
  static void Load(Color& v, const Json& j, LoadContext*);  // [r,g,b(,a)] or "#rrggbb(aa)"
  static Json Save(Color v) { return Json::array({v.r, v.g, v.b, v.a}); }
  static void Remap(Color&, const RemapFn&) {}
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
  static void Load(E& v, const Json& j, LoadContext*) {
    if (j.is_number_integer()) {
      int n = JsonNumberAsInt(j);
      if constexpr (NamedEnum<E>) {
        // Only the values the enumeration names: anything else has no meaning in the game.
        bool known = false;
        for (auto& [name, val] : NamesOf(E{})) known = known || val == n;
        if (!known) throw DataError("unknown value " + std::to_string(n));
      }
      v = E(n);
      return;
    }
    if constexpr (NamedEnum<E>) {
      if (j.is_string()) {
        for (auto& [n, val] : NamesOf(E{}))
          if (n == j.get<std::string>()) {
            v = E(val);
            return;
          }
        throw DataError("unknown value \"" + j.get<std::string>() + "\"");
      }
    }
    ThrowType("an enumeration value", j);
  }
  static Json Save(E v) {
    if constexpr (NamedEnum<E>) {
      for (auto& [n, val] : NamesOf(E{}))
        if (val == int(v)) return n;
    }
    return int(v);
  }
  static void Remap(E&, const RemapFn&) {}
};

// References: {"ref": "path/in/file"} or {"template": "Name"}, optional "component"; null for none.
GameObject* LoadObjectReference(const Json& j, LoadContext* ctx);
Component* FindComponentOn(GameObject* object, const std::type_info& type, const Json& j);
std::vector<Component*> ComponentsOf(GameObject* object);
Object* AsObject(GameObject* object);
GameObject* AsGameObject(Object* object);
Json SaveObjectReference(const GameObject* object);
Json SaveComponentReference(const Object* component);

template <>
struct FieldCodec<Ref<GameObject>> {
  static void Load(Ref<GameObject>& v, const Json& j, LoadContext* ctx) { v = LoadObjectReference(j, ctx); }
  static Json Save(const Ref<GameObject>& v) { return SaveObjectReference(v.get()); }
  static void Remap(Ref<GameObject>& v, const RemapFn& fn) {
    if (v)
      if (Object* o = fn(AsObject(v.get()))) v = AsGameObject(o);
  }
};

template <class C>
struct FieldCodec<Ref<C>, std::enable_if_t<std::is_polymorphic_v<C> && !std::is_same_v<C, GameObject>>> {
  static void Load(Ref<C>& v, const Json& j, LoadContext* ctx) {
    GameObject* go = LoadObjectReference(j, ctx);
    if (!go) {
      v = nullptr;
      return;
    }
    C* t = nullptr;
    if (j.contains("component")) {
      t = dynamic_cast<C*>(FindComponentOn(go, typeid(C), j));
    } else {
      for (Component* c : ComponentsOf(go))
        if ((t = dynamic_cast<C*>(c))) break;
    }
    if (!t) throw DataError("referenced object has no component of the required type");
    v = t;
  }
  static Json Save(const Ref<C>& v) { return SaveComponentReference(dynamic_cast<const Object*>(v.get())); }
  static void Remap(Ref<C>& v, const RemapFn& fn) {
    if (v)
      if (Object* o = fn(dynamic_cast<Object*>(v.get()))) v = dynamic_cast<C*>(o);
  }
};

template <class T>
struct FieldCodec<std::vector<T>> {
  static void Load(std::vector<T>& v, const Json& j, LoadContext* ctx) {
    if (!j.is_array()) ThrowType("an array", j);
    std::vector<T> out(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
      try {
        FieldCodec<T>::Load(out[i], j[i], ctx);
      } catch (const DataError& e) {
        throw DataError("[" + std::to_string(i) + "]: " + e.what());
      }
    }
    v = std::move(out);
  }
  static Json Save(const std::vector<T>& v) {
    Json a = Json::array();
    for (auto& e : v) a.push_back(FieldCodec<T>::Save(e));
    return a;
  }
  static void Remap(std::vector<T>& v, const RemapFn& fn) {
    for (auto& e : v) FieldCodec<T>::Remap(e, fn);
  }
};

template <DescribedRecord R>
struct FieldCodec<R> {
  static void Load(R& v, const Json& j, LoadContext* ctx) {
    if (!j.is_object()) ThrowType("an object", j);
    const auto& desc = RecordDescription<R>();
    for (auto it = j.begin(); it != j.end(); ++it) {
      bool found = false;
      for (auto& e : desc.entries)
        if (e.name == it.key()) {
          try {
            e.load(v, it.value(), ctx);
          } catch (const DataError& err) {
            throw DataError("." + it.key() + ": " + err.what());
          }
          found = true;
          break;
        }
      if (!found) throw DataError("unknown field \"" + it.key() + "\"");
    }
  }
  static Json Save(const R& v) {
    Json o = Json::object();
    for (auto& e : RecordDescription<R>().entries) o[e.name] = e.save(v);
    return o;
  }
  static void Remap(R& v, const RemapFn& fn) {
    for (auto& e : RecordDescription<R>().entries) e.remap(v, fn);
  }
};

// ---- component types ----
struct FieldInfo {
  std::string name;
  std::function<void(Component&, const Json&, LoadContext*)> load;
  std::function<Json(const Component&)> save;
  std::function<void(Component&, const RemapFn&)> remap;
  // A reference the component cannot do its work without once it stands in a scene
  // (templates may leave it for the scene to fill). `--validate-data` reports a scene
  // in which it stays null; at play a null one is still skipped quietly.
  bool requiredInScene = false;
};

// An operation callable by name with zero or one argument (given as JSON).
struct OperationInfo {
  std::string name;
  int arity = 0;
  std::function<Json(Component&, const Json& arg)> call;  // returns null or a value
};

struct ComponentType {
  std::string name;
  std::type_index type = typeid(void);
  std::function<std::unique_ptr<Component>()> create;
  std::function<std::unique_ptr<Component>(const Component&)> clone;
  std::vector<FieldInfo> fields;
  std::vector<OperationInfo> operations;
  std::vector<std::type_index> bases;  // registered base classes, resolved lazily
  uint8_t hooks = hooks::kAll;         // per-frame hooks the class overrides
  bool onePerObject = false;           // a second one on an object is a data error
  // Own entries first, then those of the bases.
  const FieldInfo* FindField(const std::string& n) const;
  const OperationInfo* FindOperation(const std::string& n) const;
  std::vector<const FieldInfo*> AllFields() const;
  std::vector<const OperationInfo*> AllOperations() const;
};

namespace detail {
template <class A>
A ArgFromJson(const Json& j) {
  A a{};
  FieldCodec<std::decay_t<A>>::Load(a, j, nullptr);
  return a;
}
template <class R>
Json ResultToJson(R&& r) {
  return FieldCodec<std::decay_t<R>>::Save(r);
}
}  // namespace detail

template <class C>
class TypeBuilder {
 public:
  explicit TypeBuilder(ComponentType& t) : t_(t) {}
  template <class F>
  TypeBuilder& Field(const std::string& name, F C::*member) {
    t_.fields.push_back(
        {name,
         [member](Component& c, const Json& j, LoadContext* ctx) {
           FieldCodec<F>::Load(static_cast<C&>(c).*member, j, ctx);
         },
         [member](const Component& c) { return FieldCodec<F>::Save(static_cast<const C&>(c).*member); },
         [member](Component& c, const RemapFn& fn) { FieldCodec<F>::Remap(static_cast<C&>(c).*member, fn); }});
    return *this;
  }
  template <class F>
  TypeBuilder& Field(const std::string& name, F C::*member, std::type_identity_t<std::string (*)(const F&)> check) {
    Field(name, member);
    t_.fields.back().load = [member, check](Component& c, const Json& j, LoadContext* ctx) {
      LoadChecked(static_cast<C&>(c).*member, j, ctx, check);
    };
    return *this;
  }
  // A field reached through `at` (called with a C&, returning the field by reference)
  // instead of a member pointer: a member of a member, an element of an array. It lets
  // one struct hold a block of fields that data names several ways ("DA_Icon",
  // "TA_Icon"), and a class handed its jobs to parts keep the names data gives them:
  //   t.FieldAt("DA_Icon", [](Panel& p) -> auto& { return p.items[0].icon; });
  template <class At>
  TypeBuilder& FieldAt(const std::string& name, At at) {
    using F = std::remove_reference_t<std::invoke_result_t<At&, C&>>;
    static_assert(std::is_lvalue_reference_v<std::invoke_result_t<At&, C&>> && !std::is_const_v<F>,
                  "FieldAt needs a function that returns the field itself, by reference");
    t_.fields.push_back(
        {name,
         [at](Component& c, const Json& j, LoadContext* ctx) { FieldCodec<F>::Load(at(static_cast<C&>(c)), j, ctx); },
         [at](const Component& c) {
           // Reading only: the function is shared with loading, so it takes a C&.
           return FieldCodec<F>::Save(at(const_cast<C&>(static_cast<const C&>(c))));
         },
         [at](Component& c, const RemapFn& fn) { FieldCodec<F>::Remap(at(static_cast<C&>(c)), fn); }});
    return *this;
  }
  // A field of a member struct (`part`), under a name of the component's own:
  //   t.Field("objSpeed", &Menu::pause, &PauseControl::objSpeed);
  template <class P, class F>
  TypeBuilder& Field(const std::string& name, P C::*part, F P::*member) {
    return FieldAt(name, [part, member](C& c) -> F& { return (c.*part).*member; });
  }
  // Marks the field declared last as required in every scene that is not a test
  // fixture (see FieldInfo::requiredInScene):
  //   t.Field("objShieldFx", &C::objShieldFx).RequiredInScene()
  TypeBuilder& RequiredInScene() {
    if (!t_.fields.empty()) t_.fields.back().requiredInScene = true;
    return *this;
  }
  // Data may give an object at most one component of this type.
  TypeBuilder& OnePerObject() {
    t_.onePerObject = true;
    return *this;
  }
  template <class F>
  TypeBuilder& Field(const std::string& name, F C::*member, Limits<F> lim) {
    Field(name, member);
    t_.fields.back().load = [member, lim](Component& c, const Json& j, LoadContext* ctx) {
      LoadWithin(static_cast<C&>(c).*member, j, ctx, lim);
    };
    return *this;
  }
  // A number field that the data may set only within [lo, hi]; anything else is a data
  // problem naming the field (a negative price, a pack of a million arrows).
  template <class F>
  TypeBuilder& Field(const std::string& name, F C::*member, F lo, F hi) {
    static_assert(std::is_arithmetic_v<F>);
    t_.fields.push_back(
        {name,
         [member, lo, hi](Component& c, const Json& j, LoadContext* ctx) {
           F v{};
           FieldCodec<F>::Load(v, j, ctx);
           if (!(v >= lo && v <= hi))
             throw DataError(j.dump() + " is outside the allowed range " + Json(lo).dump() + " to " + Json(hi).dump());
           static_cast<C&>(c).*member = v;
         },
         [member](const Component& c) { return FieldCodec<F>::Save(static_cast<const C&>(c).*member); },
         [member](Component& c, const RemapFn& fn) { FieldCodec<F>::Remap(static_cast<C&>(c).*member, fn); }});
    return *this;
  }
  template <class R, class B, class... A>
  TypeBuilder& Op(const std::string& name, R (B::*fn)(A...)) {
    static_assert(sizeof...(A) <= 1, "operations take at most one argument");
    OperationInfo op{name, int(sizeof...(A)), nullptr};
    op.call = [fn](Component& c, const Json& arg) -> Json {
      C& self = static_cast<C&>(c);
      if constexpr (sizeof...(A) == 0) {
        if constexpr (std::is_void_v<R>) {
          (self.*fn)();
          return nullptr;
        } else return detail::ResultToJson((self.*fn)());
      } else {
        if constexpr (std::is_void_v<R>) {
          (self.*fn)(detail::ArgFromJson<std::decay_t<A>...>(arg));
          return nullptr;
        } else return detail::ResultToJson((self.*fn)(detail::ArgFromJson<std::decay_t<A>...>(arg)));
      }
    };
    t_.operations.push_back(std::move(op));
    return *this;
  }
  // Fields and operations of a registered base class, so that data may set them too.
  template <class Base>
  TypeBuilder& Inherit() {
    static_assert(std::is_base_of_v<Base, C>);
    t_.bases.push_back(typeid(Base));
    return *this;
  }

 private:
  ComponentType& t_;
};

class ComponentRegistry {
 public:
  static ComponentRegistry& Get();
  ComponentType& Add(const std::string& name, std::type_index type);
  const ComponentType* Find(const std::string& name) const;
  const ComponentType* Find(std::type_index type) const;
  std::vector<const ComponentType*> All() const;

 private:
  std::map<std::string, std::unique_ptr<ComponentType>> byName_;
  std::map<std::type_index, ComponentType*> byType_;
};

template <class C>
struct ComponentRegistrar {
  ComponentRegistrar(const char* name, void (*describe)(TypeBuilder<C>&)) {
    ComponentType& t = ComponentRegistry::Get().Add(name, typeid(C));
    t.hooks = Component::HookMaskOf<C>();
    if constexpr (!std::is_abstract_v<C>) {
      t.create = [] { return std::unique_ptr<Component>(new C()); };
      t.clone = [](const Component& c) { return std::unique_ptr<Component>(new C(static_cast<const C&>(c))); };
    }
    TypeBuilder<C> b(t);
    describe(b);
  }
};

// Registers component class C under its name, with its fields and operations:
//   WW_COMPONENT(Enemy) { t.Field("health", &Enemy::health).Op("Kill", &Enemy::Kill); }
#define WW_COMPONENT(C) WW_COMPONENT_AS(C, #C)

// Registers component class C under NAME, the name scene data, templates and the driver
// use ("call @Wall TheFortrest Hit"). The name is what stored data holds, so it stays
// letter for letter (misspellings included) while the C++ class can be renamed:
//   WW_COMPONENT_AS(Fortress, "TheFortrest") { ... }
// One class takes one name: registering a class or a name twice stops the program.
#define WW_COMPONENT_AS(C, NAME)                                                     \
  static void ww_describe_##C(::ww::TypeBuilder<C>& t);                              \
  static const ::ww::ComponentRegistrar<C> ww_registrar_##C(NAME, &ww_describe_##C); \
  static void ww_describe_##C([[maybe_unused]] ::ww::TypeBuilder<C>& t)

}  // namespace ww
