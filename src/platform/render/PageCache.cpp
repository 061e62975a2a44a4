#include "platform/render/PageCache.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "platform/core/FileIo.h"
#include "platform/core/Log.h"
#include "platform/core/TextFile.h"

namespace eng {

namespace {

struct RawHeader {
  char magic[4] = {'S', 'K', 'P', 'G'};
  uint32_t version = 1;
  uint32_t width = 0, height = 0;
  uint64_t pngSize = 0;
  int64_t pngTimeNs = 0;
};

#ifdef __EMSCRIPTEN__
// The page's files live in memory and are gone at the next load: a raw copy would only add
// a second copy of every page to the page's memory, so the pages stay decoded instead.
constexpr bool kRawCopies = false;
#else
constexpr bool kRawCopies = true;
#endif

bool StampOf(const std::string& png, RawHeader& h) {
  struct stat st {};
  if (stat(png.c_str(), &st) != 0) return false;
  h.pngSize = static_cast<uint64_t>(st.st_size);
  h.pngTimeNs = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  return true;
}

}  // namespace

PageCache::~PageCache() {
  for (Page& p : pages_) {
    if (p.mapped) munmap(const_cast<char*>(p.mapped), p.mappedBytes);
    if (p.fd >= 0) close(p.fd);
    if (p.decoded) SDL_FreeSurface(p.decoded);
  }
}

void PageCache::SetPages(std::vector<std::string> pngPaths) {
  pages_.clear();
  for (auto& path : pngPaths) pages_.push_back(Page{std::move(path)});
}

uint64_t PageCache::Stamp(int page) const {
  RawHeader h;
  if (page < 0 || page >= static_cast<int>(pages_.size()) || !StampOf(pages_[page].png, h)) return 0;
  const uint64_t s = h.pngSize * 0x9e3779b97f4a7c15ull ^ static_cast<uint64_t>(h.pngTimeNs);
  return s ? s : 1;
}

std::string PageCache::Dir() const {
  if (pages_.empty()) return {};
  const std::string& png = pages_.front().png;
  const size_t slash = png.find_last_of('/');
  return slash == std::string::npos ? "." : png.substr(0, slash);
}

bool PageCache::OpenRaw(Page& p) {
  RawHeader want;
  if (!StampOf(p.png, want)) return false;
  const int fd = OpenForReading(RawPath(p.png));
  if (fd < 0) return false;
  RawHeader have;
  struct stat st {};
  const bool ok = ReadAllAt(fd, &have, sizeof have, 0) && std::memcmp(have.magic, want.magic, 4) == 0 &&
                  have.version == want.version && have.pngSize == want.pngSize && have.pngTimeNs == want.pngTimeNs &&
                  fstat(fd, &st) == 0 &&
                  static_cast<uint64_t>(st.st_size) == sizeof have + uint64_t{have.width} * have.height * 4;
  if (!ok) {
    close(fd);
    return false;
  }
  p.fd = fd, p.width = static_cast<int>(have.width), p.height = static_cast<int>(have.height);
  // The file is only ever replaced whole (renamed into place), never written over, so the
  // mapping stays valid for as long as it is kept.
  const size_t bytes = static_cast<size_t>(st.st_size);
  void* map = mmap(nullptr, bytes, PROT_READ, MAP_PRIVATE, fd, 0);
  if (map != MAP_FAILED) p.mapped = static_cast<const char*>(map), p.mappedBytes = bytes;
  return true;
}

bool PageCache::Decode(Page& p) {
  SDL_Surface* loaded = IMG_Load(p.png.c_str());
  if (!loaded) return false;
  if (!kRawCopies && !SDL_ISPIXELFORMAT_INDEXED(loaded->format->format) && loaded->format->BytesPerPixel == 4) {
    // Kept as the decoder made it: only the rectangles read are converted (a whole page's
    // conversion is tens of milliseconds in the browser, most of it for art not yet shown).
    p.decoded = loaded, p.width = loaded->w, p.height = loaded->h;
    return true;
  }
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  if (!argb) return false;
  if (!kRawCopies) {
    p.decoded = argb, p.width = argb->w, p.height = argb->h;
    return true;
  }

  // Write the raw copy under a private name and move it into place, so that two games
  // starting together never read half a file.
  RawHeader h;
  StampOf(p.png, h);
  h.width = static_cast<uint32_t>(argb->w), h.height = static_cast<uint32_t>(argb->h);
  const std::string raw = RawPath(p.png);
  std::string tmp;
  const int fd = CreateTemporary(raw, tmp);
  bool written = fd >= 0 && WriteAll(fd, &h, sizeof h);
  for (int row = 0; written && row < argb->h; ++row)
    written =
        WriteAll(fd, static_cast<const char*>(argb->pixels) + row * argb->pitch, static_cast<size_t>(argb->w) * 4);
  if (fd >= 0) written = close(fd) == 0 && written;
  if (written && std::rename(tmp.c_str(), raw.c_str()) == 0 && OpenRaw(p)) {
    SDL_FreeSurface(argb);
    return true;
  }
  if (fd >= 0) std::remove(tmp.c_str());
  Log::Write("Atlas page " + p.png + ": no raw copy could be written; keeping it decoded in memory");
  p.decoded = argb, p.width = argb->w, p.height = argb->h;
  return true;
}

bool PageCache::Open(Page& p) {
  if (p.fd >= 0 || p.decoded) return true;
  if (p.failed) return false;
  if (RawHeader h; arriving_ && !StampOf(p.png, h)) {
    missed_ = true;  // still on its way: tried again, and only then a fault
    return false;
  }
  if ((kRawCopies && OpenRaw(p)) || Decode(p)) return true;
  p.failed = true;
  Log::Write("Atlas page " + p.png + " cannot be read: " + SDL_GetError());
  return false;
}

bool PageCache::Read(int page, int x, int y, int w, int h, void* dst, int pitch) {
  if (page < 0 || page >= static_cast<int>(pages_.size())) return false;
  Page& p = pages_[page];
  if (!Open(p)) return false;
  if (x < 0 || y < 0 || w <= 0 || h <= 0 || x + w > p.width || y + h > p.height) return false;
  if (p.decoded) {
    const char* from = static_cast<const char*>(p.decoded->pixels) + y * p.decoded->pitch + x * 4;
    return SDL_ConvertPixels(w, h, p.decoded->format->format, from, p.decoded->pitch, SDL_PIXELFORMAT_ARGB8888, dst,
                             pitch) == 0;
  }
  char* out = static_cast<char*>(dst);
  const size_t rowBytes = static_cast<size_t>(w) * 4;
  for (int row = 0; row < h; ++row, out += pitch) {
    if (p.mapped) {
      std::memcpy(out, p.mapped + sizeof(RawHeader) + (static_cast<size_t>(y + row) * p.width + x) * 4, rowBytes);
    } else {
      const off_t at = static_cast<off_t>(sizeof(RawHeader)) + (static_cast<off_t>(y + row) * p.width + x) * 4;
      if (!ReadAllAt(p.fd, out, rowBytes, at)) return false;
    }
  }
  return true;
}

}  // namespace eng
