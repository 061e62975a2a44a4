/*
 * Turns UTF-8 text into an ARGB surface using glyph metrics and coverage pages read from disk.
 * Load reads the index and pages, keeping one coverage byte per page pixel and one glyph set per
 * face and baked size. Render asks Pick for a set, decodes the text, breaks and measures the
 * lines, then stamps each glyph's coverage into the surface. All of that happens in baked pixels,
 * and only the finished picture is scaled to the size asked for. Until a Load has succeeded the
 * sets are empty and Render returns null.
 */
#include "platform/render/BakedText.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"

namespace eng {

namespace {

// The lead byte gives the sequence length. A stray continuation byte, or a sequence cut off by the
// end of the text, is skipped one byte at a time, so decoding goes on with the next lead byte.
std::u32string Decode(std::string_view s) {
  std::u32string out;
  for (size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    const int n = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
    if (n == 0 || i + n > s.size()) {
      ++i;
      continue;
    }
    // The mask keeps the lead byte's payload bits: 0x1F, 0x0F or 0x07 for two, three or four
    // bytes. E2 82 AC gives 2, then 0x82, then 0x20AC.
    char32_t cp = n == 1 ? c : c & (0x7F >> n);
    for (int k = 1; k < n; ++k) cp = cp << 6 | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    out.push_back(cp);
    i += n;
  }
  return out;
}

}  // namespace

bool BakedText::Load(const std::string& dir) {
  std::ifstream in(dir + "/glyphs.json");
  // Exceptions are off for the parse, so malformed JSON comes back as a discarded value and is
  // caught by the test below.
  const auto index = nlohmann::json::parse(in, nullptr, false);
  if (!in || index.is_discarded() || !index.is_object() || !index.contains("pages") || !index.contains("faces")) {
    Log::Write("Text glyphs cannot be read from " + dir + "/glyphs.json: no text is drawn");
    return false;
  }
  // Pages collect in a local vector, so a page that fails to load returns before the members are
  // touched.
  std::vector<Page> pages;
  for (const auto& name : index["pages"]) {
    const std::string path = dir + "/" + name.get<std::string>();
    SDL_Surface* loaded = IMG_Load(path.c_str());
    // Pages are grey levels: the red byte is the coverage. A four-byte page is read as the
    // decoder made it (converting the whole page first costs the browser tens of milliseconds).
    const bool direct = loaded && !SDL_ISPIXELFORMAT_INDEXED(loaded->format->format) &&
                        loaded->format->BytesPerPixel == 4 && loaded->format->Rshift % 8 == 0;
    SDL_Surface* pixels = loaded && !direct ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0) : loaded;
    // The conversion made a second surface (or failed), so the decoded one is released here; a
    // direct page is the same pointer and is freed once, after the copy.
    if (pixels != loaded && loaded) SDL_FreeSurface(loaded);
    if (!pixels) {
      Log::Write("Text glyph page " + path + " cannot be loaded: no text is drawn");
      return false;
    }
    // Turns the red shift into a byte offset within the pixel: a shift of 16 is byte 2 on a
    // little-endian machine and byte 1 on a big-endian one.
    const int red = SDL_BYTEORDER == SDL_LIL_ENDIAN ? pixels->format->Rshift / 8 : 3 - pixels->format->Rshift / 8;
    Page p;
    p.w = pixels->w, p.h = pixels->h;
    p.alpha.resize(static_cast<size_t>(p.w) * p.h);
    for (int y = 0; y < p.h; ++y) {
      const Uint8* row = static_cast<const Uint8*>(pixels->pixels) + y * pixels->pitch;
      for (int x = 0; x < p.w; ++x) p.alpha[static_cast<size_t>(y) * p.w + x] = row[x * 4 + red];
    }
    SDL_FreeSurface(pixels);
    pages.push_back(std::move(p));
  }
  const char* names[] = {"label", "title", "titleOutline"};
  for (int f = 0; f < 3; ++f) {
    if (!index["faces"].contains(names[f])) continue;
    for (const auto& [size, entry] : index["faces"][names[f]].items()) {
      Set set;
      set.height = entry.value("height", 0), set.lineSkip = entry.value("lineSkip", 0);
      for (const auto& [cp, g] : entry["glyphs"].items()) {
        // The eight numbers must stand in the order of Glyph's fields, since they fill it by
        // position.
        if (!g.is_array() || g.size() != 8) continue;
        const Glyph glyph{g[0], g[1], g[2], g[3], g[4], g[5], g[6], g[7]};
        // A glyph without width, such as a space, needs no page: it skips this test and is kept
        // for its advance.
        if (glyph.w > 0 && (glyph.page < 0 || glyph.page >= static_cast<int>(pages.size()) ||
                            glyph.x + glyph.w > pages[glyph.page].w || glyph.y + glyph.h > pages[glyph.page].h))
          continue;  // off its page: left out rather than read out of bounds
        set.glyphs[static_cast<char32_t>(std::stoul(cp))] = glyph;
      }
      sets_[f][std::stoi(size)] = std::move(set);
    }
  }
  // Set last, because Loaded() looks only at the pages.
  pages_ = std::move(pages);
  return true;
}

// Shrinking a larger baking keeps more detail than enlarging a smaller one. With 20, 32 and 48
// baked, 24 picks 32 and 60 picks 48. A face with no sets gives null and a baked size of 0.
const BakedText::Set* BakedText::Pick(Face face, int size, int& bakedSize) const {
  const auto& sets = sets_[static_cast<int>(face)];
  // The smallest baked size at or above the one asked for, else the largest there is.
  int above = 0, largest = 0;
  for (const auto& entry : sets) {
    const int s = entry.first;
    if (s >= size && (above == 0 || s < above)) above = s;
    largest = std::max(largest, s);
  }
  const int bestSize = above ? above : largest;
  const Set* best = bestSize ? &sets.at(bestSize) : nullptr;
  bakedSize = bestSize;
  return best;
}

SDL_Surface* BakedText::Render(std::string_view text, Face face, int size, SDL_Color color, int wrap, int align) const {
  int baked = 0;
  const Set* set = Pick(face, size, baked);
  if (!set || baked <= 0 || text.empty()) return nullptr;
  const float scale = static_cast<float>(size) / baked;
  // The wrap width moves into baked pixels, where the advances are: size 24 from a baked 32 is a
  // scale of 0.75, so a wrap of 300 becomes 400.
  const float wrapAt = wrap > 0 ? wrap / scale : 0;
  const std::u32string chars = Decode(text);

  auto advance = [&](char32_t c) {
    auto it = set->glyphs.find(c);
    return it == set->glyphs.end() ? 0 : it->second.advance;
  };
  // Lines as ranges of `chars`: broken at new lines, and between words past the width.
  struct Line {
    size_t from, to;
    int width;
  };
  std::vector<Line> lines;
  size_t start = 0;
  // The test is <= so that text ending in a new line still gets its last, empty line.
  while (start <= chars.size()) {
    size_t end = chars.find(U'\n', start);
    if (end == std::u32string::npos) end = chars.size();
    size_t lineFrom = start, lastSpace = std::u32string::npos;
    int pen = 0, penAtSpace = 0;
    for (size_t i = start; i < end; ++i) {
      // The pen is noted before the space is added, so a line broken here does not count the space
      // in its width.
      if (chars[i] == U' ') lastSpace = i, penAtSpace = pen;
      pen += advance(chars[i]);
      // A word wider than the limit stays whole, because a line can break only at a space after
      // its first character.
      if (wrapAt > 0 && pen > wrapAt && lastSpace != std::u32string::npos && lastSpace > lineFrom) {
        lines.push_back({lineFrom, lastSpace, penAtSpace});
        lineFrom = lastSpace + 1;
        // The characters since the space have been measured already, so their width carries over.
        // With a limit of 100, "aaa bbb" at 20 a letter and 10 a space overflows at 110: the first
        // line is 60 wide and the pen restarts at 110 - 70 = 40.
        pen -= penAtSpace + advance(U' ');
        lastSpace = std::u32string::npos;
      }
    }
    lines.push_back({lineFrom, end, pen});
    start = end + 1;
  }
  int width = 1;
  for (const Line& l : lines) width = std::max(width, l.width);
  const int height = set->height + set->lineSkip * static_cast<int>(lines.size() - 1);
  // Ink that reaches past the last advance (an italic tail, an outline's ring) is kept.
  for (const Line& l : lines)
    if (l.to > l.from) {
      auto it = set->glyphs.find(chars[l.to - 1]);
      if (it != set->glyphs.end()) width = std::max(width, l.width - it->second.advance + it->second.dx + it->second.w);
    }

  SDL_Surface* big = SDL_CreateRGBSurfaceWithFormat(0, width, std::max(1, height), 32, SDL_PIXELFORMAT_ARGB8888);
  if (!big) return nullptr;
  // Transparent pixels carry the text colour too, so scaling blends only alpha and the edges do
  // not darken.
  SDL_FillRect(big, nullptr, SDL_MapRGBA(big->format, color.r, color.g, color.b, 0));
  for (size_t n = 0; n < lines.size(); ++n) {
    const Line& l = lines[n];
    int pen = align == 0 ? 0 : align == 2 ? width - l.width : (width - l.width) / 2;
    const int top = static_cast<int>(n) * set->lineSkip;
    for (size_t i = l.from; i < l.to; ++i) {
      auto it = set->glyphs.find(chars[i]);
      if (it == set->glyphs.end()) continue;
      const Glyph& g = it->second;
      const Page* page = g.w > 0 ? &pages_[g.page] : nullptr;
      for (int y = 0; page && y < g.h; ++y) {
        const int ty = top + g.dy + y;
        if (ty < 0 || ty >= big->h) continue;
        Uint32* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(big->pixels) + ty * big->pitch);
        for (int x = 0; x < g.w; ++x) {
          const int tx = pen + g.dx + x;
          if (tx < 0 || tx >= big->w) continue;
          const unsigned a = page->alpha[static_cast<size_t>(g.y + y) * page->w + g.x + x];
          if (!a) continue;
          const unsigned old = row[tx] >> 24;
          // Overlapping ink builds up without passing 255: 128 over 128 gives 128 + 63 = 191.
          const unsigned out = a + old * (255 - a) / 255;  // coverage over coverage
          row[tx] = out << 24 | (row[tx] & 0xFFFFFF);
        }
      }
      pen += g.advance;
    }
  }
  if (baked == size) return big;
  const int w = std::max(1, static_cast<int>(std::lround(width * scale)));
  const int h = std::max(1, static_cast<int>(std::lround(height * scale)));
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (out && SDL_SoftStretchLinear(big, nullptr, out, nullptr) != 0) {
    SDL_FreeSurface(out);
    out = nullptr;
  }
  SDL_FreeSurface(big);
  return out;
}

}  // namespace eng
