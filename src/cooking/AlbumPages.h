#pragma once
// The plate album as it is kept: the last kMaxPages finished plates, as data (never as
// pictures), one line each under the preference key kKey, oldest first. A line is the
// filling ("-" when not known) and then one word per plate layer, in the celebration's
// layer order: the sprite it showed, or "-" for a layer left empty. For example
//   aloo dip_mango emoji_carrot - plate_gold
// A line that does not read, or that names a sprite the catalogue does not have, is skipped
// with a log line; the other pages stay.
#include <string>
#include <vector>

namespace eng {
class Assets;
class Prefs;
}  // namespace eng

struct AlbumPlate {
  std::string filling;              // "" when not known
  std::vector<std::string> layers;  // sprite names; "" for a layer not shown
};

class AlbumPages {
 public:
  static constexpr int kMaxPages = 12;
  static constexpr const char* kKey = "PlateAlbum";

  /// The readable pages, newest first. With `assets`, every sprite must be in the catalogue;
  /// with `layerCount` > 0, a page must have exactly that many layers.
  static std::vector<AlbumPlate> Read(const eng::Prefs& prefs, const eng::Assets* assets, size_t layerCount = 0);
  /// Keeps `plate` as the newest page; the oldest beyond kMaxPages go, and so do pages that
  /// do not read (each said in a log line).
  static void Add(eng::Prefs& prefs, const AlbumPlate& plate, const eng::Assets* assets);

  /// The stored line of one page.
  static std::string ToLine(const AlbumPlate& plate);
  /// Reads one stored line; false, with `why`, when it is not a page.
  static bool Parse(const std::string& line, AlbumPlate& out, std::string& why);

 private:
  // The stored lines that read as pages, oldest first (skipped ones logged).
  static std::vector<std::string> GoodLines(const eng::Prefs& prefs, const eng::Assets* assets, size_t layerCount,
                                            std::vector<AlbumPlate>* pages);
};
