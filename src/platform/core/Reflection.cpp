/*
 * Keeps the table of registered component classes and turns JSON values from scene files into
 * typed fields. A field's value passes CheckFieldValue before its FieldTraits loader reads it.
 * Both report through the LoadContext, whose path, component and field names say where a fault
 * lies, so they must be current whenever Error or Warn is called. References between objects wait
 * as fixups until RunFixups, because the object they name may not exist when the field is read.
 */
#include "platform/core/Reflection.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"

namespace eng {

namespace {
// The map is built on first use because ENG_REGISTER adds classes during static initialisation, in
// no fixed order between source files. StaticType keeps a reference to its entry for good, so
// entries must never be erased or replaced.
std::map<std::string, std::unique_ptr<TypeInfo>>& Types() {
  static std::map<std::string, std::unique_ptr<TypeInfo>> types;
  return types;
}
}  // namespace

// The wording completes ReportBadArg's sentence, as in "takes an int, was given a text". Only a
// value outside the enumeration reaches the "?".
const char* ArgKindName(ArgKind kind) {
  switch (kind) {
    case ArgKind::None:
      return "no argument";
    case ArgKind::Int:
      return "an int";
    case ArgKind::Float:
      return "a float";
    case ArgKind::Bool:
      return "a bool";
    case ArgKind::Text:
      return "a text";
    case ArgKind::Object:
      return "a scene object";
  }
  return "?";
}

// The first match wins. Base() appends the inherited fields where it is called, so a field
// registered before that call hides an inherited one of the same name. The pointer leads into the
// vector and is good only while no more fields are added.
const FieldInfo* TypeInfo::FindField(const std::string& n) const {
  for (auto& f : fields)
    if (f.name == n) return &f;
  return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(const std::string& n) const {
  for (auto& m : methods)
    if (m.name == n) return &m;
  return nullptr;
}

// A name that is already registered gives back its existing entry, with the fields and methods it
// holds.
TypeInfo& Registry::Add(const std::string& name) {
  auto& slot = Types()[name];
  if (!slot) slot = std::make_unique<TypeInfo>();
  slot->name = name;
  return *slot;
}

const TypeInfo* Registry::Find(const std::string& name) {
  auto it = Types().find(name);
  return it == Types().end() ? nullptr : it->second.get();
}

// The list comes out sorted by class name, since the map is ordered by it.
std::vector<const TypeInfo*> Registry::All() {
  std::vector<const TypeInfo*> out;
  for (auto& [_, t] : Types()) out.push_back(t.get());
  return out;
}

void ReportBadArg(const Component& c, const std::string& method, ArgKind wanted, const Arg& got) {
  // The argument's alternatives are listed in the order of ArgKind.
  Log::Write("Method " + c.Type().name + "." + method + " takes " + ArgKindName(wanted) + ", was given " +
             ArgKindName(static_cast<ArgKind>(got.index())));
}

// ---------------------------------------------------------------- LoadContext
std::string LoadContext::Where() const {
  // A full location reads like "a.json: Root/Door: SwitchScene.delay"; without a component the
  // field follows the path, as in "a.json: Root/Door: name".
  std::string where = file_ + ": " + (objectPath.empty() ? "(scene)" : objectPath);
  if (!componentName.empty()) where += ": " + componentName;
  if (!fieldName.empty()) where += (componentName.empty() ? ": " : ".") + fieldName;
  return where;
}

// Every line is cut to a length a person can read; the prefab it came from goes at its end,
// where no cut reaches.
void LoadContext::Error(const std::string& message) {
  const std::string from = prefabFile.empty() ? "" : " (placed from prefab " + prefabFile + ")";
  errors.push_back(Log::Short(Where() + ": " + message) + from);
}

void LoadContext::Warn(const std::string& message) {
  const std::string from = prefabFile.empty() ? "" : " (placed from prefab " + prefabFile + ")";
  warnings.push_back(Log::Short(Where() + ": " + message) + from);
}

// The size test refuses both an empty text and a lone "@". "@door" is looked up as "door", as the
// keys of ids carry no "@".
GameObject* LoadContext::Resolve(const std::string& ref) {
  if (ref.size() < 2 || ref[0] != '@') {
    Error("a reference must be written \"@id\", got \"" + ref + "\"");
    return nullptr;
  }
  auto it = ids.find(ref.substr(1));
  if (it == ids.end()) {
    Error("dangling reference " + ref + " (no object has that id)");
    return nullptr;
  }
  return it->second;
}

const Sprite* LoadContext::FindSprite(const std::string& name) {
  // Without an asset catalogue, any name is reported as unknown and gives null.
  const Sprite* s = assets_ ? assets_->FindSprite(name) : nullptr;
  if (!s) Error("unknown sprite '" + name + "'");
  return s;
}

const AudioClip* LoadContext::FindClip(const std::string& name) {
  const AudioClip* c = assets_ ? assets_->FindClip(name) : nullptr;
  if (!c) Error("unknown sound clip '" + name + "'");
  return c;
}

// A fixup must not call Defer, because growing the vector would invalidate this loop. Clearing the
// list keeps a second call from running the same fixups again.
void LoadContext::RunFixups() {
  for (auto& f : fixups_) f();
  fixups_.clear();
}

// ---------------------------------------------------------------- number ranges
namespace {
// Whole numbers are printed in full, so the default limit reads 1000000 and not 1e+06 as %g would
// give. The 1e15 cap keeps that form well within the buffer.
std::string RangeBound(double v) {
  char buf[32];
  if (v == std::floor(v) && std::fabs(v) < 1e15)
    std::snprintf(buf, sizeof buf, "%.0f", v);
  else
    std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}
}  // namespace

bool CheckFieldValue(const Json& j, NumberRange range, LoadContext& ctx) {
  // Walked with a stack of our own: a value nested thousands deep must not exhaust the
  // thread's stack before it is refused.
  struct Pending {
    const Json* value;
    std::string where;  // ".key" and "[i]" steps below the field
    int depth;
  };
  const std::string field = ctx.fieldName;
  // The step below the field is added to the name only for this one message, giving for example
  // "levels[2].count", and the plain name is put back for whatever reads the context next.
  auto fail = [&](const std::string& where, const std::string& message) {
    ctx.fieldName = field + where;
    ctx.Error(message);
    ctx.fieldName = field;
    return false;
  };
  auto numberOk = [&](const Json& n) {
    const double d = n.get<double>();
    return std::isfinite(d) && d >= range.min && d <= range.max;
  };
  auto outOfRange = [&](const std::string& where, const Json& n) {
    return fail(where, n.dump() + " is out of range (" + RangeBound(range.min) + " to " + RangeBound(range.max) + ")");
  };
  // outOfRange reports and returns false, so the result is true only for a number within range.
  if (j.is_number()) return numberOk(j) || outOfRange("", j);
  std::vector<Pending> stack;
  if (j.is_structured()) stack.push_back({&j, "", 0});
  while (!stack.empty()) {
    Pending p = std::move(stack.back());
    stack.pop_back();
    // The field's own value has depth 0, so 16 lists inside each other pass as depths 0 to 15, and
    // a 17th is refused even if empty.
    if (p.depth >= kMaxValueDepth)
      return fail(p.where, "nested more than " + std::to_string(kMaxValueDepth) + " lists or objects deep");
    // Children go on the stack last first, so that the first fault in file order is reported.
    std::vector<Pending> inner;
    size_t i = 0;
    for (auto it = p.value->begin(); it != p.value->end(); ++it, ++i) {
      const bool structured = it->is_structured();
      // Texts, booleans and nulls pass here; whether they suit the field is for its loader to
      // decide.
      if (!structured && !it->is_number()) continue;
      // key() may be called only on an object's iterator, so list items are named by the counter
      // instead.
      const std::string where = p.where + (p.value->is_object() ? "." + it.key() : "[" + std::to_string(i) + "]");
      if (structured)
        inner.push_back({&*it, where, p.depth + 1});
      else if (!numberOk(*it))
        return outOfRange(where, *it);
    }
    for (auto it = inner.rbegin(); it != inner.rend(); ++it) stack.push_back(std::move(*it));
  }
  return true;
}

bool LoadInt(int& out, const Json& j, LoadContext& ctx, const char* expected) {
  // A number written 3.0 is refused too, since the JSON library holds it as a float. On any
  // refusal `out` stays as it was.
  if (!j.is_number_integer()) return ctx.Error(expected), false;
  // A double holds every int exactly, and it lets large signed and unsigned values share one
  // comparison: 3000000000 is refused here rather than wrapped.
  const double v = j.get<double>();
  if (v < INT_MIN || v > INT_MAX) return ctx.Error(j.dump() + " does not fit an int"), false;
  out = static_cast<int>(v);
  return true;
}

// ---------------------------------------------------------------- field loaders
void FieldTraits<int>::Load(int& out, const Json& j, LoadContext& ctx) { LoadInt(out, j, ctx, "expected an integer"); }

// Whole numbers are accepted as well. A wrong type is reported and leaves the field at the value
// it already had.
void FieldTraits<float>::Load(float& out, const Json& j, LoadContext& ctx) {
  if (j.is_number())
    out = j.get<float>();
  else
    ctx.Error("expected a number");
}

void FieldTraits<double>::Load(double& out, const Json& j, LoadContext& ctx) {
  if (j.is_number())
    out = j.get<double>();
  else
    ctx.Error("expected a number");
}

void FieldTraits<bool>::Load(bool& out, const Json& j, LoadContext& ctx) {
  if (j.is_boolean())
    out = j.get<bool>();
  else
    ctx.Error("expected true or false");
}

void FieldTraits<std::string>::Load(std::string& out, const Json& j, LoadContext& ctx) {
  if (j.is_string())
    out = j.get<std::string>();
  else
    ctx.Error("expected a text");
}

bool ListSize(const Json& j, LoadContext& ctx, size_t& size) {
  if (!j.is_array()) return ctx.Error("expected a list"), false;
  size = j.size();
  return true;
}

// There is no bounds check, so `i` must be below the size ListSize gave. It lets the list template
// in the header read items with JSON only forward-declared.
const Json& ListItem(const Json& j, size_t i) { return j[i]; }

// Writes `n` floats in a row from `out`; Vec2 and Vec3 pass the address of x, so their parts must
// lie side by side in that order. Parts ahead of a bad item are already written when it is
// reported.
void LoadVec(float* out, int n, const Json& j, LoadContext& ctx) {
  if (!j.is_array() || static_cast<int>(j.size()) != n)
    return ctx.Error("expected a list of " + std::to_string(n) + " numbers");
  for (int i = 0; i < n; ++i) {
    if (!j[i].is_number()) return ctx.Error("expected a list of " + std::to_string(n) + " numbers");
    out[i] = j[i].get<float>();
  }
}

void FieldTraits<Rect>::Load(Rect& out, const Json& j, LoadContext& ctx) {
  const char* expected = "expected a rectangle [x, y, width, height]";
  if (!j.is_array() || j.size() != 4) return ctx.Error(expected);
  // The four numbers are gathered first, so a bad item or a negative size leaves the field
  // untouched.
  float v[4];
  for (int i = 0; i < 4; ++i) {
    if (!j[i].is_number()) return ctx.Error(expected);
    v[i] = j[i].get<float>();
  }
  if (v[2] < 0 || v[3] < 0) return ctx.Error("a rectangle's width and height must not be negative");
  out = {v[0], v[1], v[2], v[3]};
}

void FieldTraits<Color>::Load(Color& out, const Json& j, LoadContext& ctx) {
  // [r, g, b] or [r, g, b, a] in 0..1, or "#rrggbb" / "#rrggbbaa".
  if (j.is_string()) {
    const std::string s = j.get<std::string>();
    // Every digit is checked before the conversion because std::stoi throws on text it cannot
    // read. The cast matters as isxdigit is undefined for negative chars.
    if ((s.size() == 7 || s.size() == 9) && s[0] == '#' &&
        std::all_of(s.begin() + 1, s.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); })) {
      // Reads the i-th pair of hex digits after the "#": for "#ff8000", byte(1) takes "80", which
      // is 128 / 255, about 0.5. Without a fourth pair alpha is 1.
      auto byte = [&](int i) { return std::stoi(s.substr(1 + 2 * i, 2), nullptr, 16) / 255.0f; };
      out = {byte(0), byte(1), byte(2), s.size() == 9 ? byte(3) : 1.0f};
      return;
    }
    return ctx.Error("expected a colour \"#rrggbb\" or \"#rrggbbaa\"");
  }
  if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
    float v[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < j.size(); ++i) {
      if (!j[i].is_number()) return ctx.Error("expected colour numbers");
      v[i] = j[i].get<float>();
    }
    out = {v[0], v[1], v[2], v[3]};
    return;
  }
  ctx.Error("expected a colour");
}

// Null clears the field, and an unknown name is reported and also leaves null, while a value of
// another type leaves the field unchanged.
void FieldTraits<const Sprite*>::Load(const Sprite*& out, const Json& j, LoadContext& ctx) {
  if (j.is_null()) return void(out = nullptr);
  if (!j.is_string()) return ctx.Error("expected a sprite name");
  out = ctx.FindSprite(j.get<std::string>());
}

void FieldTraits<const AudioClip*>::Load(const AudioClip*& out, const Json& j, LoadContext& ctx) {
  if (j.is_null()) return void(out = nullptr);
  if (!j.is_string()) return ctx.Error("expected a clip name");
  out = ctx.FindClip(j.get<std::string>());
}

// Null is passed to `set` at once; a text waits for RunFixups. `set` may hold a reference to the
// field it fills, so that field must neither move nor be destroyed before then.
void DeferObjectRef(const Json& j, LoadContext& ctx, std::function<void(GameObject*)> set) {
  if (j.is_null()) return set(nullptr);
  if (!j.is_string()) return ctx.Error("expected a reference \"@id\"");
  std::string ref = j.get<std::string>();
  // Copies are taken because the context will describe some other object by the time the fixup
  // runs; restoring them there makes a dangling reference name the field that holds it.
  std::string path = ctx.objectPath, comp = ctx.componentName, field = ctx.fieldName, prefab = ctx.prefabFile;
  Component* from = ctx.component;
  ctx.Defer([=, &ctx] {
    ctx.objectPath = path, ctx.componentName = comp, ctx.fieldName = field, ctx.prefabFile = prefab;
    GameObject* target = ctx.Resolve(ref);
    // Only references that resolved and belong to a component are recorded; `set` still runs with
    // null after a failed lookup.
    if (from && target) ctx.refs.push_back({from, field, target});
    set(target);
  });
}

}  // namespace eng
