/*
 * Walks the text once from left to right with a cursor that finds where tokens end but does not
 * judge them. ReadPrefsEntries asks it for a key and then a value, and hands each token to
 * ParseJson. A token that fails to parse costs one entry, while a missing quote, colon or end
 * stops the walk at that position.
 */
#include "platform/services/PrefsEntries.h"

#include "platform/core/JsonText.h"

namespace eng {

using Json = nlohmann::json;

namespace {

bool Blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

class Scanner {
 public:
  explicit Scanner(const std::string& text) : t_(text) {}

  void SkipBlanks() {
    while (i_ < t_.size() && Blank(t_[i_])) ++i_;
  }
  bool At(char c) const { return i_ < t_.size() && t_[i_] == c; }
  bool AtEnd() const { return i_ >= t_.size(); }
  size_t Pos() const { return i_; }
  void Next() { ++i_; }

  // A string token from its opening quote; false when it never closes.
  bool String(std::string& token) {
    // A backslash skips the character after it, so an escaped quote does not end the token. The
    // token keeps both its quotes, as ParseJson needs them.
    const size_t start = i_++;
    for (; i_ < t_.size(); ++i_) {
      if (t_[i_] == '\\')
        ++i_;
      else if (t_[i_] == '"')
        break;
    }
    if (i_ >= t_.size()) return false;
    token = t_.substr(start, ++i_ - start);
    return true;
  }

  // A value's text, up to the ',' or '}' that ends it outside any string or bracket; false
  // when the text ends first or a bracket closes that was never opened.
  bool Value(std::string& token) {
    const size_t start = i_;
    // Both kinds of bracket share one count, so a mismatched pair such as [1} passes here and is
    // left for ParseJson to refuse.
    int depth = 0;
    for (; i_ < t_.size(); ++i_) {
      const char c = t_[i_];
      if (c == '"') {
        for (++i_; i_ < t_.size() && t_[i_] != '"'; ++i_)
          if (t_[i_] == '\\') ++i_;
        if (i_ >= t_.size()) return false;
      } else if (c == '[' || c == '{') {
        ++depth;
      } else if (c == ']' || c == '}') {
        if (depth == 0) break;
        --depth;
      } else if (c == ',' && depth == 0) {
        break;
      }
    }
    if (i_ >= t_.size()) return false;
    token = t_.substr(start, i_ - start);
    return true;
  }

 private:
  const std::string& t_;
  size_t i_ = 0;
};

}  // namespace

PrefsEntries ReadPrefsEntries(const std::string& text) {
  PrefsEntries out;
  Scanner s(text);
  s.SkipBlanks();
  if (!s.At('{')) {
    Json whole;
    std::string error;
    out.notAnObject = ParseJson(text, whole, error) ? "is not a JSON object" : "is not JSON";
    return out;
  }
  s.Next();
  s.SkipBlanks();
  bool first = true;
  for (;;) {
    // Only an empty object may close here. After a comma a key must follow: {"a":1,} keeps a and
    // sets brokenAt to 7, the closing brace.
    if (first && s.At('}')) break;
    first = false;
    std::string keyToken, valueToken;
    if (!s.At('"') || !s.String(keyToken)) return out.brokenAt = s.Pos(), out;
    s.SkipBlanks();
    if (!s.At(':')) return out.brokenAt = s.Pos(), out;
    s.Next();
    s.SkipBlanks();
    // Taken before the scan, since a failed Value leaves the cursor at the end of the text: {"a":
    // 1, "b": [2 keeps a and reports 14, the open bracket.
    const size_t valueAt = s.Pos();
    if (!s.Value(valueToken)) return out.brokenAt = valueAt, out;
    Json key, value;
    std::string error;
    const bool keyOk = ParseJson(keyToken, key, error) && key.is_string();
    if (keyOk && ParseJson(valueToken, value, error))
      out.entries.emplace_back(key.get<std::string>(), std::move(value));
    else
      out.damaged.push_back(keyOk ? key.get<std::string>() : keyToken.substr(1, keyToken.size() - 2));
    if (s.At('}')) break;
    s.Next();  // the ','
    s.SkipBlanks();
  }
  s.Next();
  s.SkipBlanks();
  if (!s.AtEnd()) out.brokenAt = s.Pos();
  return out;
}

}  // namespace eng
