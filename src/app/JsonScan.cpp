/*
 * Scans the text once, character by character, without building a JSON tree. The constructor does
 * all the work and records findings with their lines and offsets; Shortened later uses those
 * offsets to splice the short forms into the kept copy of the text.
 */
#include "app/JsonScan.h"

#include <cctype>
#include <charconv>
#include <cstdlib>
#include <map>

namespace app {

namespace {

struct Container {
  bool object = false;
  // Set after '{' and after each ',' in an object and cleared once a key is read, so string values
  // are not taken for keys.
  bool expectKey = false;
  std::map<std::string, int> keys;  // key as written -> line
};

// Zeros before the first other digit do not count, later ones do, and the exponent is ignored:
// "0.0250e3" has 3.
int SignificantDigits(const std::string& literal) {
  int n = 0;
  bool leading = true;
  for (char c : literal) {
    if (c == 'e' || c == 'E') break;
    if (c < '0' || c > '9') continue;
    if (leading && c == '0') continue;
    leading = false;
    ++n;
  }
  return n;
}

}  // namespace

JsonScan::JsonScan(const std::string& text) : text_(text) {
  std::vector<Container> stack;
  int line = 1;
  const size_t n = text.size();
  for (size_t i = 0; i < n; ++i) {
    const char c = text[i];
    if (c == '\n') {
      ++line;
    } else if (c == '"') {
      const size_t start = ++i;
      while (i < n && text[i] != '"') {
        // Skips the escaped character, so \" does not end the string.
        if (text[i] == '\\') ++i;
        if (i < n && text[i] == '\n') ++line;
        ++i;
      }
      if (!stack.empty() && stack.back().object && stack.back().expectKey) {
        Container& top = stack.back();
        top.expectKey = false;
        const std::string key = text.substr(start, i - start);
        // emplace keeps the first entry, so a third copy of a key also points back to the first
        // line.
        auto [it, fresh] = top.keys.emplace(key, line);
        if (!fresh) duplicates_.push_back(DuplicateKey{line, it->second, key});
      }
    } else if (c == '{' || c == '[') {
      stack.push_back(Container{c == '{', c == '{', {}});
    } else if (c == '}' || c == ']') {
      if (!stack.empty()) stack.pop_back();
    } else if (c == ',') {
      if (!stack.empty() && stack.back().object) stack.back().expectKey = true;
    } else if (c == '-' || (c >= '0' && c <= '9')) {
      const size_t start = i;
      // Stops on the literal's last character, because the outer loop steps past it.
      while (i + 1 < n && (std::isdigit(static_cast<unsigned char>(text[i + 1])) || text[i + 1] == '.' ||
                           text[i + 1] == 'e' || text[i + 1] == 'E' || text[i + 1] == '+' || text[i + 1] == '-'))
        ++i;
      const std::string literal = text.substr(start, i + 1 - start);
      // Whole numbers without a point or exponent are left alone, however long.
      if (literal.find_first_of(".eE") != std::string::npos && SignificantDigits(literal) > 9)
        longNumbers_.push_back(LongNumber{line, start, literal.size(), literal, ShortFloat(literal)});
    }
  }
}

std::string JsonScan::Shortened() const {
  std::string out;
  size_t at = 0;
  // Relies on the findings being in text order and not overlapping.
  for (const LongNumber& l : longNumbers_) {
    out.append(text_, at, l.offset - at);
    out += l.shortForm;
    at = l.offset + l.length;
  }
  out.append(text_, at, std::string::npos);
  return out;
}

std::string JsonScan::ShortFloat(const std::string& literal) {
  const float value = static_cast<float>(std::strtod(literal.c_str(), nullptr));
  char buf[32];
  const auto r = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, r.ptr);
}

}  // namespace app
