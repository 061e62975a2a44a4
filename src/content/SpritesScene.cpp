// The kitchen behind everything: a warm wall with bunting, a sunny window, shelves of
// spice jars, hanging ladles and a tiled splashback. Outlines are thinner and softer than
// on the sprites in front so the eye goes to what can be touched.
#include <cmath>
#include <utility>

#include "content/Random.h"
#include "content/Sprites.h"
#include "content/Style.h"

namespace content {

using namespace style;

namespace {

// The backdrop's size in pixels; the bg_kitchen entry in SceneSprites repeats 1920 and 1080 as
// literals, so the two must change together.
constexpr float kW = 1920, kH = 1080;
constexpr float kRail = 566;  // where the wall meets the tiles
constexpr float kBgLine = 4;
constexpr Rgba kBgInk = WithAlpha(kInk, 0.8f);

// Gives each outlined piece the thinner background line. Pelmet and Clock use it too, so the
// separate sprites match the wall they are placed over.
void Sticker(Painter& p, const Shape& s, const Paint& paint) { p.Sticker(s, paint, kBgLine, kBgInk); }

// Turns a distance in pixels, negative inside, into coverage with an edge one pixel wide: -0.5 or
// less gives 1, 0 gives 0.5, and 0.5 or more gives 0. Patterns computed inside a paint use it,
// since they are not filled as shapes of their own.
float Soft(float d) { return std::clamp(0.5f - d, 0.f, 1.f); }

void Wall(Painter& p) {
  // Warm plaster with a faint pattern of little diamonds.
  p.Fill(RoundRect({kW / 2, kRail / 2}, kW / 2, kRail / 2, 0), Paint([](float x, float y) {
           const Rgba base = Mix(Hex(0xFFE7BC), Hex(0xF9D196), y / kRail);
           // Odd rows shift by half a cell to stagger the pattern. At x = 0 an even row gives lx =
           // -36, so its first diamond is centred at x = 36; an odd row gives lx = 0, a diamond
           // centred on the left edge.
           const float cell = 72, row = std::floor(y / cell);
           const float lx = std::fmod(x + (static_cast<int>(row) % 2) * cell / 2, cell) - cell / 2;
           const float ly = std::fmod(y, cell) - cell / 2;
           const float diamond = std::abs(lx) + std::abs(ly) - 7;
           return Mix(base, Hex(0xFFF4DA), 0.55f * Soft(diamond));
         }));
}

// Lays the grout colour first, then the tiles with gaps between them, and last the wooden rail.
// The tiles start 12 pixels below the wall's end at 566; the rail spans 558 to 582 and covers that
// strip, so it has to come after both.
void Tiles(Painter& p) {
  const float top = kRail + 12, size = 96;
  p.Fill(RoundRect({kW / 2, (top + kH) / 2}, kW / 2, (kH - top) / 2, 0), Hex(0xE4C9A4));
  const Shape tiles{{0, top, kW, kH}, [=](float x, float y) {
                      const float lx = std::fmod(x, size) - size / 2, ly = std::fmod(y - top, size) - size / 2;
                      // Distance to a rounded square: half a cell is 48, the inset 4 and the
                      // corner radius 10. With lx = 44 and ly = 0, qx is 10 and the result 0, so a
                      // tile's edge lies 44 from its middle and 8 pixels of grout show between
                      // neighbours.
                      const float qx = std::abs(lx) - size / 2 + 4 + 10, qy = std::abs(ly) - size / 2 + 4 + 10;
                      return std::hypot(std::max(qx, 0.f), std::max(qy, 0.f)) + std::min(std::max(qx, qy), 0.f) - 10;
                    }};
  p.Fill(tiles, Paint([=](float x, float y) {
           // These cells must match those of the tiles shape above, or the colours and flowers
           // would slide off the tiles. The flower test picks every fifth column and moves one
           // column right per row: columns 0, 5, 10 in row 0, then 1, 6, 11 in row 1.
           const int col = static_cast<int>(x / size), row = static_cast<int>((y - top) / size);
           const float lx = std::fmod(x, size) - size / 2, ly = std::fmod(y - top, size) - size / 2;
           Rgba c = Mix(Hex(0xFFF8EA), Hex(0xF4E6CF), (ly + size / 2) / size);
           // Every few tiles carries a little painted flower.
           if ((col * 3 + row * 2) % 5 == 0) {
             // Starts far away so that the first petal always replaces it; the minimum then joins
             // four discs of radius 10, set diagonally 16 pixels from the middle.
             float petal = 1e9f;
             for (int k = 0; k < 4; ++k) {
               const float a = k * kPi / 2 + kPi / 4;
               petal = std::min(petal, std::hypot(lx - 16 * std::cos(a), ly - 16 * std::sin(a)) - 10);
             }
             c = Mix(c, Hex(0x4FA3C7), 0.85f * Soft(petal));
             // Mixed in after the petals: the heart's radius of 7 just overlaps their inner ends,
             // which reach to 6 from the middle.
             c = Mix(c, Hex(0xF2A33A), Soft(std::hypot(lx, ly) - 7));
           } else if ((col + row) % 2 == 0) {
             c = Mix(c, Hex(0xD6EFE3), 0.8f);
           }
           // A glint in the top-left corner of every glazed tile.
           return Mix(c, kWhite, 0.55f * Soft(std::hypot(lx + 26, ly + 26) - 8));
         }));
  p.Fill(RoundRect({kW / 2, kRail + 4}, kW / 2, 12, 0), Paint::Vertical(kWoodLight, kWoodDark, kRail - 8, kRail + 16));
  p.Fill(RoundRect({kW / 2, kRail - 9}, kW / 2, 2, 0), kBgInk);
  p.Fill(RoundRect({kW / 2, kRail + 17}, kW / 2, 2, 0), kBgInk);
}

void Bunting(Painter& p) {
  // Two garlands, one over the ladles and one over the shelves, leaving the window clear.
  const Rgba flags[] = {kRed, kYellow, kTeal, kOrange, kPink, kGreen, kBlue};
  // Not reset between garlands, so the second carries on the colour sequence where the first
  // stopped.
  int k = 0;
  for (auto [x0, x1] : {std::pair{-20.f, 450.f}, std::pair{1150.f, 1940.f}}) {
    // One step for about 22 pixels, rounded down to a multiple of 4, plus 2. The first garland is
    // 470 wide: 21 becomes 20, then 22 steps.
    const int steps = static_cast<int>((x1 - x0) / 22) / 4 * 4 + 2;
    const auto line = Bezier({x0, 16}, {(x0 + x1) / 2, 96}, {x1, 16}, steps);
    p.Fill(Stroke(line, 3), kBgInk);
    // A flag hangs across two steps and the next two stay bare. The bound keeps line[i + 2] inside
    // the curve, and the cast keeps the comparison signed.
    for (int i = 1; i + 2 < static_cast<int>(line.size()); i += 4) {
      const Pt a = line[i], b = line[i + 2];
      const float dx = b.x - a.x, dy = b.y - a.y, l = std::hypot(dx, dy);
      // The tip lies 62 pixels from the middle of the flag's top edge, at right angles to it, so
      // flags tilt with the string. Both garlands run left to right, which keeps dx positive and
      // the tip pointing down.
      const Pt tip{(a.x + b.x) / 2 - dy / l * 62, (a.y + b.y) / 2 + dx / l * 62};
      Sticker(p, Polygon({a, b, tip}, 6), flags[k++ % 7]);
    }
  }
}

// An arch, the upper half of an ellipse, set on a rectangle that ends at y = 476. Window asks for
// it at 0 for the frame and at -24 for the glass, so both keep the same outline.
Shape WindowShape(float grow) {
  return Grow(Union(Intersect(Ellipse({700, 236}, 250, 150), Above(236)), RoundRect({700, 356}, 250, 120, 16)), grow);
}

// Paints from back to front: light on the room, frame, glass, view, bars, then sill and pot. The
// view is clipped to the glass, because the sun's halo, the clouds and the hills would otherwise
// spill over the frame.
void Window(Painter& p) {
  // Sunlight falling into the room.
  p.Fill(Polygon({{470, 470}, {930, 470}, {1180, 1080}, {300, 1080}}), Rgba{1, 0.98f, 0.85f, 0.12f}, 60);
  p.Fill(Ellipse({700, 290}, 420, 300), Rgba{1, 0.97f, 0.85f, 0.35f}, 220);
  Sticker(p, WindowShape(0), Paint::Vertical(Hex(0xFFFFFF), Hex(0xF1E2CC), 86, 476));
  const Shape glass = WindowShape(-24);
  p.Fill(Grow(glass, 3), kBgInk);
  p.Fill(glass, Paint::Vertical(Hex(0x8FD3F4), Hex(0xE2F6FF), 110, 450));
  p.Fill(Intersect(Circle({560, 200}, 90), glass), Rgba{1, 0.95f, 0.6f, 0.5f}, 60);
  p.Fill(Intersect(Circle({560, 200}, 46), glass), Hex(0xFFE066));
  for (Pt c : {Pt{760, 180}, Pt{860, 300}}) {
    const Shape cloud = Union({Circle(c, 34), Circle({c.x + 40, c.y + 8}, 28), Circle({c.x - 38, c.y + 10}, 24),
                               RoundRect({c.x, c.y + 22}, 66, 14, 14)});
    p.Fill(Intersect(cloud, glass), Rgba{1, 1, 1, 0.95f});
  }
  // The hills are ellipses centred below the glass, which ends at 452, so only their tops show,
  // from y = 390 down.
  p.Fill(Intersect(Ellipse({560, 500}, 260, 110), glass), Hex(0x9ED36A));
  p.Fill(Intersect(Ellipse({860, 520}, 280, 130), glass), Hex(0x7DC25A));
  // Glazing bars.
  const Shape bars = Intersect(Union(RoundRect({700, 300}, 8, 220, 3), RoundRect({700, 316}, 240, 8, 3)), glass);
  // The bars are clipped before they grow, so their outline runs on into the 3 pixel ink line
  // round the glass.
  p.Fill(Grow(bars, 3), kBgInk);
  p.Fill(bars, Hex(0xFFF8EC));
  p.Shine(Stroke({{740, 420}, {810, 350}}, 6), glass, 0.5f, 3);
  p.Shine(Stroke({{770, 440}, {840, 370}}, 4), glass, 0.4f, 3);
  // The sill with a pot of coriander on it.
  Sticker(p, RoundRect({700, 488}, 292, 16, 8), Paint::Vertical(kWoodLight, kWood, 472, 504));
  for (int i = 0; i < 5; ++i) {
    // The middle leaf, i = 2, stands upright and the others lean 0.45 radians apart, up to 0.9
    // either way. They turn about a base behind the pot's rim, which is drawn later and hides
    // their lower ends.
    const float a = -kPi / 2 + (i - 2) * 0.45f;
    const Pt base{880, 420};
    Sticker(p, Rotate(Ellipse({base.x, base.y - 36}, 13, 30), base, a + kPi / 2), Hex(i % 2 ? 0x5DB84A : 0x78CC5C));
  }
  Sticker(p, Polygon({{846, 412}, {914, 412}, {904, 472}, {856, 472}}, 6),
          Paint::Vertical(Hex(0xE9875A), Hex(0xC45E3A), 412, 472));
  Sticker(p, RoundRect({880, 414}, 38, 9, 5), Hex(0xF29A6C));
}

// A scalloped pelmet across the top of the window, centred on `c` (the pelmet's bar).
void Pelmet(Painter& p, Pt c) {
  std::vector<Shape> scallops{RoundRect(c, 282, 32, 10)};
  // Scallops of radius 22 set 44 apart just touch. The outer ones reach 286 from the centre, 4
  // past the bar, and with the outline 290, which fits the sprite's half width of 296.
  for (int i = 0; i < 13; ++i) scallops.push_back(Circle({c.x - 264.f + i * 44, c.y + 30}, 22));
  const Shape pelmet = Union(std::move(scallops));
  Sticker(p, pelmet, Paint::Vertical(Hex(0xF46A5A), Hex(0xD9473A), c.y - 32, c.y + 52));
  for (int i = 0; i < 13; ++i) p.Fill(Circle({c.x - 264.f + i * 44, c.y + 26}, 5), Rgba{1, 1, 1, 0.9f});
  // Twelve dots, shifted by half a step, sit above the gaps between the scallops.
  for (int i = 0; i < 12; ++i) p.Fill(Circle({c.x - 242.f + i * 44, c.y - 6}, 5), Rgba{1, 1, 1, 0.9f});
}

// `base` is the middle of the jar's foot, `hw` half its width and `h` the height of the glass; the
// lid rises 19 above that and overlaps the glass by 3. Spice fills the lowest 68 percent: with h =
// 100 and a foot at 292, its level is at 224.
void Jar(Painter& p, Pt base, float hw, float h, Rgba spice, Rgba lid) {
  const Shape glass = RoundRect({base.x, base.y - h / 2}, hw, h / 2, 14);
  p.Fill(Grow(glass, kBgLine), kBgInk);
  p.Fill(glass, Rgba{0.93f, 0.97f, 1, 0.9f});
  p.Fill(Intersect(Grow(glass, -5), Below(base.y - h * 0.68f)),
         Paint::Vertical(Shade(spice, -0.2f), spice, base.y - h * 0.68f, base.y));
  p.Fill(Circle({base.x, base.y - h * 0.4f}, hw * 0.45f), Hex(0xFFF6E2));
  p.Shine(RoundRect({base.x - hw + 12, base.y - h / 2}, 4, h / 2 - 16, 4), glass, 0.7f, 3);
  Sticker(p, RoundRect({base.x, base.y - h - 8}, hw + 4, 11, 5),
          Paint::Vertical(Shade(lid, -0.2f), lid, base.y - h - 19, base.y - h + 3));
}

// The board's top surface is at y - 8, which is why jars on the shelf at 300 stand at 292. The
// brackets go first so that the board covers their upper ends.
void Shelf(Painter& p, float y, float x0, float x1) {
  for (float x : {x0 + 60, x1 - 60})
    Sticker(p, Polygon({{x - 8, y + 10}, {x + 8, y + 10}, {x + 8, y + 70}}, 3), kWoodDark);
  Sticker(p, RoundRect({(x0 + x1) / 2, y + 6}, (x1 - x0) / 2, 14, 6),
          Paint::Vertical(kWoodLight, kWood, y - 8, y + 20));
}

void Shelves(Painter& p) {
  Shelf(p, 300, 1200, 1720);
  Jar(p, {1270, 292}, 34, 96, Hex(0xF5B700), kRed);
  Jar(p, {1360, 292}, 30, 76, Hex(0xE8442E), kTeal);
  Jar(p, {1450, 292}, 36, 110, Hex(0x7CC45E), kOrange);
  Jar(p, {1546, 292}, 30, 84, Hex(0xF28C38), kBlue);
  Jar(p, {1640, 292}, 34, 100, Hex(0xA0643A), kYellow);
  Shelf(p, 480, 1240, 1680);
  // A stack of plates and a little teal teapot.
  for (int i = 0; i < 4; ++i)
    Sticker(p, Ellipse({1330, 466.f - i * 14}, 70, 14),
            Paint::Vertical(kWhite, Hex(0xDDE3EA), 450.f - i * 14, 480.f - i * 14));
  // The teapot's parts are all placed from this centre. Handle and spout come before the pot,
  // which hides their joints; lid and knob come after it.
  const Pt t{1530, 430};
  Sticker(p, Stroke(Bezier({t.x + 50, t.y - 20}, {t.x + 96, t.y - 10}, {t.x + 56, t.y + 34}, 12), 8), Hex(0x1F8F82));
  Sticker(p, Polygon({{t.x - 40, t.y + 10}, {t.x - 92, t.y - 34}, {t.x - 80, t.y - 40}, {t.x - 30, t.y - 10}}, 4),
          Hex(0x27B9A8));
  const Shape pot = Union(Ellipse(t, 62, 44), RoundRect({t.x, t.y + 34}, 50, 12, 6));
  Sticker(p, pot, Paint::Radial(Hex(0x5FD8C8), Hex(0x1F8F82), {t.x - 20, t.y - 20}, 90));
  for (int i = 0; i < 5; ++i) p.Fill(Intersect(Circle({t.x - 36.f + i * 18, t.y + 4}, 5), pot), Rgba{1, 1, 1, 0.85f});
  Sticker(p, Intersect(Ellipse({t.x, t.y - 40}, 30, 18), Above(t.y - 36)), Hex(0x27B9A8));
  Sticker(p, Circle({t.x, t.y - 62}, 8), Hex(0xFFC535));
  p.Shine(Ellipse({t.x - 26, t.y - 18}, 16, 8), pot, 0.5f, 4);
}

void Clock(Painter& p, Pt c) {
  Sticker(p, Circle(c, 72), Paint::Radial(Hex(0xFF8A6E), Hex(0xE0503E), {c.x - 20, c.y - 20}, 90));
  p.Fill(Circle(c, 58), Hex(0xFFF8EC));
  for (int i = 0; i < 12; ++i) {
    const float a = i * kPi / 6;
    // Every third dot is larger, marking twelve, three, six and nine.
    p.Fill(Circle({c.x + 46 * std::cos(a), c.y + 46 * std::sin(a)}, i % 3 ? 3.f : 5.5f), kBgInk);
  }
  // The shorter, thicker hand points near two and the longer one just before twelve, so the clock
  // reads shortly before two.
  p.Fill(Capsule(c, {c.x + 26, c.y - 18}, 4.5f), kBgInk);
  p.Fill(Capsule(c, {c.x - 6, c.y - 40}, 3.5f), kBgInk);
  p.Fill(Circle(c, 7), Hex(0xFFC535));
  p.Shine(Ellipse({c.x - 24, c.y - 30}, 18, 8), Circle(c, 58), 0.6f, 5);
}

void Utensils(Painter& p) {
  Sticker(p, Capsule({90, 170}, {390, 170}, 8), Paint::Vertical(kSteel, kSteelDark, 162, 178));
  for (float x : {90.f, 390.f}) Sticker(p, Circle({x, 170}, 12), kSteelDark);
  // The gradients run over fixed canvas heights, 170 to 460, so separate pieces painted with one
  // of them shade as a continuous whole.
  const Paint wood = Paint::Vertical(kWoodLight, kWood, 170, 460);
  const Paint steel = Paint::Vertical(Hex(0xF2F5F8), kSteelDark, 170, 460);
  // Ladle.
  Sticker(p, Arc({150, 184}, 12, 4, -kPi, 0), steel);
  Sticker(p, RoundRect({150, 280}, 8, 96, 8), steel);
  Sticker(p, Intersect(Circle({150, 390}, 44), Below(376)), Paint::Vertical(Hex(0xF2F5F8), kSteelDark, 376, 434));
  Sticker(p, Ellipse({150, 378}, 44, 10), Hex(0x9AA4B2));
  // Spatula with slots.
  Sticker(p, Arc({240, 184}, 12, 4, -kPi, 0), steel);
  Sticker(p, RoundRect({240, 270}, 9, 84, 9), wood);
  const Shape slots =
      Union({RoundRect({226, 394}, 4, 30, 4), RoundRect({240, 394}, 4, 30, 4), RoundRect({254, 394}, 4, 30, 4)});
  const Shape head = Subtract(RoundRect({240, 392}, 36, 46, 10), slots);
  Sticker(p, head, steel);
  // A ring of ink round each slot; taking the slots out again keeps this fill off the openings.
  p.Fill(Subtract(Grow(slots, 3), slots), kBgInk);
  // Whisk.
  Sticker(p, Arc({330, 184}, 12, 4, -kPi, 0), steel);
  Sticker(p, RoundRect({330, 248}, 10, 60, 10), Paint::Vertical(kRed, Shade(kRed, 0.2f), 190, 310));
  for (float rx : {32.f, 20.f, 8.f}) {
    // Each wire is the ring between two ellipses 3.5 apart, so `rx` has to stay above 3.5. Cutting
    // at 312, just under the handle's end at 308, removes the closed top of the loop.
    const Shape loop = Subtract(Ellipse({330, 370}, rx, 62), Ellipse({330, 370}, rx - 3.5f, 58.5f));
    p.Fill(Grow(Intersect(loop, Below(312)), 2), kBgInk);
    p.Fill(Intersect(loop, Below(312)), kSteelDark);
  }
}

void Vignette(Painter& p) {
  p.Fill(RoundRect({kW / 2, kH / 2}, kW / 2, kH / 2, 0), Paint([](float x, float y) {
           // Distances are scaled so that the side edges are at 1, with the centre a little above
           // the middle. The tint starts where the squared sum passes 0.6: halfway down a side
           // edge it is about 0.1, and in the corners it is held at 0.25.
           const float dx = (x - kW / 2) / (kW / 2), dy = (y - kH * 0.45f) / (kH / 2);
           return Rgba{0.55f, 0.3f, 0.12f, std::clamp((dx * dx + dy * dy - 0.6f) * 0.25f, 0.f, 0.25f)};
         }));
}

// Later calls cover earlier ones. The window follows the tiles because its light falls across
// them, and the vignette comes last to tint everything.
void Kitchen(Painter& p) {
  Wall(p);
  Tiles(p);
  Window(p);
  Bunting(p);
  Shelves(p);
  Utensils(p);
  Vignette(p);
}

// The pelmet and the clock are sprites of their own, placed over the wall by the cooking
// scenes (the KitchenWall prefab), so that the title scenes can hang their banner where
// they would be. On the wall the pelmet's bar is centred at (700, 84) and the clock at
// (1076, 206) pixels, so the sprites stand at (-2.6, 4.4) and (1.16, 3.34) in the world.
constexpr float kPelmetW = 592, kPelmetH = 112, kClockSize = 160;

void PelmetSprite(Painter& p) { Pelmet(p, {kPelmetW / 2, kPelmetH / 2 - 16}); }
void ClockSprite(Painter& p) { Clock(p, {kClockSize / 2, kClockSize / 2}); }

}  // namespace

std::vector<SpriteArt> SceneSprites() {
  return {{"bg_kitchen", 1920, 1080, Kitchen},
          {"kitchen_pelmet", static_cast<int>(kPelmetW), static_cast<int>(kPelmetH), PelmetSprite},
          {"kitchen_clock", static_cast<int>(kClockSize), static_cast<int>(kClockSize), ClockSprite}};
}

}  // namespace content
