#include "platform/render/ShownTextures.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

namespace eng {

size_t ShownTextures::KeyHash::operator()(const ShownKey& k) const {
  uint64_t h = k.source * 0x9e3779b97f4a7c15ull;
  auto mix = [&h](uint64_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
  mix(static_cast<uint64_t>(static_cast<uint32_t>(k.w)) << 32 | static_cast<uint32_t>(k.h));
  mix(static_cast<uint64_t>(static_cast<uint32_t>(k.angle)) << 2 | (k.mirrorX ? 1 : 0) | (k.mirrorY ? 2 : 0));
  return static_cast<size_t>(h);
}

ShownTextures::ShownTextures(SDL_Renderer* renderer) : renderer_(renderer) {
  slots_.reserve(1024);
  kept_.reserve(256);
}

ShownTextures::~ShownTextures() { Clear(); }

int ShownTextures::QuantiseAngle(double degrees, float w, float h) {
  degrees = std::remainder(degrees, 360.0);  // -180..180
  if (degrees == 0) return 0;
  // One step moves the corners by about a pixel: finer for big art, never finer than a
  // quarter degree (a rocking banner then needs a dozen textures) nor coarser than three.
  const double radius = 0.5 * std::hypot(w, h);
  const double step = std::clamp(radius > 0 ? 180 / (3.14159265358979323846 * radius) : 3.0, 0.25, 3.0);
  const int hundredths = std::max(5, static_cast<int>(std::lround(step * 20)) * 5);  // a multiple of 0.05 degrees
  return static_cast<int>(std::lround(degrees * 100 / hundredths)) * hundredths;
}

ShownTexture ShownTextures::Get(const ShownKey& key, RowSource& source) {
  if (auto it = slots_.find(key); it != slots_.end()) {
    it->second.lastUse = frame_;
    return it->second.shown;
  }
  Slot slot;
  slot.shown = Make(key, source);
  slot.bytes = static_cast<size_t>(slot.shown.w) * slot.shown.h * 4;
  slot.lastUse = frame_;
  bytes_ += slot.bytes;
  ++made_;
  slots_.emplace(key, slot);  // a failure is kept too, so that it is tried once
  if (bytes_ > kMaxBytes) MakeRoom();
  return slot.shown;
}

ShownTexture ShownTextures::Make(const ShownKey& key, RowSource& source) {
  ShownTexture out;
  if (key.w <= 0 || key.h <= 0) return out;
  int tw = 0, th = 0;
  Resampler::TurnedSize(key.w, key.h, key.angle / 100.0, tw, th);
  SDL_Texture* tex = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, tw, th);
  if (!tex) return out;
  void* pixels = nullptr;
  int pitch = 0;
  bool ok = SDL_LockTexture(tex, nullptr, &pixels, &pitch) == 0;
  if (ok) ok = Fill(key, source, tw, th, pixels, pitch, out.opaque);
  if (pixels) SDL_UnlockTexture(tex);
  if (!ok) {
    SDL_DestroyTexture(tex);
    return out;
  }
  // Copied one to one, so the filter never matters; nearest keeps SDL off its smoothing path
  // should a copy ever come out a pixel off.
  SDL_SetTextureScaleMode(tex, SDL_ScaleModeNearest);
  SDL_SetTextureBlendMode(tex, out.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  out.texture = tex, out.w = tw, out.h = th;
  return out;
}

bool ShownTextures::Fill(const ShownKey& key, RowSource& source, int tw, int th, void* pixels, int pitch,
                         bool& opaque) {
  uint64_t stamp = 0;
  const bool kept = files_ && source.CacheName(fileName_, stamp);
  if (kept) {
    fileName_ += "-" + std::to_string(key.w) + "x" + std::to_string(key.h) + "-a" + std::to_string(key.angle) +
                 (key.mirrorX ? "x" : "") + (key.mirrorY ? "y" : "") + ".argb";
    if (files_->Load(fileName_, stamp, tw, th, pixels, pitch, opaque)) return true;
  }
  opaque = false;
  if (key.angle == 0) {
    if (!resampler_.Resize(source, key.w, key.h, key.mirrorX, key.mirrorY, false, static_cast<uint32_t*>(pixels), pitch))
      return false;
    opaque = Resampler::Opaque(static_cast<const uint32_t*>(pixels), tw, th, pitch);
  } else {
    upright_.resize(static_cast<size_t>(key.w) * key.h);
    if (!resampler_.Resize(source, key.w, key.h, key.mirrorX, key.mirrorY, true, upright_.data(), key.w * 4)) return false;
    Resampler::Turn(upright_.data(), key.w, key.h, key.angle / 100.0, static_cast<uint32_t*>(pixels), tw, th, pitch);
  }
  if (kept) files_->Store(fileName_, stamp, tw, th, pixels, pitch, opaque);
  return true;
}

void ShownTextures::Free(Slot& s) {
  if (s.shown.texture) SDL_DestroyTexture(s.shown.texture);
  bytes_ -= s.bytes;
}

void ShownTextures::MakeRoom() {
  // The longest unused go first, down to three quarters of the limit; what this frame drew stays.
  std::vector<std::pair<long, ShownKey>> byAge;
  for (auto& [key, slot] : slots_)
    if (slot.lastUse < frame_) byAge.emplace_back(slot.lastUse, key);
  std::sort(byAge.begin(), byAge.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [age, key] : byAge) {
    if (bytes_ <= kMaxBytes / 4 * 3) break;
    auto it = slots_.find(key);
    Free(it->second);
    slots_.erase(it);
  }
}

void ShownTextures::EndFrame() {
  ++frame_;
  if (frame_ % 60 != 0) return;
  for (auto it = slots_.begin(); it != slots_.end();) {
    if (frame_ - it->second.lastUse > kRetainFrames) {
      Free(it->second);
      it = slots_.erase(it);
    } else {
      ++it;
    }
  }
}

void ShownTextures::Keep(uint64_t source) { kept_.push_back(source); }

void ShownTextures::Sweep() {
  std::sort(kept_.begin(), kept_.end());
  for (auto it = slots_.begin(); it != slots_.end();) {
    const bool sprite = (it->first.source & kTextBit) == 0;
    if (sprite && !std::binary_search(kept_.begin(), kept_.end(), it->first.source)) {
      Free(it->second);
      it = slots_.erase(it);
    } else {
      ++it;
    }
  }
  kept_.clear();
}

void ShownTextures::Clear() {
  for (auto& [key, slot] : slots_) Free(slot);
  slots_.clear();
}

}  // namespace eng
