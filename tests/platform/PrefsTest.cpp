/*
 * Checks that stored settings outlive the engine that wrote them, and that an unreadable file is
 * moved aside instead of stopping the game. Each test works in a directory of its own and opens
 * the store on a file there; a second TestWorld, or a second Open, plays the part of a restart.
 * Writes wait for the end of a frame unless Flush is called.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/TestWorld.h"

namespace fs = std::filesystem;
using testing_world::TestWorld;

namespace {
struct TempDir {
  // Seed and test name keep tests apart, and leftovers of an earlier run are removed first.
  TempDir() : path(fs::temp_directory_path() / ("samosa-prefs-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                                                   ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
    fs::remove_all(path);
    fs::create_directories(path);
  }
  ~TempDir() { fs::remove_all(path); }
  fs::path path;
};
}  // namespace

TEST(Prefs, ValuesSurviveARestartWithTheirTypes) {
  TempDir dir;
  // The "sub" directory does not exist yet, so saving has to create it.
  const std::string file = (dir.path / "sub" / "prefs.json").string();
  {
    TestWorld w(false);
    w.engine.prefs.Open(file);
    w.engine.prefs.SetInt("Vibrate", 2);
    w.engine.prefs.SetFloat("BGMVolume", 0.5f);
    w.engine.prefs.SetString("rewards", "0101");
    EXPECT_FALSE(fs::exists(file));  // written at the end of the frame, not before
    w.AddScene("S", R"({"objects": []})");
    w.Load("S");
    w.Frames(1);
    EXPECT_TRUE(fs::exists(file));
    EXPECT_FALSE(fs::exists(file + ".tmp"));
  }
  TestWorld w(false);
  w.engine.prefs.Open(file);
  // The default differs from the stored value, so a lost key cannot pass unnoticed.
  EXPECT_EQ(w.engine.prefs.GetInt("Vibrate", 1), 2);
  EXPECT_FLOAT_EQ(w.engine.prefs.GetFloat("BGMVolume", 1), 0.5f);
  EXPECT_EQ(w.engine.prefs.GetString("rewards"), "0101");
  // A key of another type reads as its default, as does a missing one.
  EXPECT_EQ(w.engine.prefs.GetInt("BGMVolume", 7), 7);
  EXPECT_FLOAT_EQ(w.engine.prefs.GetFloat("Missing", 1.0f), 1.0f);
  w.engine.prefs.DeleteAll();
  EXPECT_TRUE(w.engine.prefs.Flush());
  w.engine.prefs.Open(file);
  EXPECT_FALSE(w.engine.prefs.HasKey("Vibrate"));
}

TEST(Prefs, ACorruptFileIsSetAsideAndTheGameStartsFromDefaults) {
  TempDir dir;
  const std::string file = (dir.path / "prefs.json").string();
  // Cut off in mid-value, a list where an object belongs, and an entry without its type. From the
  // second round on, an older .corrupt file is already there and has to be replaced.
  for (const char* broken : {"{\"BGMVolume\": {\"float\": 0.", "[1, 2]", "{\"BGMVolume\": 3}"}) {
    { std::ofstream(file) << broken; }
    TestWorld w(false);
    w.engine.prefs.Open(file);
    EXPECT_FLOAT_EQ(w.engine.prefs.GetFloat("BGMVolume", 1.0f), 1.0f) << broken;
    EXPECT_TRUE(w.Logged("could not be read; moved it to " + file + ".corrupt")) << broken;
    std::ifstream aside(file + ".corrupt");
    std::string kept((std::istreambuf_iterator<char>(aside)), std::istreambuf_iterator<char>());
    EXPECT_EQ(kept, broken);  // nothing of the player's file is lost
    EXPECT_FALSE(fs::exists(file));
  }
}
