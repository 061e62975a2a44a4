// The house ads' own pieces: the rewarded video's progress ring and its round backing.
#include "content/Sprites.h"
#include "content/Style.h"

namespace content {

using namespace style;

namespace {

constexpr float kR = 96;  // ring radius, pixels

// A fat green ring; the video fills it part-way (radial fill) as it plays.
void Ring(Painter& p) {
  const Pt c{110, 110};
  const Shape ring = Subtract(Circle(c, kR), Circle(c, kR - 30));
  p.Sticker(ring, Paint::Radial(Hex(0xB9F28A), Hex(0x3FAE49), {96, 96}, 110), kThin, kInk);
}

// The soft cream disc the ring sits on.
void RingBack(Painter& p) {
  const Pt c{110, 110};
  p.Sticker(Circle(c, kR), Paint::Radial(Hex(0xFFF8E7), Hex(0xFFE2B0), {96, 96}, 110), kThin, kInk);
}

}  // namespace

std::vector<SpriteArt> AdSprites() { return {{"ad_ring", 220, 220, Ring}, {"ad_ring_back", 220, 220, RingBack}}; }

}  // namespace content
