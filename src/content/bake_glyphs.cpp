// samosa_bake_glyphs: draws the game's two text faces into glyph pages once, at build time,
// for builds that ship no font files (the browser build). For each face and size it keeps
// every glyph's coverage (white with alpha), where it sits in its cell, and its advance;
// the titles' outlined face is baked too, its ring as thick as the title look draws it.
//   samosa_bake_glyphs OUT_DIR LABEL_FONT TITLE_FONT [TEXT_FILE...]
// The characters are printable ASCII plus every other character in the text files (the
// scenes and the game's sources), so a new label brings its letters along.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "content/Image.h"
#include "content/ShelfPacker.h"

namespace {

// The sizes glyphs are baked at, pixels. Text is composed at the next size up and scaled
// down (at most by 1.5), so every size in between stays sharp; above the largest it is
// scaled up (the game's biggest title on a phone asks for about 130).
constexpr int kSizes[] = {24, 36, 54, 81, 122};
constexpr int kPage = 2048;

// The title's ring, as the title look draws it round letters of `size` pixels.
int Ring(int size) { return std::max(2, static_cast<int>(std::lround(size * 0.09))); }

void AddUtf8(const std::string& text, std::set<Uint32>& out) {
  for (size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    Uint32 cp = 0;
    int n = 0;
    if (c < 0x80)
      cp = c, n = 1;
    else if ((c & 0xE0) == 0xC0)
      cp = c & 0x1F, n = 2;
    else if ((c & 0xF0) == 0xE0)
      cp = c & 0x0F, n = 3;
    else if ((c & 0xF8) == 0xF0)
      cp = c & 0x07, n = 4;
    else {
      ++i;
      continue;
    }
    if (i + n > text.size()) break;
    for (int k = 1; k < n; ++k) cp = cp << 6 | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    i += n;
    if (cp >= 0xA0 && cp < 0x1F000) out.insert(cp);  // emoji are sprites, not text
  }
}

struct Baked {
  Uint32 cp;
  content::Image img;
  int dx, dy, advance;
  content::PackSpot spot{};
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: samosa_bake_glyphs OUT_DIR LABEL_FONT TITLE_FONT [TEXT_FILE...]\n");
    return 2;
  }
  const std::string out = argv[1];
  std::set<Uint32> chars;
  for (Uint32 c = 32; c < 127; ++c) chars.insert(c);
  for (int i = 4; i < argc; ++i) {
    std::ifstream in(argv[i], std::ios::binary);
    if (!in) {
      std::fprintf(stderr, "samosa_bake_glyphs: cannot read %s\n", argv[i]);
      return 1;
    }
    AddUtf8(std::string(std::istreambuf_iterator<char>(in), {}), chars);
  }
  if (TTF_Init() != 0) return std::fprintf(stderr, "samosa_bake_glyphs: %s\n", TTF_GetError()), 1;

  struct FaceFile {
    const char* name;
    const char* file;
    bool outline;
  };
  const FaceFile faces[] = {{"label", argv[2], false}, {"title", argv[3], false}, {"titleOutline", argv[3], true}};
  nlohmann::json index;
  index["sizes"] = kSizes;
  std::vector<std::vector<Baked>> all;
  std::vector<std::pair<std::string, int>> where;  // face name, size of each group
  for (const FaceFile& f : faces) {
    for (int size : kSizes) {
      TTF_Font* font = TTF_OpenFont(f.file, size);
      if (!font) return std::fprintf(stderr, "samosa_bake_glyphs: %s: %s\n", f.file, TTF_GetError()), 1;
      TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
      if (f.outline) TTF_SetFontOutline(font, Ring(size));
      nlohmann::json& entry = index["faces"][f.name][std::to_string(size)];
      entry["height"] = TTF_FontHeight(font);
      entry["lineSkip"] = TTF_FontLineSkip(font);
      std::vector<Baked> group;
      for (Uint32 cp : chars) {
        if (!TTF_GlyphIsProvided32(font, cp)) continue;
        int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
        if (TTF_GlyphMetrics32(font, cp, &minx, &maxx, &miny, &maxy, &advance) != 0) continue;
        SDL_Surface* s = TTF_RenderGlyph32_Blended(font, cp, SDL_Color{255, 255, 255, 255});
        Baked b{cp, {}, 0, 0, advance};
        if (s) {
          // Keep only the inked part of the cell and where it sat.
          SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
          SDL_FreeSurface(s);
          int x0 = argb->w, y0 = argb->h, x1 = -1, y1 = -1;
          auto alpha = [&](int x, int y) {
            return static_cast<const Uint8*>(argb->pixels)[y * argb->pitch + x * 4 + 3];
          };
          for (int y = 0; y < argb->h; ++y)
            for (int x = 0; x < argb->w; ++x)
              if (alpha(x, y)) x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
          if (x1 >= x0) {
            b.img = content::Image(x1 - x0 + 1, y1 - y0 + 1);
            for (int y = y0; y <= y1; ++y)
              for (int x = x0; x <= x1; ++x) b.img.Set(x - x0, y - y0, content::Rgba{1, 1, 1, alpha(x, y) / 255.f});
            b.dx = x0, b.dy = y0;
          }
          SDL_FreeSurface(argb);
        }
        group.push_back(std::move(b));
      }
      TTF_CloseFont(font);
      all.push_back(std::move(group));
      where.emplace_back(f.name, size);
    }
  }

  // Tallest first packs tightest.
  std::vector<Baked*> order;
  for (auto& g : all)
    for (auto& b : g)
      if (b.img.Width() > 0) order.push_back(&b);
  std::stable_sort(order.begin(), order.end(),
                   [](const Baked* a, const Baked* b) { return a->img.Height() > b->img.Height(); });
  content::ShelfPacker packer(kPage, kPage, 1);
  for (Baked* b : order) b->spot = packer.Place(b->img.Width(), b->img.Height());
  std::vector<content::Image> pages;
  for (int p = 0; p < packer.PageCount(); ++p) pages.emplace_back(kPage, std::max(1, packer.UsedHeight(p)));
  for (Baked* b : order) pages[b->spot.page].Copy(b->img, b->spot.x, b->spot.y);
  for (int p = 0; p < packer.PageCount(); ++p) {
    const std::string name = "glyphs" + std::to_string(p) + ".png";
    // Coverage only, as grey levels: a quarter of the bytes of white with alpha.
    const content::Image& img = pages[p];
    SDL_Surface* grey = SDL_CreateRGBSurfaceWithFormat(0, img.Width(), img.Height(), 8, SDL_PIXELFORMAT_INDEX8);
    if (!grey) return std::fprintf(stderr, "samosa_bake_glyphs: %s\n", SDL_GetError()), 1;
    SDL_Color levels[256];
    for (int i = 0; i < 256; ++i) levels[i] = SDL_Color{Uint8(i), Uint8(i), Uint8(i), 255};
    SDL_SetPaletteColors(grey->format->palette, levels, 0, 256);
    for (int y = 0; y < img.Height(); ++y)
      for (int x = 0; x < img.Width(); ++x)
        static_cast<Uint8*>(grey->pixels)[y * grey->pitch + x] =
            img.Data()[(static_cast<size_t>(y) * img.Width() + x) * 4 + 3];
    const bool saved = IMG_SavePNG(grey, (out + "/" + name).c_str()) == 0;
    SDL_FreeSurface(grey);
    if (!saved) return std::fprintf(stderr, "samosa_bake_glyphs: %s: %s\n", name.c_str(), IMG_GetError()), 1;
    index["pages"].push_back(name);
  }
  for (size_t g = 0; g < all.size(); ++g) {
    nlohmann::json& glyphs = index["faces"][where[g].first][std::to_string(where[g].second)]["glyphs"];
    glyphs = nlohmann::json::object();
    for (const Baked& b : all[g])
      glyphs[std::to_string(b.cp)] = {b.spot.page,    b.spot.x, b.spot.y, b.img.Width(),
                                      b.img.Height(), b.dx,     b.dy,     b.advance};
  }
  std::ofstream(out + "/glyphs.json") << index.dump();
  std::printf("samosa_bake_glyphs: %zu characters, %zu faces x sizes, %d page(s)\n", chars.size(), all.size(),
              packer.PageCount());
  TTF_Quit();
  return 0;
}
