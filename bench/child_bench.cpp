// How safe the game is for a small child alone, measured with the child simulator: whole
// plays of the program by a random child (--monkey 2: two taps a second, three in ten of
// them drags), a child who follows the hints with noise on top (--autoplay with --monkey
// 0.5), and the parents' gate opened again and again under random taps. Prints one table.
// Not a timed test: it plays about 90 whole games (a few seconds on six cores).
//   child_bench [--plays N] [--followers N] [--openings N] [--jobs N]
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "RunProgram.h"
#include "app/Monkey.h"
#include "platform/core/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/services/Prefs.h"
#include "platform/services/Settings.h"
#include "samosa_paths.h"
#include "scene_flow/ParentsGate.h"

namespace fs = std::filesystem;

namespace {

std::string Run(const std::string& args) { return RunProgram(args); }

// Runs `jobs` commands `jobsAtOnce` at a time; the outputs in order.
std::vector<std::string> RunAll(const std::vector<std::string>& args, int jobsAtOnce) {
  std::vector<std::string> outs(args.size());
  std::mutex m;
  size_t next = 0;
  std::vector<std::thread> workers;
  for (int w = 0; w < jobsAtOnce; ++w)
    workers.emplace_back([&] {
      for (;;) {
        size_t i;
        {
          std::lock_guard<std::mutex> lock(m);
          if (next >= args.size()) return;
          i = next++;
        }
        outs[i] = Run(args[i]);
      }
    });
  for (auto& t : workers) t.join();
  return outs;
}

// The step that follows each cooking scene on the way to the happy ending.
const std::map<std::string, std::string> kNext = {{"AlooFilling", "Shaping"},   {"ChickenFilling", "Shaping"},
                                                  {"PaneerFilling", "Shaping"}, {"Shaping", "Frying"},
                                                  {"Frying", "Decoration"},     {"Decoration", "Celebration"}};
// The stored choices a child must not change by chance (the unlocks are earned, not chosen).
const char* kChoices[] = {"BGMVolume", "SoundVolume", "Vibrate", "MiniTutor", "MUSICVOL", "SFXVOL"};

nlohmann::json ReadPrefs(const fs::path& p) {
  std::ifstream in(p);
  nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
  return j.is_object() ? j : nlohmann::json::object();
}

struct Random {
  int plays = 0, gateOpened = 0, gatePassed = 0, developerPage = 0, prefsChanged = 0, exits = 0, maxExits = 0;
};

Random RandomPlays(int n, int jobs, const fs::path& dir) {
  // Every play starts from a first run's preferences (music and sound on, as on a new phone).
  const fs::path fresh = dir / "fresh.json";
  Run("--headless --seconds 0.5 --prefs " + fresh.string());
  std::vector<std::string> args;
  for (int s = 1; s <= n; ++s) {
    const fs::path p = dir / ("random" + std::to_string(s) + ".json");
    fs::copy_file(fresh, p, fs::copy_options::overwrite_existing);
    args.push_back("--headless --trace --monkey 2 --seconds 300 --seed " + std::to_string(s) + " --prefs " +
                   p.string());
  }
  const auto outs = RunAll(args, jobs);
  const nlohmann::json before = ReadPrefs(fresh);
  Random r;
  const std::regex loaded("scene (\\w+) loaded at t="), gate("parents' gate opened (\\d+) times, passed (\\d+) times");
  for (int s = 1; s <= n; ++s) {
    const std::string& out = outs[s - 1];
    ++r.plays;
    std::smatch m;
    if (std::regex_search(out, m, gate)) r.gateOpened += std::stoi(m[1]), r.gatePassed += std::stoi(m[2]);
    r.developerPage += out.find("Open URL ") != std::string::npos;
    int exits = 0;
    std::string from;
    for (auto it = std::sregex_iterator(out.begin(), out.end(), loaded); it != std::sregex_iterator(); ++it) {
      const std::string to = (*it)[1];
      if (auto next = kNext.find(from); next != kNext.end() && to != next->second) ++exits;
      from = to;
    }
    r.exits += exits, r.maxExits = std::max(r.maxExits, exits);
    const nlohmann::json after = ReadPrefs(dir / ("random" + std::to_string(s) + ".json"));
    bool changed = false;
    for (const char* key : kChoices)
      changed = changed || before.value(key, nlohmann::json()) != after.value(key, nlohmann::json());
    r.prefsChanged += changed;
  }
  return r;
}

struct Followers {
  int played = 0, finished = 0;
  double totalTime = 0, slowest = 0;
};

Followers HintFollowers(int perRecipe, int jobs, const fs::path& dir) {
  std::vector<std::string> args;
  for (int recipe = 1; recipe <= 3; ++recipe)
    for (int s = 1; s <= perRecipe; ++s)
      args.push_back("--headless --autoplay " + std::to_string(recipe) + " --monkey 0.5 --ads fill --seed " +
                     std::to_string(s) + " --prefs " +
                     (dir / ("follow" + std::to_string(recipe) + "-" + std::to_string(s) + ".json")).string());
  const auto outs = RunAll(args, jobs);
  Followers f;
  const std::regex reached("autoplay: reached Celebration at t=([0-9.]+) s");
  for (const std::string& out : outs) {
    ++f.played;
    std::smatch m;
    if (!std::regex_search(out, m, reached)) continue;
    ++f.finished;
    const double t = std::stod(m[1]);
    f.totalTime += t, f.slowest = std::max(f.slowest, t);
  }
  return f;
}

// The gate on its own: opened `n` times in Home, each time poked by a random child (four
// taps a second) until it shuts or passes.
std::pair<int, int> GateOpenings(int n, const fs::path& dir) {
  eng::Log::SetSink([](const std::string&) {});
  eng::Engine engine;
  std::string error;
  if (!engine.assets.LoadGenerated(SAMOSA_GEN_DIR, error) ||
      !engine.scenes.OpenIndex(std::string(SAMOSA_ASSET_DIR) + "/scenes", error)) {
    std::fprintf(stderr, "child_bench: %s\n", error.c_str());
    return {0, 0};
  }
  eng::LoadSettings(std::string(SAMOSA_ASSET_DIR) + "/settings.json", engine.settings);
  engine.prefs.Open((dir / "gate.json").string());
  eng::Random::Seed(1);
  engine.scenes.LoadSceneNow(engine.scenes.FirstScene());
  while (engine.time < 2) engine.Frame(1.0 / 60);
  ParentsGate* gate = ParentsGate::Current();
  if (!gate) return {0, 0};
  app::Monkey child(4);
  int opened = 0, passed = 0;
  for (int i = 0; i < n; ++i) {
    bool through = false;
    gate->Ask(eng::Callback(gate, [&through] { through = true; }));
    ++opened;
    const double until = engine.time + 60;
    while (gate->IsOpen() && engine.time < until) {
      child.BeforeFrame(engine, !engine.input.PointerHeld());
      engine.Frame(1.0 / 60);
    }
    if (gate->IsOpen()) gate->Close();
    while (child.Busy()) child.BeforeFrame(engine, false), engine.Frame(1.0 / 60);
    passed += through;
  }
  eng::Log::ResetSink();
  return {opened, passed};
}

}  // namespace

int main(int argc, char** argv) {
  int plays = 26, followers = 20, openings = 2000, jobs = 6;
  for (int i = 1; i + 1 < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--plays")
      plays = std::atoi(argv[++i]);
    else if (a == "--followers")
      followers = std::atoi(argv[++i]);
    else if (a == "--openings")
      openings = std::atoi(argv[++i]);
    else if (a == "--jobs")
      jobs = std::max(1, std::atoi(argv[++i]));
  }
  const fs::path dir = fs::temp_directory_path() / ("child-bench-" + std::to_string(getpid()));
  fs::create_directories(dir);
  const Random r = RandomPlays(plays, jobs, dir);
  const Followers f = HintFollowers(followers, jobs, dir);
  const auto [opened, passed] = GateOpenings(openings, dir);
  fs::remove_all(dir);

  std::printf(
      "child simulator: %d random plays of 5 min (--monkey 2), %d hint followers per recipe (--autoplay, --monkey "
      "0.5)\n",
      plays, followers);
  std::printf("| measure | result |\n|---|---|\n");
  std::printf("| parents' gate, random openings passed | %d of %d (%.2f %%) |\n", passed, opened,
              opened ? 100.0 * passed / opened : 0.0);
  std::printf("| parents' gate in random plays: opened, passed | %d, %d |\n", r.gateOpened, r.gatePassed);
  std::printf("| random plays that opened the developer page | %d of %d |\n", r.developerPage, r.plays);
  std::printf("| random plays that changed a stored preference | %d of %d |\n", r.prefsChanged, r.plays);
  std::printf("| accidental exits from a cooking scene | %d in %d plays (at most %d in one) |\n", r.exits, r.plays,
              r.maxExits);
  std::printf("| hint-follower recipes finished | %d of %d |\n", f.finished, f.played);
  std::printf("| hint-follower game time to the happy ending | %.1f s on average, %.1f s at most |\n",
              f.finished ? f.totalTime / f.finished : 0.0, f.slowest);
  return 0;
}
