// The atlas packer keeps every sprite on its page and apart from the others.
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "content/Random.h"
#include "content/ShelfPacker.h"

namespace content {
namespace {

struct Placed {
  PackSpot at;
  int w, h;
};

TEST(ShelfPacker, RectsStayInsideThePageAndNeverTouch) {
  constexpr int kPage = 512, kPad = 2;
  ShelfPacker packer(kPage, kPage, kPad);
  Random rng(7);
  std::vector<Placed> placed;
  for (int i = 0; i < 300; ++i) {
    const int w = 4 + static_cast<int>(rng.Unit() * 200), h = 4 + static_cast<int>(rng.Unit() * 120);
    placed.push_back({packer.Place(w, h), w, h});
  }
  ASSERT_GT(packer.PageCount(), 1) << "the test should fill more than one page";
  for (const Placed& r : placed) {
    EXPECT_GE(r.at.x, kPad);
    EXPECT_GE(r.at.y, kPad);
    EXPECT_LE(r.at.x + r.w + kPad, kPage);
    EXPECT_LE(r.at.y + r.h + kPad, kPage);
    EXPECT_LE(r.at.y + r.h + kPad, packer.UsedHeight(r.at.page));
  }
  for (std::size_t i = 0; i < placed.size(); ++i)
    for (std::size_t j = i + 1; j < placed.size(); ++j) {
      const Placed &a = placed[i], &b = placed[j];
      if (a.at.page != b.at.page) continue;
      // Apart by at least the padding on one axis.
      const bool apart = a.at.x + a.w + kPad <= b.at.x || b.at.x + b.w + kPad <= a.at.x ||
                         a.at.y + a.h + kPad <= b.at.y || b.at.y + b.h + kPad <= a.at.y;
      EXPECT_TRUE(apart) << "rects " << i << " and " << j << " overlap";
    }
}

// The first scenes' sprites go on pages of their own: after ClosePages nothing joins them,
// however much room they have left.
TEST(ShelfPacker, ClosedPagesTakeNothingMore) {
  ShelfPacker packer(256, 256, 2);
  EXPECT_EQ(packer.Place(100, 100).page, 0);
  packer.ClosePages();
  for (int i = 0; i < 6; ++i) EXPECT_GE(packer.Place(100, 100).page, 1) << "rect " << i;
  EXPECT_EQ(packer.UsedHeight(0), 104);
}

TEST(ShelfPacker, RefusesARectLargerThanAPage) {
  ShelfPacker packer(256, 256, 2);
  EXPECT_THROW(packer.Place(300, 10), std::invalid_argument);
  EXPECT_THROW(packer.Place(10, 254), std::invalid_argument);
  EXPECT_NO_THROW(packer.Place(252, 252));
}

}  // namespace
}  // namespace content
