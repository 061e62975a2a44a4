// Bowls, the kadai, boards and tools: everything that sits on the kitchen table.
#include <cmath>

#include "content/Random.h"
#include "content/Sprites.h"
#include "content/Style.h"

namespace content {

using namespace style;

namespace {

// A round vessel seen from a little above: an elliptical rim and a deep rounded belly.
Shape Vessel(Pt rim, float rx, float ry, float depth) {
  // Both ellipses share rx, so the belly meets the rim exactly at rim.x - rx and rim.x + rx. Depth
  // counts from the rim's centre line, not from its front edge: the bowl's 92 + 172 puts its
  // lowest point at y 264.
  return Union(Ellipse(rim, rx, ry), Intersect(Ellipse(rim, rx, depth), Below(rim.y)));
}

void Bowl(Painter& p) {
  const Pt rim{210, 92};
  GroundShadow(p, {210, 282}, 150, 14, 16);
  // The foot goes down first because the belly, reaching y 264, has to cover the upper part of its
  // 246 to 278 span.
  const Shape foot = RoundRect({210, 262}, 78, 16, 10);
  p.Sticker(foot, Paint::Vertical(Hex(0x2F9AA6), Hex(0x1F7380), 246, 278), kLine, kInk);
  const Shape body = Vessel(rim, 196, 52, 172);
  p.Sticker(body, Paint::Vertical(Hex(0x63CFD4), Hex(0x2B8E9E), 90, 264), kLine, kInk);
  // A band of white dots that follows the curve of the belly.
  for (int i = 0; i < 11; ++i) {
    // The angle runs from 0.12 pi to 0.88 pi. Since y grows downwards, a positive sine makes the
    // row sag: i = 5 gives pi / 2, which puts the middle dot at (210, 200).
    const float a = kPi * (0.12f + 0.76f * i / 10.f);
    const Pt q{rim.x + 150 * std::cos(a), rim.y + 44 + 64 * std::sin(a)};
    // Dots shrink towards the sides, as if the belly turned away there: radius 9 in the middle,
    // about 6.7 at either end.
    const float r = 9.f * (0.6f + 0.4f * std::sin(a));
    p.Fill(Intersect(Circle(q, r), Grow(body, -4)), Rgba{1, 1, 1, 0.9f});
  }
  p.Shine(Stroke(Bezier({62, 140}, {76, 200}, {130, 236}, 16), 10), body, 0.35f, 6);
  // The lip and the cream glaze inside.
  p.Sticker(Ellipse(rim, 196, 52), Paint::Vertical(Hex(0x8FE0E0), Hex(0x55C2CA), 40, 144), 0, kInk);
  // Sitting 4 lower than the rim's centre, the opening spans y 56 to 136 inside a lip of 40 to
  // 144, so 16 of lip shows at the back and 8 at the front.
  const Shape inside = Ellipse({rim.x, rim.y + 4}, 176, 40);
  p.Sticker(inside, Paint::Vertical(Hex(0xD8C09B), Hex(0xFFF3DC), 56, 136), 3, WithAlpha(kInk, 0.8f));
  p.Shine(Ellipse({rim.x + 80, rim.y + 20}, 50, 10), inside, 0.5f, 10);
}

// Draws the whole empty vessel for both Kadai and KadaiOil. Each must call it before adding its
// own details, or the black interior would cover them.
void KadaiBody(Painter& p) {
  const Pt rim{260, 96};
  GroundShadow(p, {260, 284}, 180, 14, 16);
  // Two loop handles riveted to the sides, behind the belly.
  for (float side : {-1.f, 1.f}) {
    const Pt c{rim.x + side * 212, rim.y + 10};
    // Each loop is the half circle facing away from the pan: the left one sweeps through pi, the
    // right one through 0. Their centres lie at the belly's widest points, x 48 and 472, so the
    // body painted next hides the open ends.
    const Shape loop = side < 0 ? Arc(c, 30, 9, kPi * 0.5f, kPi * 1.5f) : Arc(c, 30, 9, -kPi * 0.5f, kPi * 0.5f);
    p.Sticker(loop, Paint::Vertical(Hex(0x6B6D7A), Hex(0x3A3B45), c.y - 40, c.y + 40), kLine, kInk);
  }
  const Shape body = Vessel(rim, 212, 50, 176);
  p.Sticker(body, Paint::Vertical(Hex(0x5F616E), Hex(0x2B2C34), 96, 272), kLine, kInk);
  p.Shine(Stroke(Bezier({92, 150}, {120, 220}, {210, 252}, 20), 9), body, 0.22f, 8);
  p.Shine(Stroke(Bezier({330, 250}, {380, 236}, {410, 206}, 12), 5), body, 0.15f, 4);
  // Rim and the seasoned black inside.
  p.Fill(Ellipse(rim, 212, 50), Paint::Vertical(Hex(0x9597A6), Hex(0x5B5D6A), 46, 146));
  p.Sticker(Ellipse({rim.x, rim.y + 4}, 194, 40),
            Paint::Radial(Hex(0x4B4D59), Hex(0x24252C), {rim.x - 30, rim.y - 10}, 200), 3, WithAlpha(kInk, 0.9f));
}

void Kadai(Painter& p) {
  KadaiBody(p);
  // The second ellipse repeats the interior from KadaiBody (centre 96 + 4, radii 194 and 40). If
  // the rim moves there, these numbers must move too.
  p.Shine(Ellipse({330, 110}, 60, 12), Ellipse({260, 100}, 194, 40), 0.12f, 12);
}

void KadaiOil(Painter& p) {
  KadaiBody(p);
  // Slightly smaller than the interior, the oil covers y 71 to 137 of its 60 to 140, which leaves
  // a dark strip of pan wall all round.
  const Shape oil = Ellipse({260, 104}, 184, 33);
  p.Fill(oil, Paint::Radial(Hex(0xFFE07A), Hex(0xE69A22), {230, 96}, 190));
  p.Fill(Grow(oil, 2), WithAlpha(Hex(0xA8620F), 0.0f));
  // The hot oil shimmers: pale ripples and a few rising bubbles.
  p.Fill(Intersect(Stroke(Bezier({130, 98}, {190, 88}, {250, 98}, 16), 3.5f), oil), Rgba{1, 1, 0.9f, 0.7f}, 3);
  p.Fill(Intersect(Stroke(Bezier({280, 116}, {330, 106}, {380, 114}, 16), 3), oil), Rgba{1, 1, 0.9f, 0.55f}, 3);
  p.Fill(Intersect(Stroke(Bezier({170, 120}, {200, 114}, {230, 120}, 12), 2.5f), oil), Rgba{1, 1, 0.9f, 0.45f}, 3);
  const Pt bubbles[] = {{150, 110}, {330, 94}, {370, 104}, {220, 112}, {300, 122}, {110, 104}};
  const float sizes[] = {6, 5, 4, 4, 5, 3};
  // Positions and sizes are paired by index, so both arrays need at least as many entries as this
  // loop counts.
  for (int i = 0; i < 6; ++i) {
    // An arc over a full turn gives a thin ring, which leaves the oil visible through the bubble.
    // The glint that follows scales with the bubble and sits up and to the left of its centre.
    p.Fill(Arc(bubbles[i], sizes[i], 1.4f, 0, 2 * kPi), WithAlpha(Hex(0xFFF6C8), 0.9f));
    p.Fill(Circle({bubbles[i].x - sizes[i] * 0.3f, bubbles[i].y - sizes[i] * 0.3f}, sizes[i] * 0.3f),
           Rgba{1, 1, 1, 0.9f});
  }
  p.Shine(Ellipse({190, 96}, 60, 8), oil, 0.35f, 8);
}

void Plate(Painter& p) {
  GroundShadow(p, {194, 190}, 170, 18, 16);
  const Shape plate = Ellipse({190, 104}, 176, 86);
  p.Sticker(plate, Paint::Vertical(Hex(0xFFFFFF), Hex(0xE3E7EE), 20, 190), kLine, kInk);
  // A painted ring of blue near the rim and the shallow well in the middle.
  p.Fill(Subtract(Ellipse({190, 104}, 160, 76), Ellipse({190, 104}, 150, 70)), WithAlpha(Hex(0x4A90D9), 0.85f));
  const Shape well = Ellipse({190, 108}, 124, 56);
  // The gradient runs from darker to lighter, opposite to the plate's own, so that the well reads
  // as a hollow.
  p.Fill(well, Paint::Vertical(Hex(0xE6EAF0), Hex(0xFAFBFD), 52, 164));
  p.Fill(Subtract(Grow(well, 2), well), WithAlpha(kInk, 0.25f));
  p.Shine(Stroke(Bezier({70, 70}, {110, 40}, {170, 30}, 12), 6), plate, 0.7f, 4);
}

void Tray(Painter& p) {
  GroundShadow(p, {270, 292}, 240, 16, 16);
  const Shape rimShape = Union(RoundRect({270, 150}, 236, 118, 44),
                               Union(RoundRect({30, 150}, 30, 40, 20), RoundRect({510, 150}, 30, 40, 20)));
  const Shape holes = Union(RoundRect({30, 150}, 12, 22, 10), RoundRect({510, 150}, 12, 22, 10));
  // The holes are cut from the finished union, not from the grips alone: the left hole reaches x
  // 42 while the tray's main slab starts at 34, so the slab would otherwise fill part of it.
  const Shape tray = Subtract(rimShape, holes);
  p.Sticker(tray, Paint::Vertical(Hex(0xEEF2F6), Hex(0xAEB7C4), 30, 270), kLine, kInk);
  // Inks a band of width kLine around each hole. Taking the holes away again keeps them open.
  p.Fill(Subtract(Grow(holes, kLine), holes), kInk);
  const Shape bed = RoundRect({270, 152}, 206, 92, 30);
  p.Fill(Grow(bed, 3), WithAlpha(kInk, 0.35f));
  p.Fill(bed, Paint::Vertical(Hex(0xB7C0CC), Hex(0xDDE3EA), 60, 244));
  p.Shine(RoundRect({200, 50}, 120, 6, 6), tray, 0.7f, 4);
  p.Shine(Stroke({{110, 90}, {160, 80}}, 5), bed, 0.5f, 3);
}

void Knife(Painter& p) {
  GroundShadow(p, {170, 96}, 140, 8, 16);
  // The points must go round the outline in one direction: along the spine to the left, round the
  // tip, then back along the cutting edge to x 212.
  std::vector<Pt> blade{{212, 34}, {60, 34}};
  for (Pt q : Bezier({60, 34}, {24, 36}, {12, 56}, 8)) blade.push_back(q);
  for (Pt q : Bezier({12, 56}, {60, 82}, {212, 80}, 12)) blade.push_back(q);
  const Shape steel = Polygon(blade);
  p.Sticker(steel, Paint::Vertical(Hex(0xF4F7FA), Hex(0xAAB4C0), 34, 82), kThin, kInk);
  p.Fill(Intersect(Stroke(Bezier({30, 62}, {70, 78}, {210, 74}, 16), 4), steel), Rgba{1, 1, 1, 0.8f});
  p.Fill(Intersect(RoundRect({140, 40}, 70, 3, 3), steel), Rgba{1, 1, 1, 0.5f});
  // The parts overlap to hide their joints: the blade ends at x 212 under a bolster spanning 208
  // to 228, and the handle, painted last, starts at 224.
  const Shape bolster = RoundRect({218, 57}, 10, 26, 4);
  p.Sticker(bolster, Paint::Vertical(Hex(0xC9D0D9), Hex(0x7D8796), 30, 84), kThin, kInk);
  const Shape handle = RoundRect({270, 57}, 46, 20, 18);
  p.Sticker(handle, Paint::Vertical(Hex(0xF0714E), Hex(0xC24330), 36, 78), kThin, kInk);
  for (float x : {252.f, 288.f}) p.Sticker(Circle({x, 57}, 4.5f), Hex(0xE9EDF2), 2, kInk);
  p.Shine(Capsule({240, 46}, {298, 46}, 3.5f), handle, 0.45f, 3);
}

void RollingPin(Painter& p) {
  GroundShadow(p, {200, 88}, 170, 8, 16);
  for (float x : {40.f, 360.f}) {
    const Shape grip = RoundRect({x, 50}, 34, 17, 17);
    p.Sticker(grip, Paint::Vertical(Hex(0xD49A5E), Hex(0x9A5F33), 32, 68), kThin, kInk);
    p.Shine(Capsule({x - 20, 42}, {x + 20, 42}, 3.5f), grip, 0.4f, 3);
  }
  // The collars bridge grip and roller. The left one spans x 68 to 84, over the grip's end at 74
  // and up to the roller's edge at 84; the right one mirrors it.
  for (float x : {76.f, 324.f}) p.Sticker(RoundRect({x, 50}, 8, 11, 4), Hex(0xB8783F), kThin, kInk);
  const Shape roller = RoundRect({200, 50}, 116, 36, 18);
  const Paint grain([](float x, float y) {
    // The noise changes fifteen times faster across the roller than along it, so it bends the
    // grain lines gently over their length.
    const float n = ValueNoise(x * 0.02f, y * 0.3f, 7);
    const Rgba base = Mix(Hex(0xF2C58A), Hex(0xC98A50), (y - 14) / 72);
    // The eighth power thins the sine into narrow streaks: 0.9 becomes about 0.43, but 0.5 only
    // 0.004. Streaks come roughly every 6.3 units of y and blend in by a quarter at most.
    return Mix(base, Hex(0xB57840), 0.25f * std::pow(std::abs(std::sin((y + n * 10) * 0.5f)), 8.f));
  });
  p.Sticker(roller, grain, kThin, kInk);
  p.Shine(RoundRect({200, 28}, 96, 5, 5), roller, 0.5f, 4);
}

void Pot(Painter& p) {
  GroundShadow(p, {160, 250}, 120, 10, 16);
  for (float side : {-1.f, 1.f}) {
    const Shape ear = RoundRect({160 + side * 130, 112}, 22, 11, 10);
    p.Sticker(ear, Hex(0x3A3B45), kThin, kInk);
  }
  // Two boxes are joined because the corners differ: well rounded at the base, almost square at
  // the top where the lid rests.
  const Shape body = Union(RoundRect({160, 162}, 116, 78, 34), RoundRect({160, 110}, 116, 30, 4));
  p.Sticker(body, Paint::Vertical(Hex(0xFF7A59), Hex(0xC8402E), 86, 240), kLine, kInk);
  for (int i = 0; i < 5; ++i)
    p.Fill(Intersect(Circle({78.f + i * 41, 176.f + (i % 2) * 20}, 9), Grow(body, -8)), Rgba{1, 0.96f, 0.9f, 0.9f});
  p.Shine(RoundRect({80, 160}, 10, 44, 10), body, 0.35f, 6);
  // The lid: a low dome with a round knob.
  const Shape lid = Union(Ellipse({160, 84}, 128, 18), Intersect(Ellipse({160, 84}, 112, 48), Above(84)));
  p.Sticker(lid, Paint::Vertical(Hex(0xFF9C7C), Hex(0xE0563D), 36, 102), kLine, kInk);
  p.Shine(Stroke(Bezier({86, 70}, {110, 50}, {150, 42}, 10), 5), lid, 0.5f, 4);
  const Shape knob = Union(RoundRect({160, 32}, 10, 8, 3), Circle({160, 22}, 14));
  p.Sticker(knob, Paint::Vertical(Hex(0x5B5D6A), Hex(0x2B2C34), 6, 40), kThin, kInk);
  p.Shine(Circle({155, 17}, 4), knob, 0.6f, 3);
}

void Pan(Painter& p) {
  GroundShadow(p, {160, 160}, 150, 12, 16);
  const Shape handle = Union(Capsule({250, 92}, {384, 70}, 15), Capsule({240, 94}, {270, 90}, 11));
  const Shape hole = Circle({370, 72}, 5);
  // Handle before pan: the pan reaches x 272 and covers the handle's inner end.
  p.Sticker(Subtract(handle, hole), Paint::Vertical(Hex(0xD49A5E), Hex(0x8E552B), 54, 110), kThin, kInk);
  p.Fill(Subtract(Grow(hole, kThin), hole), kInk);
  const Shape pan = Ellipse({140, 96}, 132, 64);
  p.Sticker(pan, Paint::Vertical(Hex(0x6B6D7A), Hex(0x2B2C34), 32, 160), kLine, kInk);
  const Shape inside = Ellipse({140, 92}, 112, 50);
  p.Fill(inside, Paint::Radial(Hex(0x4E505C), Hex(0x22232A), {120, 80}, 130));
  p.Fill(Subtract(Grow(inside, 2), inside), WithAlpha(kInk, 0.8f));
  p.Shine(Stroke(Bezier({60, 70}, {90, 50}, {140, 46}, 12), 6), inside, 0.2f, 5);
  p.Shine(Ellipse({100, 148}, 50, 5), pan, 0.25f, 4);
}

void Spoon(Painter& p) {
  GroundShadow(p, {150, 70}, 130, 6, 16);
  const Shape handle = Union(Polygon({{92, 32}, {262, 34}, {262, 48}, {92, 50}}, 3), Circle({262, 41}, 9));
  const Shape bowl = Ellipse({56, 40}, 46, 28);
  // Joining the parts first gives one outline with no seam where handle meets bowl. The separate
  // shapes are still needed for the highlights below.
  const Shape spoon = Union(handle, bowl);
  p.Sticker(spoon, Paint::Vertical(Hex(0xEDB878), Hex(0xB8783F), 12, 68), kThin, kInk);
  p.Fill(Ellipse({58, 42}, 32, 17), Paint::Vertical(Hex(0xB8783F), Hex(0xE3AC6E), 25, 59));
  p.Shine(Capsule({110, 37}, {240, 38}, 2.5f), handle, 0.5f, 2);
  p.Shine(Ellipse({40, 24}, 14, 5), bowl, 0.45f, 3);
}

void Table(Painter& p) {
  const float top = 290;  // the table top, then its front edge below
  const Paint planks([top](float x, float y) {
    // Planks are 290 / 4 = 72.5 high, so y 100 falls in plank 1. At y 290 the index would be 4,
    // which is why the tint lookup below clamps it.
    const int plank = static_cast<int>(y / (top / 4));
    // The plank index shifts the noise and, on the next line, the sine's phase, so the grain does
    // not run on from one board to the next.
    const float n = ValueNoise(x * 0.004f + plank * 17, y * 0.06f, 3);
    const float grain = std::pow(std::abs(std::sin((y * 0.22f + n * 9 + plank * 1.7f))), 6.f);
    // Each plank is cut from a slightly different board.
    const float tint[] = {0.0f, 0.45f, 0.15f, 0.6f};
    Rgba base = Mix(Mix(Hex(0xE6AC6C), Hex(0xD69A5C), tint[std::clamp(plank, 0, 3)]), Hex(0xC4844A), y / top * 0.6f);
    base = Mix(base, Hex(0xB06F38), grain * 0.35f);
    // The second noise coordinate is constant within a plank, so this lighter tone varies only
    // along its length.
    return Mix(base, Hex(0xF3C58C), 0.2f * ValueNoise(x * 0.01f, plank * 3.f, 9));
  });
  p.Fill(RoundRect({960, top / 2}, 960, top / 2, 0), planks);
  for (int i = 1; i < 4; ++i) {
    const float y = i * top / 4;
    p.Fill(RoundRect({960, y}, 960, 1.6f, 0), WithAlpha(Hex(0x7A4624), 0.7f));
    p.Fill(RoundRect({960, y + 3}, 960, 1.2f, 0), WithAlpha(Hex(0xF7D2A0), 0.5f));
  }
  // Knots in the wood.
  Random rng(5);
  for (int i = 0; i < 7; ++i) {
    // Truncating the random row and adding 0.5 centres each knot on a plank, away from the seams:
    // row 2 gives y 181.25.
    const Pt c{rng.Range(80, 1840), (static_cast<int>(rng.Range(0, 4)) + 0.5f) * top / 4};
    p.Fill(Ellipse(c, 14, 5), WithAlpha(Hex(0x8E552B), 0.55f), 3);
    for (float k : {1.f, 2.f})
      p.Fill(Subtract(Ellipse(c, 14 + 14 * k, 5 + 6 * k), Ellipse(c, 12 + 14 * k, 3.5f + 6 * k)),
             WithAlpha(Hex(0x9A5F33), 0.3f / k));
  }
  // A warm light pool in the middle of the table.
  p.Fill(Ellipse({960, 130}, 700, 120), Rgba{1, 0.95f, 0.8f, 0.18f}, 240);
  // The front edge fills y 290 to 360, down to the sprite's bottom. It comes after the light pool,
  // so none of that glow shows on it.
  p.Fill(RoundRect({960, top + 35}, 960, 35, 0), Paint::Vertical(Hex(0xC0824A), Hex(0x7E4A25), top, top + 70));
  p.Fill(RoundRect({960, top + 6}, 960, 5, 0), WithAlpha(Hex(0xF3C892), 0.8f), 4);
  p.Fill(RoundRect({960, top - 2}, 960, 2.5f, 0), kInk);
  p.Fill(RoundRect({960, 3}, 960, 3, 0), kInk);
}

}  // namespace

// Each entry pairs a name and a canvas size with its drawing function. The functions use fixed
// coordinates within that size, such as the table's centre x of 960 for a width of 1920, so
// changing a size means redoing the drawing.
std::vector<SpriteArt> KitchenSprites() {
  return {
      {"bowl", 420, 300, Bowl},
      {"kadai", 520, 300, Kadai},
      {"kadai_oil", 520, 300, KadaiOil},
      {"plate", 380, 210, Plate},
      {"tray", 540, 310, Tray},
      {"knife", 320, 110, Knife},
      {"rolling_pin", 400, 100, RollingPin},
      {"pot", 320, 262, Pot},
      {"pan", 400, 180, Pan},
      {"spoon", 280, 80, Spoon},
      {"table", 1920, 360, Table, 0.5f, 0.5f},
  };
}

}  // namespace content
