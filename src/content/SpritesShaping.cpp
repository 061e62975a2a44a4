// The shaping table: the round rolling board, the half sheet the knife leaves, the raw
// closed samosa, a spoonful of filling and the ring that says "tap here".
#include <cmath>

#include "content/Random.h"
#include "content/Sprites.h"
#include "content/Style.h"

namespace content {

using namespace style;

namespace {

// Flour on the dough: white and darker dots scattered inside `area`.
void Flour(Painter& p, const Shape& area, Box box, int count, std::uint32_t seed) {
  Random rng(seed);
  for (int i = 0; i < count; ++i) {
    const Pt at{rng.Range(box.x0, box.x1), rng.Range(box.y0, box.y1)};
    const float r = rng.Range(1.5f, 3.2f);
    if (area(at.x, at.y) < -r - 2) p.Fill(Circle(at, r), i % 4 ? Rgba{1, 1, 1, 0.75f} : WithAlpha(kDoughShade, 0.9f));
  }
}

// The chakla: a round wooden board seen a little from above, its thick edge showing.
void RollingBoard(Painter& p) {
  const Pt c{300, 176};
  const float rx = 282, ry = 150, edge = 30;
  GroundShadow(p, {c.x, c.y + edge + 20}, rx - 6, ry - 20);
  const Shape side = Union(Ellipse({c.x, c.y + edge}, rx, ry), RoundRect({c.x, c.y + edge * 0.5f}, rx, edge * 0.5f, 0));
  p.Sticker(side, Paint::Vertical(Hex(0xB8783F), Hex(0x8A522A), c.y, c.y + ry + edge), kLine, kInk);
  const Shape top = Ellipse(c, rx, ry);
  const Paint grain([c, ry](float x, float y) {
    // Rings of the wood round the middle, stretched like the board.
    const float d = std::hypot((x - c.x) / 1.88f, y - c.y);
    const float n = ValueNoise(x * 0.01f, y * 0.01f, 19);
    const float ring = std::pow(std::abs(std::sin(d * 0.16f + n * 3)), 10.f);
    const Rgba base = Mix(Hex(0xF0C58C), Hex(0xD9A066), (y - c.y + ry) / (2 * ry));
    return Mix(base, Hex(0xC0834A), 0.45f * ring);
  });
  p.Sticker(top, grain, kLine, kInk);
  p.Fill(Subtract(Grow(top, -10), Grow(top, -14)), WithAlpha(Hex(0xB8783F), 0.35f), 2);
  p.Shine(Stroke(Bezier({c.x - 200, c.y - 70}, {c.x - 120, c.y - 128}, {c.x + 10, c.y - 138}, 16), 9), top, 0.45f, 6);
  // A little flour dusted over the board.
  Flour(p, Grow(top, -30), {c.x - rx, c.y - ry, c.x + rx, c.y + ry}, 50, 71);
}

// One half of the rolled sheet, as the knife leaves it: round on the left, cut straight on
// the right.
void PastryHalf(Painter& p) {
  GroundShadow(p, {118, 296}, 96, 12);
  const Shape oval = Ellipse({212, 160}, 190, 142);
  const Shape half = Grow(Grow(Intersect(oval, RoundRect({212 - 5000, 160}, 5000, 5000, 0)), -12), 12);
  p.Sticker(half, Paint::Radial(Hex(0xFFF2D4), Hex(0xEFCF97), {120, 120}, 200), kLine, kInk);
  p.Fill(Intersect(Grow(half, -16), half), Rgba{1, 0.98f, 0.9f, 0.3f}, 20);
  // The rolling pin's marks.
  for (int i = -2; i <= 2; ++i)
    p.Fill(Intersect(Stroke({{20, 160.f + i * 46}, {210, 160.f + i * 46 + 6}}, 3), Grow(half, -18)),
           Rgba{1, 1, 1, 0.22f}, 6);
  Flour(p, half, {20, 20, 212, 300}, 46, 72);
  p.Shine(Ellipse({92, 96}, 34, 18), half, 0.35f, 12);
}

// The samosa closed but not yet fried: pale dough with its seam pressed down.
void SamosaRaw(Painter& p) {
  GroundShadow(p, {122, 210}, 104, 14);
  const Shape body = Polygon({{120, 18}, {224, 192}, {124, 206}, {16, 192}}, 24);
  p.Sticker(body, DoughPaint(20, 206), kLine, kInk);
  const Shape inner = Grow(body, -3);
  const Shape right = Intersect(inner, Polygon({{120, 10}, {240, 10}, {240, 230}, {134, 230}}));
  p.Fill(right, Paint::Vertical(Hex(0xE9C58A, 0.2f), Hex(0xD9A866, 0.5f), 40, 210));
  p.Fill(Intersect(Stroke(Bezier({120, 40}, {124, 120}, {132, 204}, 20), 2.8f), inner), WithAlpha(kInk, 0.55f));
  // The pressed seam along the bottom: little pinches of the fingers.
  for (int i = 0; i < 9; ++i) {
    const float t = (i + 0.5f) / 9;
    const Pt q{28 + t * 186, 192 + 10 * std::sin(t * kPi)};
    p.Fill(Intersect(Capsule({q.x, q.y - 9}, {q.x + 3, q.y - 1}, 2.2f), inner), WithAlpha(kInk, 0.35f));
  }
  Flour(p, body, {20, 30, 220, 200}, 36, 73);
  p.Shine(Capsule({94, 70}, {64, 146}, 9), body, 0.4f, 6);
  p.Shine(Circle({106, 50}, 5), body, 0.6f, 3);
}

// The chosen filling heaped over the disc `c`, radius `r`.
void FillingHeap(Painter& p, Pt c, float r, Filling f, std::uint32_t seed) {
  std::vector<Shape> lumps;
  Random rng(seed);
  for (int i = 0; i < 7; ++i) {
    const float a = kPi * (1.05f + 0.9f * i / 6.f);
    lumps.push_back(
        Circle({c.x + r * 0.62f * std::cos(a), c.y + r * 0.5f * std::sin(a) + r * 0.1f}, r * rng.Range(0.38f, 0.48f)));
  }
  lumps.push_back(Circle({c.x, c.y - r * 0.28f}, r * 0.5f));
  lumps.push_back(Ellipse({c.x, c.y + r * 0.1f}, r * 0.95f, r * 0.42f));
  FillingMound(p, Union(std::move(lumps)), {c.x - r, c.y - r, c.x + r, c.y + r * 0.5f}, f, seed);
}

// A wooden spoon carrying a heap of filling, bowl to the left.
void Spoonful(Painter& p, Filling f) {
  GroundShadow(p, {150, 150}, 130, 8);
  const Shape handle = Union(Polygon({{112, 110}, {282, 112}, {282, 126}, {112, 128}}, 3), Circle({282, 119}, 9));
  const Shape bowl = Ellipse({74, 118}, 56, 30);
  const Shape spoon = Union(handle, bowl);
  p.Sticker(spoon, Paint::Vertical(Hex(0xEDB878), Hex(0xB8783F), 88, 148), kThin, kInk);
  p.Shine(Capsule({130, 115}, {262, 116}, 2.5f), handle, 0.5f, 2);
  FillingHeap(p, {74, 104}, 56, f, 74);
}

// "Tap here": a bright ring with a soft glow, drawn round a piece.
void TapRing(Painter& p) {
  const Pt c{110, 110};
  p.Fill(Subtract(Circle(c, 102), Circle(c, 66)), Rgba{1, 0.95f, 0.6f, 0.45f}, 16);
  const Shape ring = Subtract(Circle(c, 88), Circle(c, 74));
  p.Sticker(ring, Paint::Vertical(Hex(0xFFF6C8), Hex(0xFFC535), 20, 200), kThin, kInk);
  p.Shine(Arc(c, 81, 3, kPi * 1.1f, kPi * 1.45f), ring, 0.8f, 2);
}

}  // namespace

std::vector<SpriteArt> ShapingSprites() {
  return {
      {"rolling_board", 600, 380, RollingBoard},
      {"pastry_half", 240, 320, PastryHalf},
      {"samosa_raw", 240, 232, SamosaRaw},
      {"spoonful", 300, 170, [](Painter& p) { Spoonful(p, Filling::Aloo); }, 74.f / 300,
       66.f / 170},  // pivot under the heap
      {"spoonful_chicken", 300, 170, [](Painter& p) { Spoonful(p, Filling::Chicken); }, 74.f / 300, 66.f / 170},
      {"spoonful_paneer", 300, 170, [](Painter& p) { Spoonful(p, Filling::Paneer); }, 74.f / 300, 66.f / 170},
      {"tap_marker", 220, 220, TapRing},
  };
}

}  // namespace content
