/*
 * Turns the text of a scene file into a tree of objects and a flat list of their components,
 * collecting errors on the way instead of stopping at the first one. BuildScene parses the text,
 * expands prefab placements, lets Builder make each root with its children by recursion, then
 * attaches the roots and runs fixups and validators. One LoadContext is shared by all steps: it
 * holds the ids seen so far and the current object path, component and field, which have to be set
 * before each load or check because error messages are built from them.
 */
#include "platform/SceneLoader.h"

#include <set>

#include "platform/Prefab.h"
#include "platform/Reflection.h"

namespace eng {

namespace {

// A key that Object learns to read must also be added here, or every use of it is reported as an
// unknown field.
const std::set<std::string> kObjectKeys = {"name",  "id",       "tag",        "active",
                                           "position", "rotation", "scale", "components", "children"};

class Builder {
 public:
  // Both references are kept, so the context and the result must outlive the builder.
  Builder(LoadContext& ctx, SceneBuild& out) : ctx_(ctx), out_(out) {}

  // Builds one object and, by recursion, its subtree. Only a value that is not a JSON object gives
  // nullptr; a bad field is reported and the object is still returned, so one run can list many
  // mistakes. A root passes an empty parentPath: "Table" has the path "Table", and its child
  // "Bowl" gets "Table/Bowl".
  std::unique_ptr<GameObject> Object(const Json& j, const std::string& parentPath) {
    if (!j.is_object()) {
      ctx_.objectPath = parentPath, ctx_.componentName.clear(), ctx_.fieldName.clear();
      ctx_.Error("an object must be a JSON object");
      return nullptr;
    }
    std::string name = j.value("name", std::string());
    const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
    ctx_.objectPath = path, ctx_.componentName.clear();
    auto Field = [&](const char* f) { ctx_.fieldName = f; };
    if (!j.contains("name") || !j["name"].is_string()) Field("name"), ctx_.Error("missing or not a text");
    for (auto& [key, _] : j.items())
      if (!kObjectKeys.count(key)) Field(key.c_str()), ctx_.Error("unknown field");

    auto obj = std::make_unique<GameObject>(name);
    if (j.contains("id")) {
      Field("id");
      if (!j["id"].is_string()) ctx_.Error("expected a text");
      else if (!ctx_.ids.emplace(j["id"].get<std::string>(), obj.get()).second) ctx_.Error("duplicate id");
    }
    if (j.contains("tag")) {
      Field("tag");
      if (j["tag"].is_string()) obj->SetTag(j["tag"].get<std::string>());
      else ctx_.Error("expected a text");
    }
    if (j.contains("active")) {
      Field("active");
      bool a = true;
      FieldTraits<bool>::Load(a, j["active"], ctx_);
      obj->SetActive(a);
    }
    if (j.contains("position")) {
      Field("position");
      Vec3 p{};
      // A list of two numbers leaves z at 0, so [2, 3] becomes (2, 3, 0). Any other shape goes to
      // the Vec3 loader.
      if (j["position"].is_array() && j["position"].size() == 2) {
        Vec2 p2{};
        FieldTraits<Vec2>::Load(p2, j["position"], ctx_);
        p = {p2.x, p2.y, 0};
      } else {
        FieldTraits<Vec3>::Load(p, j["position"], ctx_);
      }
      obj->SetLocalPosition(p);
    }
    if (j.contains("rotation")) {
      Field("rotation");
      const Json& r = j["rotation"];
      if (r.is_number()) obj->SetLocalRotation(Quat::AboutZ(r.get<float>()));
      else {
        Vec3 e{};
        FieldTraits<Vec3>::Load(e, r, ctx_);
        obj->SetLocalRotation(Quat::Euler(e.x, e.y, e.z));
      }
    }
    if (j.contains("scale")) {
      Field("scale");
      const Json& s = j["scale"];
      if (s.is_number()) {
        float v = s.get<float>();
        // One number scales all three axes alike: 2 gives (2, 2, 2).
        obj->SetLocalScale({v, v, v});
      } else {
        Vec3 v{1, 1, 1};
        FieldTraits<Vec3>::Load(v, s, ctx_);
        obj->SetLocalScale(v);
      }
    }
    if (j.contains("components")) {
      const Json& cs = j["components"];
      if (!cs.is_array()) Field("components"), ctx_.Error("expected a list");
      else
        for (const Json& c : cs) AddComponent(*obj, c, path);
    }
    if (j.contains("children")) {
      const Json& ch = j["children"];
      if (!ch.is_array()) {
        ctx_.objectPath = path, Field("children"), ctx_.Error("expected a list");
      } else {
        // A child that is not a JSON object yields nullptr and is left out, while its siblings are
        // still built.
        for (const Json& c : ch)
          if (auto child = Object(c, path)) obj->AddChild(std::move(child));
      }
    }
    return obj;
  }

 private:
  void AddComponent(GameObject& obj, const Json& j, const std::string& path) {
    // The component before this one left its own type and field in the context, so they are reset
    // before anything is reported.
    ctx_.objectPath = path, ctx_.componentName.clear(), ctx_.fieldName = "components";
    if (!j.is_object() || !j.contains("type") || !j["type"].is_string()) {
      ctx_.Error("a component needs a \"type\" text");
      return;
    }
    const std::string typeName = j["type"].get<std::string>();
    ctx_.componentName = typeName;
    const TypeInfo* type = Registry::Find(typeName);
    // A type that is registered but has no make function cannot be built from a scene and is
    // reported like an unknown one.
    if (!type || !type->make) {
      ctx_.fieldName = "type";
      ctx_.Error("unknown component type");
      return;
    }
    Component* c = Make(obj, *type);
    for (auto& [key, value] : j.items()) {
      if (key == "type") continue;
      // Set for each key, so that an error raised inside the field's load names this field.
      ctx_.objectPath = path, ctx_.componentName = typeName, ctx_.fieldName = key;
      const FieldInfo* f = type->FindField(key);
      if (!f) {
        ctx_.Error("unknown field");
        continue;
      }
      f->load(*c, value, ctx_);
    }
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

// Both authored components and added partners are made here, which keeps out_.components complete
// and in the order of creation.
Component* Builder::Make(GameObject& obj, const TypeInfo& type) {
  // obj has no scene yet, so AddComponent builds without waking it.
  Component* c = obj.AddComponent(type);
  out_.components.push_back(c);
  return c;
}

}  // namespace

// The returned scene is never null, even after a failure, so a caller has to look at errors to
// know whether the build succeeded. Broken syntax, a missing "objects" list and a failed prefab
// expansion return early with a scene that has no objects.
SceneBuild BuildScene(const std::string& name, const std::string& text, const std::string& file,
                      const Assets& assets, const PrefabLibrary* prefabs) {
  SceneBuild out;
  out.scene = std::make_unique<Scene>(name);
  LoadContext ctx(file, &assets);
  Json j;
  try {
    j = Json::parse(text);  // the parser's own message says where the syntax breaks
  } catch (const Json::parse_error& e) {
    out.errors.push_back(file + ": syntax error: " + e.what());
    return out;
  }
  if (!j.is_object() || !j.contains("objects") || !j["objects"].is_array()) {
    out.errors.push_back(file + ": the scene needs an \"objects\" list");
    return out;
  }
  // Checked before prefabs are expanded, so only keys written in the scene text itself are
  // reported; the build then goes on.
  for (auto& [key, _] : j.items())
    if (key != "objects") out.errors.push_back(file + ": unknown top-level field '" + key + "'");
  if (prefabs && !ExpandPrefabs(j, *prefabs, file, out.errors)) return out;
  Builder b(ctx, out);
  std::vector<std::unique_ptr<GameObject>> roots;
  for (const Json& o : j["objects"])
    if (auto obj = b.Object(o, "")) roots.push_back(std::move(obj));
  for (auto& r : roots) out.scene->AddRoot(std::move(r));
  // Has to wait until every root is built: only then does ctx.ids hold the ids of objects that
  // come later in the file.
  ctx.RunFixups();
  ctx.scene = out.scene.get();
  for (Component* c : out.components)
    for (auto& check : c->Type().validators) {
      // The context still describes whatever was loaded last, so it is pointed at the component
      // being checked.
      ctx.objectPath = c->gameObject->Path(), ctx.componentName = c->Type().name, ctx.fieldName.clear();
      check(*c, ctx);
    }
  for (auto& e : ctx.errors) out.errors.push_back(e);
  return out;
}

}  // namespace eng
