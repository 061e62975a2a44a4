// Cards, bars, sliders, toggles, the guiding hand and the title art.
#include <cmath>

#include "content/Sprites.h"
#include "content/Style.h"

namespace content {

using namespace style;

namespace {

// A rounded card with a darker lip below, like the buttons, and a stitched inner edge.
void Card(Painter& p, Pt c, float hw, float hh, float r, Rgba face, Rgba lip) {
  // Face and lip are the same rounded box moved 5 up and 5 down, each with 5 off its half height,
  // so together they span exactly c.y - hh to c.y + hh and 10 of the lip shows at the bottom.
  const Shape top = RoundRect({c.x, c.y - 5}, hw, hh - 5, r);
  const Shape base = RoundRect({c.x, c.y + 5}, hw, hh - 5, r);
  p.Fill(Grow(Union(top, base), 8), kInk);
  p.Fill(base, lip);
  p.Fill(top, Paint::Vertical(Shade(face, -0.5f), face, c.y - hh, c.y - hh + 120));
  p.Fill(Subtract(Grow(top, -20), Grow(top, -24)), WithAlpha(Shade(face, 0.18f), 0.8f));
}

void Panel(Painter& p) { Card(p, {450, 310}, 438, 298, 64, kCream, Hex(0xE3BF8C)); }

void RecipeCard(Painter& p) {
  const Pt c{300, 212};
  const Shape paper = RoundRect(c, 288, 198, 34);
  p.Sticker(paper, Hex(0xFFFBF0), 7, kInk);
  // An orange header with a scalloped edge, and ruled lines below it.
  std::vector<Shape> band{Intersect(paper, Above(96))};
  // Twelve circles of radius 24, set 48 apart, just touch and run from x 12 to 588, the paper's
  // full width. They are centred on the band's lower edge, so only their lower halves show below
  // it.
  for (int i = 0; i < 12; ++i) band.push_back(Intersect(Circle({36.f + i * 48, 96}, 24), Grow(paper, -0.5f)));
  const Shape header = Union(std::move(band));
  p.Fill(header, Paint::Vertical(Hex(0xFFB347), Hex(0xF57F2A), 14, 120));
  for (int i = 0; i < 12; ++i) p.Fill(Intersect(Circle({36.f + i * 48, 82}, 6), paper), Rgba{1, 1, 1, 0.85f});
  for (int i = 0; i < 6; ++i) {
    const float y = 168.f + i * 40;
    p.Fill(RoundRect({c.x, y}, 240, 1.6f, 1.6f), WithAlpha(Hex(0x9CC3E6), 0.8f));
  }
  p.Fill(Intersect(RoundRect({92, 300}, 1.6f, 200, 1.6f), Intersect(Grow(paper, -3), Below(130))),
         WithAlpha(Hex(0xF08A8A), 0.6f));
  p.Shine(RoundRect({300, 30}, 220, 7, 7), header, 0.35f, 6);
}

// The square reaches 4 past the canvas on every side, so none of its own edge falls inside the
// sprite and every pixel is plain white.
void Mask(Painter& p) { p.Fill(RoundRect({4, 4}, 8, 8, 0), kWhite); }

// The guiding hand is built upright with the fingertip at the origin, then tilted so the
// finger points up and to the left and moved so the tip sits at kTip on the canvas.
constexpr Pt kTip{20, 18};
constexpr int kHandW = 232, kHandH = 250;
constexpr float kHandTilt = -0.55f;

// Turning comes first because it is about the origin, where the fingertip lies; moving first would
// swing the tip away from kTip. Inside this unnamed namespace the name hides style::Place.
Shape Place(Shape s) { return Move(Rotate(std::move(s), {0, 0}, kHandTilt), kTip.x, kTip.y); }

void Hand(Painter& p) {
  const Rgba skin = Hex(0xFFD2A6), skinShade = Hex(0xF0A878);
  const Shape finger = Place(Capsule({0, 20}, {0, 118}, 20));
  const Shape fist = Place(RoundRect({34, 150}, 54, 50, 32));
  const Shape cuff = Place(RoundRect({38, 212}, 52, 20, 10));
  const Shape thumb = Place(Capsule({-16, 156}, {30, 134}, 16));
  const Paint skinPaint = Paint::Vertical(Hex(0xFFE2C2), skinShade, 20, 220);
  p.Shadow(Union({finger, fist, cuff}), 6, 8, 10, 0.18f);
  // One outline round the joined shapes keeps ink from running between finger and fist.
  p.Fill(Grow(Union({finger, fist, cuff}), kLine), kInk);
  p.Fill(cuff, Paint::Vertical(Hex(0x66B8F0), Hex(0x3A8FD6), 150, 230));
  p.Fill(Place(RoundRect({38, 203}, 50, 3, 3)), Rgba{1, 1, 1, 0.7f});
  p.Fill(fist, skinPaint);
  p.Fill(finger, skinPaint);
  // The curled fingers: three bumps along the front of the fist.
  for (int i = 0; i < 3; ++i) {
    const Shape knuckle = Place(Capsule({34, 128.f + i * 24}, {76, 128.f + i * 24}, 12));
    // Each bump's ink reaches 3 past it and is painted over the bump before, which leaves a dark
    // line between them; the clip keeps it inside the fist.
    p.Fill(Intersect(Grow(knuckle, 3), fist), WithAlpha(kInk, 0.6f));
    p.Fill(Intersect(knuckle, fist), Paint::Vertical(skin, skinShade, 100, 220));
  }
  p.Sticker(thumb, skinPaint, 4, kInk);
  p.Fill(Place(Capsule({-6, 70}, {6, 70}, 1.8f)), WithAlpha(kInk, 0.45f));
  p.Fill(Place(RoundRect({0, 16}, 9, 9, 8)), Rgba{1, 0.95f, 0.92f, 0.7f});
  p.Shine(Place(Capsule({-9, 30}, {-9, 100}, 4)), finger, 0.45f, 3);
}

void LoaderFrame(Painter& p) {
  const Shape frame = RoundRect({410, 46}, 404, 40, 40);
  p.Sticker(frame, Paint::Vertical(Hex(0xFFFFFF), Hex(0xF3DDB6), 6, 86), kLine, kInk);
  // The trough is 792 by 62, so the 790 by 60 loader_bar fits with 1 to spare on each side.
  p.Fill(RoundRect({410, 46}, 396, 31, 31), Paint::Vertical(Hex(0x6F4426), Hex(0x9A6A45), 15, 77));
  p.Fill(RoundRect({410, 22}, 380, 3, 3), WithAlpha(kInk, 0.35f));
}

void LoaderBar(Painter& p) {
  const Shape bar = RoundRect({395, 30}, 395, 30, 30);
  const Paint stripes([](float x, float y) {
    const Rgba base = Mix(Hex(0xFFD84A), Hex(0xFF9A2E), y / 60);
    // x + y is constant along a slant, so the stripes run diagonally, 24 lit in every 56. The
    // 10000 keeps fmod's argument positive: at x + y = 24 the remainder is 0 and a stripe starts,
    // at 48 it is 24 and the stripe ends.
    const float band = std::fmod(x + y + 10000, 56.f) < 24 ? 1.f : 0.f;
    return Mix(base, Hex(0xFFE98A), 0.45f * band);
  });
  p.Fill(bar, stripes);
  p.Fill(Subtract(bar, Grow(bar, -3)), WithAlpha(Hex(0xC4621C), 0.6f));
  p.Shine(RoundRect({395, 15}, 370, 6, 6), bar, 0.5f, 4);
}

void SliderTrack(Painter& p) {
  p.Sticker(RoundRect({300, 24}, 294, 20, 20), Paint::Vertical(Hex(0x8A5A3A), Hex(0xB98A62), 4, 44), kThin, kInk);
}

void SliderFill(Painter& p) {
  const Shape fill = RoundRect({300, 24}, 294, 20, 20);
  p.Fill(fill, Paint::Vertical(Hex(0x7FDB5A), Hex(0x3FA33A), 4, 44));
  p.Shine(RoundRect({300, 13}, 280, 4, 4), fill, 0.5f, 3);
}

void SliderKnob(Painter& p) {
  const Shape knob = Circle({42, 40}, 34);
  p.Shadow(knob, 0, 4, 6, 0.25f);
  p.Sticker(knob, Paint::Radial(Hex(0xFFFFFF), Hex(0xEBDCC4), {32, 28}, 50), kLine, kInk);
  p.Sticker(Circle({42, 40}, 14), Paint::Radial(Hex(0x9BE07A), kGreen, {38, 36}, 16), 3, WithAlpha(kInk, 0.8f));
  p.Shine(Ellipse({30, 26}, 12, 6), knob, 0.8f, 4);
}

void Toggle(Painter& p, bool on) {
  const Shape pill = RoundRect({80, 46}, 72, 38, 38);
  const Rgba colour = on ? kGreen : Hex(0xB9B3AA);
  p.Sticker(pill, Paint::Vertical(Shade(colour, 0.25f), Shade(colour, -0.1f), 8, 84), kLine, kInk);
  p.Shine(RoundRect({80, 22}, 44, 4, 4), pill, 0.3f, 3);
  // The knob sits 38 either side of the pill's centre at 80. When off, its left edge is 42 - 30 =
  // 12, which leaves 4 to the pill's edge at 8, the width of the knob's outline.
  const Pt k{on ? 118.f : 42.f, 46};
  const Shape knob = Circle(k, 30);
  p.Shadow(knob, 0, 3, 5, 0.25f);
  p.Sticker(knob, Paint::Radial(Hex(0xFFFFFF), Hex(0xEDE4D6), {k.x - 8, k.y - 10}, 40), 4, kInk);
  p.Shine(Ellipse({k.x - 9, k.y - 12}, 10, 5), knob, 0.8f, 3);
}

void Logo(Painter& p) {
  const Pt c{280, 280};
  // A sunburst badge: scalloped orange rim, a cream disc and a dotted ring.
  std::vector<Shape> scallops{Circle(c, 236)};
  // The circles sit every 15 degrees on the edge of the big disc, so only their outer parts stand
  // out. The rim reaches 236 + 28 = 264 from the centre, which leaves 16 of canvas for the
  // outline.
  for (int i = 0; i < 24; ++i)
    scallops.push_back(Circle({c.x + 236 * std::cos(i * kPi / 12), c.y + 236 * std::sin(i * kPi / 12)}, 28));
  const Shape rim = Union(std::move(scallops));
  p.Shadow(rim, 0, 8, 14, 0.2f);
  p.Sticker(rim, Paint::Radial(Hex(0xFFC04D), Hex(0xF57F2A), {c.x - 60, c.y - 80}, 300), 8, kInk);
  const Shape disc = Circle(c, 200);
  p.Sticker(disc, Paint::Radial(Hex(0xFFFBF0), Hex(0xFCE6C0), {c.x - 40, c.y - 60}, 240), 6, kInk);
  for (int i = 0; i < 36; ++i)
    p.Fill(Circle({c.x + 182 * std::cos(i * kPi / 18), c.y + 182 * std::sin(i * kPi / 18)}, 4),
           WithAlpha(kGoldDeep, 0.55f));
  // Steam curls rising from the fresh samosa.
  for (float dx : {-48.f, 0.f, 48.f}) {
    const float lift = dx == 0 ? -18.f : 0.f;
    const Shape curl = Stroke(Bezier({c.x + dx, c.y - 56 + lift}, {c.x + dx - 36, c.y - 92 + lift},
                                     {c.x + dx + 36, c.y - 122 + lift}, {c.x + dx + 4, c.y - 160 + lift}, 28),
                              9);
    p.Fill(Grow(curl, 4), WithAlpha(kInk, 0.75f));
    p.Fill(curl, Paint::Vertical(kWhite, Hex(0xFCEBD0), c.y - 170, c.y - 50));
  }
  DrawClosedSamosa(p, {c.x - 144, c.y - 88}, 1.2f);
  for (Pt s : {Pt{c.x - 150, c.y - 96}, Pt{c.x + 148, c.y - 60}, Pt{c.x + 120, c.y + 120}}) {
    std::vector<Pt> pts;
    for (int i = 0; i < 8; ++i) {
      // Radii alternate between 16 and 5 every 45 degrees, which makes a four-pointed sparkle with
      // its long points along the axes.
      const float r = i % 2 ? 5.f : 16.f, a = i * kPi / 4;
      pts.push_back({s.x + r * std::cos(a), s.y + r * std::sin(a)});
    }
    p.Fill(Polygon(pts), Hex(0xFFC535));
  }
  p.Shine(Rotate(Ellipse({c.x - 110, c.y - 150}, 70, 22), {c.x - 110, c.y - 150}, -0.7f), disc, 0.35f, 14);
}

void TitleBanner(Painter& p) {
  const Pt bend{500, 2296};  // a very large circle gives the ribbon its gentle arch
  const float mid = 2200, half = 56;
  // Clipping a full ring with a box keeps just the stretch near its top, with upright cut ends at
  // x 90 and 910. The ring's middle line is at y 2296 - 2200 = 96 in the centre and about 135 at
  // those ends, which is the arch.
  auto arch = [&](float r, float t) {
    return Intersect(Arc(bend, r, t, 0, 2 * kPi), RoundRect({500, 120}, 410, 200, 0));
  };
  for (float side : {-1.f, 1.f}) {
    const float x0 = 500 + side * 470, x1 = 500 + side * 340;
    const Shape tail = Polygon({{x1, 118}, {x0, 118}, {x0 - side * 40, 161}, {x0, 204}, {x1, 204}});
    p.Sticker(tail, Paint::Vertical(Hex(0xD9473A), Hex(0xA8322A), 118, 204), kLine, kInk);
    const Shape fold = Polygon({{500 + side * 410, 150}, {500 + side * 340, 204}, {500 + side * 340, 150}});
    p.Sticker(fold, Hex(0x7E231C), kLine, kInk);
  }
  const Shape band = arch(mid, half);
  // The band must follow the tails and folds, because it hides their inner ends, which run 70
  // beneath it.
  p.Sticker(band, Paint::Vertical(Hex(0xFF7A5C), Hex(0xD9473A), 40, 190), kLine, kInk);
  // Gold stitching along both edges, and a gloss along the top.
  for (float r : {mid - half + 13, mid + half - 13}) {
    const Shape stitches{band.box, [=](float x, float y) {
                           const float len = std::hypot(x - bend.x, y - bend.y);
                           // Angle times radius makes the dashes equally long on both rows, though
                           // the rows have different radii.
                           const float along = std::atan2(y - bend.y, x - bend.x) * r;  // arc length
                           // Dashes repeat every 20. m is at most 0 within 4 of a dash's middle,
                           // so the next line measures the distance to a core 8 long; less 2.4,
                           // that gives a round-ended dash 12.8 long and a gap of 7.2. Angles near
                           // the top of the ring are negative, so 1e5 keeps fmod's argument
                           // positive.
                           const float m = std::abs(std::fmod(along + 1e5f, 20.f) - 10.f) - 4.f;
                           return std::hypot(std::max(m, 0.f), len - r) - 2.4f;
                         }};
    p.Fill(Intersect(stitches, Grow(band, -10)), WithAlpha(Hex(0xFFE08A), 0.95f));
  }
  p.Shine(Intersect(Arc(bend, mid + 26, 9, 0, 2 * kPi), RoundRect({500, 120}, 370, 200, 0)), band, 0.3f, 8);
}

}  // namespace

// The drawings use fixed coordinates, so a canvas size here must change together with its
// function. The hand's two fractions locate its fingertip from the left and from the bottom: 20 /
// 232 = 0.086 and 1 - 18 / 250 = 0.928. Read the same way, 0 and 0.5 mean the middle of the left
// edge.
std::vector<SpriteArt> UiSprites() {
  return {
      {"panel", 900, 620, Panel},
      {"card", 600, 430, RecipeCard},
      {"mask", 8, 8, Mask},
      {"hand", kHandW, kHandH, Hand, kTip.x / kHandW, 1.f - kTip.y / kHandH},
      {"loader_frame", 820, 92, LoaderFrame},
      {"loader_bar", 790, 60, LoaderBar, 0.f, 0.5f},
      {"slider_track", 600, 48, SliderTrack},
      {"slider_fill", 600, 48, SliderFill, 0.f, 0.5f},
      {"slider_knob", 84, 88, SliderKnob},
      {"toggle_on", 160, 92, [](Painter& p) { Toggle(p, true); }},
      {"toggle_off", 160, 92, [](Painter& p) { Toggle(p, false); }},
      {"logo", 560, 570, Logo},
      {"title_banner", 1000, 240, TitleBanner},
  };
}

}  // namespace content
