// An atlas page the page fetches later is waited for, not a fault: reads of it fail quietly
// until its file is in, then read its pixels; a page simply missing is still a logged fault.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>

#include "platform/render/PageCache.h"
#include "support/TestWorld.h"

namespace fs = std::filesystem;

namespace {

// A 4x4 page of one colour (ARGB), saved as a PNG.
bool SavePage(const fs::path& file, uint32_t argb) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return false;
  SDL_FillRect(s, nullptr, argb);
  const bool saved = IMG_SavePNG(s, file.c_str()) == 0;
  SDL_FreeSurface(s);
  return saved;
}

}  // namespace

TEST(PageCache, APageOnItsWayIsWaitedForAndReadOnceItIsIn) {
  testing_world::TestWorld world(false);
  const fs::path dir = fs::temp_directory_path() / ("page_cache_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  eng::PageCache pages;
  pages.SetPages({(dir / "later.png").string(), (dir / "gone.png").string()});
  pages.SetArriving(true);
  uint32_t px[4] = {};
  EXPECT_FALSE(pages.Read(0, 1, 1, 2, 2, px, 8));
  EXPECT_TRUE(pages.Missed());
  EXPECT_TRUE(world.Log().empty()) << world.Log().front();

  ASSERT_TRUE(SavePage(dir / "later.png", 0xff336699));
  pages.SetArriving(false);
  ASSERT_TRUE(pages.Read(0, 1, 1, 2, 2, px, 8));
  for (uint32_t p : px) EXPECT_EQ(p, 0xff336699u);
  // Everything is in: a page still missing is a fault, said once.
  EXPECT_FALSE(pages.Read(1, 0, 0, 1, 1, px, 4));
  EXPECT_FALSE(pages.Read(1, 0, 0, 1, 1, px, 4));
  ASSERT_EQ(world.Log().size(), 1u);
  EXPECT_NE(world.Log()[0].find("gone.png cannot be read"), std::string::npos) << world.Log()[0];
  fs::remove_all(dir);
}
