#pragma once
// Parsing the JSON files the game reads, all the same way: a syntax error says where the
// text breaks, and lists and objects nest at most kMaxJsonDepth deep. The nesting is checked
// on the text before anything is built, so that no later walk over the value (a copy, the
// prefab expander, the loader) can run out of stack on a file nested thousands deep.
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace eng {

/// Lists and objects nest at most this deep in any JSON file the game reads. A scene's 64
/// levels of objects take about 130 of them (each object and its "children" list).
constexpr int kMaxJsonDepth = 256;

/// Parses JSON text; false with `error` saying where it breaks ("syntax error at line 3,
/// column 7: ...", "nested more than 256 lists or objects deep at line 1, column 257").
bool ParseJson(const std::string& text, nlohmann::json& out, std::string& error, int maxDepth = kMaxJsonDepth);

/// "line L, column C" (both from 1) of the byte at `offset` (from 0) of `text`.
std::string TextPosition(const std::string& text, size_t offset);

}  // namespace eng
