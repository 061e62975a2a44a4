/*
 * Renders strings into SDL textures and keeps up to 256 of them, dropping the least recently asked
 * for. Get finds an entry, renders a new one at once, or leaves a pending entry and queues a Job.
 * The worker turns a job into a surface, and Collect later makes its texture on the caller's
 * thread, so renderer calls stay off the worker. Both threads render with the same fonts, which
 * fontMutex_ guards. A frame runs Collect, then its Get calls, then EndFrame, with StartScene
 * ahead of a scene's first frame.
 */
#include "platform/render/TextCache.h"

#include <SDL2/SDL.h>
#ifndef SAMOSA_BAKED_TEXT  // the browser build draws baked glyphs and links no font library
#include <SDL2/SDL_ttf.h>
#endif
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

#include "platform/core/Log.h"
#include "platform/core/Threads.h"

namespace eng {

namespace {

bool Exists(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0;
}

// The pattern sits between single quotes in a shell command, so it must not contain one. Without
// fc-match the output is empty, and Exists turns that into an empty result.
std::string FcMatch(const char* pattern) {
  std::string cmd = std::string("fc-match -f '%{file}' '") + pattern + "' 2>/dev/null";
  std::string out;
  if (FILE* p = popen(cmd.c_str(), "r")) {
    char buf[512];
    while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    pclose(p);
  }
  return Exists(out) ? out : std::string();
}

// Alpha is fixed at 255: a colour's own alpha plays no part in the rendering. 0.5 becomes 128.
SDL_Color ToSdl(Color c) {
  auto byte = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  return {byte(c.r), byte(c.g), byte(c.b), 255};
}

uint32_t Pack(Color c) {
  const SDL_Color s = ToSdl(c);
  return uint32_t{s.r} << 16 | uint32_t{s.g} << 8 | s.b;
}

// Colours are compared as the bytes they are drawn with, and a label's outline is ignored because
// it is not drawn. Key has to follow the same rules, or equal looks would land under different
// keys.
bool SameLook(const TextLook& a, const TextLook& b) {
  return a.pixelSize == b.pixelSize && a.title == b.title && Pack(a.color) == Pack(b.color) &&
         (!a.title || Pack(a.outline) == Pack(b.outline)) && a.wrapWidth == b.wrapWidth && a.align == b.align;
}

double Now() {
  return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

// The two low bits left free by the shifts hold the style or the alignment: 32 pixels as a title
// mixes in 129. Different texts may still share a key, so Get also compares text and look.
uint64_t Key(std::string_view text, const TextLook& l) {
  uint64_t h = std::hash<std::string_view>{}(text);
  auto mix = [&h](uint64_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
  mix(static_cast<uint64_t>(l.pixelSize) << 2 | (l.title ? 1 : 0));
  mix(Pack(l.color));
  mix(l.title ? Pack(l.outline) : 0);
  mix(static_cast<uint64_t>(l.wrapWidth) << 2 | static_cast<uint64_t>(l.align & 3));
  return h;
}

}  // namespace

std::string TextCache::FindFont(bool title) {
  const char* known = title ? "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf"
                            : "/usr/share/fonts/truetype/andika/Andika-Regular.ttf";
  if (Exists(known)) return known;
  const char* family = title ? "Quicksand" : "Andika";
  std::string found = FcMatch(title ? "Quicksand:bold" : "Andika");
  // fc-match answers with its nearest font even when the family is not installed, so the path is
  // searched for the family name. A substitute is logged but still returned.
  if (found.find(family) == std::string::npos) {
    Log::Write(std::string("Font ") + family + " is missing (fonts-" + (title ? "quicksand" : "sil-andika") + "); " +
               (found.empty() ? "no stand-in found" : "using " + found));
  }
  return found;
}

TextCache::TextCache(SDL_Renderer* renderer, bool keepPixels) : renderer_(renderer), keepPixels_(keepPixels) {
#ifndef SAMOSA_BAKED_TEXT
  if (!TTF_WasInit()) TTF_Init();
#endif
  entries_.reserve(kMaxEntries + 1);
}

TextCache::~TextCache() {
  // The worker uses the fonts and may still be filling surfaces, so it stops before either is
  // freed. Finished jobs that Collect did not take still own their surfaces.
  offFrame_.Stop();
  for (Job& job : offFrame_.TakeDone())
    if (job.surface) SDL_FreeSurface(job.surface);
  for (auto& [key, e] : entries_) Free(e.tex);
#ifndef SAMOSA_BAKED_TEXT
  for (Font& f : fonts_) TTF_CloseFont(f.font);
#endif
}

void TextCache::SetBackground(bool on, double budgetSeconds) {
  background_ = on && kHaveThreads;
  budget_ = budgetSeconds;
}

void TextCache::Free(TextTexture& tex) {
  if (tex.texture) SDL_DestroyTexture(tex.texture);
  if (tex.pixels) SDL_FreeSurface(tex.pixels);
  tex = {};
}

// Runs before any job is queued, so the worker finds the paths settled. They must not change
// afterwards: each Font keeps a pointer to one of these strings.
void TextCache::LookForFonts() {
#ifndef SAMOSA_BAKED_TEXT  // else the text comes from the baked glyph pages, not from font files
  if (fontsLooked_) return;
  fontsLooked_ = true;
  labelFile_ = FindFont(false);
  titleFile_ = FindFont(true);
  // Hindi's letters (for the grown-ups' texts) come from a face of their own.
  for (auto [file, known] : {std::pair{&devaLabelFile_, "/usr/share/fonts/truetype/annapurna/AnnapurnaSIL-Regular.ttf"},
                             std::pair{&devaTitleFile_, "/usr/share/fonts/truetype/annapurna/AnnapurnaSIL-Bold.ttf"}})
    if (Exists(known)) *file = known;
  if (devaLabelFile_.empty()) devaLabelFile_ = FcMatch(":lang=hi");
  if (devaTitleFile_.empty()) devaTitleFile_ = devaLabelFile_;
  if (labelFile_.empty()) labelFile_ = titleFile_;
  if (titleFile_.empty()) titleFile_ = labelFile_;
#endif
}

#ifndef SAMOSA_BAKED_TEXT
TTF_Font* TextCache::FontFor(bool title, int size, int outline, bool devanagari) {
  const std::string& deva = title ? devaTitleFile_ : devaLabelFile_;
  const std::string& file = devanagari && !deva.empty() ? deva : title ? titleFile_ : labelFile_;
  if (file.empty()) return nullptr;
  // Compared by path, not by style: when one face stands in for the other, labels and titles share
  // a font object.
  auto kept = std::find_if(fonts_.begin(), fonts_.end(),
                           [&](const Font& f) { return *f.file == file && f.devanagari == devanagari; });
#if !SDL_TTF_VERSION_ATLEAST(2, 0, 18)  // no TTF_SetFontSize: one object per size after all
  if (kept != fonts_.end() && kept->size != size) TTF_CloseFont(kept->font), fonts_.erase(kept), kept = fonts_.end();
#endif
  if (kept == fonts_.end()) {
    TTF_Font* font = TTF_OpenFont(file.c_str(), size);
    if (!font) return nullptr;
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
#if SDL_TTF_VERSION_ATLEAST(2, 20, 0)
    // Its vowel signs go before, above and below the letters: shaped as the script wants.
    if (devanagari) TTF_SetFontScriptName(font, "Deva");
#endif
    kept = fonts_.insert(fonts_.end(), {&file, devanagari, size, 0, font});
  }
#if SDL_TTF_VERSION_ATLEAST(2, 0, 18)
  if (kept->size != size && TTF_SetFontSize(kept->font, size) == 0) kept->size = size;
  if (kept->size != size) return nullptr;
#endif
  // The outline stays set on the shared object, so a plain text after a title has to put it back
  // to 0.
  if (kept->outline != outline) TTF_SetFontOutline(kept->font, outline), kept->outline = outline;
  return kept->font;
}
#endif

TextTexture TextCache::Get(std::string_view text, const TextLook& look) {
  const uint64_t key = Key(text, look);
  ++uses_;
  auto [first, last] = entries_.equal_range(key);
  for (auto it = first; it != last; ++it)
    if (it->second.text == text && SameLook(it->second.look, look)) {
      it->second.lastUse = uses_;
      // Already queued: the pending entry keeps the same text from being queued again on every
      // frame.
      if (it->second.pending) ++missingShown_;
      return it->second.pending ? TextTexture{} : it->second.tex;
    }
  if (entries_.size() >= kMaxEntries) EvictOldest();
  LookForFonts();  // here, on the caller's thread: it may log
  Entry e{std::string(text), look, {}, uses_};
  std::unique_lock<std::mutex> fonts(fontMutex_, std::defer_lock);
  // At once when it fits the frame's budget and the fonts are free (not rendering off the frame).
  const bool fits = sceneStart_ ? spentThisFrame_ + Expected(text, look) <= budget_ : spentThisFrame_ < budget_;
  // try_lock keeps the frame from waiting while the worker renders. On a scene's first frame, a
  // four-letter title at 40 pixels is 5 * 1600 = 8000 units, or 0.64 ms at the starting pace: it
  // fits a fresh 1 ms budget, but not once 0.5 ms is spent.
  if (!background_ || (fits && fonts.try_lock())) {
    if (!fonts.owns_lock()) fonts.lock();
    const double start = Now();
    SDL_Surface* surface = RenderSurface(e.text, look);
    fonts.unlock();
    const double seconds = Now() - start;
    spentThisFrame_ += seconds;
    Learn(look, Units(text, look), seconds);
    e.tex = MakeTexture(surface, ++serials_);
  } else {
    e.pending = true;
    e.tex.serial = ++serials_;  // tells this rendering apart when it comes
    ++pending_;
    // The job copies the text, so it must be built before the entry is moved into the map.
    offFrame_.Push(Job{key, e.tex.serial, e.text, look});
    entries_.emplace(key, std::move(e));
    ++missingShown_;
    return {};
  }
  const TextTexture tex = e.tex;
  entries_.emplace(key, std::move(e));
  return tex;
}

// Effort grows with the glyph count and the square of the size: "Aa" at 24 pixels gives 3 * 576 =
// 1728. UTF-8 continuation bytes are skipped, so a two-byte letter counts once.
double TextCache::Units(std::string_view text, const TextLook& look) {
  size_t glyphs = 0;
  for (const char c : text) glyphs += (static_cast<unsigned char>(c) & 0xc0) != 0x80;  // UTF-8 lead bytes
  const double size = std::max(4, look.pixelSize);
  return static_cast<double>(glyphs + 1) * size * size;  // one more for the setting up
}

double TextCache::Expected(std::string_view text, const TextLook& look) const {
  return Units(text, look) * secondsPerUnit_[look.title ? 1 : 0];
}

void TextCache::Learn(const TextLook& look, double units, double seconds) {
  // A running average, quick to follow: a slow machine soon expects slow texts.
  double& pace = secondsPerUnit_[look.title ? 1 : 0];
  // Half old, half new: a pace of 4e-8 followed by a text measured at 8e-8 becomes 6e-8.
  if (units > 0 && seconds > 0) pace = 0.5 * pace + 0.5 * seconds / units;
}

void TextCache::RenderOffTheFrame(Job& job) {
  std::lock_guard<std::mutex> fonts(fontMutex_);
  // Timed from after the lock, so waiting for the fonts does not make the text look slow to Learn.
  const double start = Now();
  job.surface = RenderSurface(job.text, job.look);
  job.seconds = Now() - start;
}

void TextCache::StartScene() {
  sceneStart_ = true;
  offFrame_.Hold(true);
}

void TextCache::EndFrame() {
  if (sceneStart_) offFrame_.Hold(false);
  spentThisFrame_ = 0, sceneStart_ = false;
  if (background_ && !warmed_) WarmUp();
}

void TextCache::WarmUp() {
  warmed_ = true;
  LookForFonts();  // here, on the caller's thread: it may log
  TextLook look;
  look.pixelSize = 24;
  // Key and serial 0 match no entry, as real serials start at 1. These jobs are not counted in
  // pending_, so Collect must skip them before it lowers the count.
  offFrame_.Push(Job{0, 0, "Aa", look, nullptr, 0, true});
  look.title = true;
  offFrame_.Push(Job{0, 0, "Aa", look, nullptr, 0, true});
}

void TextCache::Collect() {
  // Finished warm-up jobs may stay in the queue until a real text is pending or the cache is
  // destroyed.
  if (pending_ == 0) return;
  for (Job& job : offFrame_.TakeDone()) {
    if (job.warmUp) {
      if (job.surface) SDL_FreeSurface(job.surface);
      continue;
    }
    --pending_;
    Learn(job.look, Units(job.text, job.look), job.seconds);
    Entry* entry = nullptr;
    auto [first, last] = entries_.equal_range(job.key);
    // The key alone is not enough: a text evicted and asked for again has a new entry under the
    // same key. The serial ties each result to the request that queued it.
    for (auto it = first; it != last; ++it)
      if (it->second.pending && it->second.tex.serial == job.serial) entry = &it->second;
    if (!entry) {  // evicted meanwhile
      if (job.surface) SDL_FreeSurface(job.surface);
      continue;
    }
    entry->pending = false;
    // A failed rendering has no surface and leaves an empty texture. The entry is no longer
    // pending, so it is not tried again while it stays in the cache.
    entry->tex = MakeTexture(job.surface, job.serial);
  }
}

void TextCache::Finish() {
  offFrame_.Wait();
  Collect();
}

// This may destroy a texture that Get handed out earlier, so callers should not hold one across
// frames. A pending entry can go too; its job still runs, and Collect frees the surface and lowers
// pending_.
void TextCache::EvictOldest() {
  auto oldest = entries_.begin();
  for (auto it = entries_.begin(); it != entries_.end(); ++it)
    if (it->second.lastUse < oldest->second.lastUse) oldest = it;
  if (oldest == entries_.end()) return;
  Free(oldest->second.tex);
  entries_.erase(oldest);
}

// The caller holds fontMutex_ and owns the returned surface, which is nullptr for an empty text or
// a missing face.
SDL_Surface* TextCache::RenderSurface(const std::string& str, const TextLook& look) {
  const int size = std::max(4, look.pixelSize);
#ifdef SAMOSA_BAKED_TEXT
  // No font files here: the glyphs were baked into pages at build time.
  if (!bakedLooked_) bakedLooked_ = true, baked_.Load(SAMOSA_BAKED_TEXT);
  if (!baked_.Loaded() || str.empty()) return nullptr;
  using Face = BakedText::Face;
  auto render = [&](Face face, Color c) {
    return baked_.Render(str, face, size, ToSdl(c), std::max(0, look.wrapWidth), look.align);
  };
  SDL_Surface* out = render(look.title ? Face::Title : Face::Label, look.color);
#else
  // Devanagari (U+0900 to U+097F) starts with the bytes E0 A4 or E0 A5 in UTF-8.
  const bool deva = str.find("\xE0\xA4") != std::string::npos || str.find("\xE0\xA5") != std::string::npos;
  TTF_Font* fill = FontFor(look.title, size, 0, deva);
  if (!fill || str.empty()) return nullptr;
  const int align = look.align == 0   ? TTF_WRAPPED_ALIGN_LEFT
                    : look.align == 2 ? TTF_WRAPPED_ALIGN_RIGHT
                                      : TTF_WRAPPED_ALIGN_CENTER;
  auto render = [&](TTF_Font* f, Color c) {
    TTF_SetFontWrappedAlign(f, align);
    return TTF_RenderUTF8_Blended_Wrapped(f, str.c_str(), ToSdl(c), static_cast<Uint32>(std::max(0, look.wrapWidth)));
  };
  SDL_Surface* out = render(fill, look.color);
#endif
  if (!out) return nullptr;

  if (look.title) {
    // A sticker look: the outline drawn round the letters, the same outline again a little
    // lower and fainter as a drop, then the letters on top.
    const int ring = std::max(2, static_cast<int>(std::lround(size * 0.09)));
    // Both widths grow with the text but stay at 2 or more: 48 pixels gives a ring of 4 and a drop
    // of 3, while 16 pixels gives 2 and 2.
    const int drop = std::max(2, static_cast<int>(std::lround(size * 0.07)));
#ifdef SAMOSA_BAKED_TEXT
    (void)ring;  // baked into the outline face at each size
    SDL_Surface* outline = render(Face::TitleOutline, look.outline);
#else
    // Asked for after the letters are rendered, since FontFor may return the same object, now with
    // an outline.
    TTF_Font* edge = FontFor(true, size, ring, deva);
    SDL_Surface* outline = edge ? render(edge, look.outline) : nullptr;
#endif
    if (outline) {
      SDL_Surface* card =
          SDL_CreateRGBSurfaceWithFormat(0, outline->w, outline->h + drop, 32, SDL_PIXELFORMAT_ARGB8888);
      if (card) {
        // Starts fully transparent, so what the blits leave uncovered stays see-through.
        SDL_FillRect(card, nullptr, 0);
        SDL_SetSurfaceBlendMode(outline, SDL_BLENDMODE_BLEND);
        SDL_Rect at{0, drop, outline->w, outline->h};
        SDL_SetSurfaceAlphaMod(outline, 110);
        SDL_BlitSurface(outline, nullptr, card, &at);
        // Back to full strength, or the outline itself would be as faint as the drop.
        SDL_SetSurfaceAlphaMod(outline, 255);
        at = {0, 0, outline->w, outline->h};
        SDL_BlitSurface(outline, nullptr, card, &at);
        SDL_SetSurfaceBlendMode(out, SDL_BLENDMODE_BLEND);
        // Centres the letters in the outline, leaving out the drop's extra rows: a 208-wide
        // outline round 200-wide letters puts them at x = 4.
        at = {(outline->w - out->w) / 2, (outline->h - out->h) / 2, out->w, out->h};
        SDL_BlitSurface(out, nullptr, card, &at);
        SDL_FreeSurface(out);
        out = card;
      }
      // Freed whether or not the card was made; without a card the plain letters are returned.
      SDL_FreeSurface(outline);
    }
  }
  return out;
}

// Takes over the surface: it is either kept in `pixels`, for Free to release later, or freed here.
// Size is read first because the surface may be gone afterwards.
TextTexture TextCache::MakeTexture(SDL_Surface* out, uint64_t serial) {
  if (!out) return {};
  TextTexture tex;
  tex.texture = SDL_CreateTextureFromSurface(renderer_, out);
  tex.w = out->w, tex.h = out->h;
  tex.serial = serial;
  if (keepPixels_ && tex.texture && out->format->format == SDL_PIXELFORMAT_ARGB8888)
    tex.pixels = out;
  else
    SDL_FreeSurface(out);
  if (tex.texture) {
    SDL_SetTextureBlendMode(tex.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex.texture, SDL_ScaleModeLinear);
  }
  return tex;
}

}  // namespace eng
