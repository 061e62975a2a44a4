#pragma once
// Rendered text, kept as textures by (text, pixel size, style, colours, wrap width,
// alignment) so a steady frame draws its labels without rendering or allocating. Labels use
// Andika (made for early readers); titles use Quicksand bold with an outline and a soft
// drop below it.
//
// Rendering a title takes milliseconds (a big outlined one close to ten), too long for a
// new scene's first frame. With background rendering on (a window), a scene's first frame
// renders a new text at once only while the time it is expected to take still fits the
// frame's budget for texts, and any other frame until it has spent that budget (so that a
// label that changes shows at once); the rest are rendered by a thread of their own and drawn
// from the frame they are ready (nothing is drawn for them until then). Builds without
// threads render every text at once.
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/JobQueue.h"
#ifdef SAMOSA_BAKED_TEXT
#include "platform/render/BakedText.h"
#endif

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace eng {

struct TextLook {
  int pixelSize = 32;  // glyph size in window pixels
  bool title = false;  // Quicksand bold with outline; else Andika
  Color color{1, 1, 1, 1};
  Color outline{0, 0, 0, 1};  // titles only
  int wrapWidth = 0;          // window pixels; 0: break only at new lines
  int align = 1;              // 0 left, 1 centre, 2 right (of wrapped lines)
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

  /// The texture of `text` in `look`, rendered the first time it is asked for; with
  /// background rendering on, perhaps only later: nothing (no texture) until it is ready.
  TextTexture Get(std::string_view text, const TextLook& look);
  /// Off (the default): every text is rendered when first asked for. On: see above.
  void SetBackground(bool on, double budgetSeconds = kFrameBudget);
  static constexpr double kFrameBudget = 0.001;
  /// Puts in place the texts rendered since the last call (once a frame, before drawing).
  void Collect();
  /// The coming frame is a new scene's first: the texts it leaves to the thread are begun
  /// once it is drawn.
  void StartScene();
  /// Ends a frame: the next has its whole budget again. After the first frame drawn with
  /// background rendering on, the fonts are set up off the frame (see WarmUp).
  void EndFrame();
  /// Waits for every text being rendered and puts it in place.
  void Finish();
  /// Texts asked for and not ready yet.
  size_t Pending() const { return pending_; }
  /// Times Get has shown nothing for a text still being rendered.
  long MissingShown() const { return missingShown_; }
  /// Seconds a text is expected to take to render: glyphs times their area, at the pace
  /// measured on the texts rendered so far.
  double Expected(std::string_view text, const TextLook& look) const;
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
    bool pending = false;  // being rendered off the frame; tex.serial tells which rendering
  };
  // A text to render off the frame; `surface` when rendered.
  struct Job {
    uint64_t key = 0, serial = 0;
    std::string text;
    TextLook look;
    SDL_Surface* surface = nullptr;
    double seconds = 0;
    bool warmUp = false;  // rendered only to set the fonts up; nothing waits for it
  };
  /// The first text of each face sets the face up (FreeType and HarfBuzz: about a
  /// millisecond, half of a title's rendering): done on the first scene's time (the splash
  /// shows for a second), off the frame, so that no scene's first frame pays for it.
  void WarmUp();
  bool warmed_ = false;
  // One font object per font file, set to the size and outline of each text as it is
  // rendered: a new object costs about half a millisecond more than a new size of one kept
  // (FreeType and HarfBuzz set up a face once), and every title size asked for two of them.
  struct Font {
    const std::string* file;
    bool devanagari;
    int size;
    int outline;
    TTF_Font* font;
  };
  // Fonts and FreeType are used by one thread at a time: under fontMutex_.
  /// `devanagari`: the face for Hindi (Annapurna SIL, shaped as Devanagari), which the
  /// label and title faces do not cover. Valid until the next call.
  TTF_Font* FontFor(bool title, int size, int outline, bool devanagari = false);
  SDL_Surface* RenderSurface(const std::string& text, const TextLook& look);
  void LookForFonts();
  TextTexture MakeTexture(SDL_Surface* surface, uint64_t serial);
  void EvictOldest();
  void RenderOffTheFrame(Job& job);
  void Learn(const TextLook& look, double units, double seconds);
  static double Units(std::string_view text, const TextLook& look);

  void Free(TextTexture& tex);

  SDL_Renderer* renderer_;
  bool keepPixels_ = false;
  uint64_t serials_ = 0;
  std::string labelFile_, titleFile_;
  std::string devaLabelFile_, devaTitleFile_;  // Annapurna SIL (fonts-sil-annapurna)
  bool fontsLooked_ = false;
  std::vector<Font> fonts_;
  std::unordered_multimap<uint64_t, Entry> entries_;
  uint64_t uses_ = 0;
#ifdef SAMOSA_BAKED_TEXT
  BakedText baked_;  // the browser build's glyph pages instead of font files
  bool bakedLooked_ = false;
#endif
  static constexpr size_t kMaxEntries = 256;

  bool background_ = false;
  double budget_ = kFrameBudget, spentThisFrame_ = 0;  // seconds
  bool sceneStart_ = false;
  double secondsPerUnit_[2] = {4e-8, 8e-8};  // labels, titles: learnt as texts render
  size_t pending_ = 0;
  long missingShown_ = 0;
  std::mutex fontMutex_;
  JobQueue<Job> offFrame_{[this](Job& job) { RenderOffTheFrame(job); }};  // last: stopped first
};

}  // namespace eng
