// The samosa at each step of the recipe, its dough, and the fillings drawn by hand.
#include <algorithm>
#include <cmath>

#include "content/Random.h"
#include "content/Sprites.h"
#include "content/Style.h"

namespace content {

using namespace style;

namespace {

// A dusting of flour or spice: small dots scattered inside `area`.
void Specks(Painter& p, const Shape& area, Box box, int count, float r0, float r1, Rgba c, std::uint32_t seed) {
  Random rng(seed);
  for (int i = 0; i < count; ++i) {
    const Pt at{rng.Range(box.x0, box.x1), rng.Range(box.y0, box.y1)};
    const float r = rng.Range(r0, r1);
    if (area(at.x, at.y) < -r - 2) p.Fill(Circle(at, r), c);
  }
}

void SamosaPiece(Painter& p) {
  GroundShadow(p, {122, 214}, 100, 14);
  const Shape piece = Polygon({{120, 26}, {222, 204}, {18, 204}}, 24);
  p.Sticker(piece, DoughPaint(30, 210), kLine, kInk);
  // The rolled-out sheet is slightly uneven: a lighter middle, darker rim.
  p.Fill(Intersect(Grow(piece, -16), piece), Rgba{1, 0.98f, 0.9f, 0.35f}, 20);
  Specks(p, piece, {20, 30, 220, 204}, 40, 1.5f, 3.f, Rgba{1, 1, 1, 0.7f}, 11);
  Specks(p, piece, {20, 30, 220, 204}, 14, 1.5f, 2.5f, WithAlpha(kDoughShade, 0.9f), 12);
  p.Shine(Ellipse({92, 110}, 16, 40), piece, 0.4f);
}

// A cone of pastry seen a little from above: the rim ellipse and the body to the tip.
struct Cone {
  Pt rim{120, 70};
  float rx = 92, ry = 28;
  Pt tip{124, 224};
  Shape Body() const {
    return Union(Polygon({{rim.x - rx + 2, rim.y}, {rim.x + rx - 2, rim.y}, tip}, 16), Ellipse(rim, rx, ry));
  }
  Shape Mouth() const { return Ellipse({rim.x, rim.y + 1}, rx - 12, ry - 9); }
};

void DrawCone(Painter& p, const Cone& c) {
  GroundShadow(p, {c.tip.x + 4, c.tip.y + 6}, 44, 9);
  const Shape body = c.Body();
  p.Sticker(body, DoughPaint(c.rim.y - c.ry, c.tip.y), kLine, kInk);
  // The wrapped-over flap: a lighter panel on the left with a soft fold line.
  const Shape flap =
      Intersect(body, Polygon({{c.rim.x - c.rx - 10, c.rim.y - 4}, {c.rim.x - 8, c.rim.y + c.ry + 4}, c.tip}));
  p.Fill(flap, Rgba{1, 0.97f, 0.88f, 0.5f});
  p.Fill(
      Stroke(Bezier({c.rim.x - 10, c.rim.y + c.ry - 2}, {c.rim.x - 14, c.rim.y + 90}, {c.tip.x - 4, c.tip.y - 10}, 24),
             2.5f),
      WithAlpha(kInk, 0.55f));
  p.Shine(Capsule({c.rim.x + 40, c.rim.y + 34}, {c.rim.x + 18, c.rim.y + 110}, 7), body, 0.35f, 4);
  Specks(p, body, {c.rim.x - c.rx, c.rim.y, c.rim.x + c.rx, c.tip.y}, 20, 1.5f, 2.5f, Rgba{1, 1, 1, 0.7f}, 21);
}

void SamosaFold(Painter& p) {
  const Cone c;
  DrawCone(p, c);
  p.Sticker(c.Mouth(), Paint::Vertical(Hex(0xB98246), Hex(0xE3B878), c.rim.y - c.ry, c.rim.y + c.ry), 3,
            WithAlpha(kInk, 0.7f));
}

}  // namespace

// The chosen filling as a soft mound: the mash in its own colours and the bits in it.
void FillingMound(Painter& p, const Shape& mound, Box b, Filling f, std::uint32_t seed) {
  const Rgba light[] = {Hex(0xFFD766), Hex(0xF2B978), Hex(0xFFC48A)};
  const Rgba dark[] = {Hex(0xE9A93A), Hex(0xC0733A), Hex(0xE07A3A)};
  const int k = static_cast<int>(f);
  p.Sticker(mound, Paint::Vertical(light[k], dark[k], b.y0, b.y1), 4, kInk);
  p.Shine(Ellipse({b.x0 + (b.x1 - b.x0) * 0.35f, b.y0 + (b.y1 - b.y0) * 0.25f}, (b.x1 - b.x0) * 0.14f,
                  (b.y1 - b.y0) * 0.1f),
          mound, 0.45f, 5);
  const float size = std::max(5.f, (b.x1 - b.x0) / 22);
  Random rng(seed);
  for (int i = 0; i < 60; ++i) {
    const Pt at{rng.Range(b.x0, b.x1), rng.Range(b.y0, b.y1)};
    if (mound(at.x, at.y) > -size - 3) continue;
    const float r = size * rng.Range(0.85f, 1.15f);
    const float roll = rng.Unit();
    if (f == Filling::Aloo) {
      // Peas, carrot bits and a leaf of coriander in the mash.
      if (roll < 0.55f)
        p.Sticker(Circle(at, r), Paint::Radial(Hex(0xA8E063), Hex(0x5FAE2E), {at.x - 2, at.y - 3}, r * 1.2f), 2.5f,
                  kInk);
      else if (roll < 0.85f)
        p.Sticker(RoundRect(at, r * 0.8f, r * 0.8f, 2), Hex(0xFF8C2B), 2.5f, kInk);
      else
        p.Sticker(Rotate(Ellipse(at, r * 1.3f, r * 0.65f), at, rng.Range(0, kPi)), Hex(0x4CAF50), 2, kInk);
    } else if (f == Filling::Chicken) {
      // Browned chunks of chicken, a few green herbs.
      if (roll < 0.7f) {
        const Shape chunk = Rotate(RoundRect(at, r * 1.4f, r, r * 0.45f), at, rng.Range(0, kPi));
        p.Sticker(chunk, Paint::Radial(Hex(0xFFE2C0), Hex(0xD9925A), {at.x - r * 0.4f, at.y - r * 0.4f}, r * 2.5f),
                  2.5f, kInk);
      } else {
        p.Sticker(Rotate(Ellipse(at, r * 1.1f, r * 0.55f), at, rng.Range(0, kPi)), Hex(0x4CAF50), 2, kInk);
      }
    } else {
      // White cubes of paneer in the tomato masala, and herbs.
      if (roll < 0.65f) {
        p.Sticker(RoundRect(at, r * 1.2f, r * 1.1f, 3),
                  Paint::Vertical(Hex(0xFFFDF2), Hex(0xF1E3C0), at.y - r, at.y + r), 2.5f, kInk);
      } else {
        p.Sticker(Rotate(Ellipse(at, r * 1.1f, r * 0.55f), at, rng.Range(0, kPi)), Hex(0x4CAF50), 2, kInk);
      }
    }
  }
}

namespace {

void SamosaFilledWith(Painter& p, Filling f) {
  const Cone c;
  DrawCone(p, c);
  // The filling heaps up over the back of the rim.
  std::vector<Shape> lumps;
  const float lx[] = {-58, -30, 0, 30, 58, -14, 16};
  const float ly[] = {-6, -22, -30, -20, -4, -44, -40};
  const float lr[] = {26, 30, 32, 30, 24, 22, 22};
  for (int i = 0; i < 7; ++i) lumps.push_back(Circle({c.rim.x + lx[i], c.rim.y + ly[i]}, lr[i]));
  const Shape mound = Union(c.Mouth(), Intersect(Union(std::move(lumps)), Above(c.rim.y)));
  FillingMound(p, mound, {c.rim.x - c.rx, c.rim.y - 70, c.rim.x + c.rx, c.rim.y + 20}, f, 7 + static_cast<int>(f));
}

// A soft triangle whose base bellies out a little where the filling presses.
Shape SamosaBody(Place at) { return Polygon({at(120, 18), at(224, 192), at(124, 206), at(16, 192)}, at(24)); }

void DrawClosedSamosaImpl(Painter& p, Place at) {
  GroundShadow(p, at(122, 210), at(104), at(14));
  const Shape body = SamosaBody(at);
  // Fried pastry is never one flat colour: darker patches where it sat deeper in the oil.
  const Pt o = at.o;
  const float s = at.s;
  const Paint fried([o, s](float x, float y) {
    const float lx = (x - o.x) / s, ly = (y - o.y) / s;
    const Rgba base = Mix(Hex(0xFAD06A), Hex(0xD9862C), (ly - 20) / 190);
    const float patches = 0.6f * ValueNoise(lx * 0.05f, ly * 0.05f, 77) + 0.4f * ValueNoise(lx * 0.16f, ly * 0.16f, 78);
    return Mix(base, Hex(0xB8601A), 0.5f * patches * patches);
  });
  p.Sticker(body, fried, kLine * at.s, kInk);
  // Two faces of the pyramid: the right one turns away from the light.
  const Shape inner = Grow(body, -at(3));
  const Shape right = Intersect(inner, Polygon({at(120, 10), at(240, 10), at(240, 230), at(134, 230)}));
  p.Fill(right, Paint::Vertical(Hex(0xC9761F, 0.25f), Hex(0xA8561A, 0.6f), at(0, 40).y, at(0, 210).y));
  p.Fill(Intersect(Stroke(Bezier(at(120, 40), at(124, 120), at(132, 204), 20), at(2.8f)), inner),
         WithAlpha(kInk, 0.6f));
  // Blisters where the pastry bubbled in the oil.
  Random rng(31);
  for (int i = 0; i < 46; ++i) {
    const Pt q = at(rng.Range(30, 210), rng.Range(50, 200));
    const float r = at(rng.Range(2.f, 5.5f));
    if (body(q.x, q.y) > -r - at(6)) continue;
    p.Fill(Circle({q.x + r * 0.3f, q.y + r * 0.4f}, r), WithAlpha(Hex(0xB8621C), 0.3f));
    p.Fill(Circle(q, r * 0.8f), WithAlpha(Hex(0xFFE29A), 0.8f));
  }
  p.Shine(Capsule(at(94, 70), at(64, 146), at(9)), body, 0.4f, at(6));
  p.Shine(Circle(at(106, 50), at(5)), body, 0.6f, at(3));
}

void SamosaClosed(Painter& p) { DrawClosedSamosaImpl(p, {}); }

// A fried samosa broken open at the top: a ragged edge of crisp pastry round the filling.
void SamosaOpen(Painter& p, Filling f) {
  DrawClosedSamosaImpl(p, {});
  const Shape body = Polygon({{120, 18}, {224, 192}, {124, 206}, {16, 192}}, 24);
  const Pt bite{138, 62};
  std::vector<Shape> nibbles{Circle(bite, 80)};
  for (int i = 0; i < 8; ++i) {
    const float a = kPi * (0.5f + 0.14f * i);
    nibbles.push_back(Circle({bite.x + 78 * std::cos(a), bite.y + 78 * std::sin(a)}, 16));
  }
  const Shape opening = Intersect(Grow(body, -4), Union(std::move(nibbles)));
  p.Sticker(opening, Paint::Vertical(Hex(0xFFF0C8), Hex(0xF4D08A), 10, 150), 3, WithAlpha(kInk, 0.8f));
  const Shape inside = Grow(opening, -9);
  FillingMound(p, inside, {40, 10, 224, 160}, f, 40 + static_cast<int>(f));
  p.Fill(Subtract(Grow(inside, 3), inside), WithAlpha(Hex(0x7A3A12), 0.35f), 2);
}

// Hand-rolled dough is never a perfect circle: the radius wobbles a little.
Shape WobblyCircle(Pt c, float r, float wobble, int lobes, float phase) {
  return {{c.x - r - wobble, c.y - r - wobble, c.x + r + wobble, c.y + r + wobble}, [=](float x, float y) {
            const float a = std::atan2(y - c.y, x - c.x);
            const float rr =
                r + wobble * (std::sin(a * lobes + phase) * 0.6f + std::sin(a * (lobes + 3) - phase) * 0.4f);
            return std::hypot(x - c.x, y - c.y) - rr;
          }};
}

void PastrySheet(Painter& p) {
  const Pt c{180, 176};
  GroundShadow(p, {184, 190}, 168, 160);
  const Shape sheet = WobblyCircle(c, 158, 4, 5, 0.7f);
  p.Sticker(sheet, Paint::Radial(Hex(0xFFF2D4), Hex(0xEFCF97), {164, 150}, 190), kLine, kInk);
  // Faint marks of the rolling pin across the dough.
  for (int i = -2; i <= 2; ++i)
    p.Fill(
        Intersect(Arc({c.x, c.y + 420}, 400.f + i * 46, 7, -kPi * 0.5f - 0.45f, -kPi * 0.5f + 0.45f), Grow(sheet, -18)),
        Rgba{1, 1, 1, 0.22f}, 8);
  Specks(p, sheet, {20, 20, 340, 340}, 70, 1.5f, 3.5f, Rgba{1, 1, 1, 0.75f}, 41);
  Specks(p, sheet, {20, 20, 340, 340}, 20, 1.5f, 2.5f, WithAlpha(kDoughShade, 0.9f), 42);
  p.Shine(Ellipse({116, 96}, 46, 22), sheet, 0.3f, 14);
}

void PastryBall(Painter& p) {
  GroundShadow(p, {86, 142}, 70, 12);
  const Shape ball = Ellipse({85, 86}, 74, 62);
  p.Sticker(ball, Paint::Radial(Hex(0xFFF3D8), Hex(0xE7C283), {64, 62}, 110), kLine, kInk);
  p.Fill(Stroke(Bezier({100, 120}, {120, 116}, {134, 100}, 10), 2.5f), WithAlpha(kInk, 0.3f));
  Specks(p, ball, {12, 26, 158, 146}, 26, 1.5f, 3.f, Rgba{1, 1, 1, 0.75f}, 51);
  p.Shine(Ellipse({60, 58}, 22, 13), ball, 0.55f, 8);
}

void PaneerCube(Painter& p) {
  // An oblique cube: front face, a top face and a right face leaning back.
  const float d = 26;
  const Shape front = Polygon({{18, 44}, {86, 44}, {86, 112}, {18, 112}}, 6);
  const Shape top = Polygon({{18, 44}, {18 + d, 44 - d}, {86 + d, 44 - d}, {86, 44}}, 5);
  const Shape side = Polygon({{86, 44}, {86 + d, 44 - d}, {86 + d, 112 - d}, {86, 112}}, 5);
  p.Fill(Ellipse({64, 116}, 50, 8), Rgba{0.3f, 0.15f, 0.05f, 0.2f}, 8);
  p.Fill(Grow(Union({front, top, side}), kThin), kInk);
  p.Fill(front, Paint::Vertical(Hex(0xFFF9EC), Hex(0xF1E3C3), 44, 112));
  p.Fill(top, Hex(0xFFFDF7));
  p.Fill(side, Paint::Vertical(Hex(0xEADAB6), Hex(0xD9C393), 20, 112));
  p.Fill(Capsule({86, 46}, {86, 110}, 1.4f), WithAlpha(kInk, 0.45f));
  p.Fill(Capsule({20, 44}, {84, 44}, 1.4f), WithAlpha(kInk, 0.45f));
  // The small holes of fresh cheese.
  const Pt holes[] = {{36, 64}, {64, 82}, {42, 96}, {72, 58}, {100, 60}, {98, 88}, {54, 30}};
  for (Pt h : holes) p.Fill(Circle(h, 2.6f), WithAlpha(Hex(0xD9C393), 0.9f));
  p.Shine(Ellipse({36, 58}, 10, 6), front, 0.7f, 4);
}

void ChickenPiece(Painter& p) {
  p.Fill(Ellipse({66, 112}, 50, 8), Rgba{0.3f, 0.15f, 0.05f, 0.2f}, 8);
  const Shape meat = Union(
      {Circle({50, 62}, 34), Circle({82, 56}, 32), Circle({88, 84}, 26), Circle({48, 86}, 26), Circle({66, 72}, 34)});
  p.Sticker(meat, Paint::Radial(Hex(0xFFC2C4), Hex(0xE9828E), {54, 52}, 80), kThin, kInk);
  // Pale streaks of fat across the raw meat.
  p.Fill(Intersect(Stroke(Bezier({28, 70}, {60, 52}, {100, 76}, 16), 3.5f), Grow(meat, -6)),
         Rgba{1, 0.93f, 0.93f, 0.75f}, 2);
  p.Fill(Intersect(Stroke(Bezier({44, 96}, {70, 82}, {96, 98}, 16), 3.f), Grow(meat, -6)), Rgba{1, 0.93f, 0.93f, 0.6f},
         2);
  p.Shine(Ellipse({50, 44}, 14, 8), meat, 0.6f, 5);
}

void Potato(Painter& p) {
  p.Fill(Ellipse({66, 110}, 52, 8), Rgba{0.3f, 0.15f, 0.05f, 0.2f}, 8);
  const Shape tuber = Rotate(Union(Ellipse({64, 66}, 52, 40), Circle({92, 60}, 30)), {64, 66}, -0.3f);
  p.Sticker(tuber, Paint::Radial(Hex(0xE8BE7C), Hex(0xB98443), {48, 48}, 90), kThin, kInk);
  const Pt eyes[] = {{40, 60}, {70, 80}, {90, 50}, {58, 44}};
  for (Pt e : eyes) p.Fill(Capsule({e.x - 3, e.y}, {e.x + 3, e.y - 1}, 2), WithAlpha(Hex(0x7A4B21), 0.8f));
  Specks(p, tuber, {10, 20, 120, 110}, 18, 1.f, 2.f, WithAlpha(Hex(0x8F5E2A), 0.6f), 61);
  p.Shine(Ellipse({46, 46}, 14, 8), tuber, 0.5f, 5);
}

}  // namespace

void DrawClosedSamosa(Painter& p, Pt at, float scale) { DrawClosedSamosaImpl(p, {at, scale}); }
Shape ClosedSamosaBody(Pt at, float scale) { return SamosaBody({at, scale}); }

std::vector<SpriteArt> FoodSprites() {
  return {
      {"samosa_piece", 240, 232, SamosaPiece},
      {"samosa_fold", 240, 240, SamosaFold},
      {"samosa_filled", 240, 240, [](Painter& p) { SamosaFilledWith(p, Filling::Aloo); }},
      {"samosa_filled_chicken", 240, 240, [](Painter& p) { SamosaFilledWith(p, Filling::Chicken); }},
      {"samosa_filled_paneer", 240, 240, [](Painter& p) { SamosaFilledWith(p, Filling::Paneer); }},
      {"samosa_open_aloo", 240, 232, [](Painter& p) { SamosaOpen(p, Filling::Aloo); }},
      {"samosa_open_chicken", 240, 232, [](Painter& p) { SamosaOpen(p, Filling::Chicken); }},
      {"samosa_open_paneer", 240, 232, [](Painter& p) { SamosaOpen(p, Filling::Paneer); }},
      {"samosa_closed", 240, 232, SamosaClosed},
      {"pastry_sheet", 360, 360, PastrySheet},
      {"pastry_ball", 170, 160, PastryBall},
      {"paneer_cube", 128, 128, PaneerCube},
      {"chicken_piece", 128, 128, ChickenPiece},
      {"potato", 128, 128, Potato},
  };
}

}  // namespace content
