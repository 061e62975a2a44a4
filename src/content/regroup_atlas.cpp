// samosa_regroup_atlas: packs the atlas again so that the sprites the first scenes draw sit
// on pages of their own, for the browser build, which fetches those pages before the first
// picture and the others while the child is on the first scenes. The pixels stay as drawn.
//   samosa_regroup_atlas GEN_DIR OUT_DIR NAMES_FILE...
// Each NAMES_FILE holds one sprite name a line (names the atlas lacks are ignored): the
// first file's sprites fill the first pages, the next file's the pages after them (a name
// in two files goes with the first), and the sprites no file names the last ones.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "content/Atlas.h"

namespace {

// The page as 8-bit RGBA in byte order, the content library's layout; nullptr on failure.
SDL_Surface* LoadPage(const std::string& path) {
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) return nullptr;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  return rgba;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: samosa_regroup_atlas GEN_DIR OUT_DIR NAMES_FILE...\n");
    return 2;
  }
  const std::string gen = argv[1], out = argv[2];
  const int last = argc - 3;  // the group of the sprites no file names
  std::map<std::string, int> group;
  for (int i = 3; i < argc; ++i) {
    std::ifstream names(argv[i]);
    if (!names) return std::fprintf(stderr, "samosa_regroup_atlas: cannot read %s\n", argv[i]), 1;
    for (std::string line; std::getline(names, line);)
      if (!line.empty()) group.emplace(line, i - 3);
  }
  std::ifstream in(gen + "/atlas.json");
  const nlohmann::json atlas = nlohmann::json::parse(in, nullptr, false);
  if (atlas.is_discarded() || !atlas.contains("pages") || !atlas.contains("sprites"))
    return std::fprintf(stderr, "samosa_regroup_atlas: %s/atlas.json is not an atlas index\n", gen.c_str()), 1;

  std::vector<SDL_Surface*> pages;
  for (const auto& page : atlas["pages"]) {
    SDL_Surface* s = LoadPage(gen + "/" + page.get<std::string>());
    if (!s)
      return std::fprintf(stderr, "samosa_regroup_atlas: %s: %s\n", page.get<std::string>().c_str(), IMG_GetError()), 1;
    pages.push_back(s);
  }
  std::vector<content::SpriteImage> sprites;
  bool ok = true;
  for (const auto& [name, e] : atlas["sprites"].items()) {
    const int page = e.at("page"), x = e.at("x"), y = e.at("y"), w = e.at("w"), h = e.at("h");
    if (page < 0 || page >= static_cast<int>(pages.size()) || x < 0 || y < 0 || w <= 0 || h <= 0 ||
        x + w > pages[page]->w || y + h > pages[page]->h) {
      std::fprintf(stderr, "samosa_regroup_atlas: sprite %s lies outside its page\n", name.c_str());
      ok = false;
      continue;
    }
    content::SpriteImage s{name,
                           content::Image(w, h),
                           e.value("pivotX", 0.5f),
                           e.value("pivotY", 0.5f),
                           e.value("ppu", 100),
                           group.count(name) ? group[name] : last};
    const SDL_Surface* from = pages[page];
    for (int row = 0; row < h; ++row)
      std::copy_n(static_cast<const Uint8*>(from->pixels) + (y + row) * from->pitch + x * 4, w * 4,
                  s.image.Data() + static_cast<size_t>(row) * w * 4);
    sprites.push_back(std::move(s));
  }
  for (SDL_Surface* s : pages) SDL_FreeSurface(s);
  if (!ok) return 1;
  return content::WriteAtlas(sprites, out) ? 0 : 1;
}
