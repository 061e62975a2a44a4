// Build-time generator of the browser page's app icons: the game's logo badge, drawn by the
// same code as its sprite, at the sizes phones ask for when the page is added to a home screen.
//
//   samosa_make_icons OUT_DIR
//
// writes icon-192.png and icon-512.png (the badge on a clear ground), icon-maskable-512.png
// (on a full warm ground, the badge inside the middle 80 % that every mask shape keeps) and
// apple-touch-icon.png (180 px, on the warm ground: that home screen shows no transparency),
// and colours.json: the palette's colours for the app's frame ("theme") and its start screen
// ("background").
#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "content/Png.h"
#include "content/Sprites.h"
#include "content/Style.h"

using namespace content;

namespace {

// Box-filtered resize (area average, in premultiplied alpha so clear pixels add no colour).
Image Resize(const Image& src, int w, int h) {
  const int sw = src.Width(), sh = src.Height();
  // Each output column or row covers a span of source pixels; weights are the overlaps.
  auto spans = [](int from, int to) {
    std::vector<std::vector<std::pair<int, float>>> out(to);
    const float step = static_cast<float>(from) / static_cast<float>(to);
    for (int i = 0; i < to; ++i) {
      const float a = i * step, b = (i + 1) * step;
      for (int s = static_cast<int>(a); s < std::min(from, static_cast<int>(std::ceil(b))); ++s) {
        const float weight = std::min(b, s + 1.f) - std::max(a, static_cast<float>(s));
        if (weight > 0) out[i].push_back({s, weight / step});
      }
    }
    return out;
  };
  const auto cols = spans(sw, w), rows = spans(sh, h);
  std::vector<float> across(static_cast<size_t>(w) * sh * 4, 0.f);
  const std::uint8_t* px = src.Data();
  for (int y = 0; y < sh; ++y)
    for (int x = 0; x < w; ++x) {
      float* o = &across[(static_cast<size_t>(y) * w + x) * 4];
      for (auto [s, wt] : cols[x]) {
        const std::uint8_t* p = px + (static_cast<size_t>(y) * sw + s) * 4;
        const float a = p[3] / 255.f * wt;
        o[0] += p[0] * a, o[1] += p[1] * a, o[2] += p[2] * a, o[3] += a;
      }
    }
  Image out(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float c[4] = {0, 0, 0, 0};
      for (auto [s, wt] : rows[y]) {
        const float* p = &across[(static_cast<size_t>(s) * w + x) * 4];
        for (int k = 0; k < 4; ++k) c[k] += p[k] * wt;
      }
      const float a = std::clamp(c[3], 0.f, 1.f);
      const Rgba rgba =
          a > 0 ? Rgba{c[0] / c[3] / 255.f, c[1] / c[3] / 255.f, c[2] / c[3] / 255.f, a} : Rgba{0, 0, 0, 0};
      out.Set(x, y, rgba);
    }
  return out;
}

// The badge at `share` of a `size` square, centred; on the warm ground when `ground`.
Image Icon(const Image& logo, int size, float share, bool ground) {
  Image icon(size, size);
  if (ground) {
    Painter p(icon);
    const float half = size / 2.f;
    p.Fill(RoundRect({half, half}, half + 1, half + 1, 0),
           Paint::Radial(style::kCream, Hex(0xFFD27A), {half * 0.8f, half * 0.7f}, size * 0.75f));
  }
  const int w = std::max(1, static_cast<int>(std::lround(size * share)));
  const int h = std::max(1, static_cast<int>(std::lround(w * static_cast<float>(logo.Height()) / logo.Width())));
  icon.Draw(Resize(logo, w, h), (size - w) / 2, (size - h) / 2);
  return icon;
}

std::string HexOf(Rgba c) {
  char text[8];
  auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.f, 1.f) * 255)); };
  std::snprintf(text, sizeof text, "#%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b));
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: samosa_make_icons OUT_DIR\n");
    return 2;
  }
  const std::string out = argv[1];
  std::filesystem::create_directories(out);
  if (SDL_Init(0) != 0) {
    std::fprintf(stderr, "make_icons: SDL: %s\n", SDL_GetError());
    return 1;
  }
  Image logo;
  for (const SpriteArt& art : UiSprites())
    if (art.name == "logo") {
      logo = Image(art.w, art.h);
      Painter p(logo);
      art.draw(p);
    }
  if (logo.Width() == 0) {
    std::fprintf(stderr, "make_icons: the logo sprite is missing\n");
    return 1;
  }
  // The badge is round: on a clear ground it fills the square; a mask may cut anything
  // outside the middle 80 %, so there it stays inside that.
  bool ok = SavePng(Icon(logo, 192, 0.98f, false), out + "/icon-192.png");
  ok = SavePng(Icon(logo, 512, 0.98f, false), out + "/icon-512.png") && ok;
  ok = SavePng(Icon(logo, 512, 0.78f, true), out + "/icon-maskable-512.png") && ok;
  ok = SavePng(Icon(logo, 180, 0.88f, true), out + "/apple-touch-icon.png") && ok;
  std::ofstream colours(out + "/colours.json");
  colours << "{\"theme\": \"" << HexOf(style::kOrange) << "\", \"background\": \"" << HexOf(style::kCream) << "\"}\n";
  ok = static_cast<bool>(colours) && ok;
  SDL_Quit();
  return ok ? 0 : 1;
}
