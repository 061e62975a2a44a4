// Round buttons: a coloured candy disc with a darker lip, a dark outline, a shine and a
// big white symbol, so that they read without any words.
#include <cmath>

#include "content/Sprites.h"
#include "content/Style.h"

namespace content {

using namespace style;

namespace {

// A symbol is built around the face centre c with u the face radius.
using Symbol = Shape (*)(Pt c, float u);

// Paints from back to front, so the order of the fills matters. All sizes follow from the canvas
// width alone, which is why the canvas has to be square.
void Button(Painter& p, Rgba colour, Symbol symbol) {
  const float w = static_cast<float>(p.Width());
  // On a 184 px canvas r is 82: the lip has radius 80 around y 94 and the face radius 78 around y
  // 86, so the lip shows as a crescent below the face.
  const float r = w / 2 - 10;
  const Pt c{w / 2, w / 2 - 4};
  const Shape lip = Circle({c.x, c.y + 6}, r - 2);
  const Shape face = Circle({c.x, c.y - 2}, r - 4);
  // Growing the union of both discs gives one outline around the pair, with no ink line between
  // lip and face.
  p.Fill(Grow(Union(lip, face), kLine), kInk);
  p.Fill(lip, Shade(colour, 0.32f));
  p.Fill(face, Paint::Radial(Shade(colour, -0.3f), colour, {c.x - r * 0.3f, c.y - r * 0.45f}, r * 1.3f));
  p.Shine(Rotate(Ellipse({c.x - r * 0.32f, c.y - r * 0.55f}, r * 0.4f, r * 0.18f), {c.x - r * 0.32f, c.y - r * 0.55f},
                 -0.55f),
          face, 0.5f, 6);
  p.Shine(Circle({c.x + r * 0.08f, c.y - r * 0.76f}, r * 0.06f), face, 0.55f, 3);
  if (!symbol) return;              // a plain disc: the scene writes its label on it
  // For a 184 px button u is about 88.9 while the face radius is 78, so a symbol stays on the face
  // only within about 0.88 u of its centre.
  const float u = (r - 4) * 1.14f;  // symbols are drawn big: they are the only label
  const Shape s = symbol({c.x, c.y - 2}, u);
  // A darker copy goes down first, about 6 px lower at this size; the white symbol then covers all
  // but its lower edge.
  p.Fill(Move(s, 0, u * 0.07f), Shade(colour, 0.38f));
  p.Fill(s, kWhite);
}

// Pulls a colour toward grey. The off buttons use it on the colour of their on buttons, so the two
// still read as a pair.
Rgba Muted(Rgba c) { return Mix(c, Hex(0x9C9AA6), 0.55f); }

// The tip reaches farther from the centre than the back edge does, but the corners average out at
// -0.013 u, so the triangle looks centred.
Shape PlaySymbol(Pt c, float u) {
  return Polygon({{c.x - 0.26f * u, c.y - 0.44f * u}, {c.x + 0.48f * u, c.y}, {c.x - 0.26f * u, c.y + 0.44f * u}},
                 0.12f * u);
}

// `dir` mirrors the x offsets: 1 points right, -1 left. The shaft stops 0.04 u short of the tip,
// where the two head strokes cover its end.
Shape Arrow(Pt c, float u, float dir) {
  const float t = 0.115f * u;
  return Union({Capsule({c.x - dir * 0.38f * u, c.y}, {c.x + dir * 0.34f * u, c.y}, t),
                Capsule({c.x + dir * 0.38f * u, c.y}, {c.x + dir * 0.06f * u, c.y - 0.32f * u}, t),
                Capsule({c.x + dir * 0.38f * u, c.y}, {c.x + dir * 0.06f * u, c.y + 0.32f * u}, t)});
}
Shape NextSymbol(Pt c, float u) { return Arrow(c, u, 1); }
Shape BackSymbol(Pt c, float u) { return Arrow(c, u, -1); }

Shape HomeSymbol(Pt c, float u) {
  const Shape roof = Polygon(
      {{c.x, c.y - 0.52f * u}, {c.x + 0.52f * u, c.y - 0.04f * u}, {c.x - 0.52f * u, c.y - 0.04f * u}}, 0.08f * u);
  // The walls start at -0.14 u, above the roof's lower edge at -0.04 u, and the chimney's foot is
  // sunk into the slope, so the parts join without gaps.
  const Shape house = Union({roof, RoundRect({c.x, c.y + 0.16f * u}, 0.34f * u, 0.3f * u, 0.07f * u),
                             RoundRect({c.x + 0.26f * u, c.y - 0.34f * u}, 0.06f * u, 0.14f * u, 0.02f * u)});
  // The door reaches 0.47 u down, just past the walls' end at 0.46 u, so it opens at the bottom
  // instead of leaving a sliver.
  return Subtract(house, RoundRect({c.x, c.y + 0.3f * u}, 0.1f * u, 0.17f * u, 0.06f * u));
}

Shape MenuSymbol(Pt c, float u) {
  std::vector<Shape> bars;
  for (float k : {-1.f, 0.f, 1.f})
    bars.push_back(Capsule({c.x - 0.36f * u, c.y + k * 0.27f * u}, {c.x + 0.36f * u, c.y + k * 0.27f * u}, 0.095f * u));
  return Union(std::move(bars));
}

Shape RestartSymbol(Pt c, float u) {
  // Angles grow clockwise because y points down. The arc runs from about -47 to 241 degrees,
  // leaving a gap of some 72 degrees around the top for the arrowhead.
  const float r = 0.32f * u, a0 = -kPi / 2 + 0.75f, a1 = 1.5f * kPi - 0.5f;
  const Pt end{c.x + r * std::cos(a1), c.y + r * std::sin(a1)};
  // `dir` is the direction of travel at the arc's end and `out` points away from the centre. The
  // head is built on these two, so it follows if a1 changes.
  const Pt dir{-std::sin(a1), std::cos(a1)}, out{std::cos(a1), std::sin(a1)};
  const float h = 0.24f * u;
  const Shape head = Polygon({{end.x + dir.x * h * 1.1f, end.y + dir.y * h * 1.1f},
                              {end.x + out.x * h - dir.x * 0.1f * h, end.y + out.y * h - dir.y * 0.1f * h},
                              {end.x - out.x * h - dir.x * 0.1f * h, end.y - out.y * h - dir.y * 0.1f * h}},
                             0.04f * u);
  return Union(Arc(c, r, 0.095f * u, a0, a1), head);
}

Shape GearSymbol(Pt c, float u) {
  std::vector<Shape> parts{Circle(c, 0.31f * u)};
  // Each tooth is placed at the top and turned about the centre in steps of 45 degrees. It spans
  // 0.26 to 0.5 u, so its root lies inside the 0.31 u hub.
  for (int i = 0; i < 8; ++i)
    parts.push_back(Rotate(RoundRect({c.x, c.y - 0.38f * u}, 0.1f * u, 0.12f * u, 0.035f * u), c, i * kPi / 4));
  return Subtract(Union(std::move(parts)), Circle(c, 0.13f * u));
}

Shape NoteSymbol(Pt c, float u) {
  // Head centres are given in units of u from the symbol's centre, and each ellipse is tilted
  // about its own middle.
  auto head = [&](float x, float y) {
    return Rotate(Ellipse({c.x + x * u, c.y + y * u}, 0.15f * u, 0.11f * u), {c.x + x * u, c.y + y * u}, -0.35f);
  };
  const float t = 0.05f * u;
  // The right head sits 0.1 u higher than the left to match the slanted beam. The beam's ends at
  // -0.155 and 0.425 u are the stems' positions widened by t, so a change to the stems has to move
  // them too.
  return Union({head(-0.24f, 0.3f), head(0.24f, 0.2f),
                Capsule({c.x - 0.105f * u, c.y + 0.27f * u}, {c.x - 0.105f * u, c.y - 0.3f * u}, t),
                Capsule({c.x + 0.375f * u, c.y + 0.17f * u}, {c.x + 0.375f * u, c.y - 0.42f * u}, t),
                Polygon({{c.x - 0.155f * u, c.y - 0.28f * u},
                         {c.x + 0.425f * u, c.y - 0.46f * u},
                         {c.x + 0.425f * u, c.y - 0.3f * u},
                         {c.x - 0.155f * u, c.y - 0.12f * u}},
                        0.02f * u)});
}

// A slash through a symbol, with a gap around it so both stay readable.
Shape Slashed(Shape s, Pt c, float u) {
  const Shape slash = Capsule({c.x - 0.44f * u, c.y - 0.44f * u}, {c.x + 0.44f * u, c.y + 0.44f * u}, 0.09f * u);
  // The widened slash is cut out before the real one is added; in the other order the cut would
  // remove the slash as well.
  return Union(Subtract(std::move(s), Grow(slash, 0.08f * u)), slash);
}

Shape MusicOnSymbol(Pt c, float u) { return NoteSymbol({c.x - 0.04f * u, c.y + 0.04f * u}, u); }
// Reuses the shifted note, so it stays put when the button switches between on and off; only the
// slash is centred on the face.
Shape MusicOffSymbol(Pt c, float u) { return Slashed(MusicOnSymbol(c, u), c, u); }

Shape Speaker(Pt c, float u) {
  return Union(RoundRect({c.x - 0.3f * u, c.y}, 0.1f * u, 0.14f * u, 0.03f * u),
               Polygon({{c.x - 0.27f * u, c.y - 0.14f * u},
                        {c.x - 0.02f * u, c.y - 0.38f * u},
                        {c.x - 0.02f * u, c.y + 0.38f * u},
                        {c.x - 0.27f * u, c.y + 0.14f * u}},
                       0.05f * u));
}

Shape SoundOnSymbol(Pt c, float u) {
  // Both sound waves are centred on the speaker's wide edge and open about 49 degrees to either
  // side of straight right.
  const Pt w{c.x - 0.02f * u, c.y};
  return Union(
      {Speaker(c, u), Arc(w, 0.2f * u, 0.055f * u, -0.85f, 0.85f), Arc(w, 0.38f * u, 0.055f * u, -0.85f, 0.85f)});
}

// Unlike the symbol functions, this takes its sizes in pixels, so callers multiply by u
// themselves.
Shape Cross(Pt c, float half, float t) {
  return Union(Capsule({c.x - half, c.y - half}, {c.x + half, c.y + half}, t),
               Capsule({c.x - half, c.y + half}, {c.x + half, c.y - half}, t));
}

Shape SoundOffSymbol(Pt c, float u) {
  // The speaker moves slightly left to make room for the cross.
  return Union(Speaker({c.x - 0.04f * u, c.y}, u), Cross({c.x + 0.28f * u, c.y}, 0.14f * u, 0.07f * u));
}
Shape CloseSymbol(Pt c, float u) { return Cross(c, 0.3f * u, 0.12f * u); }

// Leave the game: a door with its knob, and an arrow stepping out of it.
Shape DoorSymbol(Pt c, float u) {
  const Pt d{c.x - 0.13f * u, c.y};
  const Shape door =
      Subtract(RoundRect(d, 0.22f * u, 0.4f * u, 0.05f * u), Circle({d.x + 0.12f * u, d.y + 0.04f * u}, 0.05f * u));
  // The door's right edge is at 0.09 u, and the arrow's rounded start reaches back to 0.08 u, so
  // the two just join.
  const float t = 0.08f * u, x0 = c.x + 0.16f * u, x1 = c.x + 0.5f * u;
  return Union({door, Capsule({x0, c.y}, {x1, c.y}, t), Capsule({x1, c.y}, {x1 - 0.16f * u, c.y - 0.16f * u}, t),
                Capsule({x1, c.y}, {x1 - 0.16f * u, c.y + 0.16f * u}, t)});
}

// More games: four little tiles, the way a phone shows its apps.
Shape TilesSymbol(Pt c, float u) {
  std::vector<Shape> tiles;
  for (float x : {-1.f, 1.f})
    for (float y : {-1.f, 1.f})
      tiles.push_back(RoundRect({c.x + x * 0.2f * u, c.y + y * 0.2f * u}, 0.15f * u, 0.15f * u, 0.05f * u));
  return Union(std::move(tiles));
}

// For grown-ups: a padlock.
Shape LockSymbol(Pt c, float u) {
  const Shape body = Subtract(RoundRect({c.x, c.y + 0.14f * u}, 0.3f * u, 0.23f * u, 0.06f * u),
                              Circle({c.x, c.y + 0.12f * u}, 0.06f * u));
  // With y pointing down, the angles from pi to 2 pi trace the upper half of the circle, which
  // makes the shackle.
  return Union(body, Arc({c.x, c.y - 0.1f * u}, 0.2f * u, 0.075f * u, kPi, 2 * kPi));
}

}  // namespace

std::vector<SpriteArt> ButtonSprites() {
  auto button = [](const char* name, int size, Rgba colour, Symbol symbol) {
    // Colour and symbol are captured by value because the drawing runs after this function has
    // returned. One size serves as both width and height, which keeps the canvas square as Button
    // needs.
    return SpriteArt{name, size, size, [colour, symbol](Painter& p) { Button(p, colour, symbol); }};
  };
  return {
      button("btn_play", 208, kGreen, PlaySymbol),        button("btn_next", 184, kGreen, NextSymbol),
      button("btn_home", 184, kBlue, HomeSymbol),         button("btn_menu", 184, kPurple, MenuSymbol),
      button("btn_restart", 184, kOrange, RestartSymbol), button("btn_settings", 184, kSlate, GearSymbol),
      button("btn_music_on", 184, kPink, MusicOnSymbol),  button("btn_music_off", 184, Muted(kPink), MusicOffSymbol),
      button("btn_sound_on", 184, kTeal, SoundOnSymbol),  button("btn_sound_off", 184, Muted(kTeal), SoundOffSymbol),
      button("btn_close", 184, kRed, CloseSymbol),        button("btn_back", 184, kYellow, BackSymbol),
      button("btn_exit", 208, kRed, DoorSymbol),          button("btn_games", 184, kPurple, TilesSymbol),
      button("btn_parents", 184, kSlate, LockSymbol),     button("btn_blank", 184, kBlue, nullptr),
  };
}

}  // namespace content
