// Writes the raw copy of every atlas page beside its PNG (`atlas0.png.argb`, see PageCache)
// at build time, so that even the first run ever reads no PNG: decoding a page takes about
// 100 ms, which a scene's first frame would otherwise wait for.
//
//   samosa_raw_pages GEN_DIR
#include <cstdio>
#include <string>
#include <vector>

#include "platform/core/Assets.h"
#include "platform/render/PageCache.h"

int main(int argc, char** argv) {
  if (argc != 2) return std::fprintf(stderr, "usage: samosa_raw_pages GEN_DIR\n"), 2;
  eng::Assets assets;
  std::string error;
  if (!assets.LoadGenerated(argv[1], error)) return std::fprintf(stderr, "samosa_raw_pages: %s\n", error.c_str()), 1;
  std::vector<std::string> paths;
  for (const std::string& page : assets.Pages()) paths.push_back(assets.Dir() + "/" + page);
  eng::PageCache pages;
  pages.SetPages(paths);
  uint32_t pixel = 0;
  for (size_t i = 0; i < paths.size(); ++i)
    if (!pages.Read(static_cast<int>(i), 0, 0, 1, 1, &pixel, 4))
      return std::fprintf(stderr, "samosa_raw_pages: cannot read %s\n", paths[i].c_str()), 1;
  return 0;
}
