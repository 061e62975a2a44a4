// The sound mix a child hears, measured on the game's own output: the program plays a recipe
// headless with --audio-out three times (music and effects, music alone, effects alone) and
// a short scripted play of misses and good drops, and this prints the levels:
//   a good drop and a miss (loudest 50 ms after each, effects alone), the cooking sounds and
//   the music over the recipe (RMS over the 50 ms windows that sound, above -60 dBFS), and
//   the peak and the clipped samples of the full mix. Not a timed test.
//   sound_bench [--recipe N]
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "RunProgram.h"

namespace fs = std::filesystem;

namespace {

constexpr int kRate = 44100;
constexpr double kWindow = 0.05;  // seconds
constexpr double kGateDb = -60;

std::string Run(const std::string& args) { return RunProgram(args); }

// The capture's interleaved stereo samples, full scale 1.
std::vector<float> ReadCapture(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  const std::string in((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  std::vector<float> s;
  if (in.size() < 44) return s;
  for (size_t at = 44; at + 1 < in.size(); at += 2)
    s.push_back(static_cast<float>(static_cast<std::int16_t>(static_cast<unsigned char>(in[at]) |
                                                             (static_cast<unsigned char>(in[at + 1]) << 8))) /
                32768.f);
  return s;
}

double Db(double v) { return v > 0 ? 20 * std::log10(v) : -200; }

// Mean square of each 50 ms window between `from` and `to` seconds.
std::vector<double> Windows(const std::vector<float>& s, double from, double to) {
  std::vector<double> w;
  const auto n = static_cast<size_t>(kWindow * kRate) * 2;
  for (auto at = static_cast<size_t>(from * kRate) * 2; at + n <= s.size() && at < to * kRate * 2; at += n) {
    double sum = 0;
    for (size_t i = at; i < at + n; ++i) sum += static_cast<double>(s[i]) * s[i];
    w.push_back(sum / static_cast<double>(n));
  }
  return w;
}

// RMS in dBFS over the windows that sound (above the gate).
double GatedRms(const std::vector<float>& s, double from, double to) {
  double sum = 0;
  int n = 0;
  for (double ms : Windows(s, from, to))
    if (Db(std::sqrt(ms)) > kGateDb) sum += ms, ++n;
  return n ? Db(std::sqrt(sum / n)) : -200;
}

// The loudest window in the `span` seconds from `at`, in dBFS.
double Loudest(const std::vector<float>& s, double at, double span) {
  double best = 0;
  for (double ms : Windows(s, at, at + span)) best = std::max(best, ms);
  return Db(std::sqrt(best));
}

void Prefs(const fs::path& p, double music, double sound) {
  std::ofstream(p) << "{\"SetVolume\": {\"int\": 1}, \"BGMVolume\": {\"float\": " << music
                   << "}, \"SoundVolume\": {\"float\": " << sound << "}}\n";
}

double SceneAt(const std::string& out, const std::string& scene) {
  std::smatch m;
  if (std::regex_search(out, m, std::regex("scene " + scene + " loaded at t=([0-9.]+)"))) return std::stod(m[1]);
  return -1;
}

}  // namespace

int main(int argc, char** argv) {
  int recipe = 1;
  for (int i = 1; i + 1 < argc; ++i)
    if (std::string(argv[i]) == "--recipe") recipe = std::atoi(argv[++i]);
  const fs::path dir = fs::temp_directory_path() / ("sound-bench-" + std::to_string(getpid()));
  fs::create_directories(dir);
  const char* fillings[] = {"AlooFilling", "ChickenFilling", "PaneerFilling"};
  const std::string first = fillings[std::clamp(recipe, 1, 3) - 1];

  // The recipe three times over, the same moves each time (the same seed, no ads).
  struct Mix {
    const char* name;
    double music, sound;
    std::vector<float> samples;
  } mixes[] = {{"both", 1, 1, {}}, {"music", 1, 0, {}}, {"effects", 0, 1, {}}};
  std::string out;
  for (Mix& m : mixes) {
    const fs::path prefs = dir / (std::string(m.name) + ".json"), wav = dir / (std::string(m.name) + ".wav");
    Prefs(prefs, m.music, m.sound);
    out = Run("--headless --trace --seed 1 --ads fail --autoplay " + std::to_string(recipe) + " --prefs " +
              prefs.string() + " --audio-out " + wav.string());
    m.samples = ReadCapture(wav);
  }
  const double from = SceneAt(out, first), to = SceneAt(out, "Celebration");
  if (from < 0 || to < 0) {
    std::fprintf(stderr, "sound_bench: the recipe did not play through:\n%s\n", out.c_str());
    return 1;
  }

  // Misses and good drops in the aloo filling, effects alone: a miss at 4.5 s and 8 s, the
  // potato in at 6 s (its sizzle) and the peas at 9.5 s (a drop).
  const fs::path script = dir / "drops.txt", prefs = dir / "drops.json", wav = dir / "drops.wav";
  std::ofstream(script) << "at 1.6 tap PlayBtn\nat 2.6 tap Canvas/AlooCard\n"
                           "at 4.5 drag Canvas/Table/0 to 0,3\nat 6 drag Canvas/Table/0 to Canvas/Bowl\n"
                           "at 8 drag Canvas/Table/1 to -6,3\nat 9.5 drag Canvas/Table/1 to Canvas/Bowl\n";
  Prefs(prefs, 0, 1);
  Run("--headless --seconds 11 --ads fail --input " + script.string() + " --prefs " + prefs.string() + " --audio-out " +
      wav.string());
  const std::vector<float> drops = ReadCapture(wav);
  // Each drag takes 8 frames and the release is when the sound starts.
  const double miss = std::max(Loudest(drops, 4.5, 0.6), Loudest(drops, 8.0, 0.6));
  const double good = Loudest(drops, 9.5, 0.6), sizzle = Loudest(drops, 6.0, 0.6);

  const std::vector<float>& both = mixes[0].samples;
  float peak = 0;
  long clipped = 0;
  for (float s : both) peak = std::max(peak, std::fabs(s)), clipped += std::fabs(s) >= 32767.f / 32768.f;
  const double music = GatedRms(mixes[1].samples, from, to), effects = GatedRms(mixes[2].samples, from, to);

  std::printf("sound mix, recipe %d (%s to Celebration, %.1f s), captured with --audio-out\n", recipe, first.c_str(),
              to - from);
  std::printf("| measure | level |\n|---|---|\n");
  std::printf("| good drop (loudest 50 ms) | %.1f dBFS |\n", good);
  std::printf("| the first ingredient going in (its sizzle) | %.1f dBFS |\n", sizzle);
  std::printf("| miss (loudest 50 ms) | %.1f dBFS |\n", miss);
  std::printf("| good drop over miss | %+.1f dB |\n", good - miss);
  std::printf("| cooking sounds over the recipe (gated RMS) | %.1f dBFS |\n", effects);
  std::printf("| music over the recipe (gated RMS) | %.1f dBFS |\n", music);
  std::printf("| cooking sounds against the music | %+.1f dB |\n", effects - music);
  std::printf("| peak of the full mix | %.2f dBFS |\n", Db(peak));
  std::printf("| clipped samples | %ld |\n", clipped);
  fs::remove_all(dir);
  return 0;
}
