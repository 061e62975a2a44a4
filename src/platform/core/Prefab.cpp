/*
 * Turns a scene's prefab placements into plain objects, and keeps the library of prefab roots they
 * are copied from. ExpandPrefabs runs one Expander over the scene: List walks an object list,
 * hands placements to Place and plain objects to Object, and Object returns to List for the
 * children. Place copies a root, expands what is inside it, scopes the ids, rewrites the
 * references and then applies the placement's own changes, in that order. Faults are appended to
 * the caller's list and the walk goes on, until a limit on the whole scene sets stop_.
 */
#include "platform/core/Prefab.h"

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/core/Log.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/TextFile.h"

namespace eng {

using Json = nlohmann::json;

namespace {

// The keys of an object that a placement (or an override) may replace.
const std::set<std::string> kRootKeys = {"name", "tag", "active", "position", "rotation", "scale"};
// The override key that gives an object of the prefab components of its own at this placement.
constexpr const char* kAddComponentsKey = "addComponents";

// Holds the state of one expansion. The counters and stop_ cover the whole scene, so one Expander
// must serve all its placements: a second one would restart the limits and the generated ids.
class Expander {
 public:
  Expander(const PrefabLibrary& lib, const std::string& file, std::vector<std::string>& errors)
      : lib_(lib), file_(file), errors_(errors) {}

  // Expands the placements of an "objects" or "children" list in place; a placement that
  // fails is dropped (its error is reported).
  // `objectDepth` is the depth of the list's objects in the scene (1 for the scene's roots).
  void List(Json& list, const std::string& parentPath, int depth, std::vector<std::string>& stack, int objectDepth) {
    // Erasing moves the next entry to index i, so i advances only past an entry that is kept. What
    // Place returns is already expanded inside and is not visited again.
    for (size_t i = 0; i < list.size() && !stop_;) {
      Json& entry = list[i];
      if (entry.is_object() && entry.contains("prefab")) {
        Json placed = Place(entry, parentPath, depth, stack, objectDepth);
        if (placed.is_null()) {
          list.erase(i);
          continue;
        }
        entry = std::move(placed);
      } else if (entry.is_object()) {
        Object(entry, parentPath, depth, stack, objectDepth);
      }
      ++i;
    }
  }

  // A plain object: counted, and its children expanded. The depth is checked before going
  // down, so that no nesting in a file can run this out of stack.
  void Object(Json& obj, const std::string& parentPath, int depth, std::vector<std::string>& stack, int objectDepth) {
    // Object 20000 still passes; number 20001 stops the walk. A variant's root is counted once,
    // for the innermost prefab, because Place comes here only with a root that is not itself a
    // placement.
    if (++objects_ > PrefabLibrary::kMaxExpandedObjects) {
      stop_ = true;
      return Error(parentPath, "the scene grows past " + std::to_string(PrefabLibrary::kMaxExpandedObjects) +
                                   " objects with its prefabs expanded");
    }
    const std::string name = obj.contains("name") && obj["name"].is_string() ? obj["name"].get<std::string>() : "";
    if (!obj.contains("children") || !obj["children"].is_array() || obj["children"].empty()) return;
    const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
    // An object at the depth limit may stand in the scene but may not have children of its own.
    if (objectDepth >= kMaxObjectDepth) {
      stop_ = true;
      return Error(path, "children: objects nest more than " + std::to_string(kMaxObjectDepth) + " deep");
    }
    List(obj["children"], path, depth, stack, objectDepth + 1);
  }

 private:
  void Error(const std::string& path, const std::string& message) {
    errors_.push_back(Log::Short(file_ + ": " + (path.empty() ? "(scene)" : path) + ": " + message));
  }

  Json Place(const Json& placement, const std::string& parentPath, int depth, std::vector<std::string>& stack,
             int objectDepth) {
    const Json& nameJson = placement["prefab"];
    const std::string prefab = nameJson.is_string() ? nameJson.get<std::string>() : "";
    const Json* root = lib_.Find(prefab);
    // Messages show the placement's name, else the name of the prefab's root, else the name of the
    // prefab.
    const std::string shown =
        placement.contains("name") && placement["name"].is_string()
            ? placement["name"].get<std::string>()
            : (root && root->contains("name") && (*root)["name"].is_string() ? (*root)["name"].get<std::string>()
                                                                             : prefab);
    const std::string path = parentPath.empty() ? shown : parentPath + "/" + shown;
    const std::string where = " (prefab " + (prefab.empty() ? std::string("?") : prefab) + ")";
    bool ok = true;
    // Unknown fields are all reported before the ok test below gives up, so one run lists them
    // together.
    for (auto& [key, _] : placement.items())
      if (key != "prefab" && key != "id" && key != "overrides" && !kRootKeys.count(key))
        Error(path, "unknown placement field '" + key + "'" + where), ok = false;
    if (!nameJson.is_string()) return Error(path, "\"prefab\" must be a prefab name"), Json();
    if (!root) return Error(path, "unknown prefab '" + prefab + "'"), Json();
    // The stack holds the prefabs being expanded right now, outermost first. If A places B and B
    // places A, the second A is caught here; two placements of A side by side pass, since A is
    // popped in between.
    if (std::find(stack.begin(), stack.end(), prefab) != stack.end())
      return Error(path, "prefab '" + prefab + "' places itself"), Json();
    // Depth counts enclosing prefabs from 0, so depths 0 to 7 pass and a ninth level is refused.
    // Unlike the limits on the whole scene, this drops just the one placement.
    if (depth >= PrefabLibrary::kMaxDepth)
      return Error(path, "prefabs nested more than " + std::to_string(PrefabLibrary::kMaxDepth) + " deep"), Json();
    if (placement.contains("id") && !placement["id"].is_string())
      return Error(path, "\"id\" must be a text" + where), Json();
    if (!ok) return Json();
    // What a scene expands to is bounded, not only what its file holds: a big prefab placed
    // many times would otherwise take gigabytes.
    expandedBytes_ += lib_.BytesOf(prefab);
    // Nested prefabs add their own file size too. With a prefab of 100 KiB, 40 placements make
    // 4000 KiB and pass, while the 41st makes 4100 and exceeds 4096. The test stands before the
    // copy, so the memory is not spent first.
    if (expandedBytes_ > PrefabLibrary::kMaxExpandedBytes) {
      stop_ = true;
      return Error(path, "the scene grows past " + std::to_string(PrefabLibrary::kMaxExpandedBytes >> 20) +
                             " MiB of prefabs with its placements expanded (prefab " + prefab + " is " +
                             std::to_string(lib_.BytesOf(prefab)) + " bytes)"),
             Json();
    }

    // Its own placements first, in its own id space (a prefab may itself be a placement of
    // another, with overrides); then its ids are made local.
    Json copy = *root;
    stack.push_back(prefab);
    // A root that is itself a placement gets replaced, which adds a prefab level but no object
    // level: depth grows by one while objectDepth stays.
    if (copy.contains("prefab")) {
      copy = Place(copy, parentPath, depth + 1, stack, objectDepth);
      if (copy.is_null()) return stack.pop_back(), Json();
    } else {
      Object(copy, parentPath, depth + 1, stack, objectDepth);
    }
    stack.pop_back();
    // After a stop somewhere inside, the copy is only partly expanded, so it is thrown away.
    if (stop_) return Json();
    // Its faults name the file they are fixed in (a variant's root keeps the inner prefab's).
    if (!copy.contains(kPlacedFromKey)) {
      const std::string& from = lib_.FileOf(prefab);
      // Stored as binary, the file name is no string to Rewrite, which therefore leaves it alone.
      copy[kPlacedFromKey] = Json::binary(std::vector<std::uint8_t>(from.begin(), from.end()));
    }
    // The counter runs over the whole scene, so two placements of NextButton without ids become,
    // say, "~NextButton#1" and "~NextButton#2" and their objects never share an id.
    const std::string pid = placement.contains("id") ? placement["id"].get<std::string>()
                                                     : "~" + prefab + "#" + std::to_string(++generated_);
    std::map<std::string, std::string> rename;
    std::map<std::string, Json*> nodes;
    // Localise must finish before Rewrite starts, because a reference may name an object that
    // comes later in the tree.
    Localise(copy, pid, true, rename, nodes);
    Rewrite(copy, rename);

    // These values and the overrides go in after Rewrite, so an "@id" in them keeps the meaning it
    // has where the placement is written. The overrides come last: with "active" false here and
    // true in an override of the root, the root ends up active.
    for (const std::string& key : kRootKeys)
      if (placement.contains(key)) copy[key] = placement[key];
    if (placement.contains("overrides")) {
      const Json& overrides = placement["overrides"];
      if (!overrides.is_object())
        return Error(path, "\"overrides\" must map ids of the prefab to changes" + where), Json();
      for (auto& [local, patch] : overrides.items()) {
        // The keys are ids as they were before scoping. An object "fill" of an inner placement
        // "bar" is therefore overridden as "bar/fill". The pointers in nodes stay valid during the
        // loop because Patch refuses to replace "children".
        auto it = nodes.find(local);
        if (it == nodes.end()) {
          Error(path, "prefab '" + prefab + "' has no object with id '" + local + "' to override");
          ok = false;
          continue;
        }
        ok &= Patch(*it->second, patch, path, "'" + local + "' of prefab " + prefab);
      }
    }
    return ok ? copy : Json();
  }

  // Gives every object of the copy its scene id: the root the placement's, the others
  // "pid/local"; records the renames and where each local id's object is.
  static void Localise(Json& obj, const std::string& pid, bool isRoot, std::map<std::string, std::string>& rename,
                       std::map<std::string, Json*>& nodes) {
    // Inner placements were scoped earlier, so prefixes add up from the inside out: "fill" became
    // "bar/fill" and now becomes "next/bar/fill".
    if (obj.contains("id") && obj["id"].is_string()) {
      const std::string local = obj["id"].get<std::string>();
      const std::string scoped = isRoot ? pid : pid + "/" + local;
      rename[local] = scoped;
      nodes[local] = &obj;
      obj["id"] = scoped;
    } else if (isRoot) {
      // A root without an id still takes the placement's, but gets no entry in the maps, so no
      // override can address it.
      obj["id"] = pid;
    }
    if (obj.contains("children") && obj["children"].is_array())
      for (Json& child : obj["children"])
        if (child.is_object()) Localise(child, pid, false, rename, nodes);
  }

  // Points every "@local" of the prefab at its scoped id; other references stay the scene's.
  static void Rewrite(Json& j, const std::map<std::string, std::string>& rename) {
    // The whole text after "@" must equal a local id: with "btn" renamed to "next", "@btn" becomes
    // "@next", while "@flow" finds no entry and stays.
    if (j.is_string()) {
      const std::string& s = j.get_ref<const std::string&>();
      if (s.size() > 1 && s[0] == '@')
        if (auto it = rename.find(s.substr(1)); it != rename.end()) j = "@" + it->second;
    } else if (j.is_object() || j.is_array()) {
      // Ids already have their final form from Localise, so they are left out here.
      for (auto& [key, value] : j.items())
        if (key != "id") Rewrite(value, rename);
    }
  }

  bool Patch(Json& obj, const Json& patch, const std::string& path, const std::string& what) {
    if (!patch.is_object()) return Error(path, "the override of " + what + " must be an object"), false;
    // A bad entry clears ok and the loop continues, so the remaining entries are still checked and
    // reported.
    bool ok = true;
    for (auto& [key, value] : patch.items()) {
      if (key == kAddComponentsKey) continue;  // after the fields: an added component is written whole
      if (kRootKeys.count(key)) {
        obj[key] = value;
        continue;
      }
      if (key == "id" || key == "components" || key == "children" || key == "prefab") {
        Error(path, "'" + key + "' of " + what + " cannot be overridden");
        ok = false;
        continue;
      }
      // The first component of the given type takes the patch.
      Json* comp = nullptr;
      if (obj.contains("components") && obj["components"].is_array())
        for (Json& c : obj["components"])
          if (c.is_object() && c.value("type", std::string()) == key) {
            comp = &c;
            break;
          }
      if (!comp) {
        Error(path, what + " has no component " + key + " to override");
        ok = false;
        continue;
      }
      if (!value.is_object()) {
        Error(path, "the override of " + key + " on " + what + " must map fields to values");
        ok = false;
        continue;
      }
      for (auto& [field, v] : value.items()) ok &= SetField(*comp, field, v, path, key + " on " + what);
    }
    if (patch.contains(kAddComponentsKey)) ok &= AddComponents(obj, patch[kAddComponentsKey], path, what);
    return ok;
  }

  // Components one placement has and the others do not, appended after the prefab's own.
  bool AddComponents(Json& obj, const Json& added, const std::string& path, const std::string& what) {
    // The whole list is checked before anything is appended, so a malformed entry leaves the
    // object's components as they were.
    const bool wellFormed = added.is_array() && std::all_of(added.begin(), added.end(), [](const Json& c) {
                              return c.is_object() && c.contains("type") && c["type"].is_string();
                            });
    if (!wellFormed) {
      Error(path, std::string("'") + kAddComponentsKey + "' of " + what +
                      " must be a list of components, each with its \"type\"");
      return false;
    }
    if (!obj.contains("components")) obj["components"] = Json::array();
    if (!obj["components"].is_array()) return Error(path, what + ": \"components\" must be a list"), false;
    for (const Json& c : added) obj["components"].push_back(c);
    return true;
  }

  // "field" sets a field; "field/1/arg" reaches into what the prefab already has there.
  bool SetField(Json& comp, const std::string& field, const Json& value, const std::string& path,
                const std::string& what) {
    // The type is what Patch finds a component by, so it cannot change. A leading slash would make
    // the pointer built below start with an empty key.
    if (field.empty() || field == "type" || field.front() == '/') {
      Error(path, "'" + field + "' of " + what + " cannot be overridden");
      return false;
    }
    // A plain field is set even if the prefab does not have it yet; only a path with slashes must
    // already exist.
    if (field.find('/') == std::string::npos) {
      comp[field] = value;
      return true;
    }
    try {
      // "onClick/1/arg" becomes the JSON pointer "/onClick/1/arg": the field "arg" of the second
      // entry of onClick. The contains test matters because operator[] would create missing
      // members. A malformed pointer, such as one with "~" not followed by 0 or 1, throws and ends
      // in the same error as a missing target.
      const Json::json_pointer at("/" + field);
      if (comp.contains(at)) {
        comp[at] = value;
        return true;
      }
    } catch (const Json::exception&) {
    }
    Error(path, what + " has nothing at '" + field + "' to override");
    return false;
  }

  // References to the caller's objects, which must outlive the Expander; ExpandPrefabs uses it
  // only as a temporary.
  const PrefabLibrary& lib_;
  const std::string& file_;
  std::vector<std::string>& errors_;
  int objects_ = 0;
  int generated_ = 0;
  size_t expandedBytes_ = 0;
  bool stop_ = false;  // the scene is too large or too deep: nothing more is expanded
};

}  // namespace

PrefabLibrary::PrefabLibrary() = default;
PrefabLibrary::~PrefabLibrary() = default;
PrefabLibrary::PrefabLibrary(const PrefabLibrary&) = default;
PrefabLibrary& PrefabLibrary::operator=(const PrefabLibrary&) = default;
PrefabLibrary::PrefabLibrary(PrefabLibrary&&) noexcept = default;
PrefabLibrary& PrefabLibrary::operator=(PrefabLibrary&&) noexcept = default;

void PrefabLibrary::OpenDir(const std::string& dir) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) return;
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(dir, ec))
    if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
  // Directory order is unspecified; sorting makes the order of loading and of the errors
  // repeatable.
  std::sort(files.begin(), files.end());
  for (const fs::path& f : files) {
    std::string text, error;
    if (!ReadTextFile(f.string(), text, error)) {
      errors_.push_back(error);
      continue;
    }
    AddText(f.stem().string(), text, f.string());
  }
}

bool PrefabLibrary::AddText(const std::string& name, const std::string& json, const std::string& file) {
  const std::string where = file.empty() ? "prefab " + name : file;
  Json j;
  std::string syntax;
  if (!ParseJson(json, j, syntax)) {
    errors_.push_back(where + ": " + syntax);
    return false;
  }
  if (!j.is_object() || !j.contains("object") || !j["object"].is_object() || j.size() != 1) {
    errors_.push_back(where + ": a prefab file is {\"object\": {...}}, one root object");
    return false;
  }
  const Json& root = j["object"];
  // A variant's base is not looked up here but on expansion, so prefabs can be added in any order.
  if (!root.contains("prefab") && (!root.contains("name") || !root["name"].is_string())) {
    errors_.push_back(where + ": the prefab's root object needs a \"name\" text (or is a \"prefab\" placement)");
    return false;
  }
  // Adding a name again replaces its root, file and size together. From here on the reference root
  // points at a moved-from value.
  roots_[name] = std::move(j["object"]);
  files_[name] = file.empty() ? name + ".json" : file;
  bytes_[name] = json.size();
  return true;
}

// The pointer leads into the library's own map, so Place copies the root before changing it.
const Json* PrefabLibrary::Find(const std::string& name) const {
  auto it = roots_.find(name);
  return it == roots_.end() ? nullptr : &it->second;
}

const std::string& PrefabLibrary::FileOf(const std::string& name) const {
  // The function returns a reference, so an unknown name needs a string that outlives the call.
  static const std::string none;
  auto it = files_.find(name);
  return it == files_.end() ? none : it->second;
}

size_t PrefabLibrary::BytesOf(const std::string& name) const {
  auto it = bytes_.find(name);
  return it == bytes_.end() ? 0 : it->second;
}

std::vector<std::string> PrefabLibrary::Names() const {
  std::vector<std::string> names;
  for (auto& [n, _] : roots_) names.push_back(n);
  return names;
}

bool ExpandPrefabs(Json& scene, const PrefabLibrary& prefabs, const std::string& file,
                   std::vector<std::string>& errors) {
  // A scene without an object list has nothing to expand and counts as a success.
  if (!scene.is_object() || !scene.contains("objects") || !scene["objects"].is_array()) return true;
  // The caller's list may already hold errors, so success means that none were added, not that it
  // is empty. On failure the scene stays changed: failed placements are gone, and after a stop
  // later ones may remain unexpanded.
  const size_t before = errors.size();
  std::vector<std::string> stack;
  Expander(prefabs, file, errors).List(scene["objects"], "", 0, stack, 1);
  return errors.size() == before;
}

}  // namespace eng
