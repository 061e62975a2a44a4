#pragma once
// Rendered text, kept as textures by (text, pixel size, style, colours, wrap width,
// alignment) so a steady frame draws its labels without rendering or allocating. Labels use
// Andika (made for early readers); titles use Quicksand bold with an outline and a soft
// drop below it.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/Math.h"
#ifdef SAMOSA_BAKED_TEXT
#include "platform/render/BakedText.h"
#endif

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace eng {


struct TextLook {
  int pixelSize = 32;   // glyph size in window pixels
  bool title = false;   // Quicksand bold with outline; else Andika
  Color color{1, 1, 1, 1};
  Color outline{0, 0, 0, 1};  // titles only
  int wrapWidth = 0;    // window pixels; 0: break only at new lines
  int align = 1;        // 0 left, 1 centre, 2 right (of wrapped lines)
};

struct TextTexture {
  SDL_Texture* texture = nullptr;  // nullptr: nothing to draw (no font, empty text)
  int w = 0, h = 0;                // pixels
  uint64_t serial = 0;             // unique to this rendering, never reused
  SDL_Surface* pixels = nullptr;   // the rendered ARGB8888 pixels, when kept (owned by the cache)
};

class TextCache {
 public:
  /// `keepPixels`: keep each text's pixels beside its texture, for resizing and turning it
  /// on the CPU (the software renderer).
  explicit TextCache(SDL_Renderer* renderer, bool keepPixels = false);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  /// The texture of `text` in `look`, rendered the first time it is asked for.
  TextTexture Get(std::string_view text, const TextLook& look);
  /// Font file of each face, found in Debian's font folders or through fontconfig; empty when
  /// missing (logged once, and the other face stands in).
  static std::string FindFont(bool title);
  size_t Size() const { return entries_.size(); }

 private:
  struct Entry {
    std::string text;
    TextLook look;
    TextTexture tex;
    uint64_t lastUse = 0;
  };
  struct Font {
    bool title;
    int size;
    int outline;
    TTF_Font* font;
  };
  TTF_Font* FontFor(bool title, int size, int outline);
  TextTexture Render(std::string_view text, const TextLook& look);
  void EvictOldest();

  void Free(TextTexture& tex);

  SDL_Renderer* renderer_;
  bool keepPixels_ = false;
  uint64_t serials_ = 0;
  std::string labelFile_, titleFile_;
  bool fontsLooked_ = false;
  std::vector<Font> fonts_;
  std::unordered_multimap<uint64_t, Entry> entries_;
  uint64_t uses_ = 0;
#ifdef SAMOSA_BAKED_TEXT
  BakedText baked_;  // the browser build's glyph pages instead of font files
  bool bakedLooked_ = false;
#endif
  static constexpr size_t kMaxEntries = 256;
};

}  // namespace eng
