// Small bursts of joy: stars, twinkles and flowers thrown when a step is done; and the
// bubbles and steam of the hot kadai.
#include <cmath>

#include "content/Sprites.h"
#include "content/Style.h"

namespace content {

using namespace style;

namespace {

std::vector<Pt> StarPoints(Pt c, float outer, float inner, int points, float turn) {
  std::vector<Pt> pts;
  for (int i = 0; i < points * 2; ++i) {
    const float r = i % 2 ? inner : outer, a = turn + i * kPi / points;
    pts.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
  }
  return pts;
}

void Star(Painter& p) {
  // A puffy star: a thinner star grown outward rounds every point.
  const Shape star = Grow(Polygon(StarPoints({50, 52}, 36, 16, 5, -kPi / 2)), 6);
  p.Sticker(star, Paint::Radial(Hex(0xFFF0A0), Hex(0xFFB21E), {44, 40}, 50), kThin, kInk);
  p.Shine(Ellipse({40, 38}, 8, 5), star, 0.8f, 3);
}

void Sparkle(Painter& p) {
  const Pt c{32, 32};
  // Warm rather than white, so the twinkle still shows on the cream cards.
  p.Fill(Circle(c, 20), WithAlpha(Hex(0xFFD54A), 0.55f), 26);
  std::vector<Pt> pts;
  for (int i = 0; i < 4; ++i) {
    const float a = i * kPi / 2 - kPi / 2;
    for (Pt q : Bezier({c.x + 30 * std::cos(a), c.y + 30 * std::sin(a)},
                       {c.x + 4 * std::cos(a + kPi / 4), c.y + 4 * std::sin(a + kPi / 4)},
                       {c.x + 30 * std::cos(a + kPi / 2), c.y + 30 * std::sin(a + kPi / 2)}, 10))
      pts.push_back(q);
  }
  const Shape twinkle = Polygon(pts);
  p.Fill(Grow(twinkle, 2), WithAlpha(Hex(0xF5A623), 0.9f));
  p.Fill(twinkle, Paint::Radial(kWhite, Hex(0xFFE680), c, 26));
  p.Fill(Circle(c, 5), kWhite, 4);
}

void Flower(Painter& p) {
  const Pt c{40, 40};
  std::vector<Shape> petals;
  for (int i = 0; i < 5; ++i) {
    const float a = i * 2 * kPi / 5 - kPi / 2;
    petals.push_back(Circle({c.x + 17 * std::cos(a), c.y + 17 * std::sin(a)}, 15));
  }
  const Shape flower = Union(std::move(petals));
  p.Sticker(flower, Paint::Radial(Hex(0xFFD6E8), Hex(0xFF6FA3), c, 34), kThin, kInk);
  p.Sticker(Circle(c, 10), Paint::Radial(Hex(0xFFF0A0), Hex(0xFFB21E), {37, 37}, 12), 3, kInk);
}

void OilBubble(Painter& p) {
  // A bubble bursting through hot oil: a bright rim round a clear middle, with a glint.
  const Pt c{24, 24};
  const Shape rim = Subtract(Circle(c, 19), Circle(c, 12));
  p.Fill(Grow(rim, 2.5f), WithAlpha(Hex(0x7A4208), 0.85f), 1);
  p.Fill(rim, Paint::Radial(kWhite, Hex(0xFFE48A), {20, 18}, 22), 1);
  p.Fill(Circle(c, 12), WithAlpha(Hex(0xFFE9A0), 0.35f), 1);
  p.Fill(Circle({18, 17}, 4), kWhite, 2);
}

void SteamPuff(Painter& p) {
  // A soft curl of steam: white with a faint lilac edge, so it still shows on the cream wall.
  const Shape puff = Union({Circle({48, 54}, 30), Circle({30, 46}, 20), Circle({64, 40}, 22)});
  p.Fill(Grow(puff, 4), WithAlpha(Hex(0xC9C2DE), 0.55f), 10);
  p.Fill(puff, WithAlpha(kWhite, 0.9f), 12);
}

}  // namespace

std::vector<SpriteArt> ParticleSprites() {
  return {
      {"star", 100, 100, Star},          {"sparkle", 64, 64, Sparkle},      {"flower", 80, 80, Flower},
      {"oil_bubble", 48, 48, OilBubble}, {"steam_puff", 96, 96, SteamPuff},
  };
}

}  // namespace content
