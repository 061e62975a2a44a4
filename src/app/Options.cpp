#include "app/Options.h"

#include <charconv>
#include <cstring>

namespace app {

const char* Usage() {
  return "usage: samosa [--headless] [--seconds S | --frames N] [--scene NAME] [--prefs FILE] [--seed N]\n"
         "              [--trace] [--input FILE] [--dump FILE] [--check] [--audio]\n"
         "              [--shots DIR] [--screenshot FILE]\n";
}

bool ParseOptions(int argc, char** argv, Options& o, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) return error = a + " needs a value", false;
      out = argv[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") o.headless = true;
    else if (a == "--trace") o.trace = true;
    else if (a == "--check") o.check = true;
    else if (a == "--audio") o.audio = true;
    else if (a == "--seconds") {
      if (!value(v)) return false;
      char* end = nullptr;
      o.seconds = std::strtod(v.c_str(), &end);
      if (end == v.c_str() || *end || o.seconds < 0) return error = "--seconds needs a number >= 0", false;
    } else if (a == "--frames") {
      if (!value(v)) return false;
      auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), o.frames);
      if (ec != std::errc() || p != v.data() + v.size() || o.frames < 0) return error = "--frames needs a whole number >= 0", false;
    } else if (a == "--seed") {
      if (!value(v)) return false;
      uint64_t s = 0;
      auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), s);
      if (ec != std::errc() || p != v.data() + v.size()) return error = "--seed needs a whole number", false;
      o.seed = s;
    } else if (a == "--scene") {
      if (!value(o.scene)) return false;
    } else if (a == "--prefs") {
      if (!value(o.prefs)) return false;
    } else if (a == "--input") {
      if (!value(o.input)) return false;
    } else if (a == "--dump") {
      if (!value(o.dump)) return false;
    } else if (a == "--shots") {
      if (!value(o.shots)) return false;
    } else if (a == "--screenshot") {
      if (!value(o.screenshot)) return false;
    } else if (a == "--assets") {
      if (!value(o.assets)) return false;
    } else if (a == "--gen") {
      if (!value(o.gen)) return false;
    } else if (a == "--help" || a == "-h") {
      return error = "", false;
    } else {
      return error = "unknown flag " + a, false;
    }
  }
  return true;
}

}  // namespace app
