/*
 * Fills the sprite and clip catalogue from two JSON files and looks entries up by name.
 * LoadGenerated reads the atlas first and the sounds second, so sprites and pages already stored
 * remain when the sounds fail to load. Lookups return pointers into the maps, which stay valid
 * when more entries are added.
 */
#include "platform/core/Assets.h"

#include <nlohmann/json.hpp>

#include "platform/core/JsonText.h"
#include "platform/core/TextFile.h"

namespace eng {

using Json = nlohmann::json;

// The catalogues are made by the build; they are still read as every file is.
static bool ReadJson(const std::string& path, Json& out, std::string& error) {
  std::string text, why;
  if (!ReadTextFile(path, text, error, 16u << 20)) return false;
  if (!ParseJson(text, out, why)) return error = path + ": " + why, false;
  if (!out.is_object()) return error = path + ": syntax error", false;
  return true;
}

bool Assets::LoadGenerated(const std::string& dir, std::string& error) {
  dir_ = dir;
  Json atlas;
  if (!ReadJson(dir + "/atlas.json", atlas, error)) return false;
  // Used for sprites without a "ppu" of their own. With 100, a sprite 200 pixels wide is 2 world
  // units wide.
  const float defaultPpu = atlas.value("pixelsPerUnit", 100.0f);
  if (atlas.contains("pages") && atlas["pages"].is_array())
    for (auto& p : atlas["pages"]) pages_.push_back(p.get<std::string>());
  if (!atlas.contains("sprites") || !atlas["sprites"].is_object())
    return error = dir + "/atlas.json: field 'sprites' missing", false;
  for (auto& [name, s] : atlas["sprites"].items()) {
    Sprite sp;
    sp.name = name;
    sp.page = s.value("page", 0);
    sp.x = s.value("x", 0), sp.y = s.value("y", 0), sp.w = s.value("w", 0), sp.h = s.value("h", 0);
    sp.ppu = s.value("ppu", defaultPpu);
    sp.pivot = {s.value("pivotX", 0.5f), s.value("pivotY", 0.5f)};
    sprites_[name] = sp;
  }
  Json sounds;
  if (!ReadJson(dir + "/sounds.json", sounds, error)) return false;
  // Clips are optional, unlike sprites: without a "clips" object the load still succeeds.
  if (sounds.contains("clips") && sounds["clips"].is_object())
    for (auto& [name, c] : sounds["clips"].items())
      clips_[name] = AudioClip{name, dir + "/" + c.value("file", std::string()), c.value("seconds", 0.0f)};
  return true;
}

const Sprite* Assets::FindSprite(const std::string& name) const {
  auto it = sprites_.find(name);
  return it == sprites_.end() ? nullptr : &it->second;
}

const AudioClip* Assets::FindClip(const std::string& name) const {
  auto it = clips_.find(name);
  return it == clips_.end() ? nullptr : &it->second;
}

}  // namespace eng
