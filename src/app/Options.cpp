/*
 * Turns the command line into an Options value, checking ranges on the way so that later code gets
 * numbers within the limits named in the messages. ParseOptions goes through the arguments once,
 * from left to right; when a flag is repeated, the last value stands. The first bad argument ends
 * the parse with a one-line error. Flags that need no check beyond having a value sit in a table,
 * the others have their own branch.
 */
#include "app/Options.h"

#include <charconv>
#include <cstring>
#include <map>

#include "app/Monkey.h"
#include "platform/services/Texts.h"

namespace app {

// Written by hand and not tied to ParseOptions, so a new or changed flag has to be entered here as
// well.
const char* Usage() {
  return "usage: samosa [--headless] [--seconds S | --frames N] [--scene NAME] [--prefs FILE] [--seed N]\n"
         "              [--fps N] [--speed N] [--settings FILE] [--trace] [--input FILE] [--dump FILE] [--check] "
         "[--audio]\n"
         "              [--audio-out FILE]\n"
         "              [--shots DIR] [--screenshot FILE] [--autoplay RECIPE [--goal SCENE]]\n"
         "              [--ads fill|nofill|fail] [--ad-latency S] [--monkey RATE] [--lang CODE] [--short-floats]\n";
}

namespace {
// Flags that take one text value, stored as given.
const std::map<std::string, std::string Options::*> kTextFlags = {
    {"--scene", &Options::scene},   {"--prefs", &Options::prefs},       {"--input", &Options::input},
    {"--dump", &Options::dump},     {"--shots", &Options::shots},       {"--screenshot", &Options::screenshot},
    {"--assets", &Options::assets}, {"--gen", &Options::gen},           {"--settings", &Options::settings},
    {"--goal", &Options::goal},     {"--audio-out", &Options::audioOut}};
}  // namespace

// Writes into `o` as it reads, so after a false return `o` may hold the values of earlier flags
// and should not be used.
bool ParseOptions(int argc, char** argv, Options& o, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // Takes the next argument whatever it looks like and moves `i` past it, so the loop does not
    // read the value as a flag. "--scene --trace" therefore sets the scene to "--trace".
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) return error = a + " needs a value", false;
      out = argv[++i];
      return true;
    };
    std::string v;
    if (a == "--headless")
      o.headless = true;
    else if (a == "--trace")
      o.trace = true;
    else if (a == "--check")
      o.check = true;
    else if (a == "--short-floats")
      o.shortFloats = true;
    else if (a == "--audio")
      o.audio = true;
    else if (a == "--seconds") {
      if (!value(v)) return false;
      char* end = nullptr;
      o.seconds = std::strtod(v.c_str(), &end);
      if (end == v.c_str() || *end || o.seconds < 0) return error = "--seconds needs a number >= 0", false;
    } else if (a == "--ads") {
      if (!value(o.ads)) return false;
      if (o.ads != "fill" && o.ads != "nofill" && o.ads != "fail")
        return error = "--ads needs fill, nofill or fail", false;
    } else if (a == "--ad-latency") {
      if (!value(v)) return false;
      char* end = nullptr;
      o.adLatency = std::strtod(v.c_str(), &end);
      // strtod leaves `end` at the start when it read nothing, and short of the terminator when
      // text follows, as in "5s". The range is written as a negated test so that NaN, which fails
      // every comparison, is refused too.
      if (end == v.c_str() || *end || !(o.adLatency >= 0 && o.adLatency <= 60))
        return error = "--ad-latency needs seconds from 0 to 60", false;
    } else if (a == "--monkey") {
      if (!value(v)) return false;
      char* end = nullptr;
      o.monkey = std::strtod(v.c_str(), &end);
      // Zero must stay out because Monkey divides by the rate to get its pauses. The message
      // spells out the limit, so it has to change along with kMaxRate.
      if (end == v.c_str() || *end || !(o.monkey > 0 && o.monkey <= Monkey::kMaxRate))
        return error = "--monkey needs taps per second, above 0 and at most 30", false;
    } else if (a == "--lang") {
      if (!value(o.lang)) return false;
      // Accepted only when CodeOf gives the text back unchanged.
      if (eng::Texts::CodeOf(o.lang) != o.lang)
        return error = "--lang needs a language code such as en, es, fr, de or hi", false;
    } else if (a == "--frames") {
      if (!value(v)) return false;
      auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), o.frames);
      // from_chars stops at the first character that does not fit, so `p` must have reached the
      // end: "60x" is refused. A number too large for the type comes back in `ec`.
      if (ec != std::errc() || p != v.data() + v.size() || o.frames < 0)
        return error = "--frames needs a whole number >= 0", false;
    } else if (a == "--fps") {
      if (!value(v)) return false;
      auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), o.fps);
      if (ec != std::errc() || p != v.data() + v.size() || o.fps < 1 || o.fps > 1000)
        return error = "--fps needs a whole number from 1 to 1000", false;
    } else if (a == "--speed") {
      if (!value(v)) return false;
      auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), o.speed);
      if (ec != std::errc() || p != v.data() + v.size() || o.speed < 1 || o.speed > 8)
        return error = "--speed needs a whole number from 1 to 8", false;
    } else if (a == "--seed") {
      if (!value(v)) return false;
      uint64_t s = 0;
      auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), s);
      // The unsigned type makes from_chars refuse a '-', so "-1" is an error and not a huge seed.
      if (ec != std::errc() || p != v.data() + v.size()) return error = "--seed needs a whole number", false;
      o.seed = s;
    } else if (a == "--autoplay") {
      if (!value(v)) return false;
      auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), o.autoplay);
      if (ec != std::errc() || p != v.data() + v.size() || o.autoplay < 1 || o.autoplay > 9)
        return error = "--autoplay needs a recipe number from 1 to 9", false;
    } else if (auto text = kTextFlags.find(a); text != kTextFlags.end()) {
      // The table gives a pointer to a member, applied here to `o` so that the value lands
      // straight in its field.
      if (!value(o.*(text->second))) return false;
    } else if (a == "--help" || a == "-h") {
      // Help also returns false, but with an empty error; the other failures carry a text, which
      // lets the caller tell them apart.
      return error = "", false;
    } else {
      return error = "unknown flag " + a, false;
    }
  }
  return true;
}

}  // namespace app
