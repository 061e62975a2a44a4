#pragma once
// For the software renderer: textures made at the pixel size, the angle and the mirroring the
// screen shows them, so that every frame copies them one to one. SDL scales and turns a copy
// through temporary surfaces, every frame, at several times the cost of a plain copy.
//
// A texture is kept by its source (a sprite, a rendered text), its size in whole pixels (in
// steps of about a hundredth once a source is shown at many sizes) and its angle, quantised
// finely enough that no step shows: a pulsing button or a rocking banner ends up with one
// texture per step of its loop, made once and then reused.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/Threads.h"
#include "platform/render/JobQueue.h"
#include "platform/render/Resampler.h"
#include "platform/render/ShownFiles.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace eng {

/// What a shown texture is made from and how it is shown.
struct ShownKey {
  uint64_t source = 0;  // SourceOf(sprite) or a text texture's id
  int w = 0, h = 0;     // unturned size on screen, pixels
  int angle = 0;        // clockwise on screen, hundredths of a degree (quantised)
  bool mirrorX = false, mirrorY = false;
  bool operator==(const ShownKey& o) const {
    return source == o.source && w == o.w && h == o.h && angle == o.angle && mirrorX == o.mirrorX &&
           mirrorY == o.mirrorY;
  }
};

struct ShownTexture {
  SDL_Texture* texture = nullptr;  // nullptr: the source could not be read
  int w = 0, h = 0;                // the texture's size (the turned box when turned), pixels
  bool opaque = false;             // no see-through pixel: copied without blending
};

class ShownTextures {
 public:
  explicit ShownTextures(SDL_Renderer* renderer);
  ~ShownTextures();
  ShownTextures(const ShownTextures&) = delete;
  ShownTextures& operator=(const ShownTextures&) = delete;

  /// Where textures made from art are kept between runs; nullptr: nowhere.
  void SetFiles(ShownFiles* files) { files_ = files; }
  /// Off (the default): a texture is made in full when first asked for. On (a window): a
  /// texture not on disk is made smooth at once until the frame has spent kFrameBudget on
  /// making textures, on a new scene's first frame only while the time it is expected to take
  /// (Expected) still fits; else it first shows a rough stand-in (nearest pixels), made at
  /// once, while a thread of its own makes the smooth one (begun on a new scene's first frame
  /// only once that frame is drawn), and Collect puts that in place. A
  /// new scene's first frame then never waits long for its art, and the odd new step of a
  /// rocking picture is still made smooth at once.
  /// Builds without threads (kHaveThreads) keep it off.
  void SetBackground(bool on, double budgetSeconds = kFrameBudget) {
    background_ = on && kHaveThreads, budget_ = budgetSeconds;
  }
  static constexpr double kFrameBudget = 0.002;
  /// Puts in place the smooth textures made since the last call (once a frame, before drawing).
  void Collect();
  /// Waits for every texture being made and puts it in place.
  void Finish();
  /// Textures still showing their stand-in.
  size_t Pending() const { return pending_; }
  /// Times Get has handed out a stand-in.
  long StandInsShown() const { return standInsShown_; }
  /// Seconds a smooth texture of `key` from a `sourceW` x `sourceH` picture is expected to
  /// take: source and texture pixels at the pace measured on the textures made so far.
  double Expected(const ShownKey& key, int sourceW, int sourceH) const;
  /// The key's texture, made from `source` the first time it is asked for (or read back
  /// from the files, when an earlier run made it). `keep` off: a texture for a moment (a
  /// particle's size and angle) that is never written to the files.
  ShownTexture Get(const ShownKey& key, RowSource& source, bool keep = true);
  /// True when the key's texture is made (or being made).
  bool Has(const ShownKey& key) const { return slots_.count(key) != 0; }
  /// A picture that turns on and on (a sunburst) would need a texture for every angle: past
  /// kTurnedShare bytes of turned textures for one source, a new angle is not made (the
  /// caller turns the unturned texture as it draws). A rocking picture's dozen steps fit.
  static constexpr size_t kTurnedShare = size_t{12} << 20;
  bool TooManyAngles(const ShownKey& key) const;
  /// Such a picture instead: its upright pixels at the key's size made once, and turned
  /// afresh by nearest pixels into one square texture of its own (the turned picture in its
  /// centre) whenever the angle changes, a copy's worth of work. One texture per source.
  /// Only the bands SpunBands gives are turned (the rest of the square is left as it was).
  ShownTexture Spun(const ShownKey& key, RowSource& source) {
    const ShownTexture tex = ReadySpun(key, source);
    if (tex.texture) TurnSpun(bands_);
    return tex;
  }
  /// What to copy of the last Spun texture: bands of rows, each only as wide as the turned
  /// picture and the circle its visible pixels reach (a round picture's corners are empty).
  struct Band {
    int y0, y1, x0, x1;
    bool operator==(const Band& o) const { return y0 == o.y0 && y1 == o.y1 && x0 == o.x0 && x1 == o.x1; }
  };
  const std::vector<Band>& SpunBands() const { return bands_; }
  /// Spun in two steps, for a caller that draws only some of the bands (the rest hidden under
  /// what is drawn over it): ReadySpun makes the texture and the bands and turns nothing;
  /// TurnSpun turns `parts` (within the bands) into it, unless they already show this angle.
  ShownTexture ReadySpun(const ShownKey& key, RowSource& source);
  void TurnSpun(const std::vector<Band>& parts);
  /// TurnSpun, but each part blended straight over `under` onto `screen` (both from the
  /// screen's top left), the square's top left at `x`, `y`; the texture is left as it was.
  /// False when there is nothing to turn (the caller draws the texture its own way).
  bool TurnSpunOver(const std::vector<Band>& parts, blit::ConstPixels under, blit::Pixels screen, int x, int y,
                    uint32_t mask);
  /// Where the key's texture, as made so far, is wholly opaque: for each of its rows the longest
  /// run of opaque pixels, x0..x1 (not included; empty when x1 <= x0). Measured the first time
  /// it is asked for; nullptr when the key has no texture yet (none is made here). Counts as
  /// a use this frame: the caller draws it.
  struct Span {
    int x0 = 0, x1 = 0;
  };
  const std::vector<Span>* Cover(const ShownKey& key);
  /// The key's texture as made so far ({} when none); makes nothing.
  ShownTexture Peek(const ShownKey& key) const {
    const auto it = slots_.find(key);
    return it == slots_.end() ? ShownTexture{} : it->second.shown;
  }
  /// The angle step for a picture `w` x `h` pixels: its corners move at most about a pixel
  /// between steps. Returns hundredths of a degree, rounded to a step (0: unturned).
  static int QuantiseAngle(double degrees, float w, float h);
  /// A source with textures kept at this many sizes (at any angle) is being shown at ever
  /// new sizes (a pulsing button, a tilted picture on one, particles that grow): its further
  /// sizes snap to steps of kSizeStep (SnapScale), so that it needs a dozen textures for its
  /// loop, not one for every pixel of it. A picture that holds still, or only turns, keeps
  /// being made at its exact size.
  static constexpr int kManySizes = 8;
  static constexpr double kSizeStep = 0.01;
  bool ManySizes(uint64_t source) const;
  /// A scale factor rounded to the nearest power of (1 + kSizeStep).
  static double SnapScale(double k, double step = kSizeStep);
  /// A sprite as a key's source.
  static uint64_t SourceOf(const void* sprite) { return reinterpret_cast<uintptr_t>(sprite); }
  /// A rendered text as a key's source, by the text cache's serial number for it.
  static uint64_t SourceOfText(uint64_t serial) { return kTextBit | serial; }

  /// Counts one drawn frame; every so often frees the textures no frame used for
  /// kRetainFrames frames. Animations loop well within that, so their steps stay made; the
  /// particles' steps, met at random, stay until the scene goes.
  void EndFrame();
  static constexpr int kRetainFrames = 240;
  static constexpr int kDropsPerFrame = 32;
  /// After a scene load: marks the sources the coming frame draws; Sweep lets the textures
  /// of every other sprite go (texts are left to EndFrame), and makes the coming frame a
  /// scene's first. Those textures are destroyed kDropsPerFrame a frame from the next frame
  /// on: a scene of particles leaves hundreds, milliseconds' worth for the new scene's first.
  void Keep(uint64_t source);
  void Sweep();
  /// Frees every texture.
  void Clear();
  /// Past this many bytes of textures, the longest unused are freed first.
  static constexpr size_t kMaxBytes = size_t{48} << 20;
  /// The limit grows with the output past 1280x720 (textures grow with it): a scene's loops
  /// that fit at one size still fit at another, instead of being made again every frame.
  void SetOutputPixels(long pixels) {
    maxBytes_ = std::max(kMaxBytes, static_cast<size_t>(static_cast<double>(kMaxBytes) * pixels / (1280.0 * 720.0)));
  }
  size_t MaxBytes() const { return maxBytes_; }
  size_t Count() const { return slots_.size(); }
  size_t Bytes() const { return bytes_; }
  /// Textures made since construction (for checks that steady frames make none).
  long Made() const { return made_; }

 private:
  static constexpr uint64_t kTextBit = uint64_t{1} << 63;
  struct KeyHash {
    size_t operator()(const ShownKey& k) const;
  };
  struct Slot {
    ShownTexture shown;
    size_t bytes = 0;
    long lastUse = 0;         // frame number
    uint64_t job = 0;         // the smooth texture being made for it; 0: none
    bool moment = false;      // made for a moment (a particle's step): stays for the scene
    bool measured = false;    // `cover` is up to date with the texture's pixels
    std::vector<Span> cover;  // see Cover
  };
  // A smooth texture to make off the frame, from a copy of its source's pixels.
  struct Job {
    uint64_t id = 0;
    ShownKey key;
    int sw = 0, sh = 0, tw = 0, th = 0;
    std::unique_ptr<RowSource> rows;  // the source, read by the maker; else:
    std::vector<uint32_t> source;     // a copy of its pixels, sw x sh
    std::vector<uint32_t> result;     // tw x th, when made
    bool opaque = false, kept = false;
    std::string fileName;
    uint64_t stamp = 0;
  };
  bool StandIn(const ShownKey& key, RowSource& source, bool keep, int tw, int th, void* pixels, int pitch, Slot& slot);
  void MakeOffTheFrame(Job& job);
  ShownTexture Make(const ShownKey& key, RowSource& source, bool keep, Slot& slot);
  void Free(Slot& s, bool later = false);  // later: destroyed over the coming frames
  void MakeRoom();

  /// Fills the locked texture; false when the source cannot be read.
  bool Fill(const ShownKey& key, RowSource& source, bool keep, int tw, int th, void* pixels, int pitch, bool& opaque);

  SDL_Renderer* renderer_;
  ShownFiles* files_ = nullptr;
  std::string fileName_;
  Resampler resampler_;
  std::vector<uint32_t> upright_;       // a turned texture's picture before turning
  std::vector<uint32_t> sampled_;       // a stand-in's source rows, as read
  std::vector<const uint32_t*> rowOf_;  // the source row of each stand-in row
  using Slots = std::unordered_map<ShownKey, Slot, KeyHash>;
  Slots::iterator Erase(Slots::iterator it, bool later = false);  // frees the texture and forgets the slot
  Slots slots_;
  struct SizeUse {
    int w = 0, h = 0;  // a size a source's textures are kept at
    int textures = 0;  // how many (one per angle and mirroring)
  };
  void CountSize(const ShownKey& key, int change);
  std::unordered_map<uint64_t, std::vector<SizeUse>> sizes_;  // per source, every size kept
  std::unordered_map<uint64_t, size_t> turnedBytes_;          // turned textures' bytes kept per source
  static constexpr size_t kSpinnerSizes = 24;
  struct Spinner {
    // Upright pixels (straight alpha) by their key, unturned: one per size it is shown at.
    struct Upright {
      ShownKey key;
      std::vector<uint32_t> pixels;
      float reach = 0;  // pixels from its centre to the farthest visible one's far corner
    };
    std::vector<Upright> uprights;
    SDL_Texture* texture = nullptr;  // side x side
    int side = 0, angle = 0;
    ShownKey shown;  // the upright `texture` shows turned by `angle`
    bool turned = false;
    long lastUse = 0;
    const Upright* upright = nullptr;  // of the last ReadySpun
    ShownKey asked;                    // the last ReadySpun's key
    std::vector<Band> parts;           // the parts turned to `angle`
  };
  Spinner* spinning_ = nullptr;  // the last ReadySpun's
  std::unordered_map<uint64_t, Spinner> spinners_;
  std::vector<Band> bands_;                      // of the last Spun
  std::vector<Resampler::Part> turning_;         // the parts TurnSpun turns
  void Turning(const std::vector<Band>& parts);  // the parts into turning_
  std::vector<uint32_t> strip_;                  // TurnSpunOver's rows on their way to the screen
  bool background_ = false;
  double budget_ = kFrameBudget;  // seconds
  double madeThisFrame_ = 0;
  bool sceneStart_ = false;        // this frame is a new scene's first
  double secondsPerPixel_ = 1e-8;  // learnt as smooth textures are made
  uint64_t jobs_ = 0;
  size_t pending_ = 0;
  long standInsShown_ = 0;
  Resampler makerResampler_;  // the maker thread's own
  std::vector<uint32_t> makerUpright_;
  JobQueue<Job> maker_{[this](Job& job) { MakeOffTheFrame(job); }};  // last: stopped first
  std::vector<uint64_t> kept_;
  std::vector<SDL_Texture*> dropped_;  // swept, still to be destroyed
  size_t bytes_ = 0, maxBytes_ = kMaxBytes;
  long frame_ = 0, made_ = 0;
};

}  // namespace eng
