#pragma once
// Sprites and sound clips, reached by catalogue name. The pixels and samples themselves
// belong to the renderer and the audio backend; the engine only needs sizes and lengths.
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Math.h"

namespace eng {

struct Sprite {
  std::string name;
  int page = 0;                    // atlas page
  int x = 0, y = 0, w = 0, h = 0;  // rectangle on the page, pixels
  float ppu = 100;                 // pixels per world unit
  Vec2 pivot{0.5f, 0.5f};
  /// Bounds in world units.
  Vec2 WorldSize() const { return {w / ppu, h / ppu}; }
};

struct AudioClip {
  std::string name;
  std::string file;  // path of the WAV file, for audible backends
  float seconds = 0;
};

/// The sprite and clip catalogue.
class Assets {
 public:
  /// Reads `dir`/atlas.json and `dir`/sounds.json; false with `error` set on failure.
  bool LoadGenerated(const std::string& dir, std::string& error);
  const Sprite* FindSprite(const std::string& name) const;
  const AudioClip* FindClip(const std::string& name) const;
  /// Adds (or replaces) entries, for tests and tools.
  void AddSprite(const Sprite& s) { sprites_[s.name] = s; }
  void AddClip(const AudioClip& c) { clips_[c.name] = c; }
  const std::unordered_map<std::string, Sprite>& Sprites() const { return sprites_; }
  const std::unordered_map<std::string, AudioClip>& Clips() const { return clips_; }
  const std::string& Dir() const { return dir_; }
  const std::vector<std::string>& Pages() const { return pages_; }

 private:
  std::string dir_;
  std::vector<std::string> pages_;
  std::unordered_map<std::string, Sprite> sprites_;
  std::unordered_map<std::string, AudioClip> clips_;
};

}  // namespace eng
