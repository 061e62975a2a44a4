#pragma once
#include <memory>
#include <string>

// A sprite's rows, read from its atlas page, as a source for resampling.
#include "platform/core/Assets.h"
#include "platform/render/PageCache.h"
#include "platform/render/Resampler.h"

namespace eng {

class SpriteRows : public RowSource {
 public:
  SpriteRows(PageCache& pages, const Sprite& sprite) : RowSource(sprite.w, sprite.h), pages_(pages), sprite_(sprite) {}
  bool ReadRow(int y, uint32_t* dst) override {
    return pages_.Read(sprite_.page, sprite_.x, sprite_.y + y, sprite_.w, 1, dst, sprite_.w * 4);
  }
  /// The sprite (the catalogue's, kept for the run) from the same pages: pages once read
  /// are read from any thread.
  std::unique_ptr<RowSource> Detach() const override { return std::make_unique<SpriteRows>(pages_, sprite_); }
  bool CacheName(std::string& name, uint64_t& stamp) const override {
    stamp = pages_.Stamp(sprite_.page);
    if (stamp == 0) return false;
    name = "p" + std::to_string(sprite_.page) + "-" + std::to_string(sprite_.x) + "-" + std::to_string(sprite_.y) +
           "-" + std::to_string(sprite_.w) + "x" + std::to_string(sprite_.h);
    return true;
  }

 private:
  PageCache& pages_;
  const Sprite& sprite_;
};

}  // namespace eng
