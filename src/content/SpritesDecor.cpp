// The decoration table and the happy ending: chutney bowls, plate styles, the round
// category buttons, the lock over a locked item, the "no video yet" picture, a big close
// button and the sunburst behind the finished plate.
#include <cmath>

#include "content/Sprites.h"
#include "content/Style.h"

namespace content {

using namespace style;

namespace {

// A little round katori of chutney seen from a little above; `sauce` and `deep` colour it,
// `bits` sprinkles a few specks of herbs or seeds on top.
void Katori(Painter& p, Rgba sauce, Rgba deep, Rgba bits) {
  const Pt rim{110, 62};
  p.Fill(Ellipse({110, 132}, 84, 10), Rgba{0.3f, 0.15f, 0.05f, 0.22f}, 10);
  const Shape body = Union(Ellipse(rim, 92, 30), Intersect(Ellipse(rim, 92, 70), Below(rim.y)));
  p.Sticker(body, Paint::Vertical(kSteel, kSteelDark, 40, 132), kThin, kInk);
  p.Shine(Stroke(Bezier({34, 76}, {44, 104}, {78, 120}, 10), 6), body, 0.5f, 4);
  const Shape top = Ellipse(rim, 80, 23);
  p.Fill(top, Paint::Vertical(sauce, deep, 40, 84));
  p.Fill(Subtract(Grow(top, 2), top), WithAlpha(kInk, 0.35f));
  const Pt specks[] = {{84, 56}, {124, 52}, {104, 70}, {142, 66}, {70, 68}};
  for (Pt q : specks) p.Fill(Ellipse(q, 6, 3.5f), bits);
  p.Fill(Ellipse({92, 50}, 22, 5), Rgba{1, 1, 1, 0.35f}, 3);
}

void DipMint(Painter& p) { Katori(p, Hex(0x8FD46A), Hex(0x4E9E3A), Hex(0x2F6E24)); }
void DipTamarind(Painter& p) { Katori(p, Hex(0xB5553A), Hex(0x7A2E1E), Hex(0xF2D6A0)); }
void DipMango(Painter& p) { Katori(p, Hex(0xFFC13B), Hex(0xE88A1A), Hex(0xC0392B)); }
void DipRaita(Painter& p) { Katori(p, Hex(0xFFFDF6), Hex(0xE7E2D2), Hex(0x5DA84A)); }

// A serving plate: white with a painted rim in `ring` and a pattern of dots or petals.
void StylePlate(Painter& p, Rgba rim, Rgba ring, bool petals) {
  const Pt c{190, 104};
  p.Fill(Ellipse({190, 192}, 150, 12), Rgba{0.3f, 0.15f, 0.05f, 0.22f}, 14);
  const Shape plate = Ellipse(c, 176, 86);
  p.Sticker(plate, Paint::Vertical(Mix(kWhite, rim, 0.25f), Mix(Hex(0xE3E7EE), rim, 0.35f), 20, 190), kLine, kInk);
  p.Fill(Subtract(Ellipse(c, 162, 78), Ellipse(c, 146, 69)), WithAlpha(ring, 0.9f));
  for (int i = 0; i < 16; ++i) {
    const float a = 2 * kPi * i / 16;
    const Pt q{c.x + 154 * std::cos(a), c.y + 73.5f * std::sin(a)};
    p.Fill(petals ? Ellipse(q, 9, 5) : Circle(q, 4.5f), Mix(ring, kWhite, 0.55f));
  }
  const Shape well = Ellipse({190, 108}, 124, 56);
  p.Fill(well, Paint::Vertical(Mix(Hex(0xE6EAF0), rim, 0.15f), Hex(0xFAFBFD), 52, 164));
  p.Fill(Subtract(Grow(well, 2), well), WithAlpha(kInk, 0.25f));
  p.Shine(Stroke(Bezier({70, 70}, {110, 40}, {170, 30}, 12), 6), plate, 0.7f, 4);
}

void PlateBlue(Painter& p) { StylePlate(p, Hex(0xDCEBFF), Hex(0x3E7FD9), false); }
void PlateLeaf(Painter& p) { StylePlate(p, Hex(0xDFF5D6), Hex(0x4BAA3C), true); }
void PlatePink(Painter& p) { StylePlate(p, Hex(0xFFE0EC), Hex(0xE8558E), true); }
void PlateGold(Painter& p) { StylePlate(p, Hex(0xFFF0C4), Hex(0xE0A21E), false); }

// The same plate seen from above, round, for its slot on the second panel.
void PlateIcon(Painter& p, Rgba rim, Rgba ring, bool petals) {
  const Pt c{80, 80};
  p.Shadow(Circle(c, 70), 0, 5, 8, 0.25f);
  p.Sticker(Circle(c, 70), Paint::Radial(kWhite, Mix(Hex(0xE3E7EE), rim, 0.4f), {70, 66}, 84), kThin, kInk);
  p.Fill(Subtract(Circle(c, 62), Circle(c, 54)), WithAlpha(ring, 0.9f));
  for (int i = 0; i < 12; ++i) {
    const float a = 2 * kPi * i / 12;
    const Pt q{c.x + 58 * std::cos(a), c.y + 58 * std::sin(a)};
    p.Fill(petals ? Ellipse(q, 5, 3) : Circle(q, 2.5f), Mix(ring, kWhite, 0.55f));
  }
  p.Fill(Circle(c, 44), Paint::Radial(Hex(0xFAFBFD), Mix(Hex(0xE6EAF0), rim, 0.2f), c, 46));
  p.Fill(Subtract(Circle(c, 46), Circle(c, 44)), WithAlpha(kInk, 0.25f));
}

void IconBlue(Painter& p) { PlateIcon(p, Hex(0xDCEBFF), Hex(0x3E7FD9), false); }
void IconLeaf(Painter& p) { PlateIcon(p, Hex(0xDFF5D6), Hex(0x4BAA3C), true); }
void IconPink(Painter& p) { PlateIcon(p, Hex(0xFFE0EC), Hex(0xE8558E), true); }
void IconGold(Painter& p) { PlateIcon(p, Hex(0xFFF0C4), Hex(0xE0A21E), false); }

// The round cream button of the first panel; the category's picture sits on it.
void CategoryButton(Painter& p) {
  const Pt c{110, 110};
  p.Shadow(Circle(c, 92), 0, 8, 10, 0.3f);
  p.Sticker(Circle(c, 92), Paint::Radial(Hex(0xFFFBF0), Hex(0xFFD98F), {92, 84}, 120), kLine, kInk);
  p.Fill(Subtract(Circle(c, 80), Circle(c, 74)), WithAlpha(kWhite, 0.7f));
}

// The chosen category's button wears this ring.
void CategoryRing(Painter& p) {
  const Pt c{120, 120};
  p.Fill(Subtract(Circle(c, 112), Circle(c, 96)), Hex(0xFF8A3D));
  p.Fill(Subtract(Circle(c, 112), Circle(c, 108)), WithAlpha(kInk, 0.6f));
}

// The board of the second panel the item slots stand on.
void SlotBoard(Painter& p) {
  const Shape board = RoundRect({230, 230}, 214, 214, 46);
  p.Shadow(board, 0, 10, 12, 0.3f);
  p.Sticker(board, Paint::Vertical(Hex(0xFFF6E2), Hex(0xF6DDAE), 16, 444), kLine, kInk);
  for (float x : {120.f, 340.f})
    for (float y : {120.f, 340.f}) p.Fill(Circle({x, y}, 86), WithAlpha(Hex(0xE8C68A), 0.45f));
}

// A padlock drawn in gold at `c`, `s` times its design size.
void Padlock(Painter& p, Pt c, float s) {
  const Place at{c, s};
  const Shape shackle = Arc(at(0, -22), at(30), at(9), kPi, 2 * kPi);
  const Shape legs =
      Union(RoundRect(at(-30, -12), at(4.5f), at(12), at(2)), RoundRect(at(30, -12), at(4.5f), at(12), at(2)));
  p.Sticker(Union(shackle, legs), Paint::Vertical(kSteel, kSteelDark, at(-60, 0).y, at(0, 0).y), kThin, kInk);
  const Shape body = RoundRect(at(0, 22), at(44), at(34), at(10));
  p.Sticker(body, Paint::Vertical(Hex(0xFFD54A), Hex(0xE39A16), at(0, -12).y, at(0, 56).y), kThin, kInk);
  p.Fill(Union(Circle(at(0, 14), at(8)), RoundRect(at(0, 28), at(3.5f), at(12), at(2))), kInk);
  p.Shine(RoundRect(at(-22, 2), at(10), at(4), at(4)), body, 0.7f, 3);
}

// What covers a locked item: a misty disc, the padlock, and a little play badge that says
// "a video opens it".
void LockCover(Painter& p) {
  const Pt c{100, 100};
  p.Fill(Circle(c, 92), Rgba{0.2f, 0.12f, 0.3f, 0.45f}, 6);
  Padlock(p, {96, 98}, 1.0f);
  const Pt b{156, 150};
  p.Sticker(Circle(b, 30), Paint::Radial(Hex(0xFF7AA8), Hex(0xE0407A), {150, 144}, 36), kThin, kInk);
  p.Fill(Polygon({{146, 134}, {146, 166}, {172, 150}}, 3), kWhite);
}

// "No video yet": a little television with a sleepy face on its screen and a clock beside it.
void NoVideo(Painter& p) {
  const Shape antenna = Union(Capsule({170, 64}, {126, 16}, 5), Capsule({190, 64}, {236, 20}, 5));
  p.Sticker(antenna, kMetal, kThin, kInk);
  const Shape tv = RoundRect({180, 160}, 150, 104, 34);
  p.Shadow(tv, 0, 10, 12, 0.3f);
  p.Sticker(tv, Paint::Vertical(Hex(0x9C7BEA), Hex(0x6A4BC4), 56, 264), kLine, kInk);
  const Shape screen = RoundRect({160, 160}, 106, 78, 26);
  p.Fill(screen, Paint::Vertical(Hex(0x7A8BA8), Hex(0x4D5B74), 82, 238));
  p.Fill(Subtract(Grow(screen, 4), screen), kInk);
  // Closed, sleepy eyes and a small "o" of a yawn.
  p.Fill(Arc({124, 146}, 18, 4, 0.1f * kPi, 0.9f * kPi), kWhite);
  p.Fill(Arc({196, 146}, 18, 4, 0.1f * kPi, 0.9f * kPi), kWhite);
  p.Fill(Subtract(Ellipse({160, 196}, 14, 11), Ellipse({160, 196}, 8, 6)), kWhite);
  for (float y : {130.f, 170.f, 210.f}) p.Fill(Circle({300, y}, 9), Hex(0xFFD54A));
  // The clock: wait a little.
  const Pt k{320, 250};
  p.Sticker(Circle(k, 52), Paint::Radial(kWhite, Hex(0xFFE6B0), {310, 240}, 60), kLine, kInk);
  p.Fill(Union(Capsule(k, {320, 216}, 5), Capsule(k, {344, 262}, 5)), kInk);
  p.Fill(Circle(k, 7), Hex(0xF0584F));
}

// A big round red button with a white cross: close.
void CloseButton(Painter& p) {
  const Pt c{100, 100};
  p.Shadow(Circle(c, 84), 0, 8, 10, 0.3f);
  p.Sticker(Circle(c, 84), Paint::Radial(Hex(0xFF8A80), Hex(0xE0463C), {88, 80}, 110), kLine, kInk);
  const Shape cross = Union(Capsule({70, 70}, {130, 130}, 14), Capsule({130, 70}, {70, 130}, 14));
  p.Sticker(cross, kWhite, 0, kInk);
  p.Shine(Stroke(Bezier({46, 86}, {54, 56}, {86, 40}, 10), 7), Circle(c, 84), 0.5f, 4);
}

// Warm rays behind the finished plate.
void Sunburst(Painter& p) {
  const Pt c{450, 450};
  p.Fill(Circle(c, 440), Paint::Radial(Rgba{1, 0.96f, 0.72f, 1}, Rgba{1, 0.85f, 0.5f, 0}, c, 440), 40);
  for (int i = 0; i < 14; ++i) {
    const float a = 2 * kPi * i / 14, w = kPi / 28;
    const Pt tip1{c.x + 440 * std::cos(a - w), c.y + 440 * std::sin(a - w)};
    const Pt tip2{c.x + 440 * std::cos(a + w), c.y + 440 * std::sin(a + w)};
    p.Fill(Polygon({c, tip1, tip2}), Rgba{1, 0.98f, 0.85f, 0.55f}, 6);
  }
}

// A strip of paper confetti and a round one, for the happy ending's bursts.
void Confetti(Painter& p) { p.Fill(RoundRect({24, 14}, 20, 9, 4), kWhite); }

}  // namespace

std::vector<SpriteArt> DecorSprites() {
  return {
      {"dip_mint", 220, 150, DipMint},
      {"dip_tamarind", 220, 150, DipTamarind},
      {"dip_mango", 220, 150, DipMango},
      {"dip_raita", 220, 150, DipRaita},
      {"plate_blue", 380, 210, PlateBlue},
      {"plate_leaf", 380, 210, PlateLeaf},
      {"plate_pink", 380, 210, PlatePink},
      {"plate_gold", 380, 210, PlateGold},
      {"plate_blue_icon", 160, 160, IconBlue},
      {"plate_leaf_icon", 160, 160, IconLeaf},
      {"plate_pink_icon", 160, 160, IconPink},
      {"plate_gold_icon", 160, 160, IconGold},
      {"category_btn", 220, 220, CategoryButton},
      {"category_ring", 240, 240, CategoryRing},
      {"slot_board", 460, 460, SlotBoard},
      {"lock_cover", 200, 200, LockCover},
      {"no_video", 400, 320, NoVideo},
      {"btn_close", 200, 200, CloseButton},
      {"sunburst", 900, 900, Sunburst},
      {"confetti", 48, 28, Confetti},
  };
}

}  // namespace content
