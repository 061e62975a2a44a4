#pragma once
// One texture per sprite, made the first time the sprite is drawn, so that memory holds only
// the art the game has shown rather than every atlas page.
#include <unordered_map>

#include "platform/render/PageCache.h"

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
  /// A 1x1 white texture, for images without a sprite and plain shapes.
  SDL_Texture* White() const { return white_; }
  /// Frees every sprite texture; they are made again on demand.
  void Clear();

 private:
  SDL_Texture* Make(const Sprite& sprite);
  SDL_Renderer* renderer_;
  bool software_ = false;  // streaming textures can be filled in place on the software renderer
  PageCache pages_;
  std::unordered_map<const Sprite*, SDL_Texture*> textures_;
  SDL_Texture* white_ = nullptr;
};

}  // namespace eng
