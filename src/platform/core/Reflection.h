#pragma once
// One registration per component class: its scene-set fields and its by-name methods.
//
//   class SwitchScene : public eng::Component {
//     ENG_COMPONENT(SwitchScene)
//    public:
//     static void Reflect(eng::TypeBuilder<SwitchScene>& t) {
//       t.Field("levelName", &SwitchScene::levelName);
//       t.Field("delay", &SwitchScene::delay, 0, 60);   // numbers of this field lie in 0..60
//       t.Method("LoadLevel", &SwitchScene::LoadLevel);
//     }
//   };
//   // in the .cpp:  ENG_REGISTER(SwitchScene, "SwitchScene")
//
// Scene loading, timed self-calls, tween callbacks and scene-wired events all go through
// this table; an unknown name is an error that names the class and the name. Every number a
// field reads is finite and within +-kNumberLimit, or within the field's own range.
//
// Only the JSON type's declaration is needed here, so the many files that register
// components do not compile the JSON library; a loader that reads JSON values itself (a
// FieldTraits<T>::Load body) lives in a .cpp that includes <nlohmann/json.hpp>.
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/Arg.h"
#include "platform/core/Assets.h"
#include "platform/core/Component.h"

namespace eng {

using Json = nlohmann::json;
class LoadContext;
class Scene;

struct FieldInfo {
  std::string name;
  /// Reads the field from scene data; reports problems through the context.
  std::function<void(Component&, const Json&, LoadContext&)> load;
  /// An event whose listeners run only once a grown-up passed the parents' gate: the one
  /// place where a method that leads out of the game may be wired (see MethodInfo).
  bool pastTheGate = false;
};

struct MethodInfo {
  std::string name;
  ArgKind arg = ArgKind::None;
  std::function<void(Component&, const Arg&)> call;
  /// It opens something outside the game (a web page, the store): the loader refuses a
  /// scene that wires it to any event but one past the parents' gate, so no tap of a child
  /// reaches it directly.
  bool leavesGame = false;
};

struct TypeInfo {
  std::string name;
  std::function<std::unique_ptr<Component>()> make;
  std::vector<FieldInfo> fields;
  std::vector<MethodInfo> methods;
  std::vector<const TypeInfo* (*)()> required;
  bool hasUpdate = true, hasGui = true;  // whether the class overrides those hooks
  /// Registered classes this one extends (declared with TypeBuilder::Base), nearest first.
  std::vector<const TypeInfo*> bases;
  /// Its objects are kept across scene loads (it calls DontDestroyOnLoad on its object), so
  /// `--check` reports its references to objects outside its own root.
  bool survivesLoads = false;
  /// Authoring checks run once the whole scene is built (references resolved): game data
  /// rules the field types cannot express, such as item names that must be numbers.
  std::vector<std::function<void(const Component&, LoadContext&)>>
      validators;  // components added alongside by the loader
  const FieldInfo* FindField(const std::string& n) const;
  const MethodInfo* FindMethod(const std::string& n) const;
};

/// All registered component classes by name.
class Registry {
 public:
  static const TypeInfo* Find(const std::string& name);
  static std::vector<const TypeInfo*> All();
  template <class T>
  static const TypeInfo& Build(const char* name);

 private:
  static TypeInfo& Add(const std::string& name);
};

// ---------------------------------------------------------------- loading context
/// What field loaders need while a scene file is read: error reporting with the file,
/// object path and field, "@id" references resolved after all objects exist, and the
/// asset catalogue.
class LoadContext {
 public:
  LoadContext(std::string file, const Assets* assets) : file_(std::move(file)), assets_(assets) {}
  void Error(const std::string& message);
  /// Same wording, but the scene still loads (only --check fails on it).
  void Warn(const std::string& message);
  void Defer(std::function<void()> fixup) { fixups_.push_back(std::move(fixup)); }
  /// Resolves "@id"; nullptr plus an error when it dangles. Only valid inside a fixup.
  GameObject* Resolve(const std::string& ref);
  const Sprite* FindSprite(const std::string& name);
  const AudioClip* FindClip(const std::string& name);

  // bookkeeping of the loader
  std::string objectPath, componentName, fieldName;
  /// The prefab file the object being read was placed from ("" for the scene's own), named
  /// in its errors: a fault in a prefab is fixed there, not in each scene that places it.
  std::string prefabFile;
  std::unordered_map<const GameObject*, std::string> prefabFiles;  // of the objects placed from one
  Component* component = nullptr;                                  // the component whose fields are being read
  bool pastTheGate = false;  // the field being read is an event past the parents' gate
  /// Every resolved object reference of a component field, for the survival check.
  struct RefEdge {
    Component* from;
    std::string field;
    GameObject* to;
  };
  std::vector<RefEdge> refs;
  std::vector<std::string> errors, warnings;
  std::unordered_map<std::string, GameObject*> ids;
  Scene* scene = nullptr;  // the scene being built, for validators
  void RunFixups();

 private:
  std::string Where() const;
  std::string file_;
  const Assets* assets_;
  std::vector<std::function<void()>> fixups_;
};

// ---------------------------------------------------------------- number ranges
/// No number in scene data is larger than this unless its field allows more.
constexpr double kNumberLimit = 1e6;
/// Lists and objects nest at most this deep inside one field's value.
constexpr int kMaxValueDepth = 16;
struct NumberRange {
  double min = -kNumberLimit, max = kNumberLimit;
};
/// Checks a field's value before it is read: every number in it (list items, vector parts,
/// values inside objects) is finite and lies in `range`, and it nests no deeper than
/// kMaxValueDepth. Reports the first fault through the context and returns false.
bool CheckFieldValue(const Json& j, NumberRange range, LoadContext& ctx);
/// Reads an integer that fits an int; reports `expected` when `j` is no integer.
bool LoadInt(int& out, const Json& j, LoadContext& ctx, const char* expected);

// ---------------------------------------------------------------- field traits
template <class T, class = void>
struct FieldTraits;  // static void Load(T& out, const Json&, LoadContext&)

template <>
struct FieldTraits<int> {
  static void Load(int& out, const Json& j, LoadContext& ctx);
};
template <>
struct FieldTraits<float> {
  static void Load(float& out, const Json& j, LoadContext& ctx);
};
template <>
struct FieldTraits<double> {
  static void Load(double& out, const Json& j, LoadContext& ctx);
};
template <>
struct FieldTraits<bool> {
  static void Load(bool& out, const Json& j, LoadContext& ctx);
};
template <>
struct FieldTraits<std::string> {
  static void Load(std::string& out, const Json& j, LoadContext& ctx);
};
template <class E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
  static void Load(E& out, const Json& j, LoadContext& ctx) {
    int v = 0;
    if (LoadInt(v, j, ctx, "expected an integer (enumeration value)")) out = static_cast<E>(v);
  }
};
void LoadVec(float* out, int n, const Json& j, LoadContext& ctx);
template <>
struct FieldTraits<Vec2> {
  static void Load(Vec2& out, const Json& j, LoadContext& ctx) { LoadVec(&out.x, 2, j, ctx); }
};
template <>
struct FieldTraits<Vec3> {
  static void Load(Vec3& out, const Json& j, LoadContext& ctx) { LoadVec(&out.x, 3, j, ctx); }
};
/// [x, y, width, height]; width and height are not negative.
template <>
struct FieldTraits<Rect> {
  static void Load(Rect& out, const Json& j, LoadContext& ctx);
};
template <>
struct FieldTraits<Color> {
  static void Load(Color& out, const Json& j, LoadContext& ctx);
};
template <>
struct FieldTraits<const Sprite*> {
  static void Load(const Sprite*& out, const Json& j, LoadContext& ctx);
};
template <>
struct FieldTraits<const AudioClip*> {
  static void Load(const AudioClip*& out, const Json& j, LoadContext& ctx);
};
/// Object references "@id" (null allowed: an empty optional reference).
void DeferObjectRef(const Json& j, LoadContext& ctx, std::function<void(GameObject*)> set);
// Scene fields that name objects or components are weak handles (WeakRef, Ref<T>), never
// plain pointers: there is deliberately no loader for GameObject* or T* fields.
template <>
struct FieldTraits<WeakRef> {
  static void Load(WeakRef& out, const Json& j, LoadContext& ctx) {
    DeferObjectRef(j, ctx, [&out](GameObject* o) { out = WeakRef(o); });
  }
};
/// Component references: "@id" of an object that must carry a T.
template <class T>
void DeferComponentRef(const Json& j, LoadContext& ctx, std::function<void(T*)> set) {
  std::string path = ctx.objectPath, comp = ctx.componentName, field = ctx.fieldName;
  DeferObjectRef(j, ctx, [=, &ctx](GameObject* o) {
    if (!o) return set(nullptr);
    T* c = o->GetComponent<T>();
    if (!c) {
      ctx.objectPath = path, ctx.componentName = comp, ctx.fieldName = field;
      ctx.Error("object '" + o->Path() + "' has no " + T::StaticType().name);
    }
    set(c);
  });
}
template <class T>
struct FieldTraits<Ref<T>> {
  static void Load(Ref<T>& out, const Json& j, LoadContext& ctx) {
    DeferComponentRef<T>(j, ctx, [&out](T* c) { out = Ref<T>(c); });
  }
};
/// The length of a list value; false, with "expected a list" reported, for anything else.
bool ListSize(const Json& j, LoadContext& ctx, size_t& size);
/// Item `i` of a list value that ListSize accepted.
const Json& ListItem(const Json& j, size_t i);
template <class T>
struct FieldTraits<std::vector<T>> {
  static void Load(std::vector<T>& out, const Json& j, LoadContext& ctx) {
    size_t n = 0;
    if (!ListSize(j, ctx, n)) return;
    out.assign(n, T{});
    const std::string field = ctx.fieldName;
    for (size_t i = 0; i < n; ++i) {
      ctx.fieldName = field + "[" + std::to_string(i) + "]";
      FieldTraits<T>::Load(out[i], ListItem(j, i), ctx);
    }
    ctx.fieldName = field;
  }
};

// ---------------------------------------------------------------- method argument traits
template <class A>
struct ArgTraits;
template <>
struct ArgTraits<int> {
  static constexpr ArgKind kind = ArgKind::Int;
  static bool Get(const Arg& a, int& out) {
    if (auto* v = std::get_if<int>(&a)) return out = *v, true;
    return false;
  }
};
template <>
struct ArgTraits<float> {
  static constexpr ArgKind kind = ArgKind::Float;
  static bool Get(const Arg& a, float& out) {
    if (auto* v = std::get_if<float>(&a)) return out = *v, true;
    if (auto* v = std::get_if<int>(&a)) return out = static_cast<float>(*v), true;
    return false;
  }
};
template <>
struct ArgTraits<bool> {
  static constexpr ArgKind kind = ArgKind::Bool;
  static bool Get(const Arg& a, bool& out) {
    if (auto* v = std::get_if<bool>(&a)) return out = *v, true;
    return false;
  }
};
template <>
struct ArgTraits<std::string> {
  static constexpr ArgKind kind = ArgKind::Text;
  static bool Get(const Arg& a, std::string& out) {
    if (auto* v = std::get_if<std::string>(&a)) return out = *v, true;
    return false;
  }
};
template <>
struct ArgTraits<GameObject*> {
  static constexpr ArgKind kind = ArgKind::Object;
  static bool Get(const Arg& a, GameObject*& out) {
    if (auto* v = std::get_if<WeakRef>(&a)) return out = v->Get(), true;
    return false;
  }
};
template <class T>
struct ArgTraits<T*> {
  static constexpr ArgKind kind = ArgKind::Object;
  static bool Get(const Arg& a, T*& out) {
    if (auto* v = std::get_if<WeakRef>(&a)) {
      GameObject* o = v->Get();
      out = o ? o->GetComponent<T>() : nullptr;
      return true;
    }
    return false;
  }
};

void ReportBadArg(const Component& c, const std::string& method, ArgKind wanted, const Arg& got);

// ---------------------------------------------------------------- builder
template <class C>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  /// A scene-set field; its numbers lie within +-kNumberLimit.
  template <class F>
  TypeBuilder& Field(const char* name, F C::*member) {
    return Field(name, member, -kNumberLimit, kNumberLimit);
  }
  /// A scene-set field whose numbers (each one, for lists and vectors) lie in [min, max]:
  /// counts, sizes, anything the engine reserves memory for or loops over.
  template <class F>
  TypeBuilder& Field(const char* name, F C::*member, double min, double max) {
    info_.fields.push_back(
        {name, [member, range = NumberRange{min, max}](Component& c, const Json& j, LoadContext& ctx) {
           if (CheckFieldValue(j, range, ctx)) FieldTraits<F>::Load(static_cast<C&>(c).*member, j, ctx);
         }});
    return *this;
  }
  /// A static field, still set from the scene (rare).
  template <class F>
  TypeBuilder& StaticField(const char* name, F* var) {
    info_.fields.push_back({name, [var](Component&, const Json& j, LoadContext& ctx) {
                              if (CheckFieldValue(j, NumberRange{}, ctx)) FieldTraits<F>::Load(*var, j, ctx);
                            }});
    return *this;
  }
  /// A by-name method with no argument.
  template <class R, class B>
  TypeBuilder& Method(const char* name, R (B::*fn)()) {
    info_.methods.push_back({name, ArgKind::None, [fn, n = std::string(name)](Component& c, const Arg& a) {
                               if (!std::holds_alternative<std::monostate>(a))
                                 return ReportBadArg(c, n, ArgKind::None, a);
                               (static_cast<C&>(c).*fn)();
                             }});
    return *this;
  }
  /// A by-name method with one argument (int, float, bool, text, scene object or component).
  template <class R, class B, class A>
  TypeBuilder& Method(const char* name, R (B::*fn)(A)) {
    using Plain = std::remove_cvref_t<A>;
    info_.methods.push_back({name, ArgTraits<Plain>::kind, [fn, n = std::string(name)](Component& c, const Arg& a) {
                               Plain v{};
                               if (!ArgTraits<Plain>::Get(a, v)) return ReportBadArg(c, n, ArgTraits<Plain>::kind, a);
                               (static_cast<C&>(c).*fn)(v);
                             }});
    return *this;
  }
  /// Marks the registered method `name` as one that leads out of the game (MethodInfo).
  TypeBuilder& LeavesGame(const char* name) {
    for (auto& m : info_.methods)
      if (m.name == name) m.leavesGame = true;
    return *this;
  }
  /// Marks the registered event field `name` as one raised only past the parents' gate.
  TypeBuilder& PastTheGate(const char* name) {
    for (auto& f : info_.fields)
      if (f.name == name) f.pastTheGate = true;
    return *this;
  }
  /// Takes over the fields and methods of a registered base class.
  template <class B>
  TypeBuilder& Base() {
    const TypeInfo& b = B::StaticType();
    info_.bases.push_back(&b);
    info_.bases.insert(info_.bases.end(), b.bases.begin(), b.bases.end());
    info_.fields.insert(info_.fields.end(), b.fields.begin(), b.fields.end());
    info_.methods.insert(info_.methods.end(), b.methods.begin(), b.methods.end());
    return *this;
  }
  /// An authoring check of the built scene; report problems with ctx.Error.
  TypeBuilder& Validate(std::function<void(const C&, LoadContext&)> check) {
    info_.validators.push_back([check](const Component& c, LoadContext& ctx) { check(static_cast<const C&>(c), ctx); });
    return *this;
  }
  /// Declares that the class keeps its object across scene loads.
  TypeBuilder& SurvivesSceneLoads() {
    info_.survivesLoads = true;
    return *this;
  }
  /// A component the loader adds to the same object when it is missing.
  template <class R>
  TypeBuilder& Requires() {
    info_.required.push_back([]() -> const TypeInfo* { return &R::StaticType(); });
    return *this;
  }

 private:
  TypeInfo& info_;
};

template <class T>
const TypeInfo& Registry::Build(const char* name) {
  TypeInfo& info = Add(name);
  if constexpr (!std::is_abstract_v<T>) info.make = [] { return std::unique_ptr<Component>(new T()); };
  // Classes that never override a hook are left out of that pass of the frame.
  info.hasUpdate = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
  info.hasGui = !std::is_same_v<decltype(&T::OnGUI), void (Component::*)()>;
  TypeBuilder<T> b(info);
  if constexpr (requires { T::Reflect(b); }) T::Reflect(b);
  return info;
}

}  // namespace eng

#define ENG_COMPONENT(Class)                                            \
 public:                                                                \
  static const ::eng::TypeInfo& StaticType();                           \
  const ::eng::TypeInfo& Type() const override { return StaticType(); } \
                                                                        \
 private:

#define ENG_CONCAT_INNER(a, b) a##b
#define ENG_CONCAT(a, b) ENG_CONCAT_INNER(a, b)
/// Registers a component class under its scene-file name; use once in its .cpp.
#define ENG_REGISTER(Class, NameText)                                                             \
  const ::eng::TypeInfo& Class::StaticType() {                                                    \
    static const ::eng::TypeInfo& info = ::eng::Registry::Build<Class>(NameText);                 \
    return info;                                                                                  \
  }                                                                                               \
  namespace {                                                                                     \
  [[maybe_unused]] const bool ENG_CONCAT(kRegistered, __COUNTER__) = (Class::StaticType(), true); \
  }
