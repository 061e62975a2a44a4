#pragma once
// Packs rectangles onto pages in rows ("shelves"), opening a new page when one is full.
// Feed it tallest first for tight pages.
#include <vector>

namespace content {

struct PackSpot {
  int page = 0, x = 0, y = 0;
};

class ShelfPacker {
 public:
  /// Rects keep `padding` pixels from each other and from the page edges.
  ShelfPacker(int pageW, int pageH, int padding);

  /// Finds room for a w x h rect; throws std::invalid_argument if it can never fit.
  PackSpot Place(int w, int h);
  /// The pages so far take nothing more: the next rect opens a new page. (The browser fetches
  /// the pages the first scenes draw before the others, so those share no page with the rest.)
  void ClosePages() { open_ = pages_.size(); }
  int PageCount() const { return static_cast<int>(pages_.size()); }
  /// Lowest pixel row used on a page, padding included.
  int UsedHeight(int page) const { return pages_.at(page).top; }
  int UsedWidth(int page) const { return pages_.at(page).right; }

 private:
  struct Shelf {
    int y, h, x;
  };
  struct Page {
    std::vector<Shelf> shelves;
    int top, right;
  };
  bool TryPage(Page& page, int w, int h, PackSpot& spot);

  int pageW_, pageH_, pad_;
  std::vector<Page> pages_;
  std::size_t open_ = 0;  // the first page that still takes rects
};

}  // namespace content
