#pragma once
// Draws a frame: the loaded scenes through the "Main Camera" (images, texts and particles in
// hierarchy order), then the immediate-mode GUI on top, into the letterboxed design screen.
//
// A GPU scales and turns the art as it draws it, smoothly. The software renderer instead
// copies each picture one to one from a texture made at the size, angle and mirroring the
// screen shows it (ShownTextures), read back from disk when an earlier run made it
// (ShownFiles); partly filled pictures that are turned are drawn as textured triangles from
// an unturned texture of their size. A picture that turns on and on (a sunburst: a texture for
// each of its angles would be made once and shown once) is turned afresh each frame from one
// upright texture into one of its own (ShownTextures::Spun), and neither turned nor copied
// where opaque pictures drawn after it hide it (a table, a plate). Particles are copies from
// textures at sixteen angles and sizes in steps, made ahead and never kept on disk. On both,
// what lies wholly off the screen is skipped, and the background is filled only when the
// first picture (the kitchen backdrop) does not cover the screen. The GUI's buttons are drawn
// once each into textures of their own on the software renderer (ButtonFaces).
//
// The software renderer also keeps what does not move: the pictures that have not changed for
// a while (wall, window, shelves, table) and lie over nothing that moves are drawn once into a
// layer of the screen's size, and each frame starts with one opaque copy of that layer; the
// rest is drawn over it. GUI commands that have not changed and lie over nothing drawn outside
// the layer go into it too, after its pictures. When one of those pictures changes, or
// something moving comes under one, the layer is drawn again.
//
// Straight onto the screen (the software renderer on x86): one-to-one copies of its own
// textures go onto the screen's pixels with SDL's own sums (PixelBlit), the layers are kept
// in memory, and the screen keeps the last frame, so each frame only what was drawn over the
// layer then is put back from it. Pictures settled over a spinner and over nothing else that
// moves (the table, the plate) are held in a front layer over the layer: the spinner is
// turned over the layer's pixels where it shows, and they are drawn again there only.
#include <vector>

#include "platform/render/ButtonFaces.h"
#include "platform/render/DrawList.h"
#include "platform/render/FillGeometry.h"
#include "platform/render/Letterbox.h"
#include "platform/render/PixelBlit.h"
#include "platform/render/ShownTextures.h"
#include "platform/render/SpriteTextures.h"
#include "platform/render/TextCache.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Rect;
struct SDL_Vertex;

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
  /// `screen`: the surface a software renderer made by SDL_CreateSoftwareRenderer draws on (a
  /// window's is found by itself). With it, one-to-one copies go straight onto its pixels.
  Renderer(SDL_Renderer* renderer, const Engine& engine, SDL_Surface* screen = nullptr);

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
  /// Off: a spinning picture is drawn whole, even where opaque pictures drawn over it hide it
  /// (the same frame, for comparing).
  bool skipHidden = true;
  /// Pixels of spinning pictures the last frame left undrawn, hidden under opaque pictures.
  long HiddenPixels() const { return hiddenPixels_; }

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
  void DrawBars();
  bool FirstPictureCovers();
  void DrawImage(const DrawItem& it);
  void DrawRadial(const DrawItem& it, const ImageFrame& frame);
  void DrawText(const DrawItem& it);
  void DrawTextTexture(const TextTexture& tex, const float dst[4], Vec2 pivot, double angle, uint8_t alpha);
  void DrawParticles(const DrawItem& it);
  void DrawItemOf(const DrawItem& it);
  void FillScreen(const Camera* cam);
  /// How many pictures from the bottom the layer holds this frame (drawn again when needed); 0: none.
  size_t UseLayer(const Camera* cam, const std::vector<GuiCommand>& gui);
  uint64_t Signature(const DrawItem& it, uint64_t seed) const;
  static uint64_t Signature(const GuiCommand& cmd, uint64_t seed);
  struct Area {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // output pixels; x0 > x1: nothing
  };
  /// Where a picture may draw this frame, in output pixels.
  Area AreaOf(const DrawItem& it) const;
  Area AreaOf(const GuiCommand& cmd) const;
  void DrawGui(const GuiCommand& cmd);
  /// Records `op` and draws it unless it is wholly off the screen.
  void Emit(const CopyOp& op, const Source& source, bool particle = false);
  bool OffScreen(const CopyOp& op) const;
  void CopyScaled(const CopyOp& op);
  void CopyShown(const CopyOp& op, const Source& source, bool particle);
  ShownKey KeyFor(const CopyOp& op, const Source& source, bool particle, float& left, float& top, float& fullW,
                  float& fullH) const;
  void CopySpun(const CopyOp& op, const ShownTexture& tex, float left, float top, float fullW, float fullH);
  /// True when a whole picture of `key` is turned afresh each frame (CopySpun).
  bool Spins(const ShownKey& key, bool whole) const;
  /// True when `op` is drawn as one whole copy of an art texture, one to one and unfaded, its
  /// key in `key` (the way CopyShown draws most pictures).
  bool DrawnWhole(const CopyOp& op, const Source& source, ShownKey& key, float& left, float& top, float& fullW,
                  float& fullH) const;
  /// The opaque pictures drawn after the one being drawn that overlap `area` (output pixels),
  /// into covers_: what lies under them need not be drawn.
  void FindCovers(const Area& area);
  void CopyOneToOne(const ShownTexture& tex, const int* src, const int* dst, const uint8_t rgba[4]);
  /// Copies `src` of a streaming texture one to one onto the screen's pixels (PixelBlit), by
  /// the texture's blend mode and `rgba`, within the clip rectangle; false: SDL must draw it.
  /// With `pieces`, once within each of them (one lock of the texture for all).
  /// With `owed` (one of owed_), the copy is blended over the base layer's pixels instead of
  /// the screen's, and only when it lies within that rectangle, which is put back round it.
  bool CopyDirect(SDL_Texture* tex, const SDL_Rect& src, const SDL_Rect& dst, const uint8_t rgba[4],
                  const std::vector<SDL_Rect>* pieces = nullptr, long owed = -1);
  /// The screen's pixels for this frame, when copies can go straight onto them.
  void FindScreen();
  /// The pictures drawn this frame (not held in a layer) whose rectangle the last frame drew
  /// over: that is put back as each is drawn, in one pass with it over the layer's pixels
  /// (CopyOver), rather than copied from the layer first and drawn over after.
  void FindOwed(const SDL_Rect& screen);
  /// Before anything is drawn within `box`: what is still owed there is put back first.
  void Settle(const SDL_Rect& box);
  /// The picture being drawn, one to one: put back and drawn in one pass where it is owed
  /// and drawn whole within its rectangle; false: drawn the usual way.
  bool CopyOver(SDL_Texture* tex, const SDL_Rect& src, const SDL_Rect& dst, const uint8_t rgba[4]);
  /// Draws the pictures and GUI commands `which` marks into `target` and reads its pixels back;
  /// `rough`: some of them showed a stand-in.
  bool DrawLayer(SDL_Texture* target, blit::ScreenPixels& pixels, const std::vector<char>& which, const Camera* cam,
                 const std::vector<GuiCommand>& gui, bool& rough);
  /// Copies `r` of a layer's pixels onto the screen.
  void CopyFrom(const blit::ScreenPixels& layer, const SDL_Rect& r);
  /// Finds the pictures settled over the spinner and over nothing else that moves (a table, a
  /// plate) and keeps the front layer, the layer with them drawn over it, up to date. With it
  /// the screen starts from the front layer; the spinner is turned over the layer's own pixels
  /// where it shows and they are drawn again there only (DrawFront). False: none, or not
  /// straight onto the screen.
  bool UseFront(const Camera* cam, const std::vector<GuiCommand>& gui);
  bool FindFront(const Camera* cam, const std::vector<GuiCommand>& gui);
  void DrawFront(int bx, int by);
  /// The spinner's parts on screen (spunParts_, its texture's top left at bx, by) turned
  /// straight over the layer's pixels onto the screen, without going through its texture;
  /// false: tinted or clipped, turned into the texture and drawn part by part.
  bool BlendOverLayer(int bx, int by, const uint8_t rgba[4]);
  void RestoreSpun();
  static void Subtract(const SDL_Rect& a, const std::vector<SDL_Rect>& cuts, std::vector<SDL_Rect>& out);
  /// Runs `draw` once per rectangle of region_ that `box` touches, clipped to it; once, as
  /// it is, when there is no region.
  template <typename F>
  void Clipped(const SDL_Rect& box, F&& draw);
  static SDL_Rect Outward(float x0, float y0, float x1, float y1);
  static bool Overlap(const Area& a, const Area& b);
  /// What moves, with a margin (a tenth of its size, and 8 pixels).
  static Area Padded(const Area& b);
  /// The screen's pixels from x, y; a layer's.
  blit::Pixels ScreenAt(int x, int y) const;
  blit::ConstPixels LayerAt(const blit::ScreenPixels& layer, int x, int y) const;
  /// What a copy ANDs its pixels with on this screen (SDL drops the alpha of an RGB one).
  uint32_t ScreenMask() const { return screenAlpha_ ? ~0u : 0x00ffffffu; }
  static SDL_Rect BoxOf(const SDL_Vertex* verts, int count);
  void DrawQuad(SDL_Texture* tex, const CopyOp& op, const float tex0[2], const float tex1[2]);

  SDL_Renderer* renderer_;
  bool software_ = false;
  SDL_Surface* screenSurface_ = nullptr;  // given; nullptr: the window's
  // This frame's screen pixels (first == nullptr: every copy through SDL).
  blit::Pixels screenPixels_;
  int screenW_ = 0, screenH_ = 0;
  bool screenAlpha_ = false;  // the screen keeps alpha (ARGB8888), else RGB888
  SpriteTextures sprites_;
  ShownFiles files_;  // the software renderer's shown textures, kept between runs
  ShownTextures shown_;
  TextCache texts_;
  ButtonFaces buttons_;  // the GUI's buttons
  DrawList list_;
  Letterbox box_;
  int screen_[4] = {0, 0, 0, 0};  // the design screen in output pixels: x, y, w, h
  // The camera of this frame, in output pixels.
  Vec3 cameraPos_{0, 0, -10};
  float pixelsPerUnit_ = 100;  // output pixels per world unit
  float designPerUnit_ = 100;  // design pixels per world unit
  int designW_ = 1920, designH_ = 1080;

  // The layer of what does not move (software renderer only).
  static constexpr int kSettleFrames = 10;  // unchanged this long before a picture joins the layer
  SDL_Texture* layer_ = nullptr;
  int layerW_ = 0, layerH_ = 0;
  blit::ScreenPixels layerPixels_;  // the layer's pixels, read back once it is drawn (empty: none)
  // The front layer (straight onto the screen only): the layer and the pictures settled over
  // the spinner.
  SDL_Texture* frontLayer_ = nullptr;
  int frontW_ = 0, frontH_ = 0;
  blit::ScreenPixels frontPixels_;
  std::vector<uint64_t> frontSignatures_;      // the pictures when it was drawn; empty: not drawn
  std::vector<char> front_, inFront_, which_;  // per picture: over the spinner, held in it; empty: none
  std::vector<Area> blockers_;
  size_t spinner_ = 0;              // the spinner's place among the pictures
  const void* lastSpun_ = nullptr;  // whose picture was turned afresh in the last frame
  const void* spunNow_ = nullptr;   // and in this one
  std::vector<SDL_Rect> region_;    // while drawing front pictures: where (the spinner's parts)
  // Where each frame drew over the layer it started from; the screen keeps the last frame, so
  // only that is put back.
  std::vector<SDL_Rect> drawn_, lastDrawn_;
  struct Owed {
    size_t item;  // the picture that is drawn there
    bool open;    // not yet put back
  };
  std::vector<Owed> owed_;
  std::vector<SDL_Rect> owedBoxes_;  // each one's rectangle on screen, to be put back from the layer
  std::vector<SDL_Rect> drawnNow_;   // the one copy drawn over the layer, cut from its rectangle
  long frontDraws_ = 0;              // times the front layer was drawn
  // The layer this frame and the last started from straight onto the screen (nullptr: not
  // so), and how many times it had been drawn then.
  const blit::ScreenPixels *base_ = nullptr, *lastBase_ = nullptr;
  long version_ = 0, lastVersion_ = -1;
  const void* lastSurface_ = nullptr;
  bool intoLayer_ = false;                                    // a layer is being drawn
  bool layerRough_ = false, frontRough_ = false;              // drawn this frame with stand-ins
  std::vector<SDL_Rect> spunParts_, lastSpunParts_, pieces_;  // the spinner's parts on screen, this frame and the last
  bool restoreSpun_ = false;               // the front layer is still to come back where the spinner was
  std::vector<uint64_t> signatures_;       // this frame's pictures, by what they show
  std::vector<uint64_t> lastSignatures_;   // the last frame's
  std::vector<int> unchangedFor_;          // frames each picture has looked the same
  std::vector<uint64_t> layerSignatures_;  // the pictures when the layer was drawn; empty: no layer
  std::vector<char> inLayer_, wanted_;     // per picture: in the layer; would be in it now
  std::vector<Area> moving_;               // this frame's pictures left out of the layer
  std::vector<Area> reach_;                // per picture: where it has been since it came
  std::vector<Area> areas_;                // per picture: where it is this frame (UseLayer)
  std::vector<const void*> owner_;         // per picture: whose it is (its object)
  // Emitters whose particles' steps are being made ahead: how many so far (-1: all).
  std::vector<std::pair<const void*, int>> warmed_;
  // While a spinning picture is drawn: the opaque pictures over it, and the parts of it to draw.
  struct Cover {
    int x = 0, y = 0;  // the texture's top left, output pixels
    const std::vector<ShownTextures::Span>* rows = nullptr;
  };
  std::vector<Cover> covers_;
  std::vector<ShownTextures::Band> parts_;
  std::vector<std::pair<int, int>> hidden_;  // a band's covered columns
  std::vector<int> cuts_;                    // a band's rows where a cover starts or ends
  size_t drawIndex_ = 0;                     // the picture being drawn
  bool drawingLayer_ = false;                // the layer is being drawn
  long hiddenPixels_ = 0;
  bool firstFrame_ = false;  // this frame is a new scene's first
  bool drawing_ = true;      // off: the copies are only recorded (the layer has them)

 public:
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;
  /// Pictures from the bottom the layer held in the last frame (0: none).
  size_t Layered() const { return layered_; }
  /// Times the layer was drawn.
  long LayerDraws() const { return layerDraws_; }
  /// Pictures over the spinner the front layer held in the last frame (0: none).
  size_t Fronted() const { return fronted_; }

 private:
  size_t layered_ = 0;
  size_t fronted_ = 0;
  long layerDraws_ = 0;
};

}  // namespace eng
