#include "platform/core/SceneLoader.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/core/Prefab.h"
#include "platform/core/Reflection.h"

namespace eng {

namespace {

const std::set<std::string> kObjectKeys = {"name",     "id",    "tag",        "active",  "position",
                                           "rotation", "scale", "components", "children"};

class Builder {
 public:
  Builder(LoadContext& ctx, SceneBuild& out) : ctx_(ctx), out_(out) {}

  /// Builds one object and its subtree; `depth` is 1 for a root, and `slot` ("children[2]")
  /// stands in for the name in messages about an object without one.
  std::unique_ptr<GameObject> Object(const Json& j, const std::string& parentPath, int depth, const std::string& slot) {
    const bool named = j.is_object() && j.contains("name") && j["name"].is_string();
    const std::string name = named ? j["name"].get<std::string>() : std::string();
    const std::string path = (parentPath.empty() ? "" : parentPath + "/") + (named ? name : slot);
    if (!j.is_object()) {
      ctx_.objectPath = path, ctx_.componentName.clear(), ctx_.fieldName.clear();
      ctx_.Error("an object must be a JSON object");
      return nullptr;
    }
    // An object placed from a prefab names the prefab's file in its errors, and so does its
    // subtree (up to a placement of another prefab inside it).
    const std::string outerPrefab = ctx_.prefabFile;
    // (The mark is a binary value, which no JSON text can write: a scene cannot fake it.)
    const bool marked = j.contains(kPlacedFromKey) && j[kPlacedFromKey].is_binary();
    if (marked) {
      const auto& bytes = j[kPlacedFromKey].get_binary();
      ctx_.prefabFile.assign(bytes.begin(), bytes.end());
    }
    struct RestorePrefab {
      LoadContext& ctx;
      std::string file;
      ~RestorePrefab() { ctx.prefabFile = file; }
    } restore{ctx_, outerPrefab};
    ctx_.objectPath = path, ctx_.componentName.clear();
    auto Field = [&](const char* f) { ctx_.fieldName = f; };
    // The fields the loader reads itself keep to the same number limits as component fields.
    auto Checked = [&](const char* f) { return Field(f), CheckFieldValue(j[f], NumberRange{}, ctx_); };
    if (!named) Field("name"), ctx_.Error("missing or not a text");
    for (auto& [key, _] : j.items())
      if (!kObjectKeys.count(key) && !(marked && key == kPlacedFromKey))
        Field(key.c_str()), ctx_.Error("unknown field");

    auto obj = std::make_unique<GameObject>(name);
    if (!ctx_.prefabFile.empty()) ctx_.prefabFiles[obj.get()] = ctx_.prefabFile;
    if (j.contains("id")) {
      Field("id");
      if (!j["id"].is_string())
        ctx_.Error("expected a text");
      else if (!ctx_.ids.emplace(j["id"].get<std::string>(), obj.get()).second)
        ctx_.Error("duplicate id");
    }
    if (j.contains("tag")) {
      Field("tag");
      if (j["tag"].is_string())
        obj->SetTag(j["tag"].get<std::string>());
      else
        ctx_.Error("expected a text");
    }
    if (j.contains("active")) {
      Field("active");
      bool a = true;
      FieldTraits<bool>::Load(a, j["active"], ctx_);
      obj->SetActive(a);
    }
    if (j.contains("position") && Checked("position")) {
      Vec3 p{};
      if (j["position"].is_array() && j["position"].size() == 2) {
        Vec2 p2{};
        FieldTraits<Vec2>::Load(p2, j["position"], ctx_);
        p = {p2.x, p2.y, 0};
      } else {
        FieldTraits<Vec3>::Load(p, j["position"], ctx_);
      }
      obj->SetLocalPosition(p);
    }
    if (j.contains("rotation") && Checked("rotation")) {
      const Json& r = j["rotation"];
      if (r.is_number())
        obj->SetLocalRotation(Quat::AboutZ(r.get<float>()));
      else {
        Vec3 e{};
        FieldTraits<Vec3>::Load(e, r, ctx_);
        obj->SetLocalRotation(Quat::Euler(e.x, e.y, e.z));
      }
    }
    if (j.contains("scale") && Checked("scale")) {
      const Json& s = j["scale"];
      if (s.is_number()) {
        float v = s.get<float>();
        obj->SetLocalScale({v, v, v});
      } else {
        Vec3 v{1, 1, 1};
        FieldTraits<Vec3>::Load(v, s, ctx_);
        obj->SetLocalScale(v);
      }
    }
    if (j.contains("components")) {
      const Json& cs = j["components"];
      if (!cs.is_array())
        Field("components"), ctx_.Error("expected a list");
      else
        for (const Json& c : cs) AddComponent(*obj, c, path);
    }
    if (j.contains("children")) {
      const Json& ch = j["children"];
      ctx_.objectPath = path, ctx_.componentName.clear(), Field("children");
      if (!ch.is_array()) {
        ctx_.Error("expected a list");
      } else if (!ch.empty() && depth >= kMaxObjectDepth) {
        ctx_.Error("objects nest more than " + std::to_string(kMaxObjectDepth) + " deep");
      } else {
        for (size_t i = 0; i < ch.size(); ++i)
          if (auto child = Object(ch[i], path, depth + 1, "children[" + std::to_string(i) + "]"))
            obj->AddChild(std::move(child));
      }
    }
    return obj;
  }

 private:
  void AddComponent(GameObject& obj, const Json& j, const std::string& path) {
    ctx_.objectPath = path, ctx_.componentName.clear(), ctx_.fieldName = "components";
    if (!j.is_object() || !j.contains("type") || !j["type"].is_string()) {
      ctx_.Error("a component needs a \"type\" text");
      return;
    }
    const std::string typeName = j["type"].get<std::string>();
    ctx_.componentName = typeName;
    const TypeInfo* type = Registry::Find(typeName);
    if (!type || !type->make) {
      ctx_.fieldName = "type";
      ctx_.Error("unknown component type");
      return;
    }
    Component* c = Make(obj, *type);
    ctx_.component = c;
    for (auto& [key, value] : j.items()) {
      if (key == "type") continue;
      ctx_.objectPath = path, ctx_.componentName = typeName, ctx_.fieldName = key;
      const FieldInfo* f = type->FindField(key);
      if (!f) {
        ctx_.Error("unknown field");
        continue;
      }
      ctx_.pastTheGate = f->pastTheGate;
      f->load(*c, value, ctx_);
      ctx_.pastTheGate = false;
    }
    ctx_.component = nullptr;
    // A component that needs a partner gets one when the scene did not author it.
    for (auto get : type->required) {
      const TypeInfo* need = get();
      bool present = false;
      for (auto& other : obj.Components()) present |= &other->Type() == need;
      if (!present) Make(obj, *need);
    }
  }

  Component* Make(GameObject& obj, const TypeInfo& type);

  LoadContext& ctx_;
  SceneBuild& out_;
};

}  // namespace

}  // namespace eng

namespace eng {
namespace {

Component* Builder::Make(GameObject& obj, const TypeInfo& type) {
  // obj has no scene yet, so AddComponent builds without waking it.
  Component* c = obj.AddComponent(type);
  out_.components.push_back(c);
  return c;
}

std::string PrefabFileOf(const LoadContext& ctx, const GameObject* o) {
  auto it = ctx.prefabFiles.find(o);
  return it == ctx.prefabFiles.end() ? std::string() : it->second;
}

// A component kept across scene loads takes its whole root object with it; a reference
// from it to anything outside that root empties at the next load, which is an authoring
// mistake worth naming.
void CheckSurvivors(LoadContext& ctx) {
  auto root = [](const GameObject* o) {
    while (o->Parent()) o = o->Parent();
    return o;
  };
  for (const LoadContext::RefEdge& e : ctx.refs) {
    if (!e.from->Type().survivesLoads || root(e.from->gameObject) == root(e.to)) continue;
    ctx.objectPath = e.from->gameObject->Path(), ctx.componentName = e.from->Type().name, ctx.fieldName = e.field;
    ctx.prefabFile = PrefabFileOf(ctx, e.from->gameObject);
    ctx.Warn("survives scene loads but points at '" + e.to->Path() + "', which does not (put it under '" +
             root(e.from->gameObject)->Name() + "')");
  }
}

void Build(const Json& j, const std::string& file, LoadContext& ctx, SceneBuild& out) {
  if (!j.is_object() || !j.contains("objects") || !j["objects"].is_array()) {
    out.errors.push_back(file + ": the scene needs an \"objects\" list");
    return;
  }
  for (auto& [key, _] : j.items())
    if (key != "objects") out.errors.push_back(file + ": unknown top-level field '" + key + "'");
  Builder b(ctx, out);
  std::vector<std::unique_ptr<GameObject>> roots;
  const Json& objects = j["objects"];
  for (size_t i = 0; i < objects.size(); ++i)
    if (auto obj = b.Object(objects[i], "", 1, "objects[" + std::to_string(i) + "]")) roots.push_back(std::move(obj));
  for (auto& r : roots) out.scene->AddRoot(std::move(r));
  ctx.RunFixups();
  ctx.prefabFile.clear();
  ctx.scene = out.scene.get();
  for (Component* c : out.components)
    for (auto& check : c->Type().validators) {
      ctx.objectPath = c->gameObject->Path(), ctx.componentName = c->Type().name, ctx.fieldName.clear();
      ctx.prefabFile = PrefabFileOf(ctx, c->gameObject);
      check(*c, ctx);
    }
  CheckSurvivors(ctx);
}

}  // namespace

SceneBuild BuildScene(const std::string& name, const std::string& text, const std::string& file, const Assets& assets,
                      const PrefabLibrary* prefabs) {
  SceneBuild out;
  out.scene = std::make_unique<Scene>(name);
  LoadContext ctx(file, &assets);
  Json j;
  std::string syntax;
  if (!ParseJson(text, j, syntax)) {
    out.errors.push_back(file + ": " + syntax);
    return out;
  }
  try {
    if (prefabs && !ExpandPrefabs(j, *prefabs, file, out.errors)) return out;
    Build(j, file, ctx, out);
  } catch (const std::exception& e) {
    // Every access above checks its type first; this is the net under a missed one, so a
    // scene fault stays a reported error and never ends the game.
    ctx.Error(std::string("cannot be read: ") + e.what());
    out.components.clear();
    out.scene = std::make_unique<Scene>(name);
  }
  ctx.prefabFile.clear();
  for (auto& e : ctx.errors) out.errors.push_back(e);
  out.warnings = std::move(ctx.warnings);
  return out;
}

}  // namespace eng
