// The scene index and scene files: plain scene names only, and only regular files of a sane
// size are read, so a pipe, a device or a runaway file is an error, never a hang.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/core/SceneManager.h"
#include "platform/core/TextFile.h"
#include "support/TestWorld.h"

namespace fs = std::filesystem;
using testing_world::TestWorld;

namespace {

// A fresh folder under the temporary directory, removed again at the end of the test.
struct Scratch {
  // The process id keeps test processes that run at the same time out of each other's folders.
  // Within one test the names must differ, as with good-index and bad-index, or the second would
  // wipe the first.
  explicit Scratch(const std::string& name)
      : path(fs::temp_directory_path() / ("samosa-scenes-" + name + "-" + std::to_string(getpid()))) {
    // Clears what a crashed earlier run with the same process id may have left.
    fs::remove_all(path);
    fs::create_directories(path);
  }
  // remove_all does not follow symbolic links, so of Zero.json only the link goes, not the device
  // it leads to.
  ~Scratch() { fs::remove_all(path); }
  fs::path path;
};

// The temporary stream is closed at the end of the statement, so the file is complete when Write
// returns. Binary mode keeps the byte count as given, which the size limit cases need.
void Write(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

const char* kHome = R"({"objects": [{"name": "Stay"}]})";

struct BadIndex {
  const char* name;
  std::string index;
  std::string error;  // after "<dir>/index.json: "
};

std::vector<BadIndex> BadIndexes() {
  const std::string plain = " is not a plain name (1 to 64 letters, digits, '_', '-')";
  // Home stays valid, so the added name is the only fault. The name goes into the JSON unescaped:
  // "a\\nb" in C++ is a backslash and an n in the text, which the parser turns into a real line
  // break. The message shows it as '?' to stay on one line.
  auto withScene = [](const std::string& name) {
    return R"({"first": "Home", "scenes": {"Home": "Home.json", ")" + name + R"(": "Home.json"}})";
  };
  return {
      {"parentPath", withScene("../../up"), "scene name '../../up'" + plain},
      {"slash", withScene("a/b"), "scene name 'a/b'" + plain},
      {"space", withScene("a b"), "scene name 'a b'" + plain},
      {"dot", withScene("Home.png"), "scene name 'Home.png'" + plain},
      {"empty", withScene(""), "scene name ''" + plain},
      {"tooLong", withScene(std::string(65, 'x')), "scene name '" + std::string(65, 'x') + "'" + plain},
      {"lineBreak", withScene("a\\nb"), "scene name 'a?b'" + plain},
      {"fileOutsideTheFolder", R"({"first": "Home", "scenes": {"Home": "../Home.json"}})",
       "scenes.Home must be a plain file name in the scene folder"},
      {"emptyFile", R"({"first": "Home", "scenes": {"Home": ""}})",
       "scenes.Home must be a plain file name in the scene folder"},
      {"fileNotText", R"({"first": "Home", "scenes": {"Home": 1}})", "scenes.Home must be a file name"},
      {"firstNotListed", R"({"first": "../Home", "scenes": {"Home": "Home.json"}})",
       "first scene '../Home' is not listed in 'scenes'"},
      {"syntax", "{\"first\": \"Home\",\n \"scenes\": {\"Home\": \"Home.json\",}}",
       "syntax error at line 2, column 33: while parsing object key - unexpected '}'; expected string literal"},
      {"notAnObject", "[]", "expected {\"first\": name, \"scenes\": {name: file}}"},
  };
}

class SceneIndex : public ::testing::TestWithParam<BadIndex> {};

TEST_P(SceneIndex, RefusesTheIndexWithOneLineNamingTheEntry) {
  TestWorld w(false);
  const Scratch goodDir("good-index");
  const fs::path& good = goodDir.path;
  // Two names may share one file. Level_2-b also uses each kind of character besides letters that
  // a name may have.
  Write(good / "index.json", R"({"first": "Home", "scenes": {"Home": "Home.json", "Level_2-b": "Home.json"}})");
  Write(good / "Home.json", kHome);
  std::string error;
  ASSERT_TRUE(w.engine.scenes.OpenIndex(good.string(), error)) << error;
  EXPECT_TRUE(w.engine.scenes.HasScene("Level_2-b"));

  const Scratch badDir("bad-index");
  const fs::path& dir = badDir.path;
  Write(dir / "index.json", GetParam().index);
  // The scene file is there, so a refusal can only come from the index itself.
  Write(dir / "Home.json", kHome);
  EXPECT_FALSE(w.engine.scenes.OpenIndex(dir.string(), error));
  EXPECT_EQ(error, (dir / "index.json").string() + ": " + GetParam().error);
  // What was open before stays open.
  EXPECT_EQ(w.engine.scenes.SceneNames(), (std::vector<std::string>{"Home", "Level_2-b"}));
  // The path still leads into the good folder. The names alone would not show a folder that was
  // switched before the new index had been accepted.
  EXPECT_EQ(*w.engine.scenes.SceneFile("Home"), good.string() + "/Home.json");
}

INSTANTIATE_TEST_SUITE_P(Faults, SceneIndex, ::testing::ValuesIn(BadIndexes()),
                         [](const auto& info) { return std::string(info.param.name); });

// Opens a writer on `fifo` after a while, unless told to stop first: should a read of the
// pipe ever block again, the writer ends it with end-of-file, so the test fails instead of
// hanging.
class PipeRescue {
 public:
  // The thread works on its own copy of the path, because the constructor's parameter is gone once
  // construction ends.
  explicit PipeRescue(fs::path fifo)
      : thread_([this, fifo] {
          const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
          while (!done_ && std::chrono::steady_clock::now() < until) {
            const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);  // succeeds only with a reader waiting
            // Opening and closing at once is enough: the reader wakes, finds no writer left and
            // gets end-of-file.
            if (fd >= 0) return void(::close(fd));
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
          }
        }) {}
  ~PipeRescue() {
    // The flag goes first so that the loop ends after its current sleep of 20 ms instead of
    // running out its 10 seconds. The join is required, since destroying a thread that is still
    // joinable ends the program.
    done_ = true;
    thread_.join();
  }

 private:
  // Must stay declared before thread_: members are initialised in this order, and the thread reads
  // the flag as soon as it starts.
  std::atomic<bool> done_{false};
  std::thread thread_;
};

struct SceneFiles {
  // Declared before dir, which is initialised from its path.
  Scratch scratch{"files"};
  fs::path dir = scratch.path;
  SceneFiles() {
    // Gone is listed here but never written, which gives the case of a file that cannot be opened.
    Write(dir / "index.json", R"({"first": "Home", "scenes": {"Home": "Home.json", "Pipe": "Pipe.json",
        "Zero": "Zero.json", "Big": "Big.json", "Edge": "Edge.json", "Folder": "Folder.json", "Gone": "Gone.json"}})");
    Write(dir / "Home.json", kHome);
    EXPECT_EQ(::mkfifo((dir / "Pipe.json").c_str(), 0600), 0);
    // A link with a harmless name to a device that never ends. The check has to look at what the
    // link leads to, and a read without a limit would never finish.
    fs::create_symlink("/dev/zero", dir / "Zero.json");
    // A valid scene padded to exactly the limit loads; one byte more does not.
    std::string edge = R"({"objects": [{"name": "Edge"}]})";
    // Trailing spaces are valid JSON, so the padding changes only the size.
    edge.resize(eng::kMaxTextFileBytes, ' ');
    Write(dir / "Edge.json", edge);
    Write(dir / "Big.json", edge + " ");
    fs::create_directory(dir / "Folder.json");
  }
  std::string Path(const std::string& file) const { return (dir / file).string(); }
};

TEST(SceneFilesRead, OnlyRegularFilesOfASaneSizeAreRead) {
  SceneFiles files;
  TestWorld w(false);
  std::string error;
  ASSERT_TRUE(w.engine.scenes.OpenIndex(files.dir.string(), error)) << error;
  // Declared after `files`, so it is destroyed first and its thread has ended before the folder
  // with the pipe is removed.
  PipeRescue rescue(files.dir / "Pipe.json");
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"Pipe", files.Path("Pipe.json") + ": not a regular file"},
      {"Zero", files.Path("Zero.json") + ": not a regular file"},
      {"Big", files.Path("Big.json") + ": larger than 4 MiB"},
      {"Folder", files.Path("Folder.json") + ": not a regular file"},
      {"Gone", files.Path("Gone.json") + ": cannot be opened (No such file or directory)"},
  };
  for (const auto& [scene, expected] : cases) {
    error.clear();
    // A failed read is an empty text together with a filled error; the error is cleared before
    // each call so that an old one cannot pass for a new one.
    EXPECT_EQ(w.engine.scenes.SceneText(scene, error), "") << scene;
    EXPECT_EQ(error, expected);
  }
  error.clear();
  EXPECT_EQ(w.engine.scenes.SceneText("Edge", error).size(), eng::kMaxTextFileBytes);
  EXPECT_EQ(error, "");
}

TEST(SceneFilesRead, AnUnreadableSceneIsLoggedAndTheGameStaysWhereItIs) {
  SceneFiles files;
  TestWorld w(false);
  std::string error;
  ASSERT_TRUE(w.engine.scenes.OpenIndex(files.dir.string(), error)) << error;
  PipeRescue rescue(files.dir / "Pipe.json");
  ASSERT_TRUE(w.Load("Home"));
  for (const std::string scene : {"Pipe", "Zero", "Big", "Folder"}) {
    w.ClearLog();
    w.engine.scenes.LoadScene(scene);
    // LoadScene only asks for the scene; the file is read and the outcome logged when the frame
    // runs.
    w.Frames(1);
    EXPECT_TRUE(w.Logged("Scene '" + scene + "' cannot be loaded: " + files.Path(scene + ".json"))) << scene;
    EXPECT_EQ(w.engine.scenes.ActiveName(), "Home");
    EXPECT_NE(w.engine.scenes.Find("Stay"), nullptr);
  }
  // After four failed loads a good one must still go through, so no failure may leave the manager
  // stuck.
  w.engine.scenes.LoadScene("Edge");
  w.Frames(1);
  EXPECT_EQ(w.engine.scenes.ActiveName(), "Edge");
}

TEST(SceneNames, AMalformedOrUnknownNameIsLoggedAndTheGameStays) {
  TestWorld w(false);
  w.AddScene("Home", kHome);
  w.AddScene("../Home", kHome);  // tools and tests get the same rule as the index
  EXPECT_TRUE(w.Logged("Scene name '../Home' is not a plain name (1 to 64 letters, digits, '_', '-'); left out"));
  EXPECT_FALSE(w.engine.scenes.HasScene("../Home"));
  ASSERT_TRUE(w.Load("Home"));
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"../Home", "Scene name '../Home' is not a plain name; staying in 'Home'"},
      {"/etc/passwd", "Scene name '/etc/passwd' is not a plain name; staying in 'Home'"},
      {"", "Scene name '' is not a plain name; staying in 'Home'"},
      {"Nowhere", "Scene 'Nowhere' does not exist; staying in 'Home'"},
  };
  for (const auto& [name, line] : cases) {
    w.ClearLog();
    w.engine.scenes.LoadScene(name);
    // A bad name is refused in the call itself: nothing is left waiting, so no frame has to run.
    EXPECT_FALSE(w.engine.scenes.HasPendingLoad()) << name;
    EXPECT_FALSE(w.engine.scenes.LoadSceneNow(name)) << name;
    // LoadScene and LoadSceneNow each log the line once, and nothing else is logged.
    EXPECT_EQ(w.Log(), (std::vector<std::string>{line, line}));
    EXPECT_EQ(w.engine.scenes.ActiveName(), "Home");
  }
}

TEST(SceneNames, PlainNamesAreLettersDigitsUnderscoresAndDashes) {
  for (const std::string& ok :
       std::vector<std::string>{"Home", "MusicKitchen", "level_2", "a-b", "7", std::string(64, 'x')})
    EXPECT_TRUE(eng::SceneManager::IsPlainName(ok)) << ok;
  // The last entry needs its explicit length of 3: built from the literal alone, the string would
  // end at the zero byte and be "a", which is a plain name. The 65 letters are one more than the
  // longest name allowed above.
  for (const std::string& bad : std::vector<std::string>{"", "..", "../x", "a/b", "a\\b", "a.b", "a b", "é",
                                                         std::string(65, 'x'), std::string("a\0b", 3)})
    EXPECT_FALSE(eng::SceneManager::IsPlainName(bad)) << bad;
}

}  // namespace
