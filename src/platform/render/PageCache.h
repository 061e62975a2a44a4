#pragma once
// The atlas pages as raw pixels on disk. Decoding a 2048-square PNG takes about 100 ms, far
// beyond the start-up budget, so the first run decodes each page once and keeps a raw copy
// beside it (`atlas0.png` -> `atlas0.png.argb`, stamped with the PNG's size and time); later
// runs read only the rows of the sprites they draw, straight into the textures. The raw copy
// is mapped into memory where the system allows it, so that a row read is a copy rather than
// a call into the system (microseconds each, for every row of every new texture). In the
// browser, whose files are in memory and gone at the next load, a page is decoded when first
// read and kept as the decoder made it, each rectangle converted as it is read.
#include <cstdint>
#include <string>
#include <vector>

struct SDL_Surface;

namespace eng {

class PageCache {
 public:
  PageCache() = default;
  ~PageCache();
  PageCache(const PageCache&) = delete;
  PageCache& operator=(const PageCache&) = delete;

  /// The pages, as paths of their PNG files; nothing is read yet.
  void SetPages(std::vector<std::string> pngPaths);
  /// Copies the `w` x `h` pixel rectangle at (`x`, `y`) (from the page's top left) of page
  /// `page` into `dst` as ARGB8888, `pitch` bytes per row; false (logged once per page)
  /// when the page cannot be read. Once a page has been read, reading it again is safe from
  /// any thread (an open page is never changed until the cache goes).
  bool Read(int page, int x, int y, int w, int h, void* dst, int pitch);

  /// While on (in the browser, until the files fetched after the first picture are in), a
  /// page whose PNG is not there yet is no fault: reading it fails unlogged, and Missed says
  /// so from then on, so that the page can wait for it.
  void SetArriving(bool on) { arriving_ = on; }
  /// A read asked for a page still on its way.
  bool Missed() const { return missed_; }

  /// A number that changes whenever the page's PNG does (from its size and time); 0 when
  /// the page is unknown or its PNG cannot be looked at.
  uint64_t Stamp(int page) const;
  /// The folder of the first page (where the generated art lives); empty without pages.
  std::string Dir() const;

  /// Path of the raw copy of a page's PNG.
  static std::string RawPath(const std::string& png) { return png + ".argb"; }

 private:
  struct Page {
    std::string png;
    int fd = -1;                     // the raw copy, open for reading
    const char* mapped = nullptr;    // the raw copy's pixels in memory, when it could be mapped
    size_t mappedBytes = 0;          // the whole mapping, header included
    SDL_Surface* decoded = nullptr;  // kept only when no raw copy could be written
    int width = 0, height = 0;
    bool failed = false;
  };
  bool Open(Page& p);
  bool OpenRaw(Page& p);
  bool Decode(Page& p);
  std::vector<Page> pages_;
  bool arriving_ = false, missed_ = false;
};

}  // namespace eng
