#include "platform/render/Renderer.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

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

bool IsSoftware(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  return SDL_GetRendererInfo(renderer, &info) == 0 && std::strcmp(info.name, "software") == 0;
}

}  // namespace

Renderer::Renderer(SDL_Renderer* renderer, const Engine& engine)
    : renderer_(renderer),
      software_(IsSoftware(renderer)),
      sprites_(renderer, engine.assets),
      files_(software_ && !sprites_.Pages().Dir().empty() ? sprites_.Pages().Dir() + "/shown" : std::string()),
      shown_(renderer),
      texts_(renderer, software_) {
  shown_.SetFiles(&files_);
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
  screen_[0] = static_cast<int>(std::lround(box_.Left())), screen_[1] = static_cast<int>(std::lround(box_.Top()));
  screen_[2] = static_cast<int>(std::lround(box_.Width())), screen_[3] = static_cast<int>(std::lround(box_.Height()));

  const Camera* cam = Camera::Main();
  cameraPos_ = cam ? cam->gameObject->Position() : Vec3{0, 0, -10};
  const float ortho = cam && cam->orthographicSize > 0 ? cam->orthographicSize : 5.4f;
  designPerUnit_ = designH_ / (2 * ortho);
  pixelsPerUnit_ = designPerUnit_ * box_.Scale();
  sprites_.SetOutputScale(box_.Scale());

  list_.Build(engine.scenes);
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
    texts_.StartScene();
  }

  DrawBackground(cam);
  const SDL_Rect clip{screen_[0], screen_[1], screen_[2], screen_[3]};
  SDL_RenderSetClipRect(renderer_, &clip);
  for (const DrawItem& it : list_.Items()) {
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
  for (const GuiCommand& cmd : engine.gui->Commands()) DrawGui(cmd);
  SDL_RenderSetClipRect(renderer_, nullptr);
  sprites_.EndFrame();
  shown_.EndFrame();
  texts_.EndFrame();
}

void Renderer::DrawBackground(const Camera* cam) {
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  const SDL_Color bars = ToSdl(kBars);
  SDL_SetRenderDrawColor(renderer_, bars.r, bars.g, bars.b, 255);
  int outW = 0, outH = 0;
  SDL_GetRendererOutputSize(renderer_, &outW, &outH);
  const int x = screen_[0], y = screen_[1], w = screen_[2], h = screen_[3];
  if (software_) {
    // Every pixel written once: the bars where there are bars, the screen by what covers it.
    const SDL_Rect barRects[4] = {
        {0, 0, outW, y}, {0, y + h, outW, outH - y - h}, {0, y, x, h}, {x + w, y, outW - x - w, h}};
    for (const SDL_Rect& r : barRects)
      if (r.w > 0 && r.h > 0) SDL_RenderFillRect(renderer_, &r);
  } else {
    SDL_RenderClear(renderer_);  // a GPU clears for free, and tiled ones like to start from a clear
  }
  if (FirstPictureCovers()) return;
  const SDL_Rect screen{x, y, w, h};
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
  const ShownKey key = KeyFor(op, {ShownTextures::SourceOf(op.sprite), &rows}, left, top, fullW, fullH);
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
    SDL_SetRenderDrawBlendMode(renderer_, mod.a < 255 ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, mod.r, mod.g, mod.b, mod.a);
    SDL_RenderFillRectF(renderer_, &rect);
    return;
  }
  CopyOp op;
  CopyOf(it, frame, part, op);
  if (!img.sprite) return Emit(op, {});
  SpriteRows rows(sprites_.Pages(), *img.sprite);
  Emit(op, {ShownTextures::SourceOf(img.sprite), &rows});
}

void Renderer::DrawRadial(const DrawItem& it, const ImageFrame& frame) {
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
  SDL_SetTextureColorMod(tex, 255, 255, 255);
  SDL_SetTextureAlphaMod(tex, 255);
  SDL_RenderGeometry(renderer_, tex, verts, fan.count, indices, n);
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
    // Particles spin through every angle: drawn as triangles, never a texture per angle.
    Emit(op, rows ? Source{ShownTextures::SourceOf(e.sprite), &*rows} : Source{}, true);
  }
}

void Renderer::Emit(const CopyOp& op, const Source& source, bool turnByTriangles) {
  if (record) record->push_back(op);
  if (op.dst[2] <= 0 || op.dst[3] <= 0 || OffScreen(op)) return;
  if (software_)
    CopyShown(op, source, turnByTriangles);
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

ShownKey Renderer::KeyFor(const CopyOp& op, const Source& source, float& left, float& top, float& fullW,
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
  if (shown_.ManySizes(key.source)) {
    // Shown at ever new sizes (pulsing): the size steps by about a hundredth; the copy
    // centres the texture where the exact one would be.
    key.w = std::max(1, static_cast<int>(std::lround(sw * ShownTextures::SnapScale(kx))));
    key.h = std::max(1, static_cast<int>(std::lround(sh * ShownTextures::SnapScale(ky))));
  }
  key.angle = ShownTextures::QuantiseAngle(op.angle, fullW, fullH);
  key.mirrorX = mx, key.mirrorY = my;
  return key;
}

void Renderer::CopyShown(const CopyOp& op, const Source& source, bool turnByTriangles) {
  if (!source.rows) {
    // The white pixel (a turned plain colour): stretched and turned as two triangles.
    const float t0[2] = {0, 0}, t1[2] = {1, 1};
    return DrawQuad(op.texture, op, t0, t1);
  }
  float left = 0, top = 0, fullW = 1, fullH = 1;
  ShownKey key = KeyFor(op, source, left, top, fullW, fullH);
  const int sw = source.rows->width, sh = source.rows->height;
  const bool whole = op.src[0] <= 0 && op.src[1] <= 0 && op.src[2] >= sw && op.src[3] >= sh;
  if (op.texture && whole && key.angle == 0 && key.w == sw && key.h == sh && !key.mirrorX && !key.mirrorY) {
    // A text shown at the size it was rendered: its own texture, one to one.
    const int dst[4] = {static_cast<int>(std::lround(left)), static_cast<int>(std::lround(top)), sw, sh};
    return CopyOneToOne({op.texture, sw, sh, false}, nullptr, dst, op.rgba);
  }
  if (turnByTriangles || (key.angle != 0 && !whole)) {
    // Turned as triangles from the unturned texture (its texture coordinates follow the
    // unturned screen rectangle, mirroring included). Particles go this way even unturned:
    // their tint changes every frame, and a copy whose tint crosses plain white or full
    // alpha has SDL set its blit up afresh, allocating as it does.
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
  const ShownTexture tex = shown_.Get(key, *source.rows);
  if (!tex.texture) return;
  // The picture's centre, turned about the pivot by the exact angle, so that a swinging
  // picture moves smoothly even though its texture steps.
  const double r = op.angle * kDegToRad;
  const float c = static_cast<float>(std::cos(r)), s = static_cast<float>(std::sin(r));
  const float px = op.dst[0] + op.center[0], py = op.dst[1] + op.center[1];
  const float ox = left + fullW * 0.5f - px, oy = top + fullH * 0.5f - py;
  const int bx = static_cast<int>(std::lround(px + ox * c - oy * s - tex.w * 0.5f));
  const int by = static_cast<int>(std::lround(py + ox * s + oy * c - tex.h * 0.5f));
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

void Renderer::CopyOneToOne(const ShownTexture& tex, const int* src, const int* dst, const uint8_t rgba[4]) {
  SDL_SetTextureColorMod(tex.texture, rgba[0], rgba[1], rgba[2]);
  SDL_SetTextureAlphaMod(tex.texture, rgba[3]);
  const bool fade = tex.opaque && rgba[3] < 255;  // opaque art faded out is blended after all
  if (fade) SDL_SetTextureBlendMode(tex.texture, SDL_BLENDMODE_BLEND);
  const SDL_Rect s = src ? SDL_Rect{src[0], src[1], src[2], src[3]} : SDL_Rect{0, 0, tex.w, tex.h};
  const SDL_Rect d{dst[0], dst[1], dst[2], dst[3]};
  SDL_RenderCopy(renderer_, tex.texture, &s, &d);
  if (fade) SDL_SetTextureBlendMode(tex.texture, SDL_BLENDMODE_NONE);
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
  SDL_SetTextureColorMod(tex, 255, 255, 255);
  SDL_SetTextureAlphaMod(tex, 255);
  SDL_RenderGeometry(renderer_, tex, verts, 4, indices, 6);
}

void Renderer::DrawRoundedRect(float x, float y, float w, float h, float radius, Color top, Color bottom) {
  // A fan from the centre round four quarter circles; the vertex colours give a top-to-bottom
  // gradient for free.
  constexpr int kArc = 8;
  SDL_Vertex verts[1 + 4 * (kArc + 1)];
  int indices[3 * 4 * (kArc + 1)];
  radius = std::clamp(radius, 0.0f, std::min(w, h) * 0.5f);
  auto colourAt = [&](float py) { return ToSdl(Lerp(top, bottom, h > 0 ? (py - y) / h : 0)); };
  verts[0] = {{x + w * 0.5f, y + h * 0.5f}, colourAt(y + h * 0.5f), {0, 0}};
  int n = 1;
  const float cx[4] = {x + w - radius, x + radius, x + radius, x + w - radius};
  const float cy[4] = {y + radius, y + radius, y + h - radius, y + h - radius};
  for (int corner = 0; corner < 4; ++corner)
    for (int i = 0; i <= kArc; ++i) {
      const float a = (corner * 90.0f + i * 90.0f / kArc) * kDegToRad;
      const float vx = cx[corner] + std::cos(a) * radius, vy = cy[corner] - std::sin(a) * radius;
      verts[n++] = {{vx, vy}, colourAt(vy), {0, 0}};
    }
  int k = 0;
  for (int i = 1; i < n; ++i) indices[k++] = 0, indices[k++] = i, indices[k++] = i + 1 < n ? i + 1 : 1;
  // Opaque colours need no blending, and SDL's software renderer blends untextured triangles
  // through a temporary surface.
  const bool opaque = top.a >= 1 && bottom.a >= 1;
  SDL_SetRenderDrawBlendMode(renderer_, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_RenderGeometry(renderer_, nullptr, verts, n, indices, k);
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
    DrawRoundedRect(x, y, w, h, h * 0.3f, kButtonRim, kButtonRim);
    DrawRoundedRect(x + rim, y + rim, w - 2 * rim, h - 2 * rim, h * 0.3f - rim, kButtonTop, kButtonBottom);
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
