#include "platform/render/ShownTextures.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <tuple>

namespace eng {

namespace {

// The smooth pixels of `key` from `source`; `upright` holds a turned texture's picture.
bool MakeSmooth(Resampler& resampler, std::vector<uint32_t>& upright, const ShownKey& key, RowSource& source, int tw,
                int th, void* pixels, int pitch, bool& opaque) {
  opaque = false;
  if (key.angle == 0) {
    if (!resampler.Resize(source, key.w, key.h, key.mirrorX, key.mirrorY, false, static_cast<uint32_t*>(pixels), pitch))
      return false;
    opaque = Resampler::Opaque(static_cast<const uint32_t*>(pixels), tw, th, pitch);
    return true;
  }
  upright.resize(static_cast<size_t>(key.w) * key.h);
  if (!resampler.Resize(source, key.w, key.h, key.mirrorX, key.mirrorY, true, upright.data(), key.w * 4)) return false;
  Resampler::Turn(upright.data(), key.w, key.h, key.angle / 100.0, static_cast<uint32_t*>(pixels), tw, th, pitch);
  return true;
}

}  // namespace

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
  dropped_.reserve(1024);
}

ShownTextures::~ShownTextures() {
  maker_.Stop();
  Clear();
}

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

ShownTexture ShownTextures::Get(const ShownKey& key, RowSource& source, bool keep) {
  if (auto it = slots_.find(key); it != slots_.end()) {
    it->second.lastUse = frame_;
    if (it->second.job != 0) ++standInsShown_;
    return it->second.shown;
  }
  Slot slot;
  slot.shown = Make(key, source, keep, slot);
  slot.bytes = static_cast<size_t>(slot.shown.w) * slot.shown.h * 4;
  slot.lastUse = frame_;
  slot.moment = !keep;
  bytes_ += slot.bytes;
  ++made_;
  slots_.emplace(key, slot);  // a failure is kept too, so that it is tried once
  CountSize(key, 1);
  if (key.angle != 0) turnedBytes_[key.source] += slot.bytes;
  if (bytes_ > maxBytes_) MakeRoom();
  if (slot.job != 0) ++standInsShown_;
  return slot.shown;
}

double ShownTextures::Expected(const ShownKey& key, int sourceW, int sourceH) const {
  int tw = 0, th = 0;
  Resampler::TurnedSize(key.w, key.h, key.angle / 100.0, tw, th);
  return (static_cast<double>(sourceW) * sourceH + static_cast<double>(tw) * th) * secondsPerPixel_;
}

bool ShownTextures::TooManyAngles(const ShownKey& key) const {
  if (key.angle == 0) return false;
  if (spinners_.count(key.source)) return true;  // found turning on and on: stays so for the scene
  const auto kept = turnedBytes_.find(key.source);
  if (kept == turnedBytes_.end()) return false;
  int tw = 0, th = 0;
  Resampler::TurnedSize(key.w, key.h, key.angle / 100.0, tw, th);
  return kept->second + static_cast<size_t>(tw) * th * 4 > kTurnedShare;
}

ShownTexture ShownTextures::ReadySpun(const ShownKey& key, RowSource& source) {
  spinning_ = nullptr;
  Spinner& sp = spinners_[key.source];
  sp.lastUse = frame_;
  ShownKey upright = key;
  upright.angle = 0;
  // A picture that pulses as it turns comes back to the same few sizes: each kept upright.
  auto found = std::find_if(sp.uprights.begin(), sp.uprights.end(), [&](const auto& u) { return u.key == upright; });
  if (found == sp.uprights.end()) {
    if (sp.uprights.size() >= kSpinnerSizes) sp.uprights.erase(sp.uprights.begin());
    std::vector<uint32_t> pixels(static_cast<size_t>(key.w) * key.h);
    if (!resampler_.Resize(source, key.w, key.h, key.mirrorX, key.mirrorY, false, pixels.data(), key.w * 4)) return {};
    // How far from the centre anything shows: nothing beyond needs turning or copying.
    float far = 0;
    for (int y = 0; y < key.h; ++y)
      for (int x = 0; x < key.w; ++x)
        if (pixels[static_cast<size_t>(y) * key.w + x] >> 24) {
          const float dx = std::fabs(x + 0.5f - key.w * 0.5f) + 0.5f, dy = std::fabs(y + 0.5f - key.h * 0.5f) + 0.5f;
          far = std::max(far, dx * dx + dy * dy);
        }
    sp.uprights.push_back({upright, std::move(pixels), std::sqrt(far)});
    found = sp.uprights.end() - 1;
  }
  const int side = static_cast<int>(std::ceil(std::hypot(key.w, key.h))) + 2;
  if (!sp.texture || sp.side < side) {
    // Only ever grows, so that a pulsing picture keeps one texture.
    if (sp.texture) SDL_DestroyTexture(sp.texture);
    sp.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, side, side);
    if (!sp.texture) return {};
    SDL_SetTextureBlendMode(sp.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(sp.texture, SDL_ScaleModeNearest);
    sp.side = side, sp.turned = false;
  }
  // The bands: rows in steps, each as wide as the turned rectangle and the circle of what
  // shows are there (a pixel to spare on either side).
  const double kr = key.angle / 100.0 * 3.14159265358979323846 / 180;
  const float kc = static_cast<float>(std::cos(kr)), ks = static_cast<float>(std::sin(kr));
  const float hw = key.w * 0.5f + 1, hh = key.h * 0.5f + 1, mid = sp.side * 0.5f, reach = found->reach + 1;
  float cx[4], cy[4];
  const float ux[4] = {-hw, hw, hw, -hw}, uy[4] = {-hh, -hh, hh, hh};
  for (int i = 0; i < 4; ++i) cx[i] = mid + ux[i] * kc - uy[i] * ks, cy[i] = mid + ux[i] * ks + uy[i] * kc;
  constexpr int kBand = 24;
  bands_.clear();
  for (int y0 = 0; y0 < sp.side; y0 += kBand) {
    const float y1 = static_cast<float>(std::min(sp.side, y0 + kBand));
    float x0 = 1e30f, x1 = -1e30f;
    for (int i = 0; i < 4; ++i) {
      const int j = (i + 1) % 4;
      // The part of each edge within the band.
      const float ya = cy[i], yb = cy[j];
      for (const float yy : {static_cast<float>(y0), y1, ya, yb}) {
        if (yy < y0 || yy > y1 || yy < std::min(ya, yb) || yy > std::max(ya, yb)) continue;
        const float t = yb != ya ? (yy - ya) / (yb - ya) : 0;
        const float xx = cx[i] + (cx[j] - cx[i]) * t;
        x0 = std::min(x0, xx), x1 = std::max(x1, xx);
      }
    }
    // The circle's widest chord within the band.
    const float dy = y0 <= mid && mid <= y1 ? 0 : std::min(std::fabs(y0 - mid), std::fabs(y1 - mid));
    if (x1 < x0 || dy >= reach) continue;
    const float half = std::sqrt(reach * reach - dy * dy);
    x0 = std::max(x0, mid - half), x1 = std::min(x1, mid + half);
    const int l = std::max(0, static_cast<int>(std::floor(x0)) - 1),
              r = std::min(sp.side, static_cast<int>(std::ceil(x1)) + 1);
    if (r > l) bands_.push_back({y0, static_cast<int>(y1), l, r});
  }
  sp.upright = &*found, sp.asked = key;
  spinning_ = &sp;
  return {sp.texture, sp.side, sp.side, false};
}

void ShownTextures::TurnSpun(const std::vector<Band>& parts) {
  if (!spinning_ || !spinning_->texture || !spinning_->upright) return;
  Spinner& sp = *spinning_;
  const ShownKey& key = sp.asked;
  ShownKey upright = key;
  upright.angle = 0;
  if (sp.turned && sp.angle == key.angle && sp.shown == upright && sp.parts == parts) return;
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(sp.texture, nullptr, &pixels, &pitch) != 0) return;
  Turning(parts);
  Resampler::TurnNearestParts(sp.upright->pixels.data(), key.w, key.h, key.angle / 100.0,
                              static_cast<uint32_t*>(pixels), sp.side, sp.side, pitch, turning_.data(),
                              turning_.size());
  SDL_UnlockTexture(sp.texture);
  sp.angle = key.angle, sp.shown = upright, sp.turned = true;
  sp.parts.assign(parts.begin(), parts.end());
}

void ShownTextures::Turning(const std::vector<Band>& parts) {
  turning_.clear();
  for (const Band& b : parts) turning_.push_back({b.x0, b.y0, b.x1, b.y1});
}

bool ShownTextures::TurnSpunOver(const std::vector<Band>& parts, blit::ConstPixels under, blit::Pixels screen, int x,
                                 int y, uint32_t mask) {
  if (!spinning_ || !spinning_->texture || !spinning_->upright) return false;
  Spinner& sp = *spinning_;
  Turning(parts);
  Resampler::TurnNearestPartsOver(sp.upright->pixels.data(), sp.asked.w, sp.asked.h, sp.asked.angle / 100.0, sp.side,
                                  sp.side, turning_.data(), turning_.size(), under, screen, x, y, mask, strip_);
  return true;
}

const std::vector<ShownTextures::Span>* ShownTextures::Cover(const ShownKey& key) {
  const auto it = slots_.find(key);
  if (it == slots_.end() || !it->second.shown.texture) return nullptr;
  Slot& slot = it->second;
  slot.lastUse = frame_;  // drawn this frame: not to be freed before it is
  if (slot.measured) return &slot.cover;
  // The software renderer hands out the texture's own pixels when it is locked.
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(slot.shown.texture, nullptr, &pixels, &pitch) != 0) return nullptr;
  const int w = slot.shown.w, h = slot.shown.h;
  slot.cover.assign(static_cast<size_t>(h), Span{});
  for (int y = 0; y < h; ++y) {
    const uint32_t* row = reinterpret_cast<const uint32_t*>(static_cast<const char*>(pixels) + y * pitch);
    Span& best = slot.cover[static_cast<size_t>(y)];
    for (int x = 0; x < w;) {
      if ((row[x] >> 24) != 0xff) {
        ++x;
        continue;
      }
      const int from = x;
      while (x < w && (row[x] >> 24) == 0xff) ++x;
      if (x - from > best.x1 - best.x0) best = {from, x};
    }
  }
  SDL_UnlockTexture(slot.shown.texture);
  slot.measured = true;
  return &slot.cover;
}

ShownTexture ShownTextures::Make(const ShownKey& key, RowSource& source, bool keep, Slot& slot) {
  ShownTexture out;
  if (key.w <= 0 || key.h <= 0) return out;
  int tw = 0, th = 0;
  Resampler::TurnedSize(key.w, key.h, key.angle / 100.0, tw, th);
  SDL_Texture* tex = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, tw, th);
  if (!tex) return out;
  void* pixels = nullptr;
  int pitch = 0;
  bool ok = SDL_LockTexture(tex, nullptr, &pixels, &pitch) == 0;
  // A new scene's first frame makes only what is expected to fit; any other frame goes on
  // until it has spent its budget, so that the odd new step of an animation is smooth at once.
  const bool smoothNow =
      !background_ ||
      (sceneStart_ ? madeThisFrame_ + Expected(key, source.width, source.height) <= budget_ : madeThisFrame_ < budget_);
  if (ok && !smoothNow) {
    ok = StandIn(key, source, keep, tw, th, pixels, pitch, slot);
    out.opaque = slot.shown.opaque;
  } else if (ok) {
    const Uint64 start = SDL_GetPerformanceCounter();
    ok = Fill(key, source, keep, tw, th, pixels, pitch, out.opaque);
    madeThisFrame_ +=
        static_cast<double>(SDL_GetPerformanceCounter() - start) / static_cast<double>(SDL_GetPerformanceFrequency());
  }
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

bool ShownTextures::Fill(const ShownKey& key, RowSource& source, bool keep, int tw, int th, void* pixels, int pitch,
                         bool& opaque) {
  uint64_t stamp = 0;
  const bool kept = keep && files_ && source.CacheName(fileName_, stamp);
  if (kept) {
    fileName_ += "-" + std::to_string(key.w) + "x" + std::to_string(key.h) + "-a" + std::to_string(key.angle) +
                 (key.mirrorX ? "x" : "") + (key.mirrorY ? "y" : "") + ".argb";
    if (files_->Load(fileName_, stamp, tw, th, pixels, pitch, opaque)) return true;
  }
  const Uint64 start = SDL_GetPerformanceCounter();
  if (!MakeSmooth(resampler_, upright_, key, source, tw, th, pixels, pitch, opaque)) return false;
  const double seconds =
      static_cast<double>(SDL_GetPerformanceCounter() - start) / static_cast<double>(SDL_GetPerformanceFrequency());
  const double pixelCount = static_cast<double>(source.width) * source.height + static_cast<double>(tw) * th;
  // A running average, quick to follow: a slow machine soon expects slow textures.
  if (pixelCount > 0 && seconds > 0) secondsPerPixel_ = 0.5 * secondsPerPixel_ + 0.5 * seconds / pixelCount;
  if (kept) files_->Store(fileName_, stamp, tw, th, pixels, pitch, opaque);
  return true;
}

bool ShownTextures::StandIn(const ShownKey& key, RowSource& source, bool keep, int tw, int th, void* pixels, int pitch,
                            Slot& slot) {
  Job job;
  job.kept = keep && files_ && source.CacheName(job.fileName, job.stamp);
  if (job.kept) {
    job.fileName += "-" + std::to_string(key.w) + "x" + std::to_string(key.h) + "-a" + std::to_string(key.angle) +
                    (key.mirrorX ? "x" : "") + (key.mirrorY ? "y" : "") + ".argb";
    if (files_->Load(job.fileName, job.stamp, tw, th, pixels, pitch, slot.shown.opaque)) return true;
  }
  job.sw = source.width, job.sh = source.height, job.tw = tw, job.th = th, job.key = key;
  if (job.sw <= 0 || job.sh <= 0) return false;
  // The stand-in samples one source row per row of its own: when the maker can read the
  // source itself, only those are read here; else the whole source is copied for it.
  job.rows = source.Detach();
  rowOf_.resize(static_cast<size_t>(key.h));
  if (job.rows) {
    sampled_.resize(static_cast<size_t>(job.sw) * std::min(job.sh, key.h));
    int last = -1;
    uint32_t* row = nullptr;
    for (int j = 0, n = 0; j < key.h; ++j) {
      const int sy = Resampler::NearestRow(j, job.sh, key.h);
      if (sy != last) {
        row = &sampled_[static_cast<size_t>(n++) * job.sw];
        if (!source.ReadRow(sy, row)) return false;
        last = sy;
      }
      rowOf_[j] = row;
    }
  } else {
    job.source.resize(static_cast<size_t>(job.sw) * job.sh);
    for (int y = 0; y < job.sh; ++y)
      if (!source.ReadRow(y, &job.source[static_cast<size_t>(y) * job.sw])) return false;
    for (int j = 0; j < key.h; ++j)
      rowOf_[j] = &job.source[static_cast<size_t>(Resampler::NearestRow(j, job.sh, key.h)) * job.sw];
  }
  // The stand-in: nearest pixels, turned the same rough way when the key is turned.
  if (key.angle == 0) {
    Resampler::Nearest(rowOf_.data(), job.sw, key.w, key.h, key.mirrorX, key.mirrorY, static_cast<uint32_t*>(pixels),
                       pitch);
  } else {
    upright_.resize(static_cast<size_t>(key.w) * key.h);
    Resampler::Nearest(rowOf_.data(), job.sw, key.w, key.h, key.mirrorX, key.mirrorY, upright_.data(), key.w * 4);
    Resampler::TurnNearest(upright_.data(), key.w, key.h, key.angle / 100.0, static_cast<uint32_t*>(pixels), tw, th,
                           pitch);
  }
  // Nearest pixels of opaque art are opaque, and so will the smooth ones be.
  slot.shown.opaque = key.angle == 0 && Resampler::Opaque(static_cast<const uint32_t*>(pixels), tw, th, pitch);
  job.id = slot.job = ++jobs_;
  ++pending_;
  maker_.Push(std::move(job));
  return true;
}

void ShownTextures::MakeOffTheFrame(Job& job) {
  BufferRows copy(job.source.data(), job.sw, job.sh);
  RowSource& rows = job.rows ? *job.rows : copy;
  job.result.resize(static_cast<size_t>(job.tw) * job.th);
  const bool ok = MakeSmooth(makerResampler_, makerUpright_, job.key, rows, job.tw, job.th, job.result.data(),
                             job.tw * 4, job.opaque);
  job.source = {};
  job.rows.reset();
  if (!ok) job.result.clear();
}

void ShownTextures::Collect() {
  if (pending_ == 0) return;
  for (Job& job : maker_.TakeDone()) {
    --pending_;
    auto it = slots_.find(job.key);
    if (it == slots_.end() || it->second.job != job.id || job.result.empty()) continue;  // freed meanwhile
    Slot& slot = it->second;
    slot.job = 0;
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(slot.shown.texture, nullptr, &pixels, &pitch) != 0) continue;
    for (int y = 0; y < job.th; ++y)
      std::memcpy(static_cast<char*>(pixels) + static_cast<size_t>(y) * pitch,
                  &job.result[static_cast<size_t>(y) * job.tw], static_cast<size_t>(job.tw) * 4);
    SDL_UnlockTexture(slot.shown.texture);
    slot.shown.opaque = job.opaque;
    slot.measured = false;  // the stand-in's opaque pixels are not the smooth one's
    SDL_SetTextureBlendMode(slot.shown.texture, job.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    if (job.kept && files_) files_->Store(job.fileName, job.stamp, job.tw, job.th, std::move(job.result), job.opaque);
  }
}

void ShownTextures::Finish() {
  maker_.Wait();
  Collect();
}

void ShownTextures::Free(Slot& s, bool later) {
  if (s.shown.texture && later)
    dropped_.push_back(s.shown.texture);
  else if (s.shown.texture)
    SDL_DestroyTexture(s.shown.texture);
  bytes_ -= s.bytes;
}

void ShownTextures::MakeRoom() {
  // The longest unused go first, down to three quarters of the limit; what this frame drew
  // stays. A particle's steps go last: they are small, made ahead for the whole scene, and a
  // step unused for a while is met again at any moment (made again then, in a steady frame).
  std::vector<std::tuple<bool, long, ShownKey>> byAge;
  for (auto& [key, slot] : slots_)
    if (slot.lastUse < frame_) byAge.emplace_back(slot.moment, slot.lastUse, key);
  std::sort(byAge.begin(), byAge.end(), [](const auto& a, const auto& b) {
    return std::tie(std::get<0>(a), std::get<1>(a)) < std::tie(std::get<0>(b), std::get<1>(b));
  });
  for (const auto& [moment, age, key] : byAge) {
    if (bytes_ <= maxBytes_ / 4 * 3) break;
    Erase(slots_.find(key));
  }
}

void ShownTextures::EndFrame() {
  ++frame_;
  spinning_ = nullptr;
  madeThisFrame_ = 0;
  if (sceneStart_) maker_.Hold(false);  // the scene's first frame is drawn: its smooth textures now
  for (int n = 0; n < kDropsPerFrame && !sceneStart_ && !dropped_.empty(); ++n) {
    SDL_DestroyTexture(dropped_.back());
    dropped_.pop_back();
  }
  sceneStart_ = false;
  if (frame_ % 60 != 0) return;
  for (auto it = spinners_.begin(); it != spinners_.end();) {
    if (frame_ - it->second.lastUse > kRetainFrames) {
      if (it->second.texture) SDL_DestroyTexture(it->second.texture);
      it = spinners_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = slots_.begin(); it != slots_.end();) {
    if (!it->second.moment && frame_ - it->second.lastUse > kRetainFrames) {
      it = Erase(it);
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
      it = Erase(it, true);
    } else {
      ++it;
    }
  }
  for (auto it = spinners_.begin(); it != spinners_.end();) {
    if (!std::binary_search(kept_.begin(), kept_.end(), it->first)) {
      if (it->second.texture) dropped_.push_back(it->second.texture);
      it = spinners_.erase(it);
    } else {
      ++it;
    }
  }
  kept_.clear();
  spinning_ = nullptr;
  sceneStart_ = true;
  maker_.Hold(true);
  if (files_) files_->StartScene();
}

void ShownTextures::Clear() {
  for (SDL_Texture* t : dropped_) SDL_DestroyTexture(t);
  dropped_.clear();
  for (auto& [key, slot] : slots_) Free(slot);
  slots_.clear();
  for (auto& [source, sp] : spinners_)
    if (sp.texture) SDL_DestroyTexture(sp.texture);
  spinners_.clear();
  spinning_ = nullptr;
  sizes_.clear();
  turnedBytes_.clear();
}

ShownTextures::Slots::iterator ShownTextures::Erase(Slots::iterator it, bool later) {
  CountSize(it->first, -1);
  if (auto b = turnedBytes_.find(it->first.source); it->first.angle != 0 && b != turnedBytes_.end()) {
    b->second -= std::min(b->second, it->second.bytes);
    if (b->second == 0) turnedBytes_.erase(b);
  }
  Free(it->second, later);
  return slots_.erase(it);
}

void ShownTextures::CountSize(const ShownKey& key, int change) {
  std::vector<SizeUse>& uses = sizes_[key.source];
  auto use = std::find_if(uses.begin(), uses.end(), [&](const SizeUse& u) { return u.w == key.w && u.h == key.h; });
  if (use == uses.end()) use = uses.insert(uses.end(), {key.w, key.h, 0});
  use->textures += change;
  if (use->textures <= 0) uses.erase(use);
  if (uses.empty()) sizes_.erase(key.source);
}

bool ShownTextures::ManySizes(uint64_t source) const {
  const auto n = sizes_.find(source);
  return n != sizes_.end() && n->second.size() >= static_cast<size_t>(kManySizes);
}

double ShownTextures::SnapScale(double k, double step) {
  if (!(k > 0) || !std::isfinite(k)) return k;
  const double ln = std::log1p(step);
  return std::exp(std::round(std::log(k) / ln) * ln);
}

}  // namespace eng
