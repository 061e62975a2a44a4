#pragma once
// One texture per sprite, made the first time the sprite is drawn, so that memory holds only
// the art the game has shown rather than every atlas page. The GPU renderer scales and turns
// these as it draws; the software renderer draws from ShownTextures instead.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/render/PageCache.h"
#include "platform/render/Resampler.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace eng {

class Assets;
struct Sprite;

class SpriteTextures {
 public:
  SpriteTextures(SDL_Renderer* renderer, const Assets& assets);
  ~SpriteTextures();
  SpriteTextures(const SpriteTextures&) = delete;
  SpriteTextures& operator=(const SpriteTextures&) = delete;

  /// The sprite's texture (its own pixels, no padding), or nullptr when its page cannot be read.
  SDL_Texture* Get(const Sprite& sprite);
  /// Output pixels per design pixel. Large sprites are kept at the size the screen shows
  /// them when that is smaller (the backdrop in a small window); a larger scale later makes
  /// them again at full size.
  void SetOutputScale(float scale);
  /// Sprites with at least this many pixels may be kept smaller than their art.
  static constexpr int kLargePixels = 512 * 512;
  /// A 1x1 white texture, for images without a sprite and plain shapes.
  SDL_Texture* White() const { return white_; }
  /// Frees every sprite texture; they are made again on demand.
  void Clear();
  /// Counts one drawn frame; every `kSweepFrames` frames, frees the textures no frame used
  /// since the last sweep, so the art of scenes left behind does not stay in memory.
  void EndFrame();
  static constexpr int kSweepFrames = 120;
  /// Asks for a sweep before the next frame draws (after a scene load): the renderer marks
  /// what that frame will draw with Keep, then Sweep frees the rest before anything new is made.
  void SweepBeforeNextFrame() { sweepPending_ = true; }
  bool SweepPending() const { return sweepPending_; }
  void Keep(const Sprite* sprite);
  void Sweep();
  size_t Count() const { return textures_.size(); }
  /// The atlas pages the sprites are read from.
  PageCache& Pages() { return pages_; }

 private:
  SDL_Texture* Make(const Sprite& sprite, float& scale);
  SDL_Renderer* renderer_;
  bool software_ = false;  // streaming textures can be filled in place on the software renderer
  PageCache pages_;
  struct Slot {
    SDL_Texture* texture = nullptr;  // nullptr: the page could not be read (tried once)
    bool used = true;                // drawn since the last periodic sweep
    bool keep = false;               // marked for the coming frame by Keep
    float scale = 1;                 // texture pixels per sprite pixel
  };
  std::unordered_map<const Sprite*, Slot> textures_;
  int frames_ = 0;
  bool sweepPending_ = false;
  float outputScale_ = 1;
  Resampler resampler_;  // shrinks large art a few rows at a time, so no full-size copy is ever held
  SDL_Texture* white_ = nullptr;
};

}  // namespace eng
