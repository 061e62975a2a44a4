// What a file, or a second copy of the game, can do to the game: one case per fault found by
// the bad-input campaign, each made safe. Scenes, prefabs and the settings are judged the way
// `--check` judges them (app::CheckAll over a scene folder of the case's own).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "app/Check.h"
#include "platform/core/FileIo.h"
#include "platform/core/Log.h"
#include "platform/services/Prefs.h"
#include "platform/services/Settings.h"
#include "support/TestWorld.h"

namespace fs = std::filesystem;
using testing_world::TestWorld;

namespace {

void Write(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A process id that is certainly not running: a child that has ended and been reaped.
pid_t DeadPid() {
  const pid_t pid = ::fork();
  if (pid == 0) ::_exit(0);
  ::waitpid(pid, nullptr, 0);
  return pid;
}

// A case's own folder with a scene folder (index and scenes) and the prefab folder beside it.
struct Files {
  fs::path dir = fs::temp_directory_path() / ("samosa-hostile-" + std::to_string(::getpid()));
  fs::path scenes = dir / "scenes", prefabs = dir / "prefabs";
  // A prefab's file as the game names it: found beside the scene folder.
  std::string PrefabFile(const std::string& name) const { return (scenes / ".." / "prefabs" / name).string(); }
  Files() {
    fs::remove_all(dir);
    fs::create_directories(scenes);
    fs::create_directories(prefabs);
  }
  ~Files() { fs::remove_all(dir); }

  // The index with Home first and `more` scenes; Home holds `objects`.
  void Scenes(const std::string& objects, const std::vector<std::string>& more = {}) {
    std::string index = R"({"first": "Home", "scenes": {"Home": "Home.json")";
    for (const std::string& m : more) index += ", \"" + m + "\": \"" + m + ".json\"";
    Write(scenes / "index.json", index + "}}");
    Write(scenes / "Home.json", R"({"objects": [)" + objects + "]}");
  }
  // Everything `--check` says about the folder.
  std::vector<std::string> Check(TestWorld& w) {
    std::string error;
    if (!w.engine.scenes.OpenIndex(scenes.string(), error)) return {error};
    return app::CheckAll(w.engine);
  }
};

// True when one of `lines` holds every one of `parts`.
bool Says(const std::vector<std::string>& lines, const std::vector<std::string>& parts) {
  for (const std::string& l : lines) {
    bool all = true;
    for (const std::string& p : parts) all &= l.find(p) != std::string::npos;
    if (all) return true;
  }
  return false;
}

std::string Lines(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += "\n  " + l.substr(0, 600);
  return out;
}

std::string Nested(int depth, const std::string& open, const std::string& inner, const std::string& close) {
  std::string s;
  for (int i = 0; i < depth; ++i) s += open;
  s += inner;
  for (int i = 0; i < depth; ++i) s += close;
  return s;
}

// Objects `depth` deep, each the only child of the one before.
std::string Chain(int depth) { return Nested(depth - 1, R"({"name": "c", "children": [)", R"({"name": "c"})", "]}"); }

struct Case {
  const char* name;
  std::function<void(Files&, TestWorld&)> run;
};

const std::vector<Case> kCases = {
    // 1. Nesting is refused before anything walks it, in a prefab and in a scene.
    {"PrefabFieldNested30000Deep",
     [](Files& f, TestWorld& w) {
       Write(f.prefabs / "Deep.json", R"({"object": {"name": "D", "components": [{"type": "Image", "color": )" +
                                          Nested(30000, "[", "1", "]") + "}]}}");
       f.Scenes(R"({"prefab": "Deep"})");
       const auto errors = f.Check(w);
       EXPECT_TRUE(Says(errors, {f.PrefabFile("Deep.json"), ": nested more than 256 lists or objects deep at line 1"}))
           << Lines(errors);
       EXPECT_TRUE(Says(errors, {"Home.json", "unknown prefab 'Deep'"})) << Lines(errors);
     }},
    {"SceneChildren13000Deep",
     [](Files& f, TestWorld& w) {
       f.Scenes(Chain(13000));
       const auto errors = f.Check(w);
       EXPECT_TRUE(Says(errors, {"Home.json: nested more than 256 lists or objects deep"})) << Lines(errors);
     }},
    {"PrefabsStackedPastTheObjectDepth",
     [](Files& f, TestWorld& w) {
       // Each file is fine on its own (40 deep); placed at depth 40 they nest 79 deep.
       Write(f.prefabs / "Tall.json", R"({"object": )" + Chain(40) + "}");
       f.Scenes(Nested(39, R"({"name": "s", "children": [)", R"({"prefab": "Tall"})", "]}"));
       const auto errors = f.Check(w);
       EXPECT_TRUE(Says(errors, {"Home.json: ", "children: objects nest more than 64 deep"})) << Lines(errors);
     }},
    // 2. The settings file is read as every file is: no pipe, no link, no runaway size.
    {"SettingsThatArePipesLinksOrHuge",
     [](Files& f, TestWorld&) {
       const fs::path pipe = f.dir / "pipe.json", link = f.dir / "zero.json", huge = f.dir / "huge.json";
       ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
       fs::create_symlink("/dev/zero", link);
       { std::ofstream(huge) << "{"; }
       fs::resize_file(huge, 100u << 20);
       const std::vector<std::pair<fs::path, std::string>> cases = {
           {pipe, ": cannot be read (not a regular file); using the built-in settings"},
           {link, ": cannot be read (it is a link, which is not followed); using the built-in settings"},
           {huge, ": cannot be read (larger than 64 KiB); using the built-in settings"},
       };
       for (auto& [file, says] : cases) {
         eng::Settings s;
         const auto errors = eng::LoadSettings(file.string(), s);
         ASSERT_EQ(errors.size(), 1u) << file;
         EXPECT_EQ(errors[0], file.string() + says);
         EXPECT_EQ(s, eng::Settings());
       }
     }},
    // 3. What a scene expands to is bounded, not only its own file.
    {"BigPrefabPlaced200Times",
     [](Files& f, TestWorld& w) {
       Write(f.prefabs / "Big.json", R"({"object": {"name": "Big", "components": [{"type": "Text", "text": ")" +
                                         std::string(3u << 20, 'x') + "\"}]}}");
       std::string placements;
       for (int i = 0; i < 200; ++i) placements += std::string(i ? ", " : "") + R"({"prefab": "Big"})";
       f.Scenes(placements);
       const auto errors = f.Check(w);
       EXPECT_TRUE(Says(errors, {"Home.json: Big: the scene grows past 4 MiB of prefabs with its placements expanded"}))
           << Lines(errors);
     }},
    // 4. Temporary files are made fresh, never through a planted link; a dead copy's go at start.
    {"LinkPlantedAtACacheTemporaryName",
     [](Files& f, TestWorld&) {
       const fs::path target = f.dir / "atlas0.png.argb", victim = f.dir / "victim.txt";
       Write(victim, "keep me");
       const fs::path planted = f.dir / ("atlas0.png.argb." + std::to_string(::getpid()) + ".tmp");
       fs::create_symlink(victim, planted);
       std::string tmp;
       const int fd = eng::CreateTemporary(target.string(), tmp);
       ASSERT_GE(fd, 0);
       EXPECT_TRUE(eng::WriteAll(fd, "pixels", 6));
       ::close(fd);
       EXPECT_NE(tmp, planted.string());
       EXPECT_EQ(ReadAll(victim), "keep me");
       EXPECT_EQ(ReadAll(tmp), "pixels");
     }},
    {"TemporariesOfDeadCopiesAreCleanedAtStart",
     [](Files& f, TestWorld&) {
       const std::string dead = std::to_string(DeadPid()), live = std::to_string(::getppid());
       const std::string mine = std::to_string(::getpid());
       for (const std::string& name : {"a.png.argb." + dead + ".tmp", "b." + dead + "-3.tmp", "c." + live + ".tmp",
                                       "d." + mine + ".tmp", "notes." + dead + ".txt", std::string("e.tmp")})
         Write(f.dir / name, "x");
       EXPECT_EQ(eng::RemoveStaleTemporaries(f.dir.string()), 2);
       for (const std::string& gone : {"a.png.argb." + dead + ".tmp", "b." + dead + "-3.tmp"})
         EXPECT_FALSE(fs::exists(f.dir / gone));
       for (const std::string& kept :
            {"c." + live + ".tmp", "d." + mine + ".tmp", "notes." + dead + ".txt", std::string("e.tmp")})
         EXPECT_TRUE(fs::exists(f.dir / kept)) << kept;
     }},
    // 5. Two copies on one preference file: each save keeps what the other saved meanwhile.
    {"TwoCopiesSavingOneFileLoseNothing",
     [](Files& f, TestWorld& w) {
       const fs::path data = f.dir / "data";
       fs::create_directories(data);
       const std::string file = (data / "prefs.json").string();
       const std::string dead = std::to_string(DeadPid());
       for (int i = 0; i < 3; ++i) Write(file + "." + dead + (i ? "-" + std::to_string(i) : "") + ".tmp", "{");
       eng::Prefs a, b;
       a.Open(file);
       b.Open(file);
       a.SetInt("REWARDDecoration3", 1);
       ASSERT_TRUE(a.Flush());
       b.SetFloat("BGMVolume", 0.0f);
       ASSERT_TRUE(b.Flush());
       a.DeleteKey("Gone");
       a.SetInt("Vibrate", 0);
       ASSERT_TRUE(a.Flush());
       eng::Prefs c;
       c.Open(file);
       EXPECT_EQ(c.GetInt("REWARDDecoration3"), 1);
       EXPECT_FLOAT_EQ(c.GetFloat("BGMVolume", 1.0f), 0.0f);
       EXPECT_EQ(c.GetInt("Vibrate", 1), 0);
       // Only the file itself is left: the dead copies' temporaries went when the first opened.
       std::vector<std::string> left;
       for (auto& e : fs::directory_iterator(data)) left.push_back(e.path().filename().string());
       EXPECT_EQ(left, std::vector<std::string>{"prefs.json"});
       EXPECT_TRUE(w.Log().empty());
     }},
    {"ASaveRespectsTheOtherCopysLockAndSaysSo",
     [](Files& f, TestWorld& w) {
       const std::string file = (f.dir / "prefs.json").string();
       w.engine.prefs.Open(file);
       w.engine.prefs.SetInt("Vibrate", 0);
       const int other = ::open(f.dir.c_str(), O_RDONLY | O_DIRECTORY);  // another copy, saving
       ASSERT_EQ(::flock(other, LOCK_EX), 0);
       EXPECT_FALSE(w.engine.prefs.Flush());
       ::close(other);
       EXPECT_TRUE(w.engine.prefs.Flush());
       EXPECT_EQ(w.Log(), (std::vector<std::string>{"Preferences could not be saved to " + file +
                                                        " (another copy of the game is saving to it); keeping them in "
                                                        "memory and trying again",
                                                    "Preferences saved to " + file + " again"}));
     }},
    // 6. One bad entry costs only itself, whatever is wrong with it.
    {"OneBadEntryKeepsEveryOtherKey",
     [](Files& f, TestWorld& w) {
       const std::string file = (f.dir / "prefs.json").string();
       const std::string text =
           "{\"Vibrate\": {\"int\": 0}, \"NaN\": {\"float\": NaN}, \"Huge\": {\"float\": 1e400},\n"
           "\"BadText\": {\"text\": \"\xff\xfe\"}, \"\xc3\x28\": {\"int\": 1},\n"
           "\"REWARDDecoration3\": {\"int\": 1}, \"BGMVolume\": {\"float\": 0.0}, \"Cut\": {\"int\": ";
       Write(file, text);
       w.engine.prefs.Open(file);
       EXPECT_EQ(w.engine.prefs.GetInt("Vibrate", 1), 0);
       EXPECT_EQ(w.engine.prefs.GetInt("REWARDDecoration3"), 1);
       EXPECT_FLOAT_EQ(w.engine.prefs.GetFloat("BGMVolume", 1.0f), 0.0f);
       ASSERT_EQ(w.Log().size(), 1u);
       EXPECT_EQ(w.Log()[0].rfind("Preferences file " + file + " has 4 damaged entries (", 0), 0u) << w.Log()[0];
       EXPECT_NE(
           w.Log()[0].find(" and is not JSON from line 3, column 70 on; kept the other 3 keys and moved the file to " +
                           file + ".corrupt"),
           std::string::npos)
           << w.Log()[0];
       EXPECT_EQ(ReadAll(file + ".corrupt"), text);
       w.Frames(1);  // the kept keys are saved again
       eng::Prefs again;
       again.Open(file);
       EXPECT_EQ(again.GetInt("REWARDDecoration3"), 1);
       EXPECT_EQ(w.Log().size(), 1u);
     }},
    // 7. A fault inside a prefab names the prefab's file; a long value is cut.
    {"PrefabFaultsNameThePrefabAndLongValuesAreCut",
     [](Files& f, TestWorld& w) {
       Write(f.prefabs / "Card.json",
             R"({"object": {"name": "Card", "components": [{"type": "Image", "colour": [1, 0, 0]}]}})");
       f.Scenes(R"({"prefab": "Card"}, {"name": "Long", "components": [{"type": "Image", "sprite": ")" +
                std::string(100000, 'y') + R"("}]})");
       const auto errors = f.Check(w);
       EXPECT_TRUE(Says(errors, {"Home.json: Card: Image.colour: unknown field (placed from prefab " +
                                 f.PrefabFile("Card.json") + ")"}))
           << Lines(errors);
       EXPECT_TRUE(Says(errors, {"Home.json: Long: Image.sprite: unknown sprite 'yyy", "characters left out"}))
           << Lines(errors);
       for (const std::string& e : errors) EXPECT_LE(e.size(), eng::Log::kMaxLineChars + 60) << e.substr(0, 200);
     }},
    // 8. A link in the scene folder is not followed out of it.
    {"LinkInTheSceneFolderToAFileOutside",
     [](Files& f, TestWorld& w) {
       Write(f.dir / "Elsewhere.json", R"({"objects": [{"name": "FromOutside"}]})");
       f.Scenes(R"({"name": "Stay"})", {"Out"});
       fs::create_symlink(f.dir / "Elsewhere.json", f.scenes / "Out.json");
       const auto errors = f.Check(w);
       EXPECT_TRUE(Says(errors, {(f.scenes / "Out.json").string() + ": not a regular file"})) << Lines(errors);
       EXPECT_FALSE(w.engine.scenes.LoadSceneNow("Out"));
       EXPECT_EQ(w.engine.scenes.FindPath("FromOutside"), nullptr);
     }},
    // 9. A way out of the game opens only past the parents' gate, however the scene is wired.
    {"OutsideLinkWiredAroundTheGate",
     [](Files& f, TestWorld& w) {
       const std::string more = R"({"target": "@more", "component": "MoreGamesManager", "method": "MoreBtnClickFun"})";
       f.Scenes(R"({"name": "More", "id": "more", "components": [{"type": "MoreGamesManager"},
                  {"type": "ParentsGateLink", "onPassed": [)" +
                more + R"(]},
                  {"type": "Button", "onClick": [{"target": "@more", "component": "ParentsGateLink", "method": "Open"}]}]},
                {"name": "Direct", "components": [{"type": "Button", "onClick": [)" +
                more + "]}]}");
       const auto errors = f.Check(w);
       EXPECT_TRUE(Says(
           errors, {"Home.json: Direct: Button.onClick[0]: MoreGamesManager.MoreBtnClickFun leads out of the game"}))
           << Lines(errors);
       EXPECT_FALSE(Says(errors, {"Home.json: More:", "leads out of the game"})) << Lines(errors);
       EXPECT_FALSE(w.engine.scenes.LoadSceneNow("Home"));  // the game refuses it too
     }},
};

class HostileInput : public ::testing::TestWithParam<Case> {};

TEST_P(HostileInput, IsMadeSafe) {
  Files files;
  TestWorld w(false);
  GetParam().run(files, w);
}

INSTANTIATE_TEST_SUITE_P(Cases, HostileInput, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
