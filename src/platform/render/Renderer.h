#pragma once
// Draws a frame: the loaded scenes through the "Main Camera" (images, texts and particles in
// hierarchy order), then the immediate-mode GUI on top, into the letterboxed design screen.
//
// A GPU scales and turns the art as it draws it, smoothly. The software renderer instead
// copies each picture one to one from a texture made at the size, angle and mirroring the
// screen shows it (ShownTextures), read back from disk when an earlier run made it
// (ShownFiles); particles, and partly filled pictures that are turned, are drawn as textured
// triangles from an unturned texture of their size. On both, what lies
// wholly off the screen is skipped, and the background is filled only when the first picture
// (the kitchen backdrop) does not cover the screen by itself.
#include <vector>

#include "platform/render/DrawList.h"
#include "platform/render/FillGeometry.h"
#include "platform/render/Letterbox.h"
#include "platform/render/ShownTextures.h"
#include "platform/render/SpriteTextures.h"
#include "platform/render/TextCache.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace eng {

class Camera;
class Engine;
struct GuiCommand;
struct Sprite;

/// One textured copy as a plain loop would issue it, the art scaled and turned as it is drawn
/// (recorded for the benchmark's replay).
struct CopyOp {
  const Sprite* sprite = nullptr;  // the art shown; nullptr: `texture` (a text, the white pixel)
  SDL_Texture* texture = nullptr;
  float src[4] = {0, 0, 0, 0};  // x, y, w, h of the part shown, in the art's (or texture's) own pixels
  float dst[4] = {0, 0, 0, 0};  // x, y, w, h in output pixels, unturned
  float center[2] = {0, 0};     // rotation centre, relative to dst
  double angle = 0;             // degrees, clockwise on screen
  int flip = 0;                 // SDL_RendererFlip
  uint8_t rgba[4] = {255, 255, 255, 255};
};

class Renderer {
 public:
  Renderer(SDL_Renderer* renderer, const Engine& engine);

  /// Draws the engine's scenes and GUI pass over the whole output; the caller presents.
  void Draw(const Engine& engine);
  /// The letterbox of the last Draw (output pixels <-> design pixels).
  const Letterbox& Box() const { return box_; }
  const DrawList& List() const { return list_; }
  SpriteTextures& Sprites() { return sprites_; }
  ShownTextures& Shown() { return shown_; }
  TextCache& Texts() { return texts_; }
  /// On in a window: new art and texts past a frame's budget are made off the frame, art
  /// showing a rough stand-in and texts nothing until they are ready (see ShownTextures and
  /// TextCache). Off: everything is made before the frame is drawn.
  void SetBackground(bool on) {
    shown_.SetBackground(on);
    texts_.SetBackground(on);
  }
  /// While set, every textured copy of Draw is appended here too, as a plain loop would
  /// issue it (off-screen ones included).
  std::vector<CopyOp>* record = nullptr;

 private:
  // What a picture is made from, for the software renderer's shown textures.
  struct Source {
    uint64_t id = 0;
    RowSource* rows = nullptr;  // nullptr: draw `texture` stretched (the white pixel)
  };
  // Where an image's art lands on screen, unturned, in output pixels.
  struct ImageFrame {
    float w = 0, h = 0;  // the object's rectangle
    float left = 0, top = 0;
    Vec2 pivot;  // the turning point
    bool flipX = false, flipY = false;
    UnitRect shown;  // the part of the rectangle the art fills (aspect kept)
    float artW = 1, artH = 1;
    /// A point of the art's unit square on screen, unturned (mirroring applied).
    Vec2 Place(float u, float v) const;
  };

  Vec2 ToWindow(Vec3 world) const;
  bool FrameOf(const DrawItem& it, ImageFrame& f) const;
  void CopyOf(const DrawItem& it, const ImageFrame& frame, const UnitRect& part, CopyOp& op) const;
  void DrawBackground(const Camera* cam);
  bool FirstPictureCovers();
  void DrawImage(const DrawItem& it);
  void DrawRadial(const DrawItem& it, const ImageFrame& frame);
  void DrawText(const DrawItem& it);
  void DrawTextTexture(const TextTexture& tex, const float dst[4], Vec2 pivot, double angle, uint8_t alpha);
  void DrawParticles(const DrawItem& it);
  void DrawGui(const GuiCommand& cmd);
  void DrawRoundedRect(float x, float y, float w, float h, float radius, Color top, Color bottom);
  /// Records `op` and draws it unless it is wholly off the screen.
  void Emit(const CopyOp& op, const Source& source, bool turnByTriangles = false);
  bool OffScreen(const CopyOp& op) const;
  void CopyScaled(const CopyOp& op);
  void CopyShown(const CopyOp& op, const Source& source, bool turnByTriangles);
  ShownKey KeyFor(const CopyOp& op, const Source& source, float& left, float& top, float& fullW, float& fullH) const;
  void CopyOneToOne(const ShownTexture& tex, const int* src, const int* dst, const uint8_t rgba[4]);
  void DrawQuad(SDL_Texture* tex, const CopyOp& op, const float tex0[2], const float tex1[2]);

  SDL_Renderer* renderer_;
  bool software_ = false;
  SpriteTextures sprites_;
  ShownFiles files_;  // the software renderer's shown textures, kept between runs
  ShownTextures shown_;
  TextCache texts_;
  DrawList list_;
  Letterbox box_;
  int screen_[4] = {0, 0, 0, 0};  // the design screen in output pixels: x, y, w, h
  // The camera of this frame, in output pixels.
  Vec3 cameraPos_{0, 0, -10};
  float pixelsPerUnit_ = 100;  // output pixels per world unit
  float designPerUnit_ = 100;  // design pixels per world unit
  int designW_ = 1920, designH_ = 1080;
};

}  // namespace eng
