#pragma once
// Draws a frame: the loaded scenes through the "Main Camera" (images, texts and particles in
// hierarchy order), then the immediate-mode GUI on top, into the letterboxed design screen.
#include <vector>

#include "platform/render/DrawList.h"
#include "platform/render/Letterbox.h"
#include "platform/render/SpriteTextures.h"
#include "platform/render/TextCache.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace eng {

class Engine;
struct GuiCommand;

/// One textured copy as the renderer issued it (recorded for the benchmark's replay).
struct CopyOp {
  SDL_Texture* texture = nullptr;
  int src[4] = {0, 0, 0, 0};      // x, y, w, h in texture pixels
  float dst[4] = {0, 0, 0, 0};    // x, y, w, h in output pixels
  float center[2] = {0, 0};       // rotation centre, relative to dst
  double angle = 0;               // degrees, clockwise on screen
  int flip = 0;                   // SDL_RendererFlip
  uint8_t rgba[4] = {255, 255, 255, 255};
};

class Renderer {
 public:
  Renderer(SDL_Renderer* renderer, const Engine& engine);

  /// Clears the output and draws the engine's scenes and GUI pass; the caller presents.
  void Draw(const Engine& engine);
  /// The letterbox of the last Draw (output pixels <-> design pixels).
  const Letterbox& Box() const { return box_; }
  const DrawList& List() const { return list_; }
  SpriteTextures& Sprites() { return sprites_; }
  TextCache& Texts() { return texts_; }
  /// While set, every textured copy of Draw is appended here too.
  std::vector<CopyOp>* record = nullptr;

 private:
  Vec2 ToWindow(Vec3 world) const;
  void DrawImage(const DrawItem& it);
  void DrawText(const DrawItem& it);
  void DrawParticles(const DrawItem& it);
  void DrawGui(const GuiCommand& cmd);
  void DrawRoundedRect(float x, float y, float w, float h, float radius, Color top, Color bottom);
  void Copy(const CopyOp& op);

  SDL_Renderer* renderer_;
  SpriteTextures sprites_;
  TextCache texts_;
  DrawList list_;
  Letterbox box_;
  // The camera of this frame, in output pixels.
  Vec3 cameraPos_{0, 0, -10};
  float pixelsPerUnit_ = 100;  // output pixels per world unit
  float designPerUnit_ = 100;  // design pixels per world unit
  int designW_ = 1920, designH_ = 1080;
};

}  // namespace eng
