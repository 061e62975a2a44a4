#pragma once
// What a JSON parser lets pass in a hand-edited scene file: a key written twice in one
// object (the parser keeps the last silently) and numbers with more digits than the float
// the game reads them into can hold (0.48999999999999994, left by a tool that printed a
// double). It reads the text as written, so every finding has its line.
#include <string>
#include <vector>

namespace app {

class JsonScan {
 public:
  /// A number literal that a float reads the same when written short.
  struct LongNumber {
    int line = 0;
    size_t offset = 0, length = 0;  // of the literal in the text
    std::string written, shortForm;
  };

  /// A key written again in an object that already has it.
  struct DuplicateKey {
    int line = 0, firstLine = 0;
    std::string key;  // as written, escapes and all
  };

  explicit JsonScan(const std::string& text);

  /// In text order.
  const std::vector<DuplicateKey>& DuplicateKeys() const { return duplicates_; }
  /// Numbers with a point or an exponent and more than 9 significant digits (a float never
  /// needs more), in text order.
  const std::vector<LongNumber>& LongNumbers() const { return longNumbers_; }
  /// The text with every long number written in its shortest form; nothing else changes.
  std::string Shortened() const;

  /// The shortest text that reads back as the same float as `literal`.
  static std::string ShortFloat(const std::string& literal);

 private:
  std::string text_;
  std::vector<DuplicateKey> duplicates_;
  std::vector<LongNumber> longNumbers_;
};

}  // namespace app
