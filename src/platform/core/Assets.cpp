#include "platform/core/Assets.h"

#include <fstream>
#include <nlohmann/json.hpp>

namespace eng {

using Json = nlohmann::json;

static bool ReadJson(const std::string& path, Json& out, std::string& error) {
  std::ifstream in(path);
  if (!in) return error = path + ": cannot be opened", false;
  out = Json::parse(in, nullptr, false);
  if (out.is_discarded() || !out.is_object()) return error = path + ": syntax error", false;
  return true;
}

bool Assets::LoadGenerated(const std::string& dir, std::string& error) {
  dir_ = dir;
  Json atlas;
  if (!ReadJson(dir + "/atlas.json", atlas, error)) return false;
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
