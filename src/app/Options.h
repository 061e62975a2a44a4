#pragma once
// The `samosa` command line.
#include <cstdint>
#include <optional>
#include <string>

namespace app {

struct Options {
  bool headless = false;
  double seconds = -1;   // stop after this much game time (headless); < 0: run until quit
  long frames = -1;      // stop after this many frames
  int fps = 60;          // windowed frame rate
  int speed = 1;         // windowed: the game's clock runs this many times faster than the wall clock
  std::string scene;     // start here instead of the first scene
  std::string prefs;     // preference file; empty: the user's data directory
  std::string settings;  // settings file; empty: assets/settings.json
  std::optional<uint64_t> seed;
  bool trace = false;
  std::string input;  // script of timed pointer and key actions
  std::string dump;   // final scene tree as JSON
  bool check = false;
  bool shortFloats = false;          // rewrite the scene files' long float artefacts short, then exit
  bool audio = false;                // audible even when headless
  std::string audioOut;              // headless: the mixed sound of the run, written to this WAV file at exit
  std::string shots;                 // one PNG per scene, 1.5 s after it loaded
  std::string screenshot;            // last frame as PNG at exit
  std::string ads;                   // the house ad network: "fill", "nofill" or "fail"; empty: the settings file
  double adLatency = -1;             // seconds from an ad request to its answer; < 0: the settings file
  std::string assets;                // scene folder override
  std::string gen;                   // generated catalogue override
  int autoplay = 0;                  // > 0: play from the hints, this recipe (1 = the first from the left)
  std::string goal = "Celebration";  // the scene that ends an autoplay
  std::string lang;                  // the grown-ups' language (en, es, fr, de, hi); empty: the system's
  double monkey = 0;                 // > 0: random taps and drags at this many per second (the child simulator)
};

/// Parses argv; false with `error` set on a bad flag or value.
bool ParseOptions(int argc, char** argv, Options& out, std::string& error);
const char* Usage();

}  // namespace app
