#pragma once
// Text from glyph pages baked at build time (samosa_bake_glyphs), for the browser build,
// which ships no font files. It lays text out the way the font library does for the text
// cache (lines broken at new lines and, given a width, between words; each line aligned
// left, centred or right) and draws it at the nearest baked size up, scaled to the size
// asked for.
#include <SDL2/SDL.h>

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace eng {

class BakedText {
 public:
  enum class Face { Label, Title, TitleOutline };

  /// Reads `dir`/glyphs.json and its pages; false (logged once) when they are missing or bad.
  bool Load(const std::string& dir);
  bool Loaded() const { return !pages_.empty(); }
  /// `text` in `face` at `size` pixels and `color`, broken at `wrap` pixels (0: only at new
  /// lines), lines aligned 0 left, 1 centre, 2 right; an ARGB surface the caller frees, or
  /// nullptr when there is nothing to draw.
  SDL_Surface* Render(std::string_view text, Face face, int size, SDL_Color color, int wrap, int align) const;

 private:
  struct Glyph {
    int page, x, y, w, h, dx, dy, advance;
  };
  struct Set {
    int height = 0, lineSkip = 0;
    std::unordered_map<char32_t, Glyph> glyphs;
  };
  struct Page {
    int w = 0, h = 0;
    std::vector<unsigned char> alpha;
  };
  const Set* Pick(Face face, int size, int& bakedSize) const;

  std::unordered_map<int, Set> sets_[3];  // by face, then baked size
  std::vector<Page> pages_;
};

}  // namespace eng
