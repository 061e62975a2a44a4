/*
 * Cuts sprites out of the atlas pages into SDL textures and remembers them by the sprite's
 * address, so a Sprite must stay where it is while it has an entry. Get looks in the map and falls
 * back to Make, which reads the page directly or shrinks large art through SpriteRows and the
 * resampler. Two separate marks decide what is freed: `used`, set by Get and read by EndFrame, and
 * `keep`, set by Keep and read by Sweep.
 */
#include "platform/render/SpriteTextures.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/core/Assets.h"
#include "platform/render/Resampler.h"
#include "platform/render/SpriteRows.h"

namespace eng {

SpriteTextures::SpriteTextures(SDL_Renderer* renderer, const Assets& assets) : renderer_(renderer) {
  SDL_RendererInfo info{};
  software_ = SDL_GetRendererInfo(renderer, &info) == 0 && std::strcmp(info.name, "software") == 0;
  std::vector<std::string> paths;
  for (const std::string& page : assets.Pages()) paths.push_back(assets.Dir() + "/" + page);
  pages_.SetPages(std::move(paths));
  textures_.reserve(assets.Sprites().size());

  white_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1);
  if (white_) {
    const uint32_t px = 0xffffffffu;
    SDL_UpdateTexture(white_, nullptr, &px, 4);
    SDL_SetTextureBlendMode(white_, SDL_BLENDMODE_BLEND);
  }
}

SpriteTextures::~SpriteTextures() {
  Clear();
  if (white_) SDL_DestroyTexture(white_);
}

// Failures are forgotten too, so the next Get tries those sprites again. The white texture stays.
void SpriteTextures::Clear() {
  for (auto& [sprite, slot] : textures_)
    if (slot.texture) SDL_DestroyTexture(slot.texture);
  textures_.clear();
}

// A texture used since the last sweep survives this one but loses its mark, so it goes 120 to 239
// frames after its last use. Entries without a texture stay, which keeps a failed sprite from
// being read again.
void SpriteTextures::EndFrame() {
  if (++frames_ < kSweepFrames) return;
  frames_ = 0;
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (!it->second.used && it->second.texture) {
      SDL_DestroyTexture(it->second.texture);
      it = textures_.erase(it);
    } else {
      it->second.used = false;
      ++it;
    }
  }
}

void SpriteTextures::Keep(const Sprite* sprite) {
  if (!sprite) return;
  if (auto it = textures_.find(sprite); it != textures_.end()) it->second.keep = true;
}

void SpriteTextures::Sweep() {
  sweepPending_ = false;
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (!it->second.keep && it->second.texture) {
      SDL_DestroyTexture(it->second.texture);
      it = textures_.erase(it);
    } else {
      // A mark lasts for one sweep; the next one needs its own Keep calls.
      it->second.keep = false;
      ++it;
    }
  }
}

// The cache owns the texture: Clear, EndFrame, Sweep or SetOutputScale may destroy it, so callers
// ask again rather than hold the pointer.
SDL_Texture* SpriteTextures::Get(const Sprite& sprite) {
  auto it = textures_.find(&sprite);
  if (it != textures_.end()) {
    it->second.used = true;
    return it->second.texture;
  }
  float scale = 1;
  SDL_Texture* tex = Make(sprite, scale);
  Slot slot{tex, true};
  slot.scale = scale;
  textures_.emplace(&sprite, slot);  // a failure is remembered too, so it is tried once
  return tex;
}

void SpriteTextures::SetOutputScale(float scale) {
  if (scale == outputScale_) return;
  outputScale_ = scale;
  // Shrunk art that is now too small for the screen is made again.
  for (auto it = textures_.begin(); it != textures_.end();) {
    // The 5% slack avoids remaking art for a slight resize: a texture kept at 0.5 stays for a
    // scale of 0.52 (limit 0.494) and goes for 0.6 (limit 0.57).
    if (it->second.texture && it->second.scale < 1 && it->second.scale < scale * 0.95f) {
      SDL_DestroyTexture(it->second.texture);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

SDL_Texture* SpriteTextures::Make(const Sprite& s, float& scale) {
  if (s.w <= 0 || s.h <= 0) return nullptr;
  // Big art on a small screen is kept at the size it is shown: the backdrop alone is 8 MB
  // at full size.
  const float k = (outputScale_ < 0.95f && s.w * s.h >= kLargePixels) ? outputScale_ : 1.0f;
  // Rounded up, and at least 1, so no side vanishes: 1000 x 601 at 0.5 becomes 500 x 301.
  const int tw = k < 1 ? std::max(1, static_cast<int>(std::ceil(s.w * k))) : s.w;
  const int th = k < 1 ? std::max(1, static_cast<int>(std::ceil(s.h * k))) : s.h;
  scale = k;
  SDL_Texture* tex = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                       software_ ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC, tw, th);
  if (!tex) return nullptr;
  auto read = [&](void* pixels, int pitch) {
    SpriteRows rows(pages_, s);
    return k < 1 ? resampler_.Resize(rows, tw, th, false, false, false, static_cast<uint32_t*>(pixels), pitch)
                 : pages_.Read(s.page, s.x, s.y, s.w, s.h, pixels, pitch);
  };
  bool ok = false, opaque = false;
  if (software_) {
    // The software renderer's streaming texture is a plain surface: read the rows into it.
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(tex, nullptr, &pixels, &pitch) == 0) {
      ok = read(pixels, pitch);
      // Checked before the unlock, after which the pixel pointer is no longer valid.
      opaque = ok && Resampler::Opaque(static_cast<const uint32_t*>(pixels), tw, th, pitch);
      SDL_UnlockTexture(tex);
    }
  } else {
    std::vector<uint32_t> pixels(static_cast<size_t>(tw) * th);
    ok = read(pixels.data(), tw * 4) && SDL_UpdateTexture(tex, nullptr, pixels.data(), tw * 4) == 0;
    opaque = ok && Resampler::Opaque(pixels.data(), tw, th, tw * 4);
  }
  // A texture that was not filled must not be drawn; Get stores the nullptr instead.
  if (!ok) {
    SDL_DestroyTexture(tex);
    return nullptr;
  }
  // Art without a single see-through pixel (the kitchen backdrop) is copied, not blended:
  // several times cheaper for the software renderer, and the same picture.
  SDL_SetTextureBlendMode(tex, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
  return tex;
}

}  // namespace eng
