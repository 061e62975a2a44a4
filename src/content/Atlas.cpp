#include "content/Atlas.h"

#include <algorithm>
#include <fstream>
#include <future>
#include <nlohmann/json.hpp>
#include <numeric>

#include "content/Png.h"
#include "content/ShelfPacker.h"

namespace content {

namespace {

// Repeats a sprite's border pixels one step outward, so a stretched sprite that is opaque
// to its edge (the overlay mask, the table) samples its own colour, not the gap.
void Extrude(Image& page, const Image& img, int x, int y) {
  const int w = img.Width(), h = img.Height();
  for (int i = -1; i <= w; ++i) {
    const int sx = std::clamp(i, 0, w - 1);
    if (x + i < 0 || x + i >= page.Width()) continue;
    if (y > 0) page.Set(x + i, y - 1, img.At(sx, 0));
    if (y + h < page.Height()) page.Set(x + i, y + h, img.At(sx, h - 1));
  }
  for (int j = 0; j < h; ++j) {
    if (x > 0) page.Set(x - 1, y + j, img.At(0, j));
    if (x + w < page.Width()) page.Set(x + w, y + j, img.At(w - 1, j));
  }
}

}  // namespace

bool WriteAtlas(const std::vector<SpriteImage>& sprites, const std::string& dir) {
  std::vector<std::size_t> order(sprites.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    if (sprites[a].group != sprites[b].group) return sprites[a].group < sprites[b].group;
    return sprites[a].image.Height() > sprites[b].image.Height();
  });

  ShelfPacker packer(kAtlasPage, kAtlasPage, kAtlasPadding);
  std::vector<PackSpot> spots(sprites.size());
  for (std::size_t n = 0; n < order.size(); ++n) {
    const SpriteImage& s = sprites[order[n]];
    if (n > 0 && s.group != sprites[order[n - 1]].group) packer.ClosePages();
    spots[order[n]] = packer.Place(s.image.Width(), s.image.Height());
  }

  // Pages are trimmed to what they use; sizes stay multiples of 4 for texture uploads.
  std::vector<Image> pages;
  for (int p = 0; p < packer.PageCount(); ++p)
    pages.emplace_back((packer.UsedWidth(p) + 3) / 4 * 4, (packer.UsedHeight(p) + 3) / 4 * 4);

  nlohmann::ordered_json json;
  json["pixelsPerUnit"] = 100;
  json["pivotOrigin"] = "bottom-left";
  json["pages"] = nlohmann::json::array();
  nlohmann::ordered_json entries = nlohmann::ordered_json::object();
  for (std::size_t i = 0; i < sprites.size(); ++i) {
    const SpriteImage& s = sprites[i];
    const PackSpot& at = spots[i];
    pages[at.page].Copy(s.image, at.x, at.y);
    Extrude(pages[at.page], s.image, at.x, at.y);
    entries[s.name] = {{"page", at.page},       {"x", at.x},    {"y", at.y},          {"w", s.image.Width()},
                       {"h", s.image.Height()}, {"ppu", s.ppu}, {"pivotX", s.pivotX}, {"pivotY", s.pivotY}};
  }
  // PNG compression is the slow part of the build step, so pages are written side by side.
  std::vector<std::future<bool>> writes;
  for (std::size_t p = 0; p < pages.size(); ++p) {
    const std::string file = "atlas" + std::to_string(p) + ".png";
    json["pages"].push_back(file);
    writes.push_back(std::async(std::launch::async, [&page = pages[p], path = dir + "/" + file] {
      page.BleedColour();
      return SavePng(page, path);
    }));
  }
  bool ok = true;
  for (auto& w : writes) ok = w.get() && ok;
  json["sprites"] = std::move(entries);
  std::ofstream(dir + "/atlas.json") << json.dump(1) << "\n";
  return ok;
}

}  // namespace content
