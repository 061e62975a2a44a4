// The child simulator against the whole game, on a few fixed seeds: a random child for five
// minutes changes no stored choice, opens nothing outside the game and never leaves a
// cooking step by chance; a child who follows the hints with random taps on top still
// cooks the recipe to its happy ending.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>

#include "support/Program.h"

namespace fs = std::filesystem;
using testing_program::Samosa;

namespace {
nlohmann::json Prefs(const fs::path& p) { return nlohmann::json::parse(std::ifstream(p), nullptr, false); }
}  // namespace

TEST(ChildSimulator, ARandomChildChangesNothingLastingAndLeavesNoRecipeByChance) {
  const fs::path dir = testing_program::Scratch("child-random");
  const fs::path fresh = dir / "fresh.json";
  ASSERT_EQ(Samosa("--headless --seconds 0.5 --prefs " + fresh.string()).status, 0);
  const nlohmann::json before = Prefs(fresh);
  const std::map<std::string, std::string> next = {{"AlooFilling", "Shaping"},   {"ChickenFilling", "Shaping"},
                                                   {"PaneerFilling", "Shaping"}, {"Shaping", "Frying"},
                                                   {"Frying", "Decoration"},     {"Decoration", "Celebration"}};
  for (int seed : {1, 7, 19}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const fs::path p = dir / ("p" + std::to_string(seed) + ".json");
    fs::copy_file(fresh, p, fs::copy_options::overwrite_existing);
    const auto r =
        Samosa("--headless --trace --monkey 2 --seconds 300 --seed " + std::to_string(seed) + " --prefs " + p.string());
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("monkey: "), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("Open URL"), std::string::npos) << r.out;
    const nlohmann::json after = Prefs(p);
    for (const char* key : {"BGMVolume", "SoundVolume", "Vibrate", "MiniTutor", "MUSICVOL", "SFXVOL"})
      EXPECT_EQ(after.value(key, nlohmann::json()), before.value(key, nlohmann::json())) << key;
    std::string from;
    const std::regex loaded("scene (\\w+) loaded at t=");
    for (auto it = std::sregex_iterator(r.out.begin(), r.out.end(), loaded); it != std::sregex_iterator(); ++it) {
      const std::string to = (*it)[1];
      if (auto n = next.find(from); n != next.end()) {
        EXPECT_EQ(to, n->second) << "left " << from;
      }
      from = to;
    }
  }
}

TEST(ChildSimulator, AHintFollowerWithRandomTapsOnTopStillCooksTheRecipe) {
  const fs::path dir = testing_program::Scratch("child-follower");
  for (int seed : {2, 11, 20}) {
    const auto r = Samosa("--headless --autoplay 1 --monkey 0.5 --ads fill --seed " + std::to_string(seed) +
                          " --prefs " + (dir / ("p" + std::to_string(seed) + ".json")).string());
    EXPECT_EQ(r.status, 0) << "seed " << seed << "\n" << r.out;
    EXPECT_NE(r.out.find("autoplay: reached Celebration"), std::string::npos) << r.out;
  }
}
