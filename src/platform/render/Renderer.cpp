#include "platform/render/Renderer.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Gui.h"
#include "platform/ParticleEmitter.h"
#include "platform/render/FillGeometry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace eng {

namespace {

Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

SDL_Color ToSdl(Color c) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }

Color Lerp(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Turns an offset on screen (y down) by a world angle (anticlockwise, degrees).
SDL_FPoint Turn(float dx, float dy, float c, float s) { return {dx * c + dy * s, -dx * s + dy * c}; }

// The letterbox bars: a deep warm brown rather than black, so the screen edge feels like a frame.
constexpr Color kBars{0.17f, 0.10f, 0.06f, 1};
// GUI buttons: warm orange with a darker bottom and a brown rim.
constexpr Color kButtonTop{1.0f, 0.72f, 0.25f, 1}, kButtonBottom{0.96f, 0.52f, 0.10f, 1};
constexpr Color kButtonRim{0.42f, 0.20f, 0.06f, 1};
constexpr int kDefaultGuiFont = 32;  // design pixels, when a style leaves the size at 0

}  // namespace

Renderer::Renderer(SDL_Renderer* renderer, const Engine& engine)
    : renderer_(renderer), sprites_(renderer, engine.assets), texts_(renderer) {}

Vec2 Renderer::ToWindow(Vec3 world) const {
  const Vec2 design{(world.x - cameraPos_.x) * designPerUnit_ + designW_ * 0.5f,
                    (world.y - cameraPos_.y) * designPerUnit_ + designH_ * 0.5f};
  return box_.DesignToWindow(design);
}

void Renderer::Copy(const CopyOp& op) {
  const SDL_Rect src{op.src[0], op.src[1], op.src[2], op.src[3]};
  const SDL_FRect dst{op.dst[0], op.dst[1], op.dst[2], op.dst[3]};
  const SDL_FPoint center{op.center[0], op.center[1]};
  SDL_SetTextureColorMod(op.texture, op.rgba[0], op.rgba[1], op.rgba[2]);
  SDL_SetTextureAlphaMod(op.texture, op.rgba[3]);
  // Opaque art is copied without blending, unless it is faded or turned (a turned picture
  // has see-through corners).
  SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
  const bool blendOnce = (op.rgba[3] < 255 || op.angle != 0) && SDL_GetTextureBlendMode(op.texture, &mode) == 0 &&
                         mode == SDL_BLENDMODE_NONE;
  if (blendOnce) SDL_SetTextureBlendMode(op.texture, SDL_BLENDMODE_BLEND);
  SDL_RenderCopyExF(renderer_, op.texture, &src, &dst, op.angle, &center, static_cast<SDL_RendererFlip>(op.flip));
  if (blendOnce) SDL_SetTextureBlendMode(op.texture, SDL_BLENDMODE_NONE);
  if (record) record->push_back(op);
}

void Renderer::Draw(const Engine& engine) {
  int outW = 0, outH = 0;
  SDL_GetRendererOutputSize(renderer_, &outW, &outH);
  designW_ = engine.screenWidth, designH_ = engine.screenHeight;
  box_ = Letterbox(outW, outH, designW_, designH_);

  const Camera* cam = Camera::Main();
  cameraPos_ = cam ? cam->gameObject->Position() : Vec3{0, 0, -10};
  const float ortho = cam && cam->orthographicSize > 0 ? cam->orthographicSize : 5.4f;
  designPerUnit_ = designH_ / (2 * ortho);
  pixelsPerUnit_ = designPerUnit_ * box_.Scale();
  sprites_.SetOutputScale(box_.Scale());

  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  const SDL_Color bars = ToSdl(kBars);
  SDL_SetRenderDrawColor(renderer_, bars.r, bars.g, bars.b, 255);
  SDL_RenderClear(renderer_);
  const SDL_Rect screen{static_cast<int>(std::lround(box_.Left())), static_cast<int>(std::lround(box_.Top())),
                        static_cast<int>(std::lround(box_.Width())), static_cast<int>(std::lround(box_.Height()))};
  const SDL_Color bg = ToSdl(cam ? cam->background : Color{0.98f, 0.86f, 0.66f, 1});
  SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
  SDL_RenderFillRect(renderer_, &screen);
  SDL_RenderSetClipRect(renderer_, &screen);

  list_.Build(engine.scenes);
  if (sprites_.SweepPending()) {
    for (const DrawItem& it : list_.Items()) {
      if (it.image) sprites_.Keep(it.image->sprite);
      if (it.particles) sprites_.Keep(it.particles->sprite);
    }
    sprites_.Sweep();
  }
  for (const DrawItem& it : list_.Items()) {
    switch (it.kind) {
      case DrawItem::kImage: DrawImage(it); break;
      case DrawItem::kText: DrawText(it); break;
      case DrawItem::kParticles: DrawParticles(it); break;
    }
  }
  for (const GuiCommand& cmd : engine.gui->Commands()) DrawGui(cmd);
  SDL_RenderSetClipRect(renderer_, nullptr);
  sprites_.EndFrame();
}

void Renderer::DrawImage(const DrawItem& it) {
  const Image& img = *it.image;
  const Sprite* sprite = img.sprite;
  SDL_Texture* tex = sprite ? sprites_.Get(*sprite) : sprites_.White();
  if (!tex) return;
  // The texture's own size: large art may be kept smaller than the sprite on small screens.
  int tw = 1, th = 1;
  if (sprite) SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
  const float w = std::fabs(it.size.x) * pixelsPerUnit_, h = std::fabs(it.size.y) * pixelsPerUnit_;
  if (w <= 0 || h <= 0) return;
  const bool flipX = it.size.x < 0, flipY = it.size.y < 0;
  const Vec2 p = ToWindow(it.position);
  // The whole rectangle on screen, unturned, from its top left.
  const float px = flipX ? 1 - it.pivot.x : it.pivot.x, py = flipY ? 1 - it.pivot.y : it.pivot.y;
  const float left = p.x - px * w, top = p.y - (1 - py) * h;
  const UnitRect shown = img.preserveAspect && sprite ? AspectFit(tw, th, w, h) : UnitRect{};
  // A point of the sprite's unit square on screen, unturned (mirroring applied).
  auto place = [&](float u, float v) {
    u = shown.u0 + u * (shown.u1 - shown.u0), v = shown.v0 + v * (shown.v1 - shown.v0);
    if (flipX) u = 1 - u;
    if (flipY) v = 1 - v;
    return SDL_FPoint{left + u * w, top + (1 - v) * h};
  };
  const SDL_Color mod = ToSdl(it.color);

  if (img.fillMethod == FillMethod::Radial360) {
    const UnitFan fan = RadialFill(img.fillAmount, img.fillOrigin, img.fillClockwise);
    if (fan.count < 3) return;
    const float c = std::cos(it.rotation * kDegToRad), s = std::sin(it.rotation * kDegToRad);
    SDL_Vertex verts[UnitFan::kMaxPoints];
    for (int i = 0; i < fan.count; ++i) {
      const SDL_FPoint at = place(fan.points[i].x, fan.points[i].y);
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
    return;
  }

  const UnitRect f = LinearFill(img.fillMethod, img.fillAmount, img.fillOrigin);
  if (f.u1 <= f.u0 || f.v1 <= f.v0) return;
  const SDL_FPoint a = place(f.u0, f.v0), b = place(f.u1, f.v1);
  if (!sprite && it.rotation == 0) {
    // A plain colour, unturned (dimmers, flashes): a filled rectangle, far cheaper than
    // stretching a pixel in software.
    const SDL_FRect rect{std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
    SDL_SetRenderDrawBlendMode(renderer_, mod.a < 255 ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, mod.r, mod.g, mod.b, mod.a);
    SDL_RenderFillRectF(renderer_, &rect);
    return;
  }
  CopyOp op;
  op.texture = tex;
  if (sprite) {
    op.src[0] = static_cast<int>(std::lround(f.u0 * tw));
    op.src[1] = static_cast<int>(std::lround((1 - f.v1) * th));
    op.src[2] = std::max(1, static_cast<int>(std::lround((f.u1 - f.u0) * tw)));
    op.src[3] = std::max(1, static_cast<int>(std::lround((f.v1 - f.v0) * th)));
  } else {
    op.src[2] = op.src[3] = 1;  // a plain colour: the one white pixel, however little shows
  }
  op.dst[0] = std::min(a.x, b.x), op.dst[1] = std::min(a.y, b.y);
  op.dst[2] = std::fabs(b.x - a.x), op.dst[3] = std::fabs(b.y - a.y);
  op.center[0] = p.x - op.dst[0], op.center[1] = p.y - op.dst[1];
  op.angle = -it.rotation;
  op.flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
  op.rgba[0] = mod.r, op.rgba[1] = mod.g, op.rgba[2] = mod.b, op.rgba[3] = mod.a;
  Copy(op);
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
  if (t.align == TextAlign::Left) x = left;
  else if (t.align == TextAlign::Right) x = left + boxW * sx - w;
  const float y = top + (boxH * sy - h) * 0.5f;

  CopyOp op;
  op.texture = tex.texture;
  op.src[2] = tex.w, op.src[3] = tex.h;
  op.dst[0] = x, op.dst[1] = y, op.dst[2] = w, op.dst[3] = h;
  op.center[0] = p.x - x, op.center[1] = p.y - y;
  op.angle = -it.rotation;
  op.rgba[3] = Byte(it.color.a);
  Copy(op);
}

void Renderer::DrawParticles(const DrawItem& it) {
  const ParticleEmitter& e = *it.particles;
  SDL_Texture* tex = e.sprite ? sprites_.Get(*e.sprite) : sprites_.White();
  if (!tex) return;
  const int tw = e.sprite ? e.sprite->w : 1, th = e.sprite ? e.sprite->h : 1;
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
    op.texture = tex;
    op.src[2] = tw, op.src[3] = th;
    op.dst[0] = p.x - w * 0.5f, op.dst[1] = p.y - h * 0.5f, op.dst[2] = w, op.dst[3] = h;
    op.center[0] = w * 0.5f, op.center[1] = h * 0.5f;
    op.angle = -pt.angle;
    op.rgba[0] = mod.r, op.rgba[1] = mod.g, op.rgba[2] = mod.b, op.rgba[3] = mod.a;
    Copy(op);
  }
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
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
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
  CopyOp op;
  op.texture = tex.texture;
  op.src[2] = tex.w, op.src[3] = tex.h;
  op.dst[0] = tx, op.dst[1] = ty, op.dst[2] = tw, op.dst[3] = th;
  op.rgba[3] = Byte(cmd.style.textColor.a);
  Copy(op);
}

}  // namespace eng
