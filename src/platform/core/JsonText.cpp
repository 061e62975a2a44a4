#include "platform/core/JsonText.h"

#include <nlohmann/json.hpp>

namespace eng {

using Json = nlohmann::json;

namespace {

// The parser's message without its "[json.exception...] parse error at line ..., column ...:
// syntax error " prefix, which we write in our own words.
std::string Reason(const std::string& what) {
  const size_t column = what.find("column ");
  const size_t colon = column == std::string::npos ? std::string::npos : what.find(": ", column);
  const size_t bracket = what.find("] ");
  std::string reason = colon != std::string::npos     ? what.substr(colon + 2)
                       : bracket != std::string::npos ? what.substr(bracket + 2)
                                                      : what;
  const std::string lead = "syntax error ";
  return reason.compare(0, lead.size(), lead) == 0 ? reason.substr(lead.size()) : reason;
}

// The offset of the first bracket that opens a list or object deeper than `maxDepth`, or
// npos. Strings are skipped with their escapes; in text that is no JSON the count may be off,
// which does not matter: the parser refuses that text anyway.
size_t TooDeepAt(const std::string& text, int maxDepth) {
  int depth = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > maxDepth) return i;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return std::string::npos;
}

}  // namespace

std::string TextPosition(const std::string& text, size_t offset) {
  size_t line = 1, column = 1;
  for (size_t i = 0; i < offset && i < text.size(); ++i) {
    if (text[i] == '\n')
      ++line, column = 1;
    else
      ++column;
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

bool ParseJson(const std::string& text, Json& out, std::string& error, int maxDepth) {
  if (const size_t deep = TooDeepAt(text, maxDepth); deep != std::string::npos) {
    error = "nested more than " + std::to_string(maxDepth) + " lists or objects deep at " + TextPosition(text, deep);
    return false;
  }
  try {
    out = Json::parse(text);
    return true;
  } catch (const Json::parse_error& e) {
    // e.byte counts the bytes read, the offending one included.
    error = "syntax error at " + TextPosition(text, e.byte == 0 ? 0 : e.byte - 1) + ": " + Reason(e.what());
  } catch (const Json::exception& e) {
    // A number too large for a double ("1e400"): the message quotes it, so find it.
    const std::string what = e.what();
    const size_t open = what.find('\''), close = what.rfind('\'');
    const size_t at = open < close ? text.find(what.substr(open + 1, close - open - 1)) : std::string::npos;
    error = "syntax error" + (at == std::string::npos ? std::string() : " at " + TextPosition(text, at)) + ": " +
            Reason(what);
  }
  return false;
}

}  // namespace eng
