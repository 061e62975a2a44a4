#include "platform/render/Renderer.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <utility>

#include "platform/core/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/render/SpriteRows.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Gui.h"
#include "platform/scene/ParticleEmitter.h"
#include "platform/scene/ui/Image.h"
#include "platform/scene/ui/Text.h"

namespace eng {

namespace {

Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

SDL_Color ToSdl(Color c) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }

Color Lerp(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Turns an offset on screen (y down) by a world angle (anticlockwise, degrees).
SDL_FPoint Turn(float dx, float dy, float c, float s) { return {dx * c + dy * s, -dx * s + dy * c}; }

// A rendered text's pixels as a source for resampling.
class SurfaceRows : public RowSource {
 public:
  explicit SurfaceRows(const SDL_Surface* s) : RowSource(s->w, s->h), surface_(s) {}
  bool ReadRow(int y, uint32_t* dst) override {
    std::memcpy(dst, static_cast<const char*>(surface_->pixels) + y * surface_->pitch, static_cast<size_t>(width) * 4);
    return true;
  }

 private:
  const SDL_Surface* surface_;
};

// The letterbox bars: a deep warm brown rather than black, so the screen edge feels like a frame.
constexpr Color kBars{0.17f, 0.10f, 0.06f, 1};
// GUI buttons: warm orange with a darker bottom and a brown rim.
constexpr Color kButtonTop{1.0f, 0.72f, 0.25f, 1}, kButtonBottom{0.96f, 0.52f, 0.10f, 1};
constexpr Color kButtonRim{0.42f, 0.20f, 0.06f, 1};
constexpr int kDefaultGuiFont = 32;  // design pixels, when a style leaves the size at 0
constexpr double kParticleSizeStep = 0.08;
constexpr int kParticleAngleStep = 2250;  // hundredths of a degree: 16 angles
constexpr int kWarmPerFrame = 24;         // particle steps made ahead in a frame

bool IsSoftware(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  return SDL_GetRendererInfo(renderer, &info) == 0 && std::strcmp(info.name, "software") == 0;
}

}  // namespace

Renderer::Renderer(SDL_Renderer* renderer, const Engine& engine, SDL_Surface* screen)
    : renderer_(renderer),
      software_(IsSoftware(renderer)),
      screenSurface_(screen),
      sprites_(renderer, engine.assets),
      files_(software_ && !sprites_.Pages().Dir().empty() ? sprites_.Pages().Dir() + "/shown" : std::string()),
      shown_(renderer),
      texts_(renderer, software_),
      buttons_(renderer, software_) {
  shown_.SetFiles(&files_);
  signatures_.reserve(1024), lastSignatures_.reserve(1024), unchangedFor_.reserve(1024), layerSignatures_.reserve(1024);
  inLayer_.reserve(1024), wanted_.reserve(1024), moving_.reserve(1024), reach_.reserve(1024), owner_.reserve(1024);
  areas_.reserve(1024), drawnNow_.reserve(1);
  warmed_.reserve(64), owed_.reserve(64), owedBoxes_.reserve(64);
  covers_.reserve(64), parts_.reserve(512), hidden_.reserve(64), cuts_.reserve(64);
}

Renderer::~Renderer() {
  if (layer_) SDL_DestroyTexture(layer_);
  if (frontLayer_) SDL_DestroyTexture(frontLayer_);
}

Vec2 Renderer::ToWindow(Vec3 world) const {
  const Vec2 design{(world.x - cameraPos_.x) * designPerUnit_ + designW_ * 0.5f,
                    (world.y - cameraPos_.y) * designPerUnit_ + designH_ * 0.5f};
  return box_.DesignToWindow(design);
}

void Renderer::Draw(const Engine& engine) {
  int outW = 0, outH = 0;
  SDL_GetRendererOutputSize(renderer_, &outW, &outH);
  designW_ = engine.screenWidth, designH_ = engine.screenHeight;
  box_ = Letterbox(outW, outH, designW_, designH_);
  const Letterbox::Pixels covered = box_.CoveredPixels();
  screen_[0] = covered.x, screen_[1] = covered.y, screen_[2] = covered.w, screen_[3] = covered.h;

  const Camera* cam = Camera::Main();
  cameraPos_ = cam ? cam->gameObject->Position() : Vec3{0, 0, -10};
  const float ortho = cam && cam->orthographicSize > 0 ? cam->orthographicSize : 5.4f;
  designPerUnit_ = designH_ / (2 * ortho);
  pixelsPerUnit_ = designPerUnit_ * box_.Scale();
  sprites_.SetOutputScale(box_.Scale());
  shown_.SetOutputPixels(static_cast<long>(outW) * outH);

  FindScreen();
  list_.Build(engine.scenes);
  hiddenPixels_ = 0;
  shown_.Collect();
  texts_.Collect();
  if (sprites_.SweepPending()) {
    // A new scene's first frame: only the art it draws stays.
    for (const DrawItem& it : list_.Items()) {
      const Sprite* s = it.image ? it.image->sprite : it.particles ? it.particles->sprite : nullptr;
      if (!s) continue;
      sprites_.Keep(s);
      shown_.Keep(ShownTextures::SourceOf(s));
    }
    sprites_.Sweep();
    shown_.Sweep();
    warmed_.clear();
    firstFrame_ = true;
    texts_.StartScene();
  }

  const std::vector<GuiCommand>& gui = engine.gui->Commands();
  const size_t layered = software_ ? UseLayer(cam, gui) : 0;
  layered_ = layered;
  if (layered == 0) DrawBackground(cam);
  const SDL_Rect clip{screen_[0], screen_[1], screen_[2], screen_[3]};
  SDL_RenderSetClipRect(renderer_, &clip);
  const std::vector<DrawItem>& items = list_.Items();
  const bool front = !front_.empty();  // UseFront held pictures over the spinner
  if (!front) fronted_ = 0;
  spunNow_ = nullptr;
  drawn_.clear();
  for (size_t i = 0; i < items.size(); ++i) {
    if (restoreSpun_ && i > spinner_) RestoreSpun();
    const bool held = layered > 0 && (inLayer_[i] || (front && front_[i]));
    if (held && !record) continue;
    drawing_ = !held;  // what the layer shows is only recorded, as a plain loop would draw it
    drawIndex_ = i;
    DrawItemOf(items[i]);
  }
  drawing_ = true;
  for (size_t k = 0; k < gui.size(); ++k) {
    const bool held = layered > 0 && inLayer_[items.size() + k];
    if (held && !record) continue;
    drawing_ = !held;
    drawIndex_ = items.size() + k;
    if (!held) {
      const Area a = AreaOf(gui[k]);
      const SDL_Rect box = Outward(a.x0, a.y0, a.x1, a.y1);
      Settle(box);
      drawn_.push_back(box);
    }
    DrawGui(gui[k]);
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  if (restoreSpun_) RestoreSpun();
  // What no picture drawn this frame put back: from the layer, as the frame began.
  for (size_t k = 0; k < owed_.size(); ++k)
    if (owed_[k].open) CopyFrom(*base_, owedBoxes_[k]);
  owed_.clear(), owedBoxes_.clear();
  lastSpun_ = spunNow_;
  // What this frame drew over the front layer, to be put back from it in the next.
  lastDrawn_.swap(drawn_);
  lastSpunParts_.swap(spunParts_);
  spunParts_.clear();
  lastSurface_ = screenPixels_.first, lastBase_ = base_, lastVersion_ = version_;
  base_ = nullptr;
  // A layer drawn with stand-ins is drawn again next frame.
  if (layerRough_) layerSignatures_.clear(), frontSignatures_.clear();
  if (frontRough_) frontSignatures_.clear();
  layerRough_ = frontRough_ = false;
  sprites_.EndFrame();
  shown_.EndFrame();
  texts_.EndFrame();
  buttons_.EndFrame();
  firstFrame_ = false;
}

void Renderer::DrawItemOf(const DrawItem& it) {
  switch (it.kind) {
    case DrawItem::kImage:
      DrawImage(it);
      break;
    case DrawItem::kText:
      DrawText(it);
      break;
    case DrawItem::kParticles:
      DrawParticles(it);
      break;
  }
}

namespace {

// FNV-1a over the bytes of a value, folded into `h`.
template <typename T>
void Mix(uint64_t& h, const T& v) {
  const auto* b = reinterpret_cast<const unsigned char*>(&v);
  for (size_t i = 0; i < sizeof(T); ++i) h = (h ^ b[i]) * 0x100000001b3ull;
}

// Where a w x h texture goes so that its centre is the picture's centre turned about the pivot
// by the exact angle: a swinging or spinning picture moves smoothly though its texture steps.
std::pair<int, int> TurnedOrigin(const CopyOp& op, float left, float top, float fullW, float fullH, int w, int h) {
  const double r = op.angle * kDegToRad;
  const float c = static_cast<float>(std::cos(r)), s = static_cast<float>(std::sin(r));
  const float px = op.dst[0] + op.center[0], py = op.dst[1] + op.center[1];
  const float ox = left + fullW * 0.5f - px, oy = top + fullH * 0.5f - py;
  return {static_cast<int>(std::lround(px + ox * c - oy * s - w * 0.5f)),
          static_cast<int>(std::lround(py + ox * s + oy * c - h * 0.5f))};
}

}  // namespace

uint64_t Renderer::Signature(const DrawItem& it, uint64_t h) const {
  // Everything a picture's pixels follow from; 0 for what moves in every frame (particles).
  if (it.kind == DrawItem::kParticles) return it.particles->Particles().empty() ? h ^ 0x9e37u : 0;
  Mix(h, it.kind), Mix(h, it.image), Mix(h, it.text);
  Mix(h, it.color), Mix(h, it.position), Mix(h, it.size), Mix(h, it.pivot), Mix(h, it.rotation);
  if (it.image) {
    const Image& img = *it.image;
    Mix(h, img.sprite), Mix(h, img.fillMethod), Mix(h, img.fillAmount), Mix(h, img.fillOrigin);
    Mix(h, img.fillClockwise), Mix(h, img.preserveAspect);
  } else if (it.text) {
    const Text& t = *it.text;
    Mix(h, std::hash<std::string>()(t.text)), Mix(h, t.fontSize), Mix(h, t.title), Mix(h, t.align);
    Mix(h, t.color), Mix(h, t.outlineColor), Mix(h, t.LocalSize());
  }
  return h == 0 ? 1 : h;
}

Renderer::Area Renderer::AreaOf(const DrawItem& it) const {
  Area b;
  if (it.kind == DrawItem::kParticles) {
    // Every particle, as big as it gets.
    const ParticleEmitter& e = *it.particles;
    const float r = std::max(e.startSize, e.endSize) * pixelsPerUnit_;
    bool any = false;
    for (const Particle& pt : e.Particles()) {
      const Vec2 p = ToWindow(pt.position);
      b.x0 = any ? std::min(b.x0, p.x - r) : p.x - r, b.x1 = any ? std::max(b.x1, p.x + r) : p.x + r;
      b.y0 = any ? std::min(b.y0, p.y - r) : p.y - r, b.y1 = any ? std::max(b.y1, p.y + r) : p.y + r;
      any = true;
    }
    if (!any) b.x0 = b.y0 = 1, b.x1 = b.y1 = 0;
    return b;
  }
  // The object's rectangle, turned about its pivot.
  const float w = std::fabs(it.size.x) * pixelsPerUnit_, h = std::fabs(it.size.y) * pixelsPerUnit_;
  const Vec2 p = ToWindow(it.position);
  const float px = it.size.x < 0 ? 1 - it.pivot.x : it.pivot.x, py = it.size.y < 0 ? 1 - it.pivot.y : it.pivot.y;
  const float left = -px * w, top = -(1 - py) * h;
  const float c = std::cos(it.rotation * kDegToRad), sn = std::sin(it.rotation * kDegToRad);
  b.x0 = b.y0 = 1e30f, b.x1 = b.y1 = -1e30f;
  for (const float cx : {left, left + w})
    for (const float cy : {top, top + h}) {
      const SDL_FPoint q = Turn(cx, cy, c, sn);
      b.x0 = std::min(b.x0, p.x + q.x), b.x1 = std::max(b.x1, p.x + q.x);
      b.y0 = std::min(b.y0, p.y + q.y), b.y1 = std::max(b.y1, p.y + q.y);
    }
  return b;
}

uint64_t Renderer::Signature(const GuiCommand& cmd, uint64_t h) {
  Mix(h, cmd.kind), Mix(h, cmd.rect), Mix(h, std::hash<std::string>()(cmd.text));
  Mix(h, cmd.style.alignment), Mix(h, cmd.style.fontSize), Mix(h, cmd.style.textColor);
  return h == 0 ? 1 : h;
}

Renderer::Area Renderer::AreaOf(const GuiCommand& cmd) const {
  // The rectangle, and a margin for a button's rim and the pixels round it.
  const float s = box_.Scale(), pad = std::max(2.0f, 4 * s) + 6;
  const float x = box_.Left() + cmd.rect.x * s, y = box_.Top() + cmd.rect.y * s;
  return {x - pad, y - pad, x + cmd.rect.width * s + pad, y + cmd.rect.height * s + pad};
}

size_t Renderer::UseLayer(const Camera* cam, const std::vector<GuiCommand>& gui) {
  const std::vector<DrawItem>& items = list_.Items();
  front_.clear();
  // The pictures, then the GUI's commands: one that does not change and lies over nothing
  // drawn outside the layer can be in it too, drawn after its pictures.
  const size_t n = items.size() + gui.size();
  // The camera and the letterbox move every picture.
  uint64_t seed = 0xcbf29ce484222325ull;
  Mix(seed, cameraPos_), Mix(seed, pixelsPerUnit_), Mix(seed, screen_);
  std::swap(signatures_, lastSignatures_);
  signatures_.clear();
  for (const DrawItem& it : items) signatures_.push_back(Signature(it, seed));
  for (const GuiCommand& cmd : gui) signatures_.push_back(Signature(cmd, seed));
  unchangedFor_.resize(n, 0);
  // The layer takes every picture that has settled and lies over nothing that has not (what
  // moves beneath it would be drawn over it); a margin round what moves keeps a rocking
  // picture from moving in and out of the layer's way at every swing.
  wanted_.assign(n, 0);
  moving_.clear();
  reach_.resize(n);
  areas_.resize(items.size());
  owner_.resize(n, nullptr);
  size_t count = 0;
  for (size_t i = 0; i < items.size(); ++i) {
    const bool same = signatures_[i] != 0 && i < lastSignatures_.size() && signatures_[i] == lastSignatures_[i];
    unchangedFor_[i] = same ? std::min(unchangedFor_[i] + 1, kSettleFrames) : 0;
    Area b = areas_[i] = AreaOf(items[i]);
    // What moves is kept out of the way by all the room it has moved through, so that its
    // swings do not take pictures in and out of the layer.
    const void* owner = items[i].object;
    if (owner_[i] != owner || b.x0 > b.x1 || reach_[i].x0 > reach_[i].x1) {
      owner_[i] = owner, reach_[i] = b;
    } else {
      Area& r = reach_[i];
      r.x0 = std::min(r.x0, b.x0), r.y0 = std::min(r.y0, b.y0), r.x1 = std::max(r.x1, b.x1),
      r.y1 = std::max(r.y1, b.y1);
      b = r;
    }
    bool clear = unchangedFor_[i] >= kSettleFrames;
    for (const Area& m : moving_)
      if (clear && Overlap(b, m)) clear = false;
    if (clear) {
      wanted_[i] = 1, ++count;
    } else if (b.x0 <= b.x1) {
      moving_.push_back(Padded(b));
    }
  }
  for (size_t i = items.size(); i < n; ++i) {
    // The GUI is drawn over every picture: it stays out of the way of all that moves.
    const bool same = i < lastSignatures_.size() && signatures_[i] == lastSignatures_[i];
    unchangedFor_[i] = same ? std::min(unchangedFor_[i] + 1, kSettleFrames) : 0;
    const Area b = AreaOf(gui[i - items.size()]);
    bool clear = unchangedFor_[i] >= kSettleFrames;
    for (const Area& m : moving_)
      if (clear && Overlap(b, m)) clear = false;
    if (clear)
      wanted_[i] = 1, ++count;
    else
      moving_.push_back(b);
  }
  // The layer still holds: the same pictures, each looking the same.
  bool holds = !layerSignatures_.empty() && layerSignatures_.size() == n;
  for (size_t i = 0; holds && i < n; ++i)
    holds = wanted_[i] == inLayer_[i] && (!wanted_[i] || layerSignatures_[i] == signatures_[i]);
  int outW = 0, outH = 0;
  SDL_GetRendererOutputSize(renderer_, &outW, &outH);
  const bool sized = layer_ && layerW_ == outW && layerH_ == outH;
  if (!holds || !sized) {
    // (Re)draw the layer; nothing settled: no layer.
    layerSignatures_.clear();
    if (count == 0) return 0;
    if (!sized) {
      if (layer_) SDL_DestroyTexture(layer_);
      layer_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, outW, outH);
      layerW_ = outW, layerH_ = outH;
      if (!layer_) return 0;
      SDL_SetTextureBlendMode(layer_, SDL_BLENDMODE_NONE);
    }
    if (!DrawLayer(layer_, layerPixels_, wanted_, cam, gui, layerRough_)) return 0;
    ++layerDraws_;
    layerSignatures_.assign(signatures_.begin(), signatures_.end());
    inLayer_.assign(wanted_.begin(), wanted_.end());
    frontSignatures_.clear();
  }
  // The bars, then the layer in one opaque copy: the one with the pictures over the spinner,
  // when there is one.
  DrawBars();
  const SDL_Rect screen{screen_[0], screen_[1], screen_[2], screen_[3]};
  const bool direct = !layerPixels_.empty() && screenPixels_.first && screenW_ == layerW_ && screenH_ == layerH_;
  if (!direct) {
    SDL_RenderCopy(renderer_, layer_, &screen, &screen);
    return count;
  }
  const bool front = UseFront(cam, gui);
  const blit::ScreenPixels& base = front ? frontPixels_ : layerPixels_;
  const long version = front ? frontDraws_ : layerDraws_;
  // The screen still shows the last frame: the layer but where that drew over it.
  base_ = &base, version_ = version;
  if (lastBase_ == &base && lastVersion_ == version && lastSurface_ == screenPixels_.first) {
    // Less what pictures drawn this frame put back as they are drawn.
    FindOwed(screen);
    for (SDL_Rect r : lastDrawn_) {
      if (!SDL_IntersectRect(&r, &screen, &r)) continue;
      if (owedBoxes_.empty()) {
        CopyFrom(base, r);
        continue;
      }
      Subtract(r, owedBoxes_, pieces_);
      for (const SDL_Rect& p : pieces_) CopyFrom(base, p);
      pieces_.clear();
    }
    restoreSpun_ = front && !lastSpunParts_.empty();  // where the spinner was: as it is drawn again
  } else {
    CopyFrom(base, screen);
    restoreSpun_ = false;
  }
  return count;
}

bool Renderer::DrawLayer(SDL_Texture* target, blit::ScreenPixels& pixels, const std::vector<char>& which,
                         const Camera* cam, const std::vector<GuiCommand>& gui, bool& rough) {
  const std::vector<DrawItem>& items = list_.Items();
  if (SDL_SetRenderTarget(renderer_, target) != 0) return false;
  const long roughBefore = shown_.StandInsShown() + texts_.MissingShown();
  intoLayer_ = true;
  const SDL_Rect clip{screen_[0], screen_[1], screen_[2], screen_[3]};
  SDL_RenderSetClipRect(renderer_, &clip);
  std::vector<CopyOp>* recording = record;  // Draw records what the layer holds
  record = nullptr;
  FillScreen(cam);
  // A still spinner in the layer is drawn whole: what is over it may move away while the
  // layer holds.
  drawingLayer_ = true;
  for (size_t i = 0; i < items.size(); ++i)
    if (which[i]) drawIndex_ = i, DrawItemOf(items[i]);
  drawingLayer_ = false;
  for (size_t k = 0; k < gui.size(); ++k)
    if (which[items.size() + k]) DrawGui(gui[k]);
  record = recording;
  SDL_RenderSetClipRect(renderer_, nullptr);
  // Kept in memory too, to be copied straight onto the screen's pixels.
  pixels.resize(static_cast<size_t>(layerW_) * layerH_);
  if (!screenPixels_.first ||
      SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), layerW_ * 4) != 0)
    pixels.clear();
  SDL_SetRenderTarget(renderer_, nullptr);
  intoLayer_ = false;
  // A picture still to be made shows a stand-in, or a text nothing: the layer must not keep that.
  rough = shown_.StandInsShown() + texts_.MissingShown() != roughBefore;
  return true;
}

void Renderer::CopyFrom(const blit::ScreenPixels& layer, const SDL_Rect& r) {
  if (r.w <= 0 || r.h <= 0) return;
  SDL_RenderFlush(renderer_);
  blit::Copy(LayerAt(layer, r.x, r.y), ScreenAt(r.x, r.y), r.w, r.h, ScreenMask());
}

blit::Pixels Renderer::ScreenAt(int x, int y) const {
  return {reinterpret_cast<uint32_t*>(reinterpret_cast<char*>(screenPixels_.first) +
                                      static_cast<long>(y) * screenPixels_.pitch) +
              x,
          screenPixels_.pitch};
}

blit::ConstPixels Renderer::LayerAt(const blit::ScreenPixels& layer, int x, int y) const {
  return {layer.data() + static_cast<long>(y) * layerW_ + x, layerW_ * 4};
}

bool Renderer::UseFront(const Camera* cam, const std::vector<GuiCommand>& gui) {
  const bool on = FindFront(cam, gui);
  if (!on) front_.clear();
  return on;
}

void Renderer::DrawFront(int bx, int by) {
  // Each picture over the spinner once, within the parts of it drawn this frame.
  const std::vector<DrawItem>& items = list_.Items();
  region_.clear();
  Area box{1e9f, 1e9f, -1e9f, -1e9f};
  for (const ShownTextures::Band& b : parts_) {
    region_.push_back({bx + b.x0, by + b.y0, b.x1 - b.x0, b.y1 - b.y0});
    box = {std::min(box.x0, static_cast<float>(bx + b.x0)), std::min(box.y0, static_cast<float>(by + b.y0)),
           std::max(box.x1, static_cast<float>(bx + b.x1)), std::max(box.y1, static_cast<float>(by + b.y1))};
  }
  if (region_.empty()) return;
  const size_t spinner = drawIndex_;
  std::vector<CopyOp>* recording = record;  // recorded where the frame's loop meets them
  record = nullptr;
  for (size_t j = spinner + 1; j < items.size(); ++j) {
    if (!front_[j]) continue;
    if (!Overlap(areas_[j], box)) continue;
    drawIndex_ = j;
    DrawItemOf(items[j]);
  }
  record = recording;
  drawIndex_ = spinner;
  region_.clear();
}

bool Renderer::BlendOverLayer(int bx, int by, const uint8_t rgba[4]) {
  if (rgba[0] != 255 || rgba[1] != 255 || rgba[2] != 255 || rgba[3] != 255) return false;
  // Every part wholly within the clip rectangle, else SDL's way.
  SDL_Rect clip{0, 0, screenW_, screenH_}, c;
  if (!SDL_RenderIsClipEnabled(renderer_)) return false;
  SDL_RenderGetClipRect(renderer_, &c);
  if (!SDL_IntersectRect(&clip, &c, &clip)) return false;
  for (const SDL_Rect& d : spunParts_)
    if (d.x < clip.x || d.y < clip.y || d.x + d.w > clip.x + clip.w || d.y + d.h > clip.y + clip.h) return false;
  SDL_RenderFlush(renderer_);
  return shown_.TurnSpunOver(parts_, LayerAt(layerPixels_, 0, 0), ScreenAt(0, 0), bx, by, ScreenMask());
}

void Renderer::Subtract(const SDL_Rect& a, const std::vector<SDL_Rect>& cuts, std::vector<SDL_Rect>& out) {
  // What of `a` no cut covers, as rectangles that do not overlap.
  const size_t first = out.size();
  out.push_back(a);
  for (const SDL_Rect& c : cuts) {
    for (size_t k = first; k < out.size();) {
      const SDL_Rect r = out[k];
      SDL_Rect i;
      if (!SDL_IntersectRect(&r, &c, &i)) {
        ++k;
        continue;
      }
      out.erase(out.begin() + static_cast<long>(k));
      if (i.y > r.y) out.push_back({r.x, r.y, r.w, i.y - r.y});
      if (i.y + i.h < r.y + r.h) out.push_back({r.x, i.y + i.h, r.w, r.y + r.h - i.y - i.h});
      if (i.x > r.x) out.push_back({r.x, i.y, i.x - r.x, i.h});
      if (i.x + i.w < r.x + r.w) out.push_back({i.x + i.w, i.y, r.x + r.w - i.x - i.w, i.h});
    }
  }
}

bool Renderer::FindFront(const Camera* cam, const std::vector<GuiCommand>& gui) {
  const std::vector<DrawItem>& items = list_.Items();
  const size_t n = items.size() + gui.size();
  front_.assign(n, 0);
  spinner_ = items.size();
  for (size_t i = 0; lastSpun_ && i < items.size(); ++i)
    if (items[i].object == lastSpun_ && !inLayer_[i] && items[i].kind == DrawItem::kImage) spinner_ = i;
  if (spinner_ == items.size()) return false;
  // Nothing drawn outside the layer may lie under it: where it shows, the layer is put back.
  const Area& sun = areas_[spinner_];
  blockers_.clear();
  for (size_t j = 0; j < spinner_; ++j) {
    if (inLayer_[j]) continue;
    if (Overlap(areas_[j], sun)) return false;
    blockers_.push_back(reach_[j]);
  }
  // Settled pictures over it and over nothing else that moves.
  size_t count = 0;
  for (size_t i = spinner_ + 1; i < items.size(); ++i) {
    if (inLayer_[i]) continue;
    const Area& b = reach_[i];
    bool front = unchangedFor_[i] >= kSettleFrames && signatures_[i] != 0 && b.x0 <= b.x1;
    for (const Area& m : blockers_)
      if (front && Overlap(b, m)) front = false;
    if (front) {
      front_[i] = 1, ++count;
    } else if (b.x0 <= b.x1) {
      blockers_.push_back(Padded(b));
    }
  }
  if (count == 0) return false;
  fronted_ = count;
  bool holds = frontLayer_ && !frontSignatures_.empty() && frontSignatures_.size() == n &&
               frontPixels_.size() == layerPixels_.size();
  for (size_t i = 0; holds && i < n; ++i)
    holds = front_[i] == inFront_[i] && (!front_[i] || frontSignatures_[i] == signatures_[i]);
  if (!holds) {
    frontSignatures_.clear();
    if (!frontLayer_ || frontW_ != layerW_ || frontH_ != layerH_) {
      if (frontLayer_) SDL_DestroyTexture(frontLayer_);
      frontLayer_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, layerW_, layerH_);
      frontW_ = layerW_, frontH_ = layerH_;
      if (!frontLayer_) return false;
    }
    which_.assign(n, 0);
    for (size_t i = 0; i < n; ++i) which_[i] = inLayer_[i] || front_[i];
    if (!DrawLayer(frontLayer_, frontPixels_, which_, cam, gui, frontRough_) || frontPixels_.empty()) return false;
    ++frontDraws_;
    frontSignatures_.assign(signatures_.begin(), signatures_.end());
    inFront_.assign(front_.begin(), front_.end());
  }
  return true;
}

bool Renderer::Overlap(const Area& a, const Area& b) {
  return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

Renderer::Area Renderer::Padded(const Area& b) {
  // A margin round what moves keeps a rocking picture from moving in and out of the way.
  const float pad = 0.1f * std::max(b.x1 - b.x0, b.y1 - b.y0) + 8;
  return {b.x0 - pad, b.y0 - pad, b.x1 + pad, b.y1 + pad};
}

SDL_Rect Renderer::Outward(float x0, float y0, float x1, float y1) {
  const int a = static_cast<int>(std::floor(x0)) - 1, b = static_cast<int>(std::floor(y0)) - 1;
  return {a, b, static_cast<int>(std::ceil(x1)) + 1 - a, static_cast<int>(std::ceil(y1)) + 1 - b};
}

SDL_Rect Renderer::BoxOf(const SDL_Vertex* verts, int count) {
  float x0 = verts[0].position.x, y0 = verts[0].position.y, x1 = x0, y1 = y0;
  for (int i = 1; i < count; ++i) {
    x0 = std::min(x0, verts[i].position.x), x1 = std::max(x1, verts[i].position.x);
    y0 = std::min(y0, verts[i].position.y), y1 = std::max(y1, verts[i].position.y);
  }
  return Outward(x0, y0, x1, y1);
}

void Renderer::RestoreSpun() {
  // The spinner was not drawn in this frame (off the screen): the front layer where it was.
  const SDL_Rect screen{screen_[0], screen_[1], screen_[2], screen_[3]};
  for (SDL_Rect r : lastSpunParts_)
    if (SDL_IntersectRect(&r, &screen, &r)) CopyFrom(frontPixels_, r);
  restoreSpun_ = false;
}

template <typename F>
void Renderer::Clipped(const SDL_Rect& box, F&& draw) {
  if (region_.empty()) {
    if (!intoLayer_) Settle(box), drawn_.push_back(box);
    return draw();
  }
  for (const SDL_Rect& r : region_) {
    SDL_Rect c;
    if (!SDL_IntersectRect(&r, &box, &c)) continue;  // within the spinner's parts: put back with them
    SDL_RenderSetClipRect(renderer_, &c);
    draw();
  }
  const SDL_Rect clip{screen_[0], screen_[1], screen_[2], screen_[3]};
  SDL_RenderSetClipRect(renderer_, &clip);
}

void Renderer::DrawBackground(const Camera* cam) {
  SDL_RenderSetClipRect(renderer_, nullptr);
  if (software_) {
    DrawBars();  // every pixel written once: the bars where there are bars, the screen by what covers it
  } else {
    const SDL_Color bars = ToSdl(kBars);
    SDL_SetRenderDrawColor(renderer_, bars.r, bars.g, bars.b, 255);
    SDL_RenderClear(renderer_);  // a GPU clears for free, and tiled ones like to start from a clear
  }
  FillScreen(cam);
}

void Renderer::DrawBars() {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  const SDL_Color bars = ToSdl(kBars);
  SDL_SetRenderDrawColor(renderer_, bars.r, bars.g, bars.b, 255);
  int outW = 0, outH = 0;
  SDL_GetRendererOutputSize(renderer_, &outW, &outH);
  const int x = screen_[0], y = screen_[1], w = screen_[2], h = screen_[3];
  const SDL_Rect barRects[4] = {
      {0, 0, outW, y}, {0, y + h, outW, outH - y - h}, {0, y, x, h}, {x + w, y, outW - x - w, h}};
  for (const SDL_Rect& r : barRects)
    if (r.w > 0 && r.h > 0) SDL_RenderFillRect(renderer_, &r);
}

void Renderer::FillScreen(const Camera* cam) {
  if (FirstPictureCovers()) return;
  const int x = screen_[0], y = screen_[1], w = screen_[2], h = screen_[3];
  const SDL_Rect screen{x, y, w, h};
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  const SDL_Color bg = ToSdl(cam ? cam->background : Color{0.98f, 0.86f, 0.66f, 1});
  SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
  SDL_RenderFillRect(renderer_, &screen);
}

bool Renderer::FirstPictureCovers() {
  // The kitchen backdrop: opaque art drawn first, unturned and unfaded, over the whole screen.
  if (list_.Items().empty()) return false;
  const DrawItem& it = list_.Items().front();
  ImageFrame frame;
  if (it.kind != DrawItem::kImage || !it.image->sprite || it.rotation != 0 || it.color.a < 1 ||
      it.image->fillMethod != FillMethod::None || !FrameOf(it, frame))
    return false;
  CopyOp op;
  CopyOf(it, frame, UnitRect{}, op);
  const float* d = op.dst;
  if (d[0] > screen_[0] + 0.5f || d[1] > screen_[1] + 0.5f || d[0] + d[2] < screen_[0] + screen_[2] - 0.5f ||
      d[1] + d[3] < screen_[1] + screen_[3] - 0.5f)
    return false;
  if (!software_) {
    SDL_Texture* tex = sprites_.Get(*op.sprite);
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    return tex && SDL_GetTextureBlendMode(tex, &mode) == 0 && mode == SDL_BLENDMODE_NONE;
  }
  SpriteRows rows(sprites_.Pages(), *op.sprite);
  float left, top, fullW, fullH;
  const ShownKey key = KeyFor(op, {ShownTextures::SourceOf(op.sprite), &rows}, false, left, top, fullW, fullH);
  return shown_.Get(key, rows).opaque;
}

Vec2 Renderer::ImageFrame::Place(float u, float v) const {
  u = shown.u0 + u * (shown.u1 - shown.u0), v = shown.v0 + v * (shown.v1 - shown.v0);
  if (flipX) u = 1 - u;
  if (flipY) v = 1 - v;
  return {left + u * w, top + (1 - v) * h};
}

bool Renderer::FrameOf(const DrawItem& it, ImageFrame& f) const {
  const Sprite* sprite = it.image->sprite;
  f.w = std::fabs(it.size.x) * pixelsPerUnit_, f.h = std::fabs(it.size.y) * pixelsPerUnit_;
  if (f.w <= 0 || f.h <= 0) return false;
  f.flipX = it.size.x < 0, f.flipY = it.size.y < 0;
  f.pivot = ToWindow(it.position);
  // The whole rectangle on screen, unturned, from its top left.
  const float px = f.flipX ? 1 - it.pivot.x : it.pivot.x, py = f.flipY ? 1 - it.pivot.y : it.pivot.y;
  f.left = f.pivot.x - px * f.w, f.top = f.pivot.y - (1 - py) * f.h;
  f.artW = sprite ? static_cast<float>(sprite->w) : 1, f.artH = sprite ? static_cast<float>(sprite->h) : 1;
  f.shown = it.image->preserveAspect && sprite ? AspectFit(f.artW, f.artH, f.w, f.h) : UnitRect{};
  return true;
}

void Renderer::CopyOf(const DrawItem& it, const ImageFrame& frame, const UnitRect& part, CopyOp& op) const {
  const Vec2 a = frame.Place(part.u0, part.v0), b = frame.Place(part.u1, part.v1);
  const SDL_Color mod = ToSdl(it.color);
  op.sprite = it.image->sprite;
  op.texture = op.sprite ? nullptr : sprites_.White();
  if (op.sprite) {
    op.src[0] = part.u0 * frame.artW, op.src[1] = (1 - part.v1) * frame.artH;
    op.src[2] = (part.u1 - part.u0) * frame.artW, op.src[3] = (part.v1 - part.v0) * frame.artH;
  } else {
    op.src[2] = op.src[3] = 1;  // a plain colour: the one white pixel, however little shows
  }
  op.dst[0] = std::min(a.x, b.x), op.dst[1] = std::min(a.y, b.y);
  op.dst[2] = std::fabs(b.x - a.x), op.dst[3] = std::fabs(b.y - a.y);
  op.center[0] = frame.pivot.x - op.dst[0], op.center[1] = frame.pivot.y - op.dst[1];
  op.angle = -it.rotation;
  op.flip = (frame.flipX ? SDL_FLIP_HORIZONTAL : 0) | (frame.flipY ? SDL_FLIP_VERTICAL : 0);
  op.rgba[0] = mod.r, op.rgba[1] = mod.g, op.rgba[2] = mod.b, op.rgba[3] = mod.a;
}

void Renderer::DrawImage(const DrawItem& it) {
  ImageFrame frame;
  if (!FrameOf(it, frame)) return;
  const Image& img = *it.image;
  if (img.fillMethod == FillMethod::Radial360) return DrawRadial(it, frame);
  const UnitRect part = LinearFill(img.fillMethod, img.fillAmount, img.fillOrigin);
  if (part.u1 <= part.u0 || part.v1 <= part.v0) return;
  if (!img.sprite && it.rotation == 0) {
    // A plain colour, unturned (dimmers, flashes): a filled rectangle, far cheaper than
    // stretching a pixel in software.
    const Vec2 a = frame.Place(part.u0, part.v0), b = frame.Place(part.u1, part.v1);
    const SDL_FRect rect{std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
    const SDL_Color mod = ToSdl(it.color);
    if (record) {
      CopyOp op;
      op.texture = sprites_.White();
      op.src[2] = op.src[3] = 1;
      op.dst[0] = rect.x, op.dst[1] = rect.y, op.dst[2] = rect.w, op.dst[3] = rect.h;
      op.rgba[0] = mod.r, op.rgba[1] = mod.g, op.rgba[2] = mod.b, op.rgba[3] = mod.a;
      record->push_back(op);
    }
    if (!drawing_) return;
    Clipped(Outward(rect.x, rect.y, rect.x + rect.w, rect.y + rect.h), [&] {
      SDL_SetRenderDrawBlendMode(renderer_, mod.a < 255 ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
      SDL_SetRenderDrawColor(renderer_, mod.r, mod.g, mod.b, mod.a);
      SDL_RenderFillRectF(renderer_, &rect);
    });
    return;
  }
  CopyOp op;
  CopyOf(it, frame, part, op);
  if (!img.sprite) return Emit(op, {});
  SpriteRows rows(sprites_.Pages(), *img.sprite);
  Emit(op, {ShownTextures::SourceOf(img.sprite), &rows});
}

void Renderer::DrawRadial(const DrawItem& it, const ImageFrame& frame) {
  if (!drawing_) return;
  const Image& img = *it.image;
  const UnitFan fan = RadialFill(img.fillAmount, img.fillOrigin, img.fillClockwise);
  if (fan.count < 3) return;
  SDL_Texture* tex = sprites_.White();
  if (img.sprite && software_) {
    // Sampled from a texture of the size shown, so the triangles copy it about one to one.
    SpriteRows rows(sprites_.Pages(), *img.sprite);
    const float w = frame.w * (frame.shown.u1 - frame.shown.u0), h = frame.h * (frame.shown.v1 - frame.shown.v0);
    ShownKey key;
    key.source = ShownTextures::SourceOf(img.sprite);
    key.w = std::max(1, static_cast<int>(std::lround(w))), key.h = std::max(1, static_cast<int>(std::lround(h)));
    tex = shown_.Get(key, rows).texture;
  } else if (img.sprite) {
    tex = sprites_.Get(*img.sprite);
  }
  if (!tex) return;
  const SDL_Color mod = ToSdl(it.color);
  const Vec2 p = frame.pivot;
  const float c = std::cos(it.rotation * kDegToRad), s = std::sin(it.rotation * kDegToRad);
  SDL_Vertex verts[UnitFan::kMaxPoints];
  for (int i = 0; i < fan.count; ++i) {
    const Vec2 at = frame.Place(fan.points[i].x, fan.points[i].y);
    const SDL_FPoint turned = Turn(at.x - p.x, at.y - p.y, c, s);
    verts[i].position = {p.x + turned.x, p.y + turned.y};
    verts[i].color = mod;
    verts[i].tex_coord = {fan.points[i].x, 1 - fan.points[i].y};
  }
  int indices[3 * (UnitFan::kMaxPoints - 2)];
  int n = 0;
  for (int i = 1; i + 1 < fan.count; ++i) indices[n++] = 0, indices[n++] = i, indices[n++] = i + 1;
  Clipped(BoxOf(verts, fan.count), [&] {
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
    SDL_RenderGeometry(renderer_, tex, verts, fan.count, indices, n);
  });
}

void Renderer::DrawText(const DrawItem& it) {
  const Text& t = *it.text;
  const Vec2 local = t.LocalSize();
  if (local.x <= 0 || local.y <= 0) return;
  // The object's own scale stretches the rendered texture; the glyphs are rendered at the
  // size the screen shows them unscaled, so a pulsing label keeps one cached texture.
  const float sx = std::fabs(it.size.x / local.x), sy = std::fabs(it.size.y / local.y);
  if (sx <= 0 || sy <= 0) return;
  const float unit = pixelsPerUnit_ / 100.0f;  // output pixels per design pixel at scale 1
  TextLook look;
  look.pixelSize = std::max(4, static_cast<int>(std::lround(t.fontSize * unit)));
  look.title = t.title;
  look.color = t.color;
  look.outline = t.outlineColor;
  look.align = static_cast<int>(t.align);
  look.wrapWidth = t.title ? 0 : std::max(1, static_cast<int>(std::lround(t.box.x * unit)));
  const TextTexture tex = texts_.Get(t.text, look);
  if (!tex.texture) return;

  const float boxW = t.box.x * unit, boxH = t.box.y * unit;
  // Too big for its box: shrink to fit rather than spill over the art around it.
  const float fit = std::min({1.0f, boxW / tex.w, boxH / tex.h});
  const float w = tex.w * fit * sx, h = tex.h * fit * sy;
  const Vec2 p = ToWindow(it.position);
  const float left = p.x - it.pivot.x * boxW * sx, top = p.y - (1 - it.pivot.y) * boxH * sy;
  float x = left + (boxW * sx - w) * 0.5f;
  if (t.align == TextAlign::Left)
    x = left;
  else if (t.align == TextAlign::Right)
    x = left + boxW * sx - w;
  const float y = top + (boxH * sy - h) * 0.5f;
  const float dst[4] = {x, y, w, h};
  DrawTextTexture(tex, dst, p, -it.rotation, Byte(it.color.a));
}

void Renderer::DrawTextTexture(const TextTexture& tex, const float dst[4], Vec2 pivot, double angle, uint8_t alpha) {
  CopyOp op;
  op.texture = tex.texture;
  op.src[2] = static_cast<float>(tex.w), op.src[3] = static_cast<float>(tex.h);
  std::copy(dst, dst + 4, op.dst);
  op.center[0] = pivot.x - dst[0], op.center[1] = pivot.y - dst[1];
  op.angle = angle;
  op.rgba[3] = alpha;
  if (!tex.pixels) return Emit(op, {});
  SurfaceRows rows(tex.pixels);
  Emit(op, {ShownTextures::SourceOfText(tex.serial), &rows});
}

void Renderer::DrawParticles(const DrawItem& it) {
  const ParticleEmitter& e = *it.particles;
  const int tw = e.sprite ? e.sprite->w : 1, th = e.sprite ? e.sprite->h : 1;
  std::optional<SpriteRows> rows;
  if (e.sprite) rows.emplace(sprites_.Pages(), *e.sprite);
  if (rows && software_ && drawing_ && !e.Particles().empty() && !firstFrame_) {
    // Every step an emitter's particles can take (sizes from the start size to the end size,
    // each angle) is made over its first frames, a few a frame, so that none is made later.
    auto w = std::find_if(warmed_.begin(), warmed_.end(), [&](const auto& p) { return p.first == &e; });
    if (w == warmed_.end()) w = warmed_.insert(warmed_.end(), {&e, 0});
    const float a = std::max(1.0f, std::min(e.startSize, e.endSize) * pixelsPerUnit_);
    const float b = std::max(e.startSize, e.endSize) * pixelsPerUnit_ * (1 + kParticleSizeStep);
    constexpr int kAngles = 36000 / kParticleAngleStep;
    for (int made = 0; made < kWarmPerFrame && w->second >= 0; ++made, ++w->second) {
      const float size =
          a * std::pow(1 + static_cast<float>(kParticleSizeStep), static_cast<float>(w->second / kAngles));
      if (size > b) {
        w->second = -1;  // all made
        break;
      }
      CopyOp op;
      op.sprite = e.sprite;
      op.src[2] = static_cast<float>(tw), op.src[3] = static_cast<float>(th);
      op.dst[2] = tw >= th ? size : size * tw / th, op.dst[3] = th >= tw ? size : size * th / tw;
      op.angle = (w->second % kAngles) * kParticleAngleStep / 100.0;
      float left, top, fullW, fullH;
      const ShownTexture tex = shown_.Get(
          KeyFor(op, {ShownTextures::SourceOf(e.sprite), &*rows}, true, left, top, fullW, fullH), *rows, false);
      // Copied once, its see-through corner pixel at the faintest tint (nothing shows), so
      // that SDL sets up its blit now rather than when a particle first takes this step.
      if (!tex.texture) continue;
      SDL_SetTextureColorMod(tex.texture, 254, 254, 254);
      SDL_SetTextureAlphaMod(tex.texture, 1);
      const SDL_Rect corner{0, 0, 1, 1}, at{screen_[0], screen_[1], 1, 1};
      Clipped(at, [&] { SDL_RenderCopy(renderer_, tex.texture, &corner, &at); });
    }
  }
  for (const Particle& pt : e.Particles()) {
    const float t = pt.life > 0 ? std::clamp(pt.age / pt.life, 0.0f, 1.0f) : 1.0f;
    Color c = Lerp(e.startColor, e.endColor, t);
    c.a *= it.color.a;
    if (c.a <= 0) continue;
    const float size = (e.startSize + (e.endSize - e.startSize) * t) * pixelsPerUnit_;
    if (size <= 0) continue;
    // Keep the sprite's shape: its longer side is the particle size.
    const float w = tw >= th ? size : size * tw / th, h = th >= tw ? size : size * th / tw;
    const Vec2 p = ToWindow(pt.position);
    const SDL_Color mod = ToSdl(c);
    CopyOp op;
    op.sprite = e.sprite;
    op.texture = e.sprite ? nullptr : sprites_.White();
    op.src[2] = static_cast<float>(tw), op.src[3] = static_cast<float>(th);
    op.dst[0] = p.x - w * 0.5f, op.dst[1] = p.y - h * 0.5f, op.dst[2] = w, op.dst[3] = h;
    op.center[0] = w * 0.5f, op.center[1] = h * 0.5f;
    op.angle = -pt.angle;
    op.rgba[0] = mod.r, op.rgba[1] = mod.g, op.rgba[2] = mod.b, op.rgba[3] = mod.a;
    Emit(op, rows ? Source{ShownTextures::SourceOf(e.sprite), &*rows} : Source{}, true);
  }
}

void Renderer::Emit(const CopyOp& op, const Source& source, bool particle) {
  if (record) record->push_back(op);
  if (!drawing_ || op.dst[2] <= 0 || op.dst[3] <= 0 || OffScreen(op)) return;
  if (software_)
    CopyShown(op, source, particle);
  else
    CopyScaled(op);
}

bool Renderer::OffScreen(const CopyOp& op) const {
  float x0 = op.dst[0], y0 = op.dst[1], x1 = x0 + op.dst[2], y1 = y0 + op.dst[3];
  if (op.angle != 0) {
    // The turned rectangle's box: its centre turned about the pivot, half-extents widened.
    const double r = op.angle * kDegToRad;
    const float c = static_cast<float>(std::cos(r)), s = static_cast<float>(std::sin(r));
    const float px = x0 + op.center[0], py = y0 + op.center[1];
    const float ox = (x0 + x1) * 0.5f - px, oy = (y0 + y1) * 0.5f - py;
    const float cx = px + ox * c - oy * s, cy = py + ox * s + oy * c;
    const float hw = 0.5f * (std::fabs(c) * op.dst[2] + std::fabs(s) * op.dst[3]);
    const float hh = 0.5f * (std::fabs(s) * op.dst[2] + std::fabs(c) * op.dst[3]);
    x0 = cx - hw, x1 = cx + hw, y0 = cy - hh, y1 = cy + hh;
  }
  return x1 < screen_[0] || y1 < screen_[1] || x0 > screen_[0] + screen_[2] || y0 > screen_[1] + screen_[3];
}

void Renderer::CopyScaled(const CopyOp& op) {
  SDL_Texture* tex = op.sprite ? sprites_.Get(*op.sprite) : op.texture;
  if (!tex) return;
  // Large art may be kept smaller than the sprite: the part shown, in the texture's pixels.
  float kx = 1, ky = 1;
  if (op.sprite) {
    int tw = 1, th = 1;
    SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
    kx = static_cast<float>(tw) / op.sprite->w, ky = static_cast<float>(th) / op.sprite->h;
  }
  const SDL_Rect src{static_cast<int>(std::lround(op.src[0] * kx)), static_cast<int>(std::lround(op.src[1] * ky)),
                     std::max(1, static_cast<int>(std::lround(op.src[2] * kx))),
                     std::max(1, static_cast<int>(std::lround(op.src[3] * ky)))};
  const SDL_FRect dst{op.dst[0], op.dst[1], op.dst[2], op.dst[3]};
  const SDL_FPoint center{op.center[0], op.center[1]};
  SDL_SetTextureColorMod(tex, op.rgba[0], op.rgba[1], op.rgba[2]);
  SDL_SetTextureAlphaMod(tex, op.rgba[3]);
  // Opaque art is copied without blending, unless it is faded or turned (a turned picture
  // has see-through corners).
  SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
  const bool blendOnce =
      (op.rgba[3] < 255 || op.angle != 0) && SDL_GetTextureBlendMode(tex, &mode) == 0 && mode == SDL_BLENDMODE_NONE;
  if (blendOnce) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  SDL_RenderCopyExF(renderer_, tex, &src, &dst, op.angle, &center, static_cast<SDL_RendererFlip>(op.flip));
  if (blendOnce) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
}

ShownKey Renderer::KeyFor(const CopyOp& op, const Source& source, bool particle, float& left, float& top, float& fullW,
                          float& fullH) const {
  // The whole picture on screen, unturned, from the part the copy shows.
  const int sw = source.rows->width, sh = source.rows->height;
  const float kx = op.dst[2] / op.src[2], ky = op.dst[3] / op.src[3];
  const bool mx = (op.flip & SDL_FLIP_HORIZONTAL) != 0, my = (op.flip & SDL_FLIP_VERTICAL) != 0;
  fullW = sw * kx, fullH = sh * ky;
  left = op.dst[0] - (mx ? sw - op.src[0] - op.src[2] : op.src[0]) * kx;
  top = op.dst[1] - (my ? sh - op.src[1] - op.src[3] : op.src[1]) * ky;
  ShownKey key;
  key.source = source.id;
  key.w = std::max(1, static_cast<int>(std::lround(fullW))), key.h = std::max(1, static_cast<int>(std::lround(fullH)));
  if (particle) {
    // Particles grow, shrink and spin all the time, each its own way, and are small and
    // quick: sizes in steps of 8 % and sixteen angles keep their textures to a
    // few hundred per sprite, made once, and a step never shows at their size and speed.
    // A particle keeps its sprite's shape: both sides take the one step (apart, a size on
    // the edge of a step could round one side up and the other down, a step never made ahead).
    const double step = ShownTextures::SnapScale(kx, kParticleSizeStep);
    key.w = std::max(1, static_cast<int>(std::lround(sw * step)));
    key.h = std::max(1, static_cast<int>(std::lround(sh * step)));
    key.angle =
        static_cast<int>(std::lround(std::remainder(op.angle, 360.0) * 100 / kParticleAngleStep)) * kParticleAngleStep;
    if (key.angle == -18000) key.angle = 18000;  // one key for half a turn either way
    key.mirrorX = mx, key.mirrorY = my;
    return key;
  }
  if (shown_.ManySizes(key.source)) {
    // Shown at ever new sizes (pulsing): the size steps by about a hundredth; the copy
    // centres the texture where the exact one would be. Both sides take the same step, and
    // a turned one's angle steps by its stepped size: each step of the loop is then one key,
    // met on every round, never one of two that a sliver of the loop tells apart now and
    // then (made again long after the loop was first shown).
    const double step = ShownTextures::SnapScale(kx);
    key.w = std::max(1, static_cast<int>(std::lround(sw * step)));
    key.h = std::max(1, static_cast<int>(std::lround(sh * step * (ky / kx))));
    key.angle = ShownTextures::QuantiseAngle(op.angle, static_cast<float>(key.w), static_cast<float>(key.h));
  } else {
    key.angle = ShownTextures::QuantiseAngle(op.angle, fullW, fullH);
  }
  key.mirrorX = mx, key.mirrorY = my;
  return key;
}

void Renderer::CopyShown(const CopyOp& op, const Source& source, bool particle) {
  if (!source.rows) {
    // The white pixel (a turned plain colour): stretched and turned as two triangles.
    const float t0[2] = {0, 0}, t1[2] = {1, 1};
    return DrawQuad(op.texture, op, t0, t1);
  }
  float left = 0, top = 0, fullW = 1, fullH = 1;
  ShownKey key = KeyFor(op, source, particle, left, top, fullW, fullH);
  const int sw = source.rows->width, sh = source.rows->height;
  const bool whole = op.src[0] <= 0 && op.src[1] <= 0 && op.src[2] >= sw && op.src[3] >= sh;
  if (op.texture && whole && key.angle == 0 && key.w == sw && key.h == sh && !key.mirrorX && !key.mirrorY) {
    // A text shown at the size it was rendered: its own texture, one to one.
    const int dst[4] = {static_cast<int>(std::lround(left)), static_cast<int>(std::lround(top)), sw, sh};
    return CopyOneToOne({op.texture, sw, sh, false}, nullptr, dst, op.rgba);
  }
  if (!particle && Spins(key, whole)) {
    // Its size in steps too, should it pulse as it turns.
    key.w = std::max(1, static_cast<int>(std::lround(sw * ShownTextures::SnapScale(fullW / sw))));
    key.h = std::max(1, static_cast<int>(std::lround(sh * ShownTextures::SnapScale(fullH / sh))));
    return CopySpun(op, shown_.ReadySpun(key, *source.rows), left, top, fullW, fullH);
  }
  if (key.angle != 0 && !whole) {
    // Turned as triangles from the unturned texture (its texture coordinates follow the
    // unturned screen rectangle, mirroring included).
    key.angle = 0;
    const ShownTexture tex = shown_.Get(key, *source.rows);
    if (!tex.texture) return;
    const float t0[2] = {(op.dst[0] - left) / fullW, (op.dst[1] - top) / fullH};
    const float t1[2] = {(op.dst[0] + op.dst[2] - left) / fullW, (op.dst[1] + op.dst[3] - top) / fullH};
    if (tex.opaque) SDL_SetTextureBlendMode(tex.texture, SDL_BLENDMODE_BLEND);  // the turned edges
    DrawQuad(tex.texture, op, t0, t1);
    if (tex.opaque) SDL_SetTextureBlendMode(tex.texture, SDL_BLENDMODE_NONE);
    return;
  }
  if (!whole) key.angle = 0;  // a part, unturned
  const ShownTexture tex = shown_.Get(key, *source.rows, !particle);
  if (!tex.texture) return;
  // The picture's centre, turned about the pivot by the exact angle, so that a swinging
  // picture moves smoothly even though its texture steps.
  const auto [bx, by] = TurnedOrigin(op, left, top, fullW, fullH, tex.w, tex.h);
  if (whole && particle) {
    // A particle's tint and alpha change every frame: kept off plain white and full alpha,
    // so that SDL keeps the blit it set up for the texture instead of making a new one.
    const uint8_t tint[4] = {std::min<uint8_t>(op.rgba[0], 254), std::min<uint8_t>(op.rgba[1], 254),
                             std::min<uint8_t>(op.rgba[2], 254), std::min<uint8_t>(op.rgba[3], 254)};
    const int dst[4] = {bx, by, tex.w, tex.h};
    return CopyOneToOne(tex, nullptr, dst, tint);
  }
  if (whole) {
    const int dst[4] = {bx, by, tex.w, tex.h};
    return CopyOneToOne(tex, nullptr, dst, op.rgba);
  }
  // A filled part: the same part of the whole picture's texture.
  const float kx = key.w / fullW, ky = key.h / fullH;
  const int x0 = static_cast<int>(std::lround((op.dst[0] - left) * kx));
  const int y0 = static_cast<int>(std::lround((op.dst[1] - top) * ky));
  const int x1 = static_cast<int>(std::lround((op.dst[0] + op.dst[2] - left) * kx));
  const int y1 = static_cast<int>(std::lround((op.dst[1] + op.dst[3] - top) * ky));
  if (x1 <= x0 || y1 <= y0) return;
  const int src[4] = {x0, y0, x1 - x0, y1 - y0}, dst[4] = {bx + x0, by + y0, x1 - x0, y1 - y0};
  CopyOneToOne(tex, src, dst, op.rgba);
}

bool Renderer::Spins(const ShownKey& key, bool whole) const {
  return key.angle != 0 && whole && shown_.TooManyAngles(key) && !shown_.Has(key);
}

bool Renderer::DrawnWhole(const CopyOp& op, const Source& source, ShownKey& key, float& left, float& top, float& fullW,
                          float& fullH) const {
  if (!source.rows || op.texture || op.rgba[3] < 255) return false;
  key = KeyFor(op, source, false, left, top, fullW, fullH);
  const int sw = source.rows->width, sh = source.rows->height;
  const bool whole = op.src[0] <= 0 && op.src[1] <= 0 && op.src[2] >= sw && op.src[3] >= sh;
  return whole && !Spins(key, whole);
}

void Renderer::FindCovers(const Area& area) {
  covers_.clear();
  const std::vector<DrawItem>& items = list_.Items();
  for (size_t j = drawIndex_ + 1; j < items.size(); ++j) {
    const DrawItem& it = items[j];
    if (it.kind != DrawItem::kImage || !it.image->sprite || it.image->fillMethod != FillMethod::None) continue;
    if (layered_ > 0 && inLayer_[j]) continue;  // in the layer, under everything
    const Area b = AreaOf(it);
    ImageFrame frame;
    if (b.x1 <= area.x0 || area.x1 <= b.x0 || b.y1 <= area.y0 || area.y1 <= b.y0 || !FrameOf(it, frame)) continue;
    CopyOp op;
    CopyOf(it, frame, UnitRect{}, op);
    SpriteRows rows(sprites_.Pages(), *op.sprite);
    ShownKey key;
    float left, top, fullW, fullH;
    if (!DrawnWhole(op, {ShownTextures::SourceOf(op.sprite), &rows}, key, left, top, fullW, fullH)) continue;
    // Only what is made already: a texture made here would change what the frame makes first.
    const ShownTexture tex = shown_.Peek(key);
    if (!tex.texture) continue;
    const std::vector<ShownTextures::Span>* spans = shown_.Cover(key);
    if (!spans || spans->empty()) continue;
    const auto [x, y] = TurnedOrigin(op, left, top, fullW, fullH, tex.w, tex.h);
    covers_.push_back({x, y, spans});
  }
}

void Renderer::CopySpun(const CopyOp& op, const ShownTexture& tex, float left, float top, float fullW, float fullH) {
  if (!tex.texture) return;
  const auto [bx, by] = TurnedOrigin(op, left, top, fullW, fullH, tex.w, tex.h);
  // Only the bands the turned picture shows in (about half the square's pixels to blend),
  // within the screen, less what opaque pictures drawn over it hide: that is neither turned
  // nor copied.
  const Area area{static_cast<float>(bx), static_cast<float>(by), static_cast<float>(bx + tex.w),
                  static_cast<float>(by + tex.h)};
  if (drawing_ && skipHidden && !drawingLayer_)
    FindCovers(area);
  else
    covers_.clear();
  parts_.clear();
  const int sx0 = screen_[0] - bx, sy0 = screen_[1] - by, sx1 = sx0 + screen_[2], sy1 = sy0 + screen_[3];
  for (const ShownTextures::Band& band : shown_.SpunBands()) {
    const int x0 = std::max(band.x0, sx0), x1 = std::min(band.x1, sx1);
    const int y0 = std::max(band.y0, sy0), y1 = std::min(band.y1, sy1);
    if (x1 <= x0 || y1 <= y0) continue;
    // Rows where a cover begins or ends split the band, so that each piece of it is either
    // under a cover all the way down or not under it.
    cuts_.assign({y0, y1});
    for (const Cover& c : covers_) {
      const int top = c.y - by, bottom = top + static_cast<int>(c.rows->size());
      if (top > y0 && top < y1) cuts_.push_back(top);
      if (bottom > y0 && bottom < y1) cuts_.push_back(bottom);
    }
    std::sort(cuts_.begin(), cuts_.end());
    cuts_.erase(std::unique(cuts_.begin(), cuts_.end()), cuts_.end());
    for (size_t k = 0; k + 1 < cuts_.size(); ++k) {
      const int ya = cuts_[k], yb = cuts_[k + 1];
      hidden_.clear();
      for (const Cover& c : covers_) {
        const int top = c.y - by;
        if (ya < top || yb > top + static_cast<int>(c.rows->size())) continue;
        int l = x0, r = x1;
        for (int y = ya; y < yb && l < r; ++y) {
          const ShownTextures::Span& s = (*c.rows)[static_cast<size_t>(y - top)];
          l = std::max(l, c.x - bx + s.x0), r = std::min(r, c.x - bx + s.x1);
        }
        if (l < r) hidden_.emplace_back(l, r);
      }
      std::sort(hidden_.begin(), hidden_.end());
      int x = x0;
      for (const auto& [l, r] : hidden_) {
        if (l > x) parts_.push_back({ya, yb, x, l});
        hiddenPixels_ += static_cast<long>(std::max(0, r - std::max(x, l))) * (yb - ya);
        x = std::max(x, r);
      }
      if (x < x1) parts_.push_back({ya, yb, x, x1});
    }
  }
  SDL_SetTextureColorMod(tex.texture, op.rgba[0], op.rgba[1], op.rgba[2]);
  SDL_SetTextureAlphaMod(tex.texture, op.rgba[3]);
  const bool front = drawing_ && !drawingLayer_ && !front_.empty() && drawIndex_ == spinner_;
  if (drawing_ && !drawingLayer_ && drawIndex_ < list_.Items().size()) spunNow_ = list_.Items()[drawIndex_].object;
  if (front) {
    spunParts_.clear();
    for (const ShownTextures::Band& b : parts_) spunParts_.push_back({bx + b.x0, by + b.y0, b.x1 - b.x0, b.y1 - b.y0});
  }
  // The screen holds the front layer: turned straight over the layer without the pictures
  // over it, or else into the texture to be copied.
  if (front)
    for (const SDL_Rect& d : spunParts_) Settle(d);
  const bool over = front && BlendOverLayer(bx, by, op.rgba);
  if (!over) shown_.TurnSpun(parts_);
  for (const ShownTextures::Band& b : parts_) {
    if (over) break;
    const SDL_Rect src{b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0}, dst{bx + b.x0, by + b.y0, b.x1 - b.x0, b.y1 - b.y0};
    if (front) {
      CopyFrom(layerPixels_, dst);
    } else if (!intoLayer_) {
      Settle(dst);
      drawn_.push_back(dst);
    }
    if (!CopyDirect(tex.texture, src, dst, op.rgba)) SDL_RenderCopy(renderer_, tex.texture, &src, &dst);
  }
  if (front) {
    // Where it showed in the last frame and not in this one, the front layer comes back.
    if (restoreSpun_) {
      for (const SDL_Rect& r : lastSpunParts_) Subtract(r, spunParts_, pieces_);
      for (const SDL_Rect& r : pieces_) CopyFrom(frontPixels_, r);
      pieces_.clear();
      restoreSpun_ = false;
    }
    DrawFront(bx, by);
  }
}

void Renderer::CopyOneToOne(const ShownTexture& tex, const int* src, const int* dst, const uint8_t rgba[4]) {
  const bool fade = tex.opaque && rgba[3] < 255;  // opaque art faded out is blended after all
  if (fade) SDL_SetTextureBlendMode(tex.texture, SDL_BLENDMODE_BLEND);
  const SDL_Rect s = src ? SDL_Rect{src[0], src[1], src[2], src[3]} : SDL_Rect{0, 0, tex.w, tex.h};
  const SDL_Rect d{dst[0], dst[1], dst[2], dst[3]};
  // Within the spinner's parts: straight onto the screen in one go when it can; where the
  // last frame drew, over the layer as its rectangle is put back.
  if ((!region_.empty() && CopyDirect(tex.texture, s, d, rgba, &region_)) ||
      (region_.empty() && !owed_.empty() && !intoLayer_ && CopyOver(tex.texture, s, d, rgba))) {
    if (fade) SDL_SetTextureBlendMode(tex.texture, SDL_BLENDMODE_NONE);
    return;
  }
  Clipped(d, [&] {
    if (CopyDirect(tex.texture, s, d, rgba)) return;
    SDL_SetTextureColorMod(tex.texture, rgba[0], rgba[1], rgba[2]);
    SDL_SetTextureAlphaMod(tex.texture, rgba[3]);
    SDL_RenderCopy(renderer_, tex.texture, &s, &d);
  });
  if (fade) SDL_SetTextureBlendMode(tex.texture, SDL_BLENDMODE_NONE);
}

void Renderer::FindOwed(const SDL_Rect& screen) {
  owed_.clear(), owedBoxes_.clear();
  const std::vector<DrawItem>& items = list_.Items();
  const bool front = !front_.empty();
  for (size_t i = 0; i < items.size(); ++i) {
    // Pictures drawn whole as one copy, most of them; not the spinner (drawn in parts).
    const DrawItem& it = items[i];
    if (inLayer_[i] || (front && front_[i]) || it.kind != DrawItem::kImage || !it.image->sprite ||
        it.image->fillMethod != FillMethod::None || it.object == lastSpun_)
      continue;
    const Area& a = areas_[i];
    if (a.x0 > a.x1) continue;
    SDL_Rect box = Outward(a.x0, a.y0, a.x1, a.y1);
    if (!SDL_IntersectRect(&box, &screen, &box)) continue;
    bool drawnOver = false;
    for (const SDL_Rect& r : lastDrawn_)
      if (SDL_HasIntersection(&r, &box)) {
        drawnOver = true;
        break;
      }
    if (!drawnOver) continue;
    owed_.push_back({i, true});
    owedBoxes_.push_back(box);
  }
}

void Renderer::Settle(const SDL_Rect& box) {
  // Called for every copy (a hundred particles a frame): the sums inline.
  for (size_t k = 0; k < owed_.size(); ++k) {
    const SDL_Rect& o = owedBoxes_[k];
    if (owed_[k].open && o.x < box.x + box.w && box.x < o.x + o.w && o.y < box.y + box.h && box.y < o.y + o.h &&
        box.w > 0 && box.h > 0) {
      owed_[k].open = false;
      CopyFrom(*base_, o);
    }
  }
}

bool Renderer::CopyOver(SDL_Texture* tex, const SDL_Rect& src, const SDL_Rect& dst, const uint8_t rgba[4]) {
  for (size_t k = 0; k < owed_.size(); ++k)
    if (owed_[k].open && owed_[k].item == drawIndex_)
      return CopyDirect(tex, src, dst, rgba, nullptr, static_cast<long>(k));
  return false;
}

void Renderer::FindScreen() {
  screenPixels_ = {};
  if (!software_ || !blit::kMatchesSdl) return;
  SDL_Surface* s = screenSurface_;
  if (!s) {
    SDL_Window* window = SDL_RenderGetWindow(renderer_);
    s = window ? SDL_GetWindowSurface(window) : nullptr;
  }
  if (!s || SDL_MUSTLOCK(s) || !s->pixels) return;
  const Uint32 format = s->format->format;
  if (format != SDL_PIXELFORMAT_ARGB8888 && format != SDL_PIXELFORMAT_RGB888) return;
  screenPixels_ = {static_cast<uint32_t*>(s->pixels), s->pitch};
  screenW_ = s->w, screenH_ = s->h;
  screenAlpha_ = format == SDL_PIXELFORMAT_ARGB8888;
}

bool Renderer::CopyDirect(SDL_Texture* tex, const SDL_Rect& src, const SDL_Rect& dst, const uint8_t rgba[4],
                          const std::vector<SDL_Rect>* pieces, long owed) {
  if (!screenPixels_.first || src.w != dst.w || src.h != dst.h || SDL_GetRenderTarget(renderer_)) return false;
  Uint32 format = 0;
  int access = 0, tw = 0, th = 0;
  SDL_BlendMode mode = SDL_BLENDMODE_NONE;
  if (SDL_QueryTexture(tex, &format, &access, &tw, &th) != 0 || access != SDL_TEXTUREACCESS_STREAMING ||
      format != SDL_PIXELFORMAT_ARGB8888 || SDL_GetTextureBlendMode(tex, &mode) != 0)
    return false;
  const bool plain = rgba[0] == 255 && rgba[1] == 255 && rgba[2] == 255 && rgba[3] == 255;
  if (!(mode == SDL_BLENDMODE_BLEND || (mode == SDL_BLENDMODE_NONE && plain))) return false;
  if (src.x < 0 || src.y < 0 || src.x + src.w > tw || src.y + src.h > th) return false;
  // Within the clip rectangle and the screen, as SDL clips a blit.
  SDL_Rect clip{0, 0, screenW_, screenH_};
  if (SDL_RenderIsClipEnabled(renderer_)) {
    SDL_Rect c;
    SDL_RenderGetClipRect(renderer_, &c);
    if (!SDL_IntersectRect(&clip, &c, &clip)) return true;
  }
  const bool over = owed >= 0;
  SDL_Rect whole, in;
  if (!SDL_IntersectRect(&dst, &clip, &whole)) return !over;
  if (over && (!SDL_IntersectRect(&whole, &owedBoxes_[owed], &in) || !SDL_RectEquals(&in, &whole))) return false;
  void* pixels = nullptr;
  int pitch = 0;
  SDL_RenderFlush(renderer_);  // what SDL was asked to draw before lands first
  if (SDL_LockTexture(tex, &src, &pixels, &pitch) != 0) return false;
  if (over) {
    // What else is owed under it first; its rectangle round it now, from the layer.
    owed_[owed].open = false;
    Settle(whole);
    drawnNow_.assign(1, whole);
    Subtract(owedBoxes_[owed], drawnNow_, pieces_);
    for (const SDL_Rect& r : pieces_) CopyFrom(*base_, r);
    pieces_.clear();
    drawn_.push_back(whole);
  }
  // Once within the clip rectangle, or once within each of `pieces` there.
  const size_t n = pieces ? pieces->size() : 1;
  for (size_t k = 0; k < n; ++k) {
    SDL_Rect d = whole;
    if (pieces && !SDL_IntersectRect(&whole, &(*pieces)[k], &d)) continue;
    const blit::ConstPixels from{
        reinterpret_cast<const uint32_t*>(static_cast<const char*>(pixels) + static_cast<long>(d.y - dst.y) * pitch) +
            (d.x - dst.x),
        pitch};
    const blit::Pixels to = ScreenAt(d.x, d.y);
    if (mode == SDL_BLENDMODE_NONE)
      blit::Copy(from, to, d.w, d.h, ScreenMask());
    else if (over && plain)
      blit::BlendOver(from, LayerAt(*base_, d.x, d.y), to, d.w, d.h, ScreenMask());
    else if (over)
      blit::TintBlendOver(from, LayerAt(*base_, d.x, d.y), to, d.w, d.h, rgba, screenAlpha_, ScreenMask());
    else if (plain)
      blit::Blend(from, to, d.w, d.h);
    else
      blit::TintBlend(from, to, d.w, d.h, rgba, screenAlpha_);
  }
  SDL_UnlockTexture(tex);
  return true;
}

void Renderer::DrawQuad(SDL_Texture* tex, const CopyOp& op, const float tex0[2], const float tex1[2]) {
  if (!tex) return;
  const double r = op.angle * kDegToRad;
  const float c = static_cast<float>(std::cos(r)), s = static_cast<float>(std::sin(r));
  const float px = op.dst[0] + op.center[0], py = op.dst[1] + op.center[1];
  const SDL_Color col{op.rgba[0], op.rgba[1], op.rgba[2], op.rgba[3]};
  const float xs[4] = {op.dst[0], op.dst[0] + op.dst[2], op.dst[0] + op.dst[2], op.dst[0]};
  const float ys[4] = {op.dst[1], op.dst[1], op.dst[1] + op.dst[3], op.dst[1] + op.dst[3]};
  const float us[4] = {tex0[0], tex1[0], tex1[0], tex0[0]}, vs[4] = {tex0[1], tex0[1], tex1[1], tex1[1]};
  SDL_Vertex verts[4];
  for (int i = 0; i < 4; ++i) {
    const float ox = xs[i] - px, oy = ys[i] - py;
    verts[i] = {{px + ox * c - oy * s, py + ox * s + oy * c}, col, {us[i], vs[i]}};
  }
  const int indices[6] = {0, 1, 2, 0, 2, 3};
  Clipped(BoxOf(verts, 4), [&] {
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
    SDL_RenderGeometry(renderer_, tex, verts, 4, indices, 6);
  });
}

void Renderer::DrawGui(const GuiCommand& cmd) {
  // GUI rectangles are design pixels from the top left.
  const float s = box_.Scale();
  const float x = box_.Left() + cmd.rect.x * s, y = box_.Top() + cmd.rect.y * s;
  const float w = cmd.rect.width * s, h = cmd.rect.height * s;
  const int size = cmd.style.fontSize > 0 ? cmd.style.fontSize : kDefaultGuiFont;
  TextLook look;
  look.pixelSize = std::max(4, static_cast<int>(std::lround(size * s)));
  look.color = cmd.style.textColor;
  const int col = static_cast<int>(cmd.style.alignment) % 3, row = static_cast<int>(cmd.style.alignment) / 3;
  look.align = col;
  if (cmd.kind == GuiCommand::Button) {
    const float rim = std::max(2.0f, 4 * s);
    ButtonFaces::Copy copy;
    buttons_.Draw(x, y, w, h, rim, kButtonRim, kButtonTop, kButtonBottom, record ? &copy : nullptr, drawing_);
    if (record && copy.texture) {
      CopyOp op;
      op.texture = copy.texture;
      op.src[2] = op.dst[2] = static_cast<float>(copy.w), op.src[3] = op.dst[3] = static_cast<float>(copy.h);
      op.dst[0] = static_cast<float>(copy.x), op.dst[1] = static_cast<float>(copy.y);
      record->push_back(op);
    }
    look.title = true;
    look.outline = kButtonRim;
  } else {
    look.wrapWidth = std::max(1, static_cast<int>(std::lround(w)));
  }
  const TextTexture tex = texts_.Get(cmd.text, look);
  if (!tex.texture) return;
  const float fit = std::min({1.0f, w / tex.w, h / tex.h});
  const float tw = tex.w * fit, th = tex.h * fit;
  const float tx = col == 0 ? x : col == 1 ? x + (w - tw) * 0.5f : x + w - tw;
  const float ty = row == 0 ? y : row == 1 ? y + (h - th) * 0.5f : y + h - th;
  const float dst[4] = {tx, ty, tw, th};
  DrawTextTexture(tex, dst, {tx, ty}, 0, Byte(cmd.style.textColor.a));
}

}  // namespace eng
