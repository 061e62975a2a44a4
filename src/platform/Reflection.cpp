/*
 * The registry maps type names to descriptions of their fields and methods, which the loaders look
 * up by name. LoadContext collects errors and warnings together with the place they arose, and
 * queues work that needs other objects to exist. The field loaders check the JSON's shape before
 * converting it and report a mismatch to the context instead of throwing, so one load can list
 * many mistakes.
 */
#include "platform/Reflection.h"

#include <algorithm>
#include <map>

#include "platform/Log.h"

namespace eng {

namespace {
// Built on first use, so a registration made during static initialisation finds the map ready
// whichever source file is initialised first.
std::map<std::string, std::unique_ptr<TypeInfo>>& Types() {
  static std::map<std::string, std::unique_ptr<TypeInfo>> types;
  return types;
}
}  // namespace

const char* ArgKindName(ArgKind kind) {
  switch (kind) {
    case ArgKind::None: return "no argument";
    case ArgKind::Int: return "an int";
    case ArgKind::Float: return "a float";
    case ArgKind::Bool: return "a bool";
    case ArgKind::Text: return "a text";
    case ArgKind::Object: return "a scene object";
  }
  return "?";
}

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

TypeInfo& Registry::Add(const std::string& name) {
  // Adding a name again returns the same description. Each one has its own allocation, so pointers
  // to it stay valid as the map grows.
  auto& slot = Types()[name];
  if (!slot) slot = std::make_unique<TypeInfo>();
  slot->name = name;
  return *slot;
}

const TypeInfo* Registry::Find(const std::string& name) {
  auto it = Types().find(name);
  return it == Types().end() ? nullptr : it->second.get();
}

// The list comes out sorted by name, the map's own order.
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
  // The parts join as "file: object: Component.field". Without a component the field follows a
  // colon, and without an object "(scene)" takes its place.
  std::string where = file_ + ": " + (objectPath.empty() ? "(scene)" : objectPath);
  if (!componentName.empty()) where += ": " + componentName;
  if (!fieldName.empty()) where += (componentName.empty() ? ": " : ".") + fieldName;
  return where;
}

void LoadContext::Error(const std::string& message) { errors.push_back(Where() + ": " + message); }

void LoadContext::Warn(const std::string& message) { warnings.push_back(Where() + ": " + message); }

GameObject* LoadContext::Resolve(const std::string& ref) {
  // A bare "@" is refused here along with names that lack the sign, so the lookup gets at least
  // one character.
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
  // Without assets, each name is reported as unknown.
  const Sprite* s = assets_ ? assets_->FindSprite(name) : nullptr;
  if (!s) Error("unknown sprite '" + name + "'");
  return s;
}

const AudioClip* LoadContext::FindClip(const std::string& name) {
  const AudioClip* c = assets_ ? assets_->FindClip(name) : nullptr;
  if (!c) Error("unknown sound clip '" + name + "'");
  return c;
}

void LoadContext::RunFixups() {
  for (auto& f : fixups_) f();
  // Emptied so that a second call doesn't run the same fixups again.
  fixups_.clear();
}

// ---------------------------------------------------------------- field loaders
void LoadVec(float* out, int n, const Json& j, LoadContext& ctx) {
  if (!j.is_array() || static_cast<int>(j.size()) != n) return ctx.Error("expected a list of " + std::to_string(n) + " numbers");
  for (int i = 0; i < n; ++i) {
    if (!j[i].is_number()) return ctx.Error("expected a list of " + std::to_string(n) + " numbers");
    // Values are stored as they are checked: [1, "x", 3] reports an error but has already changed
    // out[0].
    out[i] = j[i].get<float>();
  }
}

void FieldTraits<Color>::Load(Color& out, const Json& j, LoadContext& ctx) {
  // [r, g, b] or [r, g, b, a] in 0..1, or "#rrggbb" / "#rrggbbaa".
  if (j.is_string()) {
    const std::string s = j.get<std::string>();
    // The digits are checked beforehand because stoi throws on text such as "zz" and stops quietly
    // at the z in "1z".
    if ((s.size() == 7 || s.size() == 9) && s[0] == '#' &&
        std::all_of(s.begin() + 1, s.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); })) {
      // Pair i starts at character 1 + 2 * i: in "#ff8000", byte(1) reads "80", which is 128 /
      // 255, about 0.502.
      auto byte = [&](int i) { return std::stoi(s.substr(1 + 2 * i, 2), nullptr, 16) / 255.0f; };
      out = {byte(0), byte(1), byte(2), s.size() == 9 ? byte(3) : 1.0f};
      return;
    }
    return ctx.Error("expected a colour \"#rrggbb\" or \"#rrggbbaa\"");
  }
  if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
    // Alpha starts at 1, so three numbers give an opaque colour. Collecting into v leaves out
    // unchanged if a later entry is not a number.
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

void FieldTraits<const Sprite*>::Load(const Sprite*& out, const Json& j, LoadContext& ctx) {
  if (j.is_null()) return void(out = nullptr);
  if (!j.is_string()) return ctx.Error("expected a sprite name");
  // An unknown name leaves null here besides the error, whereas a value of the wrong type keeps
  // the earlier pointer.
  out = ctx.FindSprite(j.get<std::string>());
}

void FieldTraits<const AudioClip*>::Load(const AudioClip*& out, const Json& j, LoadContext& ctx) {
  if (j.is_null()) return void(out = nullptr);
  if (!j.is_string()) return ctx.Error("expected a clip name");
  out = ctx.FindClip(j.get<std::string>());
}

void DeferObjectRef(const Json& j, LoadContext& ctx, std::function<void(GameObject*)> set) {
  // Null needs no lookup, so set runs immediately, before any fixup.
  if (j.is_null()) return set(nullptr);
  if (!j.is_string()) return ctx.Error("expected a reference \"@id\"");
  std::string ref = j.get<std::string>();
  // Copied because the context will describe another field by the time the fixup runs. The fixup
  // puts them back so that its errors name the right place.
  std::string path = ctx.objectPath, comp = ctx.componentName, field = ctx.fieldName;
  Component* from = ctx.component;
  // The context is held by reference and must outlive the queued fixup.
  ctx.Defer([=, &ctx] {
    ctx.objectPath = path, ctx.componentName = comp, ctx.fieldName = field;
    GameObject* target = ctx.Resolve(ref);
    // Only resolved references are recorded. After a failed lookup, set still runs, with null.
    if (from && target) ctx.refs.push_back({from, field, target});
    set(target);
  });
}

}  // namespace eng
