#pragma once
// Shown textures kept on disk between runs, beside the atlas pages' raw copies
// (`build/gen/shown/`): resizing and turning the art for a new scene takes tens of
// milliseconds, reading the result back well under one. Each file holds one texture's
// pixels, named after its sprite and how it is shown, stamped with its atlas page's PNG size
// and time so that new art is never shown from an old file. Past `maxBytes` the files
// unused longest go first. Files are written by a thread of their own, off the frame.
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace eng {

class ShownFiles {
 public:
  /// `dir`: where the files go (made when the first is written); empty: nothing is kept.
  explicit ShownFiles(std::string dir, size_t maxBytes = kDefaultMaxBytes);
  /// Finishes the writes asked for.
  ~ShownFiles();
  ShownFiles(const ShownFiles&) = delete;
  ShownFiles& operator=(const ShownFiles&) = delete;
  static constexpr size_t kDefaultMaxBytes = size_t{128} << 20;

  /// Reads the `w` x `h` pixels (ARGB8888, `pitch` bytes a row) stored as `name` with `stamp`;
  /// false when there are none, or they are stale or broken.
  bool Load(const std::string& name, uint64_t stamp, int w, int h, void* pixels, int pitch, bool& opaque);
  /// Stores a copy of them: written later, under a private name and moved into place. A
  /// failure is logged once and the game goes on without the files.
  void Store(const std::string& name, uint64_t stamp, int w, int h, const void* pixels, int pitch, bool opaque);
  /// The same, from packed rows handed over.
  void Store(const std::string& name, uint64_t stamp, int w, int h, std::vector<uint32_t>&& packed, bool opaque);
  /// A new scene begins. From then on one scene's files are capped at a quarter of
  /// `maxBytes` (further stores are dropped), so that a scene making many textures cannot
  /// push every other scene's out.
  void StartScene() { sceneBytes_ = 0, scenes_ = true; }
  /// Waits until every file asked for is written.
  void Flush();
  const std::string& Dir() const { return dir_; }

 private:
  struct Job {
    std::string name;
    uint64_t stamp = 0;
    int w = 0, h = 0;
    bool opaque = false;
    std::vector<uint32_t> pixels;  // w x h, rows packed
  };
  void Run();
  bool Write(const Job& job);
  void MakeRoom();

  std::string dir_;
  size_t maxBytes_;
  long long bytes_ = -1;  // what the folder holds (writer only); < 0: not counted yet
  std::atomic<bool> failed_{false};
  bool logged_ = false;
  size_t sceneBytes_ = 0;  // stored since the scene began (caller's thread)
  bool scenes_ = false;    // StartScene was called
  std::mutex mutex_;
  std::condition_variable wake_, done_;
  std::deque<Job> jobs_;
  bool busy_ = false, stop_ = false;
  std::thread writer_;  // started with the first file
};

}  // namespace eng
