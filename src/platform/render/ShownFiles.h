#pragma once
// Shown textures kept on disk between runs, beside the atlas pages' raw copies
// (`build/gen/shown/`): resizing and turning the art for a new scene takes tens of
// milliseconds, reading the result back well under one. Each file holds one texture's
// pixels, named after its sprite and how it is shown, stamped with its atlas page's PNG size
// and time so that new art is never shown from an old file. Past `maxBytes` the files
// unused longest go first.
#include <cstddef>
#include <cstdint>
#include <string>

namespace eng {

class ShownFiles {
 public:
  /// `dir`: where the files go (made when the first is written); empty: nothing is kept.
  explicit ShownFiles(std::string dir, size_t maxBytes = kDefaultMaxBytes);
  static constexpr size_t kDefaultMaxBytes = size_t{128} << 20;

  /// Reads the `w` x `h` pixels (ARGB8888, `pitch` bytes a row) stored as `name` with `stamp`;
  /// false when there are none, or they are stale or broken.
  bool Load(const std::string& name, uint64_t stamp, int w, int h, void* pixels, int pitch, bool& opaque);
  /// Stores them (written under a private name and moved into place); a failure is logged
  /// once and the game goes on without the files.
  void Store(const std::string& name, uint64_t stamp, int w, int h, const void* pixels, int pitch, bool opaque);
  const std::string& Dir() const { return dir_; }

 private:
  void MakeRoom();
  std::string dir_;
  size_t maxBytes_;
  long long bytes_ = -1;  // what the folder holds; < 0: not counted yet
  bool failed_ = false;
};

}  // namespace eng
