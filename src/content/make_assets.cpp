// Build-time generator: draws every sprite, packs the atlas, synthesises every sound and
// writes them with their JSON indexes into one output directory.
//
//   samosa_make_assets OUT_DIR [--emoji-font PATH] [--each] [--sheet TEXT]
//
// --each also writes every sprite as OUT_DIR/sprites/NAME.png, for looking at one closely;
// --sheet puts only the sprites whose names contain one of TEXT's comma-separated words on
// the contact sheet.
#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "content/Atlas.h"
#include "content/Emoji.h"
#include "content/Painter.h"
#include "content/Png.h"
#include "content/ShelfPacker.h"
#include "content/Sounds.h"
#include "content/Sprites.h"

using namespace content;

namespace {

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// Sprites are independent of each other, so they are drawn side by side.
std::vector<SpriteImage> DrawAll(const std::vector<SpriteArt>& arts) {
  std::vector<SpriteImage> out(arts.size());
  const unsigned workers = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
  std::vector<std::thread> pool;
  for (unsigned t = 0; t < workers; ++t)
    pool.emplace_back([&, t] {
      for (std::size_t i = t; i < arts.size(); i += workers) {
        const SpriteArt& a = arts[i];
        SpriteImage s{a.name, Image(a.w, a.h), a.pivotX, a.pivotY, 100};
        Painter p(s.image);
        a.draw(p);
        out[i] = std::move(s);
      }
    });
  for (std::thread& th : pool) th.join();
  return out;
}

// True if the name contains any of the comma-separated words of the filter.
bool Matches(const std::string& name, const std::string& filter) {
  std::size_t from = 0;
  do {
    const std::size_t comma = filter.find(',', from);
    const std::string word = filter.substr(from, comma == std::string::npos ? std::string::npos : comma - from);
    if (name.find(word) != std::string::npos) return true;
    from = comma == std::string::npos ? comma : comma + 1;
  } while (from != std::string::npos);
  return false;
}

// Every sprite on a warm checkerboard (the background at half size), to judge by eye.
Image ContactSheet(const std::vector<SpriteImage>& sprites, const std::string& filter) {
  std::vector<const Image*> imgs;
  std::vector<Image> halves;
  halves.reserve(sprites.size());
  for (const SpriteImage& s : sprites) {
    if (!Matches(s.name, filter)) continue;
    if (s.image.Width() > 1000) {
      halves.push_back(s.image.Halved());
      imgs.push_back(&halves.back());
    } else {
      imgs.push_back(&s.image);
    }
  }
  const int width = 2000;
  ShelfPacker packer(width, 100000, 16);
  std::vector<PackSpot> spots;
  for (const Image* img : imgs) spots.push_back(packer.Place(img->Width(), img->Height()));
  Image sheet(width, packer.UsedHeight(0));
  for (int y = 0; y < sheet.Height(); ++y)
    for (int x = 0; x < sheet.Width(); ++x) sheet.Set(x, y, ((x / 32 + y / 32) & 1) ? Hex(0xF3E3C8) : Hex(0xE8D2B0));
  for (std::size_t i = 0; i < imgs.size(); ++i) sheet.Draw(*imgs[i], spots[i].x, spots[i].y);
  return sheet;
}

}  // namespace

int main(int argc, char** argv) {
  std::string out, filter, font = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
  bool each = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--emoji-font" && i + 1 < argc)
      font = argv[++i];
    else if (arg == "--each")
      each = true;
    else if (arg == "--sheet" && i + 1 < argc)
      filter = argv[++i];
    else
      out = arg;
  }
  if (out.empty()) {
    std::fprintf(stderr, "usage: samosa_make_assets OUT_DIR [--emoji-font PATH] [--each] [--sheet TEXT]\n");
    return 2;
  }
  namespace fs = std::filesystem;
  fs::create_directories(out);
  // No window and no audio device: only surfaces and files are used.
  if (SDL_Init(0) != 0 || TTF_Init() != 0) {
    std::fprintf(stderr, "make_assets: SDL: %s\n", SDL_GetError());
    return 1;
  }
  const auto start = std::chrono::steady_clock::now();
  // Sounds do not depend on the art, so they are made alongside it.
  std::future<bool> sounds = std::async(std::launch::async, [&out, start] {
    const bool ok = WriteSounds(out);
    std::printf("make_assets: sounds done at %.2f s\n", Seconds(start));
    return ok;
  });

  std::vector<SpriteImage> sprites = DrawAll(AllDrawnSprites());
  const double drawn = Seconds(start);
  EmojiSet emoji;
  try {
    emoji = RenderEmoji(font);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "make_assets: %s\n", e.what());
    return 1;
  }
  for (const std::string& name : emoji.missing) std::fprintf(stderr, "make_assets: no glyph for %s\n", name.c_str());
  for (SpriteImage& s : emoji.sprites) sprites.push_back(std::move(s));

  std::future<bool> sheet = std::async(
      std::launch::async, [&] { return SavePng(ContactSheet(sprites, filter), out + "/contact_sheet.png"); });
  bool ok = WriteAtlas(sprites, out);
  ok = sheet.get() && ok;
  if (each) {
    fs::create_directories(out + "/sprites");
    for (const SpriteImage& s : sprites) ok = SavePng(s.image, out + "/sprites/" + s.name + ".png") && ok;
  }
  const double art = Seconds(start);

  std::printf("make_assets: %zu sprites (drawn in %.2f s, atlas done at %.2f s)\n", sprites.size(), drawn, art);
  ok = sounds.get() && ok;
  TTF_Quit();
  SDL_Quit();
  return ok ? 0 : 1;
}
