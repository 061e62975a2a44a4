// What brings a child back: the bitten samosa of the tasting (one per filling, the filling
// showing where the bite went), the gift box of an unlock, the picture book that opens the
// plate album, and an album page.
#include <cmath>

#include "content/Random.h"
#include "content/Sprites.h"
#include "content/Style.h"

namespace content {

using namespace style;

namespace {

// The bite: round tooth marks taking the samosa's tip and its upper right away.
Shape Bite() {
  return Union({Circle({148, 14}, 58), Circle({96, 12}, 30), Circle({200, 70}, 34), Circle({178, 40}, 30)});
}

// Clears what lies inside `s` from the canvas, so a bite really leaves a gap.
void Erase(Painter& p, const Shape& s) {
  Image& img = p.Target();
  const int x0 = std::max(0, static_cast<int>(s.box.x0) - 1),
            x1 = std::min(img.Width(), static_cast<int>(s.box.x1) + 2);
  const int y0 = std::max(0, static_cast<int>(s.box.y0) - 1),
            y1 = std::min(img.Height(), static_cast<int>(s.box.y1) + 2);
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const float cover = Painter::Coverage(s(x + 0.5f, y + 0.5f));
      if (cover <= 0) continue;
      Rgba c = img.At(x, y);
      c.a *= 1 - cover;
      img.Set(x, y, c);
    }
}

struct Filling {
  Rgba mash, deep;  // the filling's colour, light at the top
  Rgba bits;        // peas, chicken pieces or paneer cubes in it
  bool cubes = false;
  std::uint32_t seed = 1;
};

void BittenSamosa(Painter& p, const Filling& f) {
  DrawClosedSamosa(p, {0, 0}, 1);
  const Shape body = ClosedSamosaBody({0, 0}, 1);
  const Shape bite = Bite();
  Erase(p, bite);
  // Inside the bite the filling shows, held in a thin wall of flaky pastry.
  const Shape inside = Intersect(Grow(body, -1), Subtract(Grow(bite, 64), bite));
  p.Fill(inside, Paint::Vertical(Hex(0xFFF0C8), Hex(0xF1CF8C), 20, 130));
  const Shape mash = Intersect(Grow(body, -12), Subtract(Grow(bite, 56), Grow(bite, 7)));
  p.Sticker(mash, Paint::Vertical(f.mash, f.deep, 50, 130), 2.5f, WithAlpha(kInk, 0.5f));
  p.Shine(Intersect(Grow(bite, 16), Subtract(Grow(bite, 22), Grow(bite, 12))), mash, 0.35f, 3);
  Random rng(f.seed);
  for (int tries = 0, placed = 0; tries < 600 && placed < 12; ++tries) {
    const Pt q{rng.Range(40.f, 230.f), rng.Range(30.f, 150.f)};
    if (mash(q.x, q.y) > -7) continue;
    ++placed;
    if (f.cubes)
      p.Sticker(Rotate(RoundRect(q, 7.5f, 7, 2), q, rng.Range(-0.5f, 0.5f)), f.bits, 2, WithAlpha(kInk, 0.65f));
    else
      p.Sticker(Circle(q, rng.Range(5.f, 7.f)), f.bits, 2, WithAlpha(kInk, 0.65f));
  }
  // The outline follows the bite, as it follows the rest of the samosa.
  p.Fill(Intersect(Grow(body, kLine), Subtract(Grow(bite, 3.5f), bite)), kInk);
}

void BittenAloo(Painter& p) { BittenSamosa(p, {Hex(0xFFDC6A), Hex(0xE9A93A), Hex(0x6CBF3A), false, 3}); }
void BittenChicken(Painter& p) { BittenSamosa(p, {Hex(0xC47E40), Hex(0x8E4F24), Hex(0xF0C48A), false, 4}); }
void BittenPaneer(Painter& p) { BittenSamosa(p, {Hex(0xF59A4A), Hex(0xD9602E), Hex(0xFFF8E6), true, 5}); }

// A wrapped present: the box, and its lid with the bow, drawn on the same canvas so the lid
// sits on the box wherever both are placed at one spot.
constexpr Rgba kWrap = Hex(0xFF6FA3), kWrapDeep = Hex(0xD94A80), kRibbon = Hex(0xFFD23F);

void GiftBox(Painter& p) {
  GroundShadow(p, {120, 230}, 96, 12);
  const Shape box = RoundRect({120, 162}, 86, 64, 10);
  p.Sticker(box, Paint::Vertical(kWrap, kWrapDeep, 98, 226), kLine, kInk);
  p.Fill(Intersect(RoundRect({120, 162}, 16, 80, 0), box), kRibbon);
  p.Fill(Intersect(Subtract(RoundRect({120, 162}, 18, 80, 0), RoundRect({120, 162}, 16, 80, 0)), box),
         WithAlpha(kInk, 0.5f));
  // Polka dots on the paper.
  const Pt dots[] = {{62, 130}, {84, 186}, {170, 134}, {186, 196}, {60, 206}, {160, 210}};
  for (Pt d : dots) p.Fill(Circle(d, 7), Rgba{1, 1, 1, 0.55f});
  p.Shine(RoundRect({62, 150}, 8, 40, 6), box, 0.35f, 5);
}

void GiftLid(Painter& p) {
  const Shape lid = RoundRect({120, 92}, 100, 20, 8);
  // The bow: two loops and their knot, over the lid.
  const Shape loops =
      Union(Rotate(Ellipse({88, 50}, 34, 20), {88, 50}, 0.45f), Rotate(Ellipse({152, 50}, 34, 20), {152, 50}, -0.45f));
  p.Sticker(loops, Paint::Vertical(Hex(0xFFE27A), kRibbon, 26, 74), kThin, kInk);
  p.Fill(Rotate(Ellipse({90, 52}, 14, 6), {90, 52}, 0.45f), WithAlpha(Hex(0xD99A1A), 0.7f));
  p.Fill(Rotate(Ellipse({150, 52}, 14, 6), {150, 52}, -0.45f), WithAlpha(Hex(0xD99A1A), 0.7f));
  p.Sticker(lid, Paint::Vertical(Hex(0xFF8DB8), kWrap, 72, 112), kLine, kInk);
  p.Fill(Intersect(RoundRect({120, 92}, 16, 24, 0), lid), kRibbon);
  p.Sticker(Circle({120, 64}, 14), kRibbon, kThin, kInk);
  p.Shine(RoundRect({80, 84}, 40, 4, 4), lid, 0.5f, 3);
}

// A thick picture book lying a little open: a red cover with a plate on it, cream pages.
void AlbumButton(Painter& p) {
  GroundShadow(p, {132, 244}, 110, 12);
  const Shape pages = RoundRect({136, 140}, 98, 92, 12);
  p.Sticker(pages, Paint::Vertical(kCream, Hex(0xEADBB8), 48, 232), kLine, kInk);
  for (int i = 1; i <= 3; ++i)
    p.Fill(Intersect(Capsule({50, 232 - 6.f * i}, {232, 232 - 6.f * i}, 1.2f), pages), WithAlpha(kInk, 0.35f));
  const Shape cover = RoundRect({120, 128}, 98, 96, 14);
  p.Sticker(cover, Paint::Vertical(Hex(0xF0584F), Hex(0xC23A33), 32, 224), kLine, kInk);
  p.Fill(Intersect(RoundRect({30, 128}, 10, 96, 0), cover), WithAlpha(Hex(0x8E2621), 0.55f));
  // The picture on the cover: a golden frame round a plate with a samosa on it.
  const Shape frame = RoundRect({128, 122}, 62, 54, 10);
  p.Sticker(frame, Paint::Vertical(Hex(0xFFE27A), kGold, 68, 176), kThin, kInk);
  p.Fill(RoundRect({128, 122}, 52, 44, 6), Hex(0xFFF8E7));
  p.Sticker(Ellipse({128, 138}, 42, 18), Paint::Vertical(kWhite, kSteel, 120, 156), 3, kInk);
  DrawClosedSamosa(p, {98, 84}, 0.26f);
  // Two little stars on the cover.
  p.Fill(Circle({60, 60}, 6), kYellow);
  p.Fill(Circle({196, 196}, 5), kYellow);
  p.Shine(Capsule({48, 50}, {48, 200}, 5), cover, 0.3f, 4);
}

// One page of the album: warm paper with a soft rim and four photo corners.
void AlbumPage(Painter& p) {
  const Shape page = RoundRect({210, 135}, 200, 125, 16);
  p.Shadow(page, 0, 6, 10, 0.3f);
  p.Sticker(page, Paint::Radial(Hex(0xFFFBEF), Hex(0xF6E7C6), {180, 110}, 260), kThin, kInk);
  p.Fill(Subtract(Grow(page, -12), Grow(page, -16)), WithAlpha(Hex(0xE0B878), 0.8f));
  const Pt corners[] = {{26, 26}, {394, 26}, {26, 244}, {394, 244}};
  for (Pt c : corners) {
    const float sx = c.x < 210 ? 1.f : -1.f, sy = c.y < 135 ? 1.f : -1.f;
    p.Sticker(Polygon({c, {c.x + 34 * sx, c.y}, {c.x, c.y + 34 * sy}}), Hex(0xC98A50), 2, kInk);
  }
}

}  // namespace

std::vector<SpriteArt> TreatSprites() {
  return {
      {"samosa_bite_aloo", 240, 232, BittenAloo},
      {"samosa_bite_chicken", 240, 232, BittenChicken},
      {"samosa_bite_paneer", 240, 232, BittenPaneer},
      {"gift_box", 240, 250, GiftBox},
      {"gift_lid", 240, 250, GiftLid},
      {"btn_album", 260, 260, AlbumButton},
      {"album_page", 420, 270, AlbumPage},
  };
}

}  // namespace content
