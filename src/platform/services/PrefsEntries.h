#pragma once
// Reading a preference file entry by entry. The file is one JSON object; instead of parsing it
// whole (where one NaN, one number out of range or one byte of broken UTF-8 makes all of it
// "not JSON"), its top-level entries are found in the text and each key and value is parsed
// on its own, so that a damaged entry costs only itself.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace eng {

struct PrefsEntries {
  /// The entries whose key and value parse, in file order (a later one with the same key wins).
  std::vector<std::pair<std::string, nlohmann::json>> entries;
  /// The keys of entries that do not (as they stand in the file, unescaped where possible).
  std::vector<std::string> damaged;
  /// The text is not a JSON object from its start: "is not JSON" / "is not a JSON object".
  std::string notAnObject;
  /// The object breaks off or goes wrong between its entries at this byte (npos: it does not);
  /// the entries before it are still read.
  size_t brokenAt = std::string::npos;
};

/// Splits the text of a preference file into its entries as above.
PrefsEntries ReadPrefsEntries(const std::string& text);

}  // namespace eng
