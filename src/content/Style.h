#pragma once
// The look shared by every drawn sprite: one warm ink for outlines, a kitchen palette,
// and small placement helpers so a drawing can be reused at another spot and size.
#include <numbers>

#include "content/Color.h"
#include "content/Painter.h"
#include "content/Shape.h"

namespace content::style {

inline constexpr Rgba kInk = Hex(0x4A2A1A);  // warm dark brown, softer than black
inline constexpr float kLine = 6.f;          // sticker outline of big sprites
inline constexpr float kThin = 4.f;          // outline of small ones

inline constexpr Rgba kCream = Hex(0xFFF4DE);
inline constexpr Rgba kDough = Hex(0xF8E2B4);
inline constexpr Rgba kDoughShade = Hex(0xE9C58A);
inline constexpr Rgba kGold = Hex(0xF2B13E);
inline constexpr Rgba kGoldDeep = Hex(0xD4812A);
inline constexpr Rgba kWood = Hex(0xC98A50);
inline constexpr Rgba kWoodDark = Hex(0x9A5F33);
inline constexpr Rgba kWoodLight = Hex(0xE2AC6E);
inline constexpr Rgba kMetal = Hex(0x5B5C68);
inline constexpr Rgba kMetalDark = Hex(0x2F3038);
inline constexpr Rgba kSteel = Hex(0xD5DBE3);
inline constexpr Rgba kSteelDark = Hex(0xA3ACB9);
inline constexpr Rgba kWhite = Hex(0xFFFFFF);

// Button colours: bright, distinct, and each readable with a white symbol.
inline constexpr Rgba kGreen = Hex(0x5DBB46);
inline constexpr Rgba kOrange = Hex(0xFF9A2E);
inline constexpr Rgba kBlue = Hex(0x3E9FEA);
inline constexpr Rgba kPurple = Hex(0x9468F0);
inline constexpr Rgba kRed = Hex(0xF0584F);
inline constexpr Rgba kTeal = Hex(0x27B9A8);
inline constexpr Rgba kPink = Hex(0xFF6FA3);
inline constexpr Rgba kYellow = Hex(0xFFC535);
inline constexpr Rgba kSlate = Hex(0x7F8FB0);

inline constexpr float kPi = std::numbers::pi_v<float>;

/// Soft oval shadow that grounds a thing on the table (`soft`: how far its edge fades).
inline void GroundShadow(Painter& p, Pt c, float rx, float ry, float soft = 14) {
  p.Fill(Ellipse(c, rx, ry), Rgba{0.3f, 0.15f, 0.05f, 0.22f}, soft);
}

/// Raw pastry: pale cream at y0 shading to dough at y1.
inline Paint DoughPaint(float y0, float y1) { return Paint::Vertical(Hex(0xFCEBC6), kDoughShade, y0, y1); }

/// Maps design coordinates of a drawing onto the canvas: origin plus uniform scale.
struct Place {
  Pt o{0, 0};
  float s = 1;
  Pt operator()(float x, float y) const { return {o.x + x * s, o.y + y * s}; }
  float operator()(float v) const { return v * s; }
};

/// Everything above (smaller y than) the line y, and everything below it.
inline Shape Above(float y) { return RoundRect({0, y - 5000}, 100000, 5000, 0); }
inline Shape Below(float y) { return RoundRect({0, y + 5000}, 100000, 5000, 0); }

}  // namespace content::style
