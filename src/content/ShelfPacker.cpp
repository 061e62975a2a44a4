/*
 * Puts each rectangle on the first shelf with room, else on a new shelf below, else on a new page.
 * Place chooses the page, and TryPage updates its shelves and used extents.
 */
#include "content/ShelfPacker.h"

#include <algorithm>
#include <stdexcept>

namespace content {

ShelfPacker::ShelfPacker(int pageW, int pageH, int padding) : pageW_(pageW), pageH_(pageH), pad_(padding) {}

bool ShelfPacker::TryPage(Page& page, int w, int h, PackSpot& spot) {
  for (Shelf& s : page.shelves)
    if (h <= s.h && s.x + w + pad_ <= pageW_) {
      spot.x = s.x;
      spot.y = s.y;
      s.x += w + pad_;
      page.right = std::max(page.right, s.x);
      return true;
    }
  // Refusing leaves the page and spot untouched, so Place can go on to the next page.
  if (page.top + h + pad_ > pageH_) return false;
  page.shelves.push_back({page.top, h, pad_ + w + pad_});
  spot.x = pad_;
  spot.y = page.top;
  page.top += h + pad_;
  page.right = std::max(page.right, pad_ + w + pad_);
  return true;
}

PackSpot ShelfPacker::Place(int w, int h) {
  if (w <= 0 || h <= 0 || w + 2 * pad_ > pageW_ || h + 2 * pad_ > pageH_)
    throw std::invalid_argument("shelf packer: rect cannot fit on a page");
  PackSpot spot;
  for (std::size_t i = open_; i < pages_.size(); ++i)
    if (TryPage(pages_[i], w, h, spot)) {
      spot.page = static_cast<int>(i);
      return spot;
    }
  pages_.push_back({{}, pad_, 0});
  // The size check above guarantees that an empty page accepts the rect, so the result needs no
  // test.
  TryPage(pages_.back(), w, h, spot);
  spot.page = static_cast<int>(pages_.size() - 1);
  return spot;
}

}  // namespace content
