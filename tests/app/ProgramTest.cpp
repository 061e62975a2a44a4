// The samosa program as a player or a tool runs it: headless, traced, scripted, checked.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/InputScript.h"

namespace fs = std::filesystem;

namespace {

struct RunResult {
  int status = -1;
  std::string out;
};

RunResult Samosa(const std::string& args) {
  RunResult r;
  const std::string cmd = std::string(SAMOSA_BINARY) + " " + args + " 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf{};
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
  const int st = pclose(p);
  r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  return r;
}

fs::path Scratch(const std::string& name) {
  fs::path dir = fs::temp_directory_path() / ("samosa-program-" + name);
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

}  // namespace

TEST(Program, HeadlessTraceOpensHomeAfterOneSecond) {
  const fs::path dir = Scratch("trace");
  RunResult r = Samosa("--headless --trace --seconds 2 --prefs " + (dir / "p.json").string());
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("scene Splash loaded at t=0.000\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("scene Home loaded at t=1.000\n"), std::string::npos) << r.out;
}

TEST(Program, ScriptedTapOnPlayOpensTheMenu) {
  const fs::path dir = Scratch("tap");
  { std::ofstream(dir / "in.txt") << "# the big play button\nat 1.5 tap PlayBtn\n"; }
  RunResult r = Samosa("--headless --trace --seconds 3 --input " + (dir / "in.txt").string() + " --dump " +
                 (dir / "dump.json").string() + " --prefs " + (dir / "p.json").string());
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("scene Menu loaded at t="), std::string::npos) << r.out;
  std::ifstream in(dir / "dump.json");
  nlohmann::json dump = nlohmann::json::parse(in, nullptr, false);
  ASSERT_FALSE(dump.is_discarded());
  EXPECT_EQ(dump["scene"], "Menu");
}

TEST(Program, CheckPassesOnTheGameAndNamesTheFaultInABrokenCopy) {
  RunResult ok = Samosa("--check");
  EXPECT_EQ(ok.status, 0) << ok.out;

  const fs::path dir = Scratch("check");
  for (auto& f : fs::directory_iterator(fs::path(SAMOSA_ASSET_DIR) / "scenes")) fs::copy(f.path(), dir / f.path().filename());
  std::string home;
  {
    std::ifstream in(dir / "Home.json");
    home.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  const std::string from = "\"type\": \"Camera\"";
  ASSERT_NE(home.find(from), std::string::npos);
  home.replace(home.find(from), from.size(), "\"type\": \"Camera\", \"orthoSize\": 5");
  { std::ofstream(dir / "Home.json") << home; }
  RunResult bad = Samosa("--check --assets " + dir.string());
  EXPECT_NE(bad.status, 0);
  EXPECT_NE(bad.out.find("Home.json: Main Camera: Camera.orthoSize: unknown field"), std::string::npos) << bad.out;
}

TEST(Program, BadFlagsAndScriptsAreRefusedClearly) {
  RunResult flag = Samosa("--headless --frames many");
  EXPECT_EQ(flag.status, 2);
  EXPECT_NE(flag.out.find("--frames needs a whole number"), std::string::npos) << flag.out;

  app::InputScript script;
  std::string error;
  EXPECT_FALSE(script.Parse("at 1 tap A\nat x tap B\n", error));
  EXPECT_EQ(error, "input line 2: bad time 'x' (plain decimal seconds, 0 to 86400)");
  EXPECT_FALSE(script.Parse("at 1 drag A onto B\n", error));
  EXPECT_NE(error.find("input line 1"), std::string::npos);
  app::InputScript good;
  ASSERT_TRUE(good.Parse("at 1 drag A to 0.5,-1.25 # comment\n\nat 2 key 27\n", error));
  ASSERT_EQ(good.Actions().size(), 2u);
  EXPECT_TRUE(good.Actions()[0].target.empty());
  EXPECT_FLOAT_EQ(good.Actions()[0].point.y, -1.25f);
  EXPECT_EQ(good.Actions()[1].key, 27);
}
