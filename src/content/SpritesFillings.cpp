// The filling scenes: what builds up in the bowl layer by layer, the bottle and the spice
// jar that empty into it, and the picture bubble that shows which ingredient comes next.
//
// Every bowl layer has the bowl's own canvas (420 x 300) and sits on the bowl at the same
// place and scale, so a scene stacks them as children of the bowl with no offsets. The
// inside of the bowl is the ellipse (210, 96) 176 x 40; a layer never spills over the front
// lip, and heaps rise above the rim as the filling grows.
#include <cmath>

#include "content/Random.h"
#include "content/Sprites.h"
#include "content/Style.h"

namespace content {

using namespace style;

namespace {

constexpr Pt kMouth{210, 96};
constexpr float kMouthRx = 176, kMouthRy = 40;

// Where a layer may be drawn: above the rim line, or inside the bowl's mouth; never over
// the front lip.
Shape InBowl() { return Union(Above(kMouth.y), Ellipse(kMouth, kMouthRx - 2, kMouthRy - 2)); }

// A heap of filling `lift` px above the rim and `rx` px wide.
Shape Heap(float lift, float rx) {
  return Intersect(Union(Ellipse({kMouth.x, kMouth.y + 6}, rx, kMouthRy - 6),
                         Ellipse({kMouth.x, kMouth.y - lift * 0.35f}, rx - 8, 12 + lift)),
                   InBowl());
}

// The top of a heap where loose pieces land.
Box HeapTop(float lift) { return {kMouth.x - 140, kMouth.y - lift - 6, kMouth.x + 140, kMouth.y + 30}; }

void Pool(Painter& p, Rgba top, Rgba bottom) {
  const Shape pool = Ellipse({kMouth.x, kMouth.y + 8}, kMouthRx - 22, kMouthRy - 14);
  p.Fill(pool, Paint::Vertical(top, bottom, kMouth.y - 20, kMouth.y + 34));
  p.Fill(Subtract(pool, Grow(pool, -3)), WithAlpha(Shade(bottom, 0.25f), 0.8f));
  p.Shine(Ellipse({kMouth.x + 50, kMouth.y + 2}, 46, 6), pool, 0.6f, 5);
  p.Shine(Ellipse({kMouth.x - 70, kMouth.y + 14}, 20, 3), pool, 0.4f, 3);
}

void HeapOf(Painter& p, float lift, float rx, Rgba light, Rgba dark, std::uint32_t seed) {
  const Shape heap = Heap(lift, rx);
  p.Sticker(heap, Paint::Radial(light, dark, {kMouth.x - 40, kMouth.y - lift}, 220), kThin, WithAlpha(kInk, 0.85f));
  // Soft lumps so it reads as mash, not a dome.
  Random rng(seed);
  for (int i = 0; i < 16; ++i) {
    const Pt c{rng.Range(kMouth.x - 130, kMouth.x + 130), rng.Range(kMouth.y - lift + 4, kMouth.y + 22)};
    p.Fill(Intersect(Circle(c, rng.Range(12, 22)), Grow(heap, -4)), WithAlpha(Shade(light, -0.25f), 0.35f), 8);
  }
  p.Shine(Ellipse({kMouth.x - 50, kMouth.y - lift * 0.8f}, 40, 8), heap, 0.45f, 8);
}

// Loose pieces dropped over a heap of height `lift`, each drawn by `piece` at a spot and size.
template <class F>
void Scatter(float lift, int count, std::uint32_t seed, F piece) {
  const Shape area = Grow(Heap(lift, 150), -6);
  const Box b = HeapTop(lift);
  Random rng(seed);
  for (int i = 0, placed = 0; i < count * 8 && placed < count; ++i) {
    const Pt c{rng.Range(b.x0, b.x1), rng.Range(b.y0, b.y1)};
    if (area(c.x, c.y) > -4) continue;
    piece(c, rng);
    ++placed;
  }
}

void Peas(Painter& p, float lift, int count, std::uint32_t seed) {
  Scatter(lift, count, seed, [&](Pt c, Random& rng) {
    const float r = rng.Range(7, 10);
    p.Sticker(Circle(c, r), Paint::Radial(Hex(0xA6E35C), Hex(0x4F9E2A), {c.x - 3, c.y - 3}, r * 1.6f), 2.5f,
              WithAlpha(kInk, 0.8f));
    p.Fill(Circle({c.x - r * 0.35f, c.y - r * 0.35f}, r * 0.3f), Rgba{1, 1, 1, 0.7f}, 1.5f);
  });
}

void OnionBits(Painter& p, float lift, int count, std::uint32_t seed) {
  Scatter(lift, count, seed, [&](Pt c, Random& rng) {
    const float a = rng.Range(0, 2 * kPi);
    p.Sticker(Arc(c, 10, 3.2f, a, a + 2.2f), Hex(0xC776C9), 2, WithAlpha(kInk, 0.7f));
    p.Fill(Arc(c, 6, 1.5f, a + 0.2f, a + 1.9f), Hex(0xF4DDF0));
  });
}

void ChilliBits(Painter& p, float lift, int count, std::uint32_t seed) {
  Scatter(lift, count, seed, [&](Pt c, Random& rng) {
    const bool green = rng.Unit() < 0.4f;
    const Rgba skin = green ? Hex(0x3FA63A) : Hex(0xE53B2C);
    p.Sticker(Subtract(Circle(c, 7), Circle(c, 3)), skin, 2, WithAlpha(kInk, 0.75f));
    p.Fill(Circle(c, 2.2f), Hex(0xFFE7A6));
  });
}

void HerbBits(Painter& p, float lift, int count, std::uint32_t seed) {
  Scatter(lift, count, seed, [&](Pt c, Random& rng) {
    const Shape leaf = Rotate(Ellipse(c, 11, 6), c, rng.Range(0, kPi));
    p.Sticker(leaf, Paint::Radial(Hex(0x8EDB57), Hex(0x3C9A2E), c, 12), 2, WithAlpha(kInk, 0.75f));
  });
}

void Dusting(Painter& p, float lift, Rgba c1, Rgba c2, int count, std::uint32_t seed) {
  // A blush of colour over the heap, then the specks of spice.
  p.Fill(Grow(Heap(lift, 150), -10), WithAlpha(c1, 0.28f), 16);
  Scatter(lift, count, seed,
          [&](Pt c, Random& rng) { p.Fill(Circle(c, rng.Range(1.6f, 3.4f)), rng.Unit() < 0.5f ? c1 : c2); });
}

void Chunk(Painter& p, Pt c, float r, float turn, Rgba light, Rgba dark) {
  const Shape chunk = Rotate(Polygon({{c.x - r, c.y - r * 0.6f},
                                      {c.x + r * 0.8f, c.y - r * 0.8f},
                                      {c.x + r, c.y + r * 0.5f},
                                      {c.x - r * 0.7f, c.y + r * 0.8f}},
                                     r * 0.45f),
                             c, turn);
  p.Sticker(chunk, Paint::Radial(light, dark, {c.x - r * 0.3f, c.y - r * 0.4f}, r * 2), 3, WithAlpha(kInk, 0.85f));
  p.Shine(Ellipse({c.x - r * 0.3f, c.y - r * 0.35f}, r * 0.35f, r * 0.2f), chunk, 0.5f, 2);
}

void Cube(Painter& p, Pt c, float s, Rgba top, Rgba side) {
  const Shape front = RoundRect({c.x, c.y + s * 0.25f}, s, s * 0.75f, 5);
  const Shape lid = Polygon({{c.x - s, c.y - s * 0.5f},
                             {c.x - s * 0.55f, c.y - s * 1.05f},
                             {c.x + s * 1.1f, c.y - s * 1.05f},
                             {c.x + s, c.y - s * 0.5f}},
                            4);
  p.Sticker(Union(front, lid), side, 3, WithAlpha(kInk, 0.85f));
  p.Fill(Grow(lid, -2), top);
  p.Fill(Circle({c.x - s * 0.3f, c.y + s * 0.1f}, 2), WithAlpha(Shade(side, 0.2f), 0.8f));
}

// ---- the layers of the aloo filling

void FillPotato(Painter& p) { HeapOf(p, 26, 156, Hex(0xFCE9A2), Hex(0xE7BD5C), 31); }
void FillPeas(Painter& p) { Peas(p, 26, 16, 32); }
void FillOnion(Painter& p) { OnionBits(p, 26, 14, 33); }
void FillChilli(Painter& p) { ChilliBits(p, 26, 12, 34); }
void FillMasala(Painter& p) { Dusting(p, 26, Hex(0xE06A1B), Hex(0xA8321A), 90, 35); }

void MixAloo(Painter& p) {
  HeapOf(p, 40, 160, Hex(0xFFD978), Hex(0xDB9636), 41);
  Peas(p, 40, 14, 42);
  ChilliBits(p, 40, 8, 43);
  Scatter(40, 60, 44, [&](Pt c, Random& rng) { p.Fill(Circle(c, rng.Range(1.5f, 3)), Hex(0xB8501D)); });
}

// A glaze of stirred-in oil over the mix: the spoon's own mark in the bowl.
void StirGloss(Painter& p) {
  const Shape heap = Grow(Heap(40, 160), -10);
  for (float k : {0.f, 1.f, 2.f})
    p.Fill(
        Intersect(Arc({kMouth.x, kMouth.y - 12}, 40 + k * 34, 3.5f, kPi * (0.15f + 0.2f * k), kPi * (0.95f + 0.2f * k)),
                  heap),
        Rgba{1, 0.97f, 0.85f, 0.55f}, 2);
}

void Steam(Painter& p, float top) {
  for (float dx : {-60.f, 10.f, 76.f}) {
    const Pt a{kMouth.x + dx, top};
    p.Fill(Stroke(Bezier({a.x, a.y}, {a.x - 22, a.y - 26}, {a.x + 18, a.y - 50}, {a.x - 4, a.y - 78}, 20), 6),
           Rgba{1, 1, 1, 0.75f}, 4);
  }
}

void FriedAloo(Painter& p) {
  HeapOf(p, 44, 162, Hex(0xF6B54A), Hex(0xB8641E), 51);
  Peas(p, 44, 12, 52);
  Scatter(44, 40, 53, [&](Pt c, Random& rng) {
    p.Fill(Ellipse(c, rng.Range(4, 8), rng.Range(2, 4)), WithAlpha(Hex(0x8A3C10), 0.7f), 1.5f);
  });
  Steam(p, kMouth.y - 58);
}

// ---- chicken

void FillOil(Painter& p) { Pool(p, Hex(0xFFE27A), Hex(0xE8A92A)); }

void FillChicken(Painter& p) {
  Random rng(61);
  const Pt at[] = {{140, 96},  {190, 84},  {246, 90},  {292, 100}, {170, 112},
                   {226, 110}, {270, 118}, {122, 116}, {210, 70}};
  for (Pt c : at) Chunk(p, c, rng.Range(18, 24), rng.Range(0, kPi), Hex(0xFFC6C4), Hex(0xE07F88));
}

void FillSpice(Painter& p) { Dusting(p, 30, Hex(0xD9541E), Hex(0x8E2A14), 110, 62); }

void MixChicken(Painter& p) {
  HeapOf(p, 34, 158, Hex(0xE9924A), Hex(0xA94E1E), 71);
  Random rng(72);
  const Pt at[] = {{140, 90},  {186, 74},  {240, 78},  {286, 94}, {166, 108},
                   {222, 100}, {268, 114}, {120, 112}, {206, 60}};
  for (Pt c : at) Chunk(p, c, rng.Range(17, 22), rng.Range(0, kPi), Hex(0xF3B07A), Hex(0xC0672E));
  OnionBits(p, 34, 6, 73);
}

void FriedChicken(Painter& p) {
  HeapOf(p, 36, 160, Hex(0xC8702E), Hex(0x7E3614), 81);
  Random rng(82);
  const Pt at[] = {{140, 88}, {188, 72},  {242, 76},  {288, 92}, {168, 106},
                   {224, 98}, {270, 112}, {122, 110}, {208, 58}};
  for (Pt c : at) Chunk(p, c, rng.Range(17, 22), rng.Range(0, kPi), Hex(0xD98A46), Hex(0x8F4318));
  HerbBits(p, 36, 7, 83);
  Steam(p, kMouth.y - 52);
}

// ---- paneer

void FillButter(Painter& p) { Pool(p, Hex(0xFFF2B0), Hex(0xF2CC5C)); }

void FillTomato(Painter& p) {
  Pool(p, Hex(0xF26A4B), Hex(0xC7301F));
  Random rng(91);
  for (int i = 0; i < 12; ++i) {
    const Pt c{rng.Range(110, 310), rng.Range(92, 118)};
    p.Fill(Circle(c, rng.Range(3, 6)), Hex(0xFFB08A), 1.5f);
  }
}

void FillPaneer(Painter& p) {
  const Pt at[] = {{136, 98}, {184, 86}, {236, 88}, {286, 100}, {160, 118}, {212, 112}, {262, 120}, {210, 64}};
  for (Pt c : at) Cube(p, c, 18, Hex(0xFFFDF2), Hex(0xF1E3C0));
}

void FillHerbs(Painter& p) { HerbBits(p, 40, 16, 92); }

void MixPaneer(Painter& p) {
  HeapOf(p, 34, 158, Hex(0xFFC48A), Hex(0xE07A3A), 93);
  const Pt at[] = {{140, 86}, {190, 70}, {244, 74}, {284, 92}, {168, 104}, {222, 98}, {266, 112}};
  for (Pt c : at) Cube(p, c, 14, Hex(0xFFF3DC), Hex(0xF3C99A));
  HerbBits(p, 34, 10, 94);
  ChilliBits(p, 34, 5, 95);
}

// ---- the things on the table that empty into the bowl

// A glass oil bottle standing upright; its oil is a sprite of its own on the same canvas.
Shape BottleGlass() {
  return Union({RoundRect({70, 150}, 46, 74, 22), Polygon({{40, 88}, {100, 88}, {84, 52}, {56, 52}}, 6),
                RoundRect({70, 42}, 15, 16, 4)});
}
Shape BottleInside() { return Intersect(Grow(BottleGlass(), -9), Below(92)); }

void Bottle(Painter& p) {
  p.Fill(Ellipse({70, 228}, 44, 6), Rgba{0.3f, 0.15f, 0.05f, 0.22f}, 8);
  const Shape glass = BottleGlass();
  p.Sticker(glass, Rgba{0.86f, 0.95f, 0.98f, 0.45f}, kThin, kInk);
  p.Shine(Capsule({44, 110}, {44, 196}, 5), glass, 0.7f, 2);
  // The cork.
  p.Sticker(RoundRect({70, 22}, 18, 14, 5), Paint::Vertical(Hex(0xD9A066), Hex(0xA8693A), 8, 36), 3, kInk);
  // A label with a little drop on it, readable without words.
  p.Sticker(RoundRect({70, 160}, 34, 22, 8), Hex(0xFFF4DE), 2.5f, WithAlpha(kInk, 0.8f));
  p.Fill(Union(Circle({70, 166}, 9), Polygon({{62, 162}, {78, 162}, {70, 146}})), kGold);
}

void BottleOil(Painter& p) {
  const Shape oil = BottleInside();
  p.Fill(oil, Paint::Vertical(Hex(0xFFE27A, 0.95f), Hex(0xE8A92A, 0.95f), 92, 220));
  p.Fill(RoundRect({70, 160}, 34, 22, 8), Hex(0xFFF4DE));  // the label stays in front
  p.Fill(Union(Circle({70, 166}, 9), Polygon({{62, 162}, {78, 162}, {70, 146}})), kGold);
  p.Shine(Capsule({50, 112}, {50, 190}, 4), oil, 0.6f, 2);
}

Shape JarGlass() { return RoundRect({70, 100}, 52, 56, 18); }

void Jar(Painter& p) {
  p.Fill(Ellipse({70, 160}, 50, 6), Rgba{0.3f, 0.15f, 0.05f, 0.22f}, 8);
  p.Sticker(JarGlass(), Rgba{0.86f, 0.95f, 0.98f, 0.45f}, kThin, kInk);
  p.Sticker(RoundRect({70, 46}, 40, 8, 4), Rgba{0.86f, 0.95f, 0.98f, 0.6f}, 3, kInk);
  p.Shine(Capsule({34, 70}, {34, 130}, 5), JarGlass(), 0.7f, 2);
}

void JarMasala(Painter& p) {
  const Shape inside = Grow(JarGlass(), -8);
  p.Fill(inside, Paint::Vertical(Hex(0xF07C2A), Hex(0xB8401A), 50, 150));
  Random rng(101);
  for (int i = 0; i < 60; ++i) {
    const Pt c{rng.Range(26, 114), rng.Range(50, 148)};
    if (inside(c.x, c.y) < -3) p.Fill(Circle(c, rng.Range(1.5f, 3)), rng.Unit() < 0.5f ? Hex(0xFFC06A) : Hex(0x8E2A14));
  }
  p.Shine(Capsule({36, 72}, {36, 126}, 4), inside, 0.5f, 2);
}

void JarLid(Painter& p) {
  const Shape lid = RoundRect({70, 30}, 48, 16, 7);
  p.Sticker(lid, Paint::Vertical(Hex(0xF36B5E), Hex(0xC73B32), 14, 46), kThin, kInk);
  for (int i = -3; i <= 3; ++i) p.Fill(RoundRect({70.f + i * 12, 32}, 2, 10, 1), WithAlpha(Hex(0x9E2A24), 0.6f));
  p.Shine(Ellipse({52, 22}, 14, 4), lid, 0.6f, 2);
}

// Oil poured from a bottle: a glossy ribbon, thin at the top.
void OilStream(Painter& p) {
  const Shape ribbon = Polygon({{22, 0}, {30, 0}, {34, 190}, {18, 190}});
  p.Fill(ribbon, Paint::Vertical(Hex(0xFFE27A, 0.9f), Hex(0xF2B13E, 0.95f), 0, 190));
  p.Fill(Circle({26, 190}, 12), Hex(0xF2B13E, 0.95f));
  p.Shine(Capsule({24, 8}, {25, 180}, 1.5f), ribbon, 0.7f, 1);
}

// Spice shaken out of a jar: specks falling in a cone.
void SpiceFall(Painter& p) {
  Random rng(111);
  for (int i = 0; i < 70; ++i) {
    const float y = rng.Range(0, 190), half = 8 + y * 0.22f;
    const Pt c{60 + rng.Range(-half, half), y};
    p.Fill(Circle(c, rng.Range(1.8f, 3.6f)), rng.Unit() < 0.6f ? Hex(0xE06A1B) : Hex(0xA8321A));
  }
}

// The picture bubble: a cloud with two little puffs toward the bowl below it.
void Bubble(Painter& p) {
  const Shape cloud =
      Union({Circle({110, 84}, 70), Circle({62, 96}, 48), Circle({160, 96}, 48), Circle({110, 120}, 52)});
  p.Shadow(cloud, 0, 6, 10, 0.18f);
  p.Sticker(cloud, Paint::Vertical(kWhite, kCream, 20, 170), kThin, kInk);
  p.Sticker(Circle({74, 176}, 13), kWhite, 3, kInk);
  p.Sticker(Circle({56, 198}, 8), kWhite, 3, kInk);
}

}  // namespace

std::vector<SpriteArt> FillingSprites() {
  return {
      {"fill_potato", 420, 300, FillPotato},
      {"fill_peas", 420, 300, FillPeas},
      {"fill_onion", 420, 300, FillOnion},
      {"fill_chilli", 420, 300, FillChilli},
      {"fill_masala", 420, 300, FillMasala},
      {"mix_aloo", 420, 300, MixAloo},
      {"stir_gloss", 420, 300, StirGloss},
      {"fried_aloo", 420, 300, FriedAloo},
      {"fill_oil", 420, 300, FillOil},
      {"fill_chicken", 420, 300, FillChicken},
      {"fill_spice", 420, 300, FillSpice},
      {"mix_chicken", 420, 300, MixChicken},
      {"fried_chicken", 420, 300, FriedChicken},
      {"fill_butter", 420, 300, FillButter},
      {"fill_tomato", 420, 300, FillTomato},
      {"fill_paneer", 420, 300, FillPaneer},
      {"fill_herbs", 420, 300, FillHerbs},
      {"mix_paneer", 420, 300, MixPaneer},
      {"bottle", 140, 240, Bottle},
      {"bottle_oil", 140, 240, BottleOil},
      {"jar", 140, 170, Jar},
      {"jar_masala", 140, 170, JarMasala},
      {"jar_lid", 140, 170, JarLid},
      {"oil_stream", 52, 204, OilStream, 0.5f, 1.0f},
      {"spice_fall", 120, 200, SpiceFall, 0.5f, 1.0f},
      {"bubble", 220, 212, Bubble},
  };
}

}  // namespace content
