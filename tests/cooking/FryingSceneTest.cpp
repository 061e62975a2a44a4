// The "Frying" scene played by the samosa program from an input script: every samosa into
// the kadai shows the next button; a release just out of reach puts the samosa back.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

// Runs the program headless on "Frying" for 3 s with `script`; returns the final dump.
Json PlayFrying(const std::string& label, const std::string& script) {
  const fs::path dir = fs::temp_directory_path() / ("samosa-frying-" + label);
  fs::remove_all(dir);
  fs::create_directories(dir);
  { std::ofstream(dir / "in.txt") << script; }
  const std::string cmd = std::string(SAMOSA_BINARY) + " --headless --scene Frying --seconds 3 --input " +
                          (dir / "in.txt").string() + " --dump " + (dir / "dump.json").string() + " --prefs " +
                          (dir / "p.json").string() + " 2>&1";
  std::string out;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return Json();
  std::array<char, 4096> buf{};
  for (size_t n; (n = fread(buf.data(), 1, buf.size(), p)) > 0;) out.append(buf.data(), n);
  const int status = pclose(p);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out;
  std::ifstream in(dir / "dump.json");
  Json dump = Json::parse(in, nullptr, false);
  EXPECT_FALSE(dump.is_discarded()) << out;
  return dump;
}

const Json& Object(const Json& dump, const std::string& path) {
  static const Json missing;
  for (const Json& o : dump["objects"])
    if (o["path"] == path) return o;
  ADD_FAILURE() << "no object " << path << " in the dump";
  return missing;
}

}  // namespace

TEST(FryingScene, EverySamosaDraggedIntoTheKadaiShowsTheNextButton) {
  const Json dump = PlayFrying("all",
                               "at 0.5 drag Canvas/Tray/0 to Kadai\n"
                               "at 0.5 drag Canvas/Tray/3 to Kadai\n"
                               "at 0.5 drag Canvas/Tray/1 to Kadai\n"
                               "at 0.5 drag Canvas/Tray/2 to Kadai\n");
  ASSERT_TRUE(dump.is_object());
  EXPECT_EQ(dump["scene"], "Frying");
  for (int i = 0; i < 4; ++i) {
    const Json& s = Object(dump, "Canvas/Tray/" + std::to_string(i));
    EXPECT_EQ(s["active"], false) << i;
    EXPECT_EQ(s["interactable"], false) << i;
  }
  EXPECT_EQ(Object(dump, "Canvas/NextBtn")["active"], true);
  EXPECT_EQ(Object(dump, "Canvas/Hand")["active"], false);
}

TEST(FryingScene, AReleaseJustOutOfReachPutsTheSamosaBackOnTheTray) {
  const Json untouched = PlayFrying("none", "");
  // The kadai sits at (4.2, -1.9): this point is 3.02 units above its centre.
  const Json dump = PlayFrying("short", "at 0.5 drag Canvas/Tray/1 to 4.2,1.12\n");
  ASSERT_TRUE(dump.is_object() && untouched.is_object());
  const Json& s = Object(dump, "Canvas/Tray/1");
  EXPECT_EQ(s["active"], true);
  EXPECT_EQ(s["interactable"], true);
  const Json& home = Object(untouched, "Canvas/Tray/1")["position"];
  for (int k = 0; k < 3; ++k) EXPECT_NEAR(s["position"][k].get<double>(), home[k].get<double>(), 1e-4);
  EXPECT_EQ(Object(dump, "Canvas/NextBtn")["active"], false);
  EXPECT_EQ(Object(dump, "Canvas/Hand")["active"], false);  // the drag hid the hint for good
}
