// The samosa program as a player or a tool runs it: headless, traced, scripted, checked.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "app/InputScript.h"
#include "samosa_paths.h"
#include "support/Program.h"

namespace fs = std::filesystem;

using testing_program::RunResult;
using testing_program::Samosa;
using testing_program::Scratch;

namespace {

// A copy of the game's scene folder, with the prefabs beside it where the scenes look for
// them; returns the scene folder.
fs::path SceneCopy(const std::string& name) {
  // The scenes sit one level below the scratch folder so that the prefabs can lie beside them,
  // where a test reaches them as dir / ".." / "prefabs". Copying without an overwrite option
  // throws when a target file exists, so each test passes a folder name of its own.
  const fs::path dir = Scratch(name) / "scenes";
  fs::create_directories(dir);
  for (auto& f : fs::directory_iterator(fs::path(SAMOSA_ASSET_DIR) / "scenes"))
    fs::copy(f.path(), dir / f.path().filename());
  // Without the recursive option this takes the files directly in the folder and leaves out any
  // subfolders.
  fs::copy(fs::path(SAMOSA_ASSET_DIR) / "prefabs", dir.parent_path() / "prefabs");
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
  // The tap at 1.5 s comes after Home has opened at 1.000 s, and the run goes on to 3 s so that
  // Menu can load before the dump is written. A tap in the first second would meet the Splash
  // scene, which may have no PlayBtn.
  RunResult r = Samosa("--headless --trace --seconds 3 --input " + (dir / "in.txt").string() + " --dump " +
                       (dir / "dump.json").string() + " --prefs " + (dir / "p.json").string());
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("scene Menu loaded at t="), std::string::npos) << r.out;
  std::ifstream in(dir / "dump.json");
  // With exceptions turned off, a dump that is missing or malformed gives a discarded value, which
  // the next line reports as a plain test failure.
  nlohmann::json dump = nlohmann::json::parse(in, nullptr, false);
  ASSERT_FALSE(dump.is_discarded());
  EXPECT_EQ(dump["scene"], "Menu");
}

TEST(Program, CheckPassesOnTheGameAndNamesTheFaultInABrokenCopy) {
  RunResult ok = Samosa("--check");
  EXPECT_EQ(ok.status, 0) << ok.out;

  const fs::path dir = SceneCopy("check");
  std::string home;
  {
    std::ifstream in(dir / "Home.json");
    home.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  const std::string from = "\"type\": \"Camera\"";
  ASSERT_NE(home.find(from), std::string::npos);
  // The extra field lands in the same JSON object as the type, so the file stays well formed and
  // the unknown field is what the check has to find. The message must name the file, the object,
  // the component and the field.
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
  // Three lines give two actions: the blank one adds none, and the trailing comment is cut from
  // the drag. A drag that ends at coordinates leaves the target name empty and fills the point
  // instead.
  ASSERT_EQ(good.Actions().size(), 2u);
  EXPECT_TRUE(good.Actions()[0].target.empty());
  EXPECT_FLOAT_EQ(good.Actions()[0].point.y, -1.25f);
  EXPECT_EQ(good.Actions()[1].key, 27);
}

TEST(Program, APreferencePathThatCannotHoldTheFileStillPlays) {
  const fs::path dir = Scratch("prefs-folder");
  // A folder is made at the very path given for the preferences file, so the program can neither
  // read nor write a file there.
  fs::create_directories(dir / "prefs.json");
  RunResult r = Samosa("--headless --trace --seconds 1.5 --prefs " + (dir / "prefs.json").string());
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("scene Home loaded at t=1.000\n"), std::string::npos) << r.out;
  const std::string line = "Preferences file " + (dir / "prefs.json").string() + " cannot be used (it is a folder)";
  const size_t at = r.out.find(line);
  EXPECT_NE(at, std::string::npos) << r.out;
  // The second search starts one character after the first hit, so it finds a repeat of the line
  // and not the same one. Had the first search failed, npos + 1 wraps to 0 and this merely
  // searches the whole text again.
  EXPECT_EQ(r.out.find(line, at + 1), std::string::npos) << r.out;  // said once
}

TEST(Program, TheSettingsFileIsCheckedAndABadOneStillPlays) {
  const fs::path dir = Scratch("settings");
  nlohmann::json settings = nlohmann::json::parse(std::ifstream(fs::path(SAMOSA_ASSET_DIR) / "settings.json"));
  settings["ads"]["fillRate"] = 2;
  { std::ofstream(dir / "settings.json") << settings.dump(2); }
  RunResult bad = Samosa("--check --settings " + (dir / "settings.json").string());
  EXPECT_NE(bad.status, 0);
  EXPECT_NE(bad.out.find((dir / "settings.json").string() + ": ads.fillRate: must be a number from 0 to 1, is 2"),
            std::string::npos)
      << bad.out;

  const std::string missing = (dir / "missing.json").string();
  // Under --check a bad settings file gives a failing status, but in play a missing one gives a
  // message and status 0, with Home still opening on time.
  RunResult play =
      Samosa("--headless --trace --seconds 1.5 --settings " + missing + " --prefs " + (dir / "p.json").string());
  EXPECT_EQ(play.status, 0) << play.out;
  EXPECT_NE(play.out.find("samosa: settings: " + missing + ": cannot be read (No such file or directory)"),
            std::string::npos)
      << play.out;
  EXPECT_NE(play.out.find("scene Home loaded at t=1.000\n"), std::string::npos) << play.out;
}

namespace {

// A copy of the game's scene folder with `edit` applied to the text of `file`.
void EditCopy(const fs::path& dir, const std::string& file, const std::function<void(std::string&)>& edit) {
  // The file is changed in place, so dir must belong to a scratch copy. The inner braces close the
  // reader before the same path is opened for writing. A file that cannot be read gives an empty
  // text, on which Replace then fails.
  std::string text;
  {
    std::ifstream in(dir / file);
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  edit(text);
  std::ofstream(dir / file) << text;
}

// Changes the first occurrence and leaves later ones alone. The function returns void because
// ASSERT_NE needs that; on failure it leaves this function but not the test, so the caller carries
// on with the text unchanged.
void Replace(std::string& text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  ASSERT_NE(at, std::string::npos) << from;
  text.replace(at, from.size(), to);
}

}  // namespace

TEST(Program, CheckReportsSceneFaultsThatUsedToEndTheProgram) {
  const fs::path dir = SceneCopy("faults");
  // With a number as its name the object cannot be called by name, so the report gives its place
  // in the list, children[6].
  EditCopy(dir, "Home.json", [](std::string& t) { Replace(t, R"("name": "PlayBtn")", R"("name": 5)"); });
  EditCopy(dir, "Frying.json",
           [](std::string& t) { Replace(t, R"("maxParticles": 40)", R"("maxParticles": 2147483647)"); });
  EditCopy(dir, "Menu.json", [](std::string& t) {
    // Each round opens an object and a list, so 5000 rounds add 10000 levels to the two of the
    // file itself. The limit of 256 is passed in round 128: 2 + 2 * 127 = 256, and the next object
    // is level 257. The brackets balance, so depth is the sole fault put in.
    std::string deep;
    for (int i = 0; i < 5000; ++i) deep += R"({"name": "D", "children": [)";
    for (int i = 0; i < 5000; ++i) deep += "]}";
    Replace(t, R"("objects": [)", R"("objects": [)" + deep + ",");
  });
  RunResult r = Samosa("--check --assets " + dir.string());
  EXPECT_EQ(r.status, 1) << r.out;
  EXPECT_NE(r.out.find("Home.json: Canvas/children[6]: name: missing or not a text\n"), std::string::npos) << r.out;
  EXPECT_NE(
      r.out.find(
          "Frying.json: Canvas/Kadai/Sizzle: ParticleEmitter.maxParticles: 2147483647 is out of range (0 to 5000)\n"),
      std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("Menu.json: nested more than 256 lists or objects deep at line 2, column "), std::string::npos)
      << r.out;
  // Three files with one fault each must add up to three, which shows that the check carries on to
  // the other files after a fault, even one that stops a file from being parsed.
  EXPECT_NE(r.out.find("check: 3 error(s)\n"), std::string::npos) << r.out;
}

TEST(Program, CheckNamesAKeyWrittenTwiceAndShortFloatsRewritesLongFloats) {
  const fs::path dir = SceneCopy("dup-key");
  // Both entries hold the same value, and the repeat still counts as an error. The line break puts
  // the second on a line of its own.
  EditCopy(dir, "Home.json",
           [](std::string& t) { Replace(t, R"("name": "PlayBtn")", "\"name\": \"PlayBtn\",\n\"name\": \"PlayBtn\""); });
  RunResult dup = Samosa("--check --assets " + dir.string());
  EXPECT_EQ(dup.status, 1) << dup.out;
  EXPECT_NE(dup.out.find("Home.json:"), std::string::npos) << dup.out;
  EXPECT_NE(dup.out.find(": key \"name\" is written twice in one object (first on line "), std::string::npos)
      << dup.out;

  const fs::path clean = SceneCopy("long-floats");
  EditCopy(clean, "Menu.json", [](std::string& t) {
    Replace(t, R"("objects": [)", R"("objects": [{"name": "F", "position": [0.48999999999999994, 0, 0]},)");
  });
  RunResult warned = Samosa("--check --assets " + clean.string());
  EXPECT_EQ(warned.status, 0) << "the game reads the same float: a warning only\n" << warned.out;
  EXPECT_NE(warned.out.find("Menu.json:2: warning: 0.48999999999999994 reads as the float 0.49"), std::string::npos)
      << warned.out;
  // The rewrite works on the copied files themselves, so a second check of the same folder must be
  // free of warnings.
  RunResult written = Samosa("--short-floats --assets " + clean.string());
  EXPECT_EQ(written.status, 0) << written.out;
  RunResult again = Samosa("--check --assets " + clean.string());
  EXPECT_EQ(again.out.find("warning:"), std::string::npos) << again.out;
  std::ifstream in(clean / "Menu.json");
  // The extra parentheses round the first iterator keep this from being read as the declaration of
  // a function.
  const std::string menu((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(menu.find(R"({"name": "F", "position": [0.49, 0, 0]},)"), std::string::npos);
}

TEST(Program, CheckNamesACardThatLeadsNowhereAndABrokenPrefab) {
  const fs::path dir = SceneCopy("dead-card");
  // One letter is dropped, so the argument is still a valid text and the fault shows only when it
  // is looked up in the scene index. OnClick[1] in the message is the second call of the button,
  // counted from 0.
  EditCopy(dir, "Menu.json",
           [](std::string& t) { Replace(t, R"("arg": "PaneerFilling")", R"("arg": "PaneerFiling")"); });
  EditCopy(dir / ".." / "prefabs", "BackButton.json",
           [](std::string& t) { Replace(t, R"("sprite": "btn_back")", R"("sprite": 4)"); });
  RunResult r = Samosa("--check --assets " + dir.string());
  EXPECT_EQ(r.status, 1) << r.out;
  EXPECT_NE(
      r.out.find(
          "Menu.json: Canvas/PaneerCard: CustomButton.OnClick[1]: opens scene 'PaneerFiling', which is not in the "
          "scene index\n"),
      std::string::npos)
      << r.out;
  // The broken button is reported in every scene that places it.
  for (const char* scene : {"Frying", "AlooFilling", "ChickenFilling", "PaneerFilling"})
    EXPECT_NE(r.out.find(std::string(scene) + ".json: Canvas/BackBtn: Image.sprite:"), std::string::npos)
        << scene << r.out;
}

TEST(Program, CheckFindsScenesThatNoButtonReachesAndScenesWithNoWayOut) {
  const fs::path dir = SceneCopy("dead-ends");
  // The drum on Home now opens Menu: nothing leads to the music kitchen any more.
  EditCopy(dir, "Home.json", [](std::string& t) {
    // Menu is a real scene, so the changed button raises no error itself; the fault shows up at
    // MusicKitchen, which has lost its way in.
    Replace(t, R"("method": "LoadLevel", "arg": "MusicKitchen")", R"("method": "LoadLevel", "arg": "Menu")");
  });
  // A scene with nothing in it: no way in, no way out.
  EditCopy(dir, "index.json", [](std::string& t) {
    Replace(t, R"("Home": "Home.json",)", R"("Home": "Home.json", "Lonely": "Lonely.json",)");
  });
  // The temporary stream is destroyed at the end of the statement, so the file is complete before
  // the program starts.
  std::ofstream(dir / "Lonely.json") << R"({"objects": []})";
  RunResult r = Samosa("--check --assets " + dir.string());
  EXPECT_EQ(r.status, 1) << r.out;
  const std::string d = dir.string() + "/";
  for (const std::string& line : {d + "MusicKitchen.json: no button of another scene leads to scene 'MusicKitchen'\n",
                                  d + "Lonely.json: scene 'Lonely' has no way out: no button leads to another scene\n",
                                  d + "Lonely.json: no button of another scene leads to scene 'Lonely'\n"})
    EXPECT_NE(r.out.find(line), std::string::npos) << line << r.out;
  EXPECT_EQ(r.out.find("'AdTest'"), std::string::npos) << "the developer's scene needs no way in:\n" << r.out;
  // MusicKitchen counts once and Lonely twice, for no way in and no way out.
  EXPECT_NE(r.out.find("check: 3 error(s)"), std::string::npos) << r.out;

  // The developer list names scenes of the index only.
  EditCopy(dir, "index.json",
           [](std::string& t) { Replace(t, R"("developer": ["AdTest"])", R"("developer": ["AdTset"])"); });
  // This runs on the same copy, where the three earlier faults remain, so the new line is looked
  // for without a count.
  RunResult bad = Samosa("--check --assets " + dir.string());
  EXPECT_EQ(bad.status, 1);
  EXPECT_NE(bad.out.find("index.json: developer scene 'AdTset' is not listed in 'scenes'"), std::string::npos)
      << bad.out;
}

TEST(Program, BadScriptFilesStopTheProgramWithOneLine) {
  const fs::path dir = Scratch("scripts");
  { std::ofstream(dir / "inf.txt") << "at 1 tap PlayBtn\nat inf tap PlayBtn\n"; }
  // The first script has a valid line before the bad one, and "inf" is a word that strtod would
  // accept as a number. The second case passes a folder as the script.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {(dir / "inf.txt").string(), "samosa: " + (dir / "inf.txt").string() +
                                       ": input line 2: bad time 'inf' (plain decimal seconds, 0 to 86400)\n"},
      {dir.string(), "samosa: input script " + dir.string() + ": not a regular file\n"},
  };
  for (const auto& [script, line] : cases) {
    RunResult r = Samosa("--headless --seconds 1 --input " + script + " --prefs " + (dir / "p.json").string());
    EXPECT_EQ(r.status, 2);
    // The whole output is compared, so any trace or second message besides the one line fails the
    // test.
    EXPECT_EQ(r.out, line);
  }
}

TEST(Program, ASceneNameThatLeavesItsFolderIsRefusedBeforeAnyShot) {
  const fs::path dir = SceneCopy("shots");
  EditCopy(dir, "index.json", [](std::string& t) {
    // Both names point to the same sound Home.json, so nothing but the name "../Home" can be
    // refused.
    Replace(t, R"("Home": "Home.json",)", R"("../Home": "Home.json", "Home": "Home.json",)");
  });
  const fs::path shots = dir / "shots";
  RunResult r = Samosa("--headless --seconds 2 --scene ../Home --shots " + shots.string() + " --assets " +
                       dir.string() + " --prefs " + (dir / "p.json").string());
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "samosa: " + (dir / "index.json").string() +
                       ": scene name '../Home' is not a plain name (1 to 64 letters, digits, '_', '-')\n");
  // A shot named after the scene would go to shots/../Home.png, which is Home.png in dir. The
  // shots folder must be absent too, which shows that the refusal came before any output was
  // prepared.
  EXPECT_FALSE(fs::exists(dir / "Home.png"));
  EXPECT_FALSE(fs::exists(shots));
}
