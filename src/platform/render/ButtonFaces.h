#pragma once
// The immediate-mode GUI's buttons: a rim and a face, two rounded rectangles drawn as
// triangle fans. SDL's software renderer fills a triangle by testing every pixel of its box,
// so a screen of buttons drawn so each frame costs several milliseconds. On it, each button
// is drawn once into a texture of its own (at the same fraction of a pixel, so the same pixels
// come out; SDL's shading may round a colour a unit the other way) and copied from then on: what has no see-through
// pixel (all but its rounded corners) copied opaque, only the corners blended. A GPU draws the triangles every frame as
// before.
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace eng {

class ButtonFaces {
 public:
  /// `cached`: keep each button's pixels in textures (the software renderer).
  ButtonFaces(SDL_Renderer* renderer, bool cached) : renderer_(renderer), cached_(cached) {}
  ~ButtonFaces();
  ButtonFaces(const ButtonFaces&) = delete;
  ButtonFaces& operator=(const ButtonFaces&) = delete;

  /// A button's rim and face at x, y (output pixels, top left), w x h, its rim `rim` pixels
  /// thick; `into`, when given, gets the copy a plain loop would make of it (its texture).
  /// `copy` off: only `into` is filled in (the face is in a layer already).
  struct Copy {
    SDL_Texture* texture = nullptr;
    int x = 0, y = 0, w = 0, h = 0;
  };
  void Draw(float x, float y, float w, float h, float rim, Color rimColor, Color top, Color bottom,
            Copy* into = nullptr, bool copy = true);
  /// Counts a frame; faces no frame has drawn for a while are freed.
  void EndFrame();
  size_t Count() const { return faces_.size(); }

  /// A rounded rectangle as a fan from its centre, shaded from `top` to `bottom`.
  static void RoundedRect(SDL_Renderer* renderer, float x, float y, float w, float h, float radius, Color top,
                          Color bottom);

 private:
  struct Face {
    float fx = 0, fy = 0, w = 0, h = 0, rim = 0;  // the fraction of a pixel it starts at, its size
    Color rimColor, top, bottom;
    SDL_Texture* blended = nullptr;  // the face, see-through corners
    SDL_Texture* opaque = nullptr;   // the same pixels, copied without blending
    int tw = 0, th = 0;
    struct Piece {
      int x, y, w, h;
      bool opaque;
    };
    std::vector<Piece> pieces;  // the face cut into what blends and what need not
    long lastUse = 0;
  };
  bool Make(Face& f);
  /// Cuts a face into pieces: the rows and columns with no see-through pixel opaque.
  static std::vector<Face::Piece> Cut(const std::vector<uint32_t>& pixels, int w, int h);
  static void Free(Face& f);
  static constexpr size_t kMaxFaces = 32;
  static constexpr int kMargin = 2;  // pixels round a face in its texture
  static constexpr long kRetainFrames = 240;

  SDL_Renderer* renderer_;
  bool cached_;
  std::vector<Face> faces_;
  long frame_ = 0;
};

}  // namespace eng
