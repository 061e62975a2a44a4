/*
 * Draws a button's rim and face as two rounded rectangles, either directly as triangles or through
 * a cache of textures. Draw looks a face up by its size, colours and fraction of a pixel; on a
 * miss Make renders it into a texture, and Cut divides the result into pieces to copy opaque or
 * blended. Whenever caching is off, does not apply or fails, the triangles are drawn in place
 * instead. EndFrame must run once a frame, since its counter dates each use and decides which
 * faces are dropped.
 */
#include "platform/render/ButtonFaces.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

SDL_Color ToSdl(Color c) {
  auto byte = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

Color Lerp(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// The rim, then the face inside it.
void DrawFace(SDL_Renderer* renderer, float x, float y, float w, float h, float rim, Color rimColor, Color top,
              Color bottom) {
  // Taking the rim off the inner radius keeps both corners on the same centre. At height 40 and
  // rim 3 the radii are 12 and 9, and 3 + 9 is again 12 from the edge.
  ButtonFaces::RoundedRect(renderer, x, y, w, h, h * 0.3f, rimColor, rimColor);
  ButtonFaces::RoundedRect(renderer, x + rim, y + rim, w - 2 * rim, h - 2 * rim, h * 0.3f - rim, top, bottom);
}

}  // namespace

// Has to run while the SDL renderer still exists, because destroying a renderer destroys its
// textures with it.
ButtonFaces::~ButtonFaces() {
  for (Face& f : faces_) Free(f);
}

// Faces are copied and moved about in the vector as plain pointers, so nothing but this call
// releases their textures. Clearing the pointers makes a second call harmless.
void ButtonFaces::Free(Face& f) {
  if (f.blended) SDL_DestroyTexture(f.blended);
  if (f.opaque) SDL_DestroyTexture(f.opaque);
  f.blended = f.opaque = nullptr;
}

void ButtonFaces::RoundedRect(SDL_Renderer* renderer, float x, float y, float w, float h, float radius, Color top,
                              Color bottom) {
  // A fan from the centre round four quarter circles; the vertex colours give a top-to-bottom
  // gradient for free.
  constexpr int kArc = 8;
  // One centre and nine points for each of four corners make 37 vertices. Each of the 36 outer
  // points starts one triangle, hence 108 indices.
  SDL_Vertex verts[1 + 4 * (kArc + 1)];
  int indices[3 * 4 * (kArc + 1)];
  // Half the shorter side is the most a corner can take before neighbouring arcs cross: 20 for a
  // 100 x 40 box. A negative radius, from a rim thicker than the outer radius, becomes a square
  // corner.
  radius = std::clamp(radius, 0.0f, std::min(w, h) * 0.5f);
  auto colourAt = [&](float py) { return ToSdl(Lerp(top, bottom, h > 0 ? (py - y) / h : 0)); };
  verts[0] = {{x + w * 0.5f, y + h * 0.5f}, colourAt(y + h * 0.5f), {0, 0}};
  int n = 1;
  // Corners run top right, top left, bottom left, bottom right, matching angles that grow
  // anticlockwise; the sine is subtracted below because y points down.
  const float cx[4] = {x + w - radius, x + radius, x + radius, x + w - radius};
  const float cy[4] = {y + radius, y + radius, y + h - radius, y + h - radius};
  for (int corner = 0; corner < 4; ++corner)
    for (int i = 0; i <= kArc; ++i) {
      // Each arc includes both its ends, so the straight sides come from joining the last point of
      // one corner to the first of the next.
      const float a = (corner * 90.0f + i * 90.0f / kArc) * kDegToRad;
      const float vx = cx[corner] + std::cos(a) * radius, vy = cy[corner] - std::sin(a) * radius;
      verts[n++] = {{vx, vy}, colourAt(vy), {0, 0}};
    }
  int k = 0;
  // The last triangle goes back to vertex 1 to close the fan.
  for (int i = 1; i < n; ++i) indices[k++] = 0, indices[k++] = i, indices[k++] = i + 1 < n ? i + 1 : 1;
  // Opaque colours need no blending, and SDL's software renderer blends untextured triangles
  // through a temporary surface.
  const bool opaque = top.a >= 1 && bottom.a >= 1;
  SDL_SetRenderDrawBlendMode(renderer, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_RenderGeometry(renderer, nullptr, verts, n, indices, k);
}

void ButtonFaces::Draw(float x, float y, float w, float h, float rim, Color rimColor, Color top, Color bottom,
                       Copy* into, bool copy) {
  // Faded colours blend with what is beneath as they are drawn: no texture can stand in. SDL
  // shades a triangle cut by the output's edge a little differently: drawn in place too.
  int outW = 0, outH = 0;
  SDL_GetRendererOutputSize(renderer_, &outW, &outH);
  if (!cached_ || rimColor.a < 1 || top.a < 1 || bottom.a < 1 || w <= 0 || h <= 0 || x < kMargin || y < kMargin ||
      x + w + kMargin > outW || y + h + kMargin > outH) {
    // `into` is left untouched on this path, so a caller sees the null texture of a fresh Copy and
    // knows there is nothing to reuse.
    if (copy) DrawFace(renderer_, x, y, w, h, rim, rimColor, top, bottom);
    return;
  }
  // SDL may fill a pixel whose centre lies just outside an edge: a margin round the face.
  const float left = std::floor(x) - kMargin, up = std::floor(y) - kMargin;
  // Only the fraction of the position is part of the key, so equal buttons at x 10.25 and 42.25
  // share one texture. Exact float comparison is enough, since the same input gives the same bits.
  const float fx = x - std::floor(x), fy = y - std::floor(y);
  auto found = std::find_if(faces_.begin(), faces_.end(), [&](const Face& f) {
    return f.fx == fx && f.fy == fy && f.w == w && f.h == h && f.rim == rim && f.rimColor == rimColor && f.top == top &&
           f.bottom == bottom;
  });
  if (found == faces_.end()) {
    if (faces_.size() >= kMaxFaces) {
      // The cache is full, so the face unused for longest goes; on a tie it is the one stored
      // first.
      auto oldest = std::min_element(faces_.begin(), faces_.end(),
                                     [](const Face& a, const Face& b) { return a.lastUse < b.lastUse; });
      Free(*oldest);
      faces_.erase(oldest);
    }
    Face f;
    f.fx = fx, f.fy = fy, f.w = w, f.h = h, f.rim = rim, f.rimColor = rimColor, f.top = top, f.bottom = bottom;
    if (!Make(f)) {
      // Make can fail with its first texture already created, so the face is freed before falling
      // back to triangles.
      Free(f);
      if (copy) DrawFace(renderer_, x, y, w, h, rim, rimColor, top, bottom);
      return;
    }
    faces_.push_back(f);
    found = faces_.end() - 1;
  }
  Face& f = *found;
  // Marked as used even when `copy` is off, so a face living on in a caller's layer is kept as
  // long as it is asked for.
  f.lastUse = frame_;
  const int ix = static_cast<int>(left), iy = static_cast<int>(up);
  for (const Face::Piece& p : f.pieces) {
    if (!copy) break;
    const SDL_Rect src{p.x, p.y, p.w, p.h}, dst{ix + p.x, iy + p.y, p.w, p.h};
    SDL_RenderCopy(renderer_, p.opaque ? f.opaque : f.blended, &src, &dst);
  }
  // The texture stays owned by the cache: EndFrame, or a later Draw that needs room, may destroy
  // it, so it should not be held across frames.
  if (into) *into = {f.blended, ix, iy, f.tw, f.th};
}

bool ButtonFaces::Make(Face& f) {
  // The fraction can spill into one more pixel: 0.25 + 100 rounds up to 101, and the margins on
  // both sides make 105.
  f.tw = static_cast<int>(std::ceil(f.fx + f.w)) + 2 * kMargin,
  f.th = static_cast<int>(std::ceil(f.fy + f.h)) + 2 * kMargin;
  f.blended = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, f.tw, f.th);
  if (!f.blended) return false;
  // Make runs in the middle of a frame, so the caller's target and clip are remembered here and
  // put back before it returns.
  SDL_Texture* const target = SDL_GetRenderTarget(renderer_);
  SDL_Rect clip{};
  SDL_RenderGetClipRect(renderer_, &clip);
  const bool clipped = SDL_RenderIsClipEnabled(renderer_);
  if (SDL_SetRenderTarget(renderer_, f.blended) != 0) {
    SDL_SetRenderTarget(renderer_, target);
    return false;
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
  SDL_RenderClear(renderer_);
  // The same triangles at the same fraction of a pixel: the same pixels as drawn in place.
  DrawFace(renderer_, f.fx + kMargin, f.fy + kMargin, f.w, f.h, f.rim, f.rimColor, f.top, f.bottom);
  std::vector<uint32_t> pixels(static_cast<size_t>(f.tw) * f.th);
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), f.tw * 4) == 0)
    f.pieces = Cut(pixels, f.tw, f.th);
  else
    f.pieces = {{0, 0, f.tw, f.th, false}};
  // The same pixels in a texture copied without blending.
  f.opaque = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, f.tw, f.th);
  if (f.opaque && SDL_SetRenderTarget(renderer_, f.opaque) == 0) {
    // Blending is off for this copy so the pixels arrive unchanged, alpha included; it is switched
    // on again below for normal use.
    SDL_SetTextureBlendMode(f.blended, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer_, f.blended, nullptr, nullptr);
    SDL_SetTextureBlendMode(f.opaque, SDL_BLENDMODE_NONE);
  } else {
    // Without a filled opaque texture, no piece may refer to it: the whole face becomes one
    // blended piece.
    f.pieces = {{0, 0, f.tw, f.th, false}};
  }
  SDL_SetTextureBlendMode(f.blended, SDL_BLENDMODE_BLEND);
  SDL_SetRenderTarget(renderer_, target);
  SDL_RenderSetClipRect(renderer_, clipped ? &clip : nullptr);
  return true;
}

// The pieces tile the texture without overlapping, so no pixel is blended twice.
std::vector<ButtonFaces::Face::Piece> ButtonFaces::Cut(const std::vector<uint32_t>& pixels, int w, int h) {
  auto solid = [&](int x, int y) { return (pixels[static_cast<size_t>(y) * w + x] >> 24) == 0xff; };
  auto solidRow = [&](int y) {
    for (int x = 0; x < w; ++x)
      if (!solid(x, y)) return false;
    return true;
  };
  auto solidColumn = [&](int x, int y0, int y1) {
    for (int y = y0; y < y1; ++y)
      if (!solid(x, y)) return false;
    return true;
  };
  std::vector<Face::Piece> pieces;
  // The rows with no see-through pixel, from the middle out.
  int y0 = h / 2, y1 = h / 2;
  // One see-through pixel in the middle row leaves the whole face as a single blended piece.
  if (!solidRow(y0)) return {{0, 0, w, h, false}};
  while (y0 > 0 && solidRow(y0 - 1)) --y0;
  while (y1 < h && solidRow(y1)) ++y1;
  pieces.push_back({0, y0, w, y1 - y0, true});
  // Above and below them, the columns solid from the middle column's end up to those rows.
  const int cx = w / 2;
  auto ends = [&](int from, int to) {  // rows from..to, `from` nearer the edge
    if (from >= to) return;
    int x0 = cx, x1 = cx + 1;
    while (x0 > 0 && solidColumn(x0 - 1, from, to)) --x0;
    while (x1 < w && solidColumn(x1, from, to)) ++x1;
    pieces.push_back({0, from, x0, to - from, false});
    pieces.push_back({x0, from, x1 - x0, to - from, true});
    pieces.push_back({x1, from, w - x1, to - from, false});
  };
  int top = y0;
  while (top > 0 && solid(cx, top - 1)) --top;
  ends(top, y0);
  int bottom = y1;
  while (bottom < h && solid(cx, bottom)) ++bottom;
  ends(y1, bottom);
  pieces.push_back({0, 0, w, top, false});
  pieces.push_back({0, bottom, w, h - bottom, false});
  pieces.erase(std::remove_if(pieces.begin(), pieces.end(), [](const Face::Piece& p) { return p.w <= 0 || p.h <= 0; }),
               pieces.end());
  return pieces;
}

void ButtonFaces::EndFrame() {
  ++frame_;
  // A face last used in frame 10 is freed when the counter reaches 251, the first time the gap
  // exceeds 240.
  for (auto it = faces_.begin(); it != faces_.end();)
    if (frame_ - it->lastUse > kRetainFrames)
      Free(*it), it = faces_.erase(it);
    else
      ++it;
}

}  // namespace eng
