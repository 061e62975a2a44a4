/*
 * Turns plates into lines of text and back, and keeps those lines joined in one preference string.
 * Both Read and Add go through GoodLines, which parses each stored line and leaves out the ones
 * that fail. Add then appends the new line, trims the list and rewrites the whole string; Read
 * trims the parsed pages and turns them round. Stored order is oldest first, and only Read
 * reverses it.
 */
#include "cooking/AlbumPages.h"

#include <sstream>

#include "platform/core/Assets.h"
#include "platform/core/Log.h"
#include "platform/services/Prefs.h"

namespace {

// Parse enforces both limits, and Add parses a line before storing it, so a plate with nine layers
// is refused rather than cut short.
constexpr size_t kMaxLayers = 8;
constexpr size_t kMaxWord = 48;

// Sprite and filling names are plain: small letters, digits and '_'.
bool PlainWord(const std::string& w) {
  if (w.empty() || w.size() > kMaxWord) return false;
  for (char c : w)
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
  return true;
}

}  // namespace

std::string AlbumPages::ToLine(const AlbumPlate& plate) {
  // The "-" holds the place of an empty name, so later layers keep their index: no filling with
  // layers "a", "", "b" gives "- a - b".
  std::string line = plate.filling.empty() ? "-" : plate.filling;
  for (const std::string& layer : plate.layers) line += " " + (layer.empty() ? std::string("-") : layer);
  return line;
}

bool AlbumPages::Parse(const std::string& line, AlbumPlate& out, std::string& why) {
  std::vector<std::string> words;
  size_t start = 0;
  // Splits at every single blank. With <=, a blank at the end still yields an empty last word,
  // which PlainWord then refuses; "a b " gives "a", "b" and "".
  while (start <= line.size()) {
    const size_t end = line.find(' ', start);
    words.push_back(line.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  if (words.size() < 2) return why = "no plate layers", false;
  if (words.size() - 1 > kMaxLayers) return why = "more than " + std::to_string(kMaxLayers) + " layers", false;
  AlbumPlate plate;
  for (size_t i = 0; i < words.size(); ++i) {
    const std::string& w = words[i];
    if (w != "-" && !PlainWord(w)) return why = "not a plain name: '" + w.substr(0, kMaxWord) + "'", false;
    const std::string value = w == "-" ? "" : w;
    if (i == 0)
      plate.filling = value;
    else
      plate.layers.push_back(value);
  }
  // Assigned only after every word has passed, so a failed parse leaves the caller's plate
  // untouched.
  out = std::move(plate);
  return true;
}

std::vector<std::string> AlbumPages::GoodLines(const eng::Prefs& prefs, const eng::Assets* assets, size_t layerCount,
                                               std::vector<AlbumPlate>* pages) {
  std::vector<std::string> good;
  std::istringstream in(prefs.GetString(kKey, ""));
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    AlbumPlate plate;
    std::string why;
    bool ok = Parse(line, plate, why);
    // A layerCount of 0 turns this check off. Each later check runs only while ok holds, so the
    // log gives the first reason found.
    if (ok && layerCount > 0 && plate.layers.size() != layerCount)
      ok = false, why = std::to_string(plate.layers.size()) + " layers for " + std::to_string(layerCount);
    for (size_t i = 0; ok && assets && i < plate.layers.size(); ++i)
      if (!plate.layers[i].empty() && !assets->FindSprite(plate.layers[i]))
        ok = false, why = "no sprite '" + plate.layers[i] + "'";
    if (!ok) {
      eng::Log::Write("Plate album: page " + std::to_string(number) + " skipped (" + why + ")");
      continue;
    }
    good.push_back(line);
    if (pages) pages->push_back(std::move(plate));
  }
  return good;
}

std::vector<AlbumPlate> AlbumPages::Read(const eng::Prefs& prefs, const eng::Assets* assets, size_t layerCount) {
  std::vector<AlbumPlate> pages;
  GoodLines(prefs, assets, layerCount, &pages);
  // The newest last, so the oldest of more than kMaxPages (a file edited by hand) go first.
  if (pages.size() > static_cast<size_t>(kMaxPages)) pages.erase(pages.begin(), pages.end() - kMaxPages);
  return {pages.rbegin(), pages.rend()};
}

void AlbumPages::Add(eng::Prefs& prefs, const AlbumPlate& plate, const eng::Assets* assets) {
  // A plate whose line would not read back as the same plate (a name with a blank or a
  // capital in it) is not written at all.
  const std::string line = ToLine(plate);
  AlbumPlate check;
  std::string why;
  // Comparing the plates also catches a name that is itself "-": it parses without error but reads
  // back as "". In that case why stays empty and the log uses the fallback text.
  if (!Parse(line, check, why) || check.filling != plate.filling || check.layers != plate.layers)
    return eng::Log::Write("Plate album: plate not kept (" +
                           (why.empty() ? std::string("a name that is not plain") : why) + ")");
  // Passing 0 keeps pages with any layer count. Lines skipped here are lost for good, because the
  // string is rewritten from this list.
  std::vector<std::string> lines = GoodLines(prefs, assets, 0, nullptr);
  lines.push_back(line);
  // With 12 good lines stored, the new one makes 13 and the first, the oldest, is erased.
  if (lines.size() > static_cast<size_t>(kMaxPages)) lines.erase(lines.begin(), lines.end() - kMaxPages);
  std::string text;
  for (const std::string& l : lines) text += (text.empty() ? "" : "\n") + l;
  prefs.SetString(kKey, text);
}
