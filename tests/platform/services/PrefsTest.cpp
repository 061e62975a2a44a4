/*
 * Checks the preferences store against real files: what it keeps, what it refuses, and what it
 * does when the disk gets in the way. Each test works in its own TempDir, opens the store on a
 * path there, changes values and then flushes directly or lets the end of a frame do it. A second
 * world opened on the same file stands for a restart. The world's log is compared word for word in
 * many places, so a changed message breaks tests here. Together they pin three outcomes for a bad
 * start: damaged content is moved aside, an unreadable or impossible path is left alone and the
 * play stays in memory, and a failing write is tried again later.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/services/Prefs.h"
#include "support/TestWorld.h"

namespace fs = std::filesystem;
using testing_world::TestWorld;

namespace {
// One folder per test (a parameterised test's name holds a slash: one level, not two).
std::string ScratchName() {
  // current_test_info is null outside a running test, so a TempDir can only be made inside a test
  // body or fixture.
  std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
  std::replace(name.begin(), name.end(), '/', '-');
  return "samosa-prefs-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" + name;
}

// A scratch folder that starts empty and is removed with its contents at the end of the test.
struct TempDir {
  TempDir() : path(fs::temp_directory_path() / ScratchName()) {
    std::error_code ec;
    // A run that was cut short can leave a folder of the same name behind, and old files in it
    // would upset the counts and listings.
    fs::remove_all(path, ec);
    fs::create_directories(path);
  }
  ~TempDir() {
    // Give back any access a test took away, so that the folder can go.
    std::error_code ec;
    // Access is added to each entry before the iterator steps on, so a locked folder is opened up
    // before the walk goes down into it. Links are passed over because the permission change would
    // act on their target.
    for (auto it = fs::recursive_directory_iterator(path, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
      if (!it->is_symlink()) fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(path, ec);
  }
  fs::path path;
};

std::string ReadAll(const fs::path& p) {
  // Binary mode, so the bytes compared are the bytes on disk.
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Every name under `dir` with its kind, size and mode: what "left alone" is checked against.
std::vector<std::string> Listing(const fs::path& dir) {
  std::vector<std::string> out;
  std::error_code ec;
  // Folders that cannot be opened are listed themselves but not entered, so a locked folder does
  // not end the walk.
  for (auto it = fs::recursive_directory_iterator(dir, fs::directory_options::skip_permission_denied, ec);
       !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    // lstat describes a link itself and not its target, which also lets a link loop be listed.
    struct stat st {};
    ::lstat(it->path().c_str(), &st);
    out.push_back(it->path().string() + " " + std::to_string(st.st_mode) + " " + std::to_string(st.st_size));
  }
  // Directory order is unspecified, so two listings can only be compared once sorted.
  std::sort(out.begin(), out.end());
  return out;
}

// Whether taking away read access keeps this process out (not so for root).
bool PermissionsBite(const fs::path& dir) {
  // Tries it out on a file with no permissions at all; if that file still opens, the tests that
  // need a locked file or folder must be skipped.
  const fs::path probe = dir / "probe";
  { std::ofstream(probe) << "x"; }
  fs::permissions(probe, fs::perms::none);
  const int fd = ::open(probe.c_str(), O_RDONLY);
  if (fd >= 0) ::close(fd);
  fs::remove(probe);
  return fd < 0;
}

// A store at `file` that fails to write: a plain file stands where its folder must be made.
struct BlockedFolder {
  // The stream is a temporary, so the file is closed and on disk when the constructor returns.
  // Clear removes it, after which the store can make its folder.
  explicit BlockedFolder(const fs::path& folder) : folder(folder) { std::ofstream(folder) << "in the way"; }
  void Clear() const { fs::remove(folder); }
  fs::path folder;
};
}  // namespace

TEST(Prefs, ValuesSurviveARestartWithTheirTypes) {
  TempDir dir;
  // The folder "sub" does not exist yet; the store has to make it when it first writes.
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
    // The temporary file is gone: only the store is left in its folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path / "sub"), fs::directory_iterator()), 1);
    EXPECT_TRUE(w.Log().empty());
  }
  // A new world on the same file: these values can only have come from disk.
  TestWorld w(false);
  w.engine.prefs.Open(file);
  EXPECT_EQ(w.engine.prefs.GetInt("Vibrate", 1), 2);
  EXPECT_FLOAT_EQ(w.engine.prefs.GetFloat("BGMVolume", 1), 0.5f);
  EXPECT_EQ(w.engine.prefs.GetString("rewards"), "0101");
  // A key of another type reads as its default, as does a missing one.
  EXPECT_EQ(w.engine.prefs.GetInt("BGMVolume", 7), 7);
  EXPECT_FLOAT_EQ(w.engine.prefs.GetFloat("Missing", 1.0f), 1.0f);
  w.engine.prefs.DeleteAll();
  // Flushing and opening again shows that the deletion reached the file and not just the values in
  // memory.
  EXPECT_TRUE(w.engine.prefs.Flush());
  w.engine.prefs.Open(file);
  EXPECT_FALSE(w.engine.prefs.HasKey("Vibrate"));
}

// Paths that cannot hold the store, one row each.
struct PathTrouble {
  const char* name;
  std::function<fs::path(const fs::path&)> make;  // builds the trouble, returns the store's path
  // The middle of the expected log line; the test adds the path before it and the shared ending
  // after it.
  const char* says;
  // Set for rows that rest on access being denied, which has no effect when the process runs as
  // root.
  bool needsPermissions;
};

class PrefsPathTrouble : public ::testing::TestWithParam<PathTrouble> {};

TEST_P(PrefsPathTrouble, IsLoggedOnceAndThePlayGoesOnInMemory) {
  const PathTrouble& c = GetParam();
  TempDir dir;
  if (c.needsPermissions && !PermissionsBite(dir.path))
    GTEST_SKIP() << "running with root's access: a folder without access cannot be shown";
  const fs::path file = c.make(dir.path);
  // Taken after the trouble is built and before the store opens, so any difference later is the
  // store's doing.
  const auto before = Listing(dir.path);
  TestWorld w(false);
  // An error from the file system must end up in the log and not leave Open as an exception.
  EXPECT_NO_THROW(w.engine.prefs.Open(file.string()));
  ASSERT_EQ(w.Log().size(), 1u);
  EXPECT_EQ(w.Log()[0], "Preferences file " + file.string() + " " + c.says +
                            " playing with default settings, which will not be saved");
  EXPECT_FALSE(w.engine.prefs.Persistent());
  EXPECT_EQ(w.engine.prefs.GetInt("Vibrate", 1), 1);

  // The play goes on with the values in memory, and nothing on disk is touched.
  w.engine.prefs.SetInt("Vibrate", 0);
  EXPECT_EQ(w.engine.prefs.GetInt("Vibrate", 1), 0);
  w.AddScene("S", R"({"objects": []})");
  w.Load("S");
  w.Frames(3);
  // With no file to save to, a changed value does not stay pending, and Flush reports success
  // because there is nothing to do.
  EXPECT_FALSE(w.engine.prefs.Dirty());
  EXPECT_TRUE(w.engine.prefs.Flush());
  EXPECT_EQ(w.Log().size(), 1u);
  EXPECT_EQ(Listing(dir.path), before);
}

INSTANTIATE_TEST_SUITE_P(
    Prefs, PrefsPathTrouble,
    ::testing::Values(PathTrouble{"FolderWhereTheFileShouldBe",
                                  [](const fs::path& d) {
                                    // The inner folder keeps prefs.json from being empty, so
                                    // removing or replacing it would show in the listing.
                                    fs::create_directories(d / "prefs.json" / "inside");
                                    return d / "prefs.json";
                                  },
                                  "cannot be used (it is a folder);", false},
                      PathTrouble{"ParentFolderWithoutAccess",
                                  [](const fs::path& d) {
                                    fs::create_directories(d / "locked");
                                    // Stores 0 where the test reads with a default of 1, so a
                                    // result of 1 proves that this file was not used.
                                    std::ofstream(d / "locked" / "prefs.json") << R"({"Vibrate": {"int": 0}})";
                                    // Comes last, because after this the file inside could no
                                    // longer be made.
                                    fs::permissions(d / "locked", fs::perms::none);
                                    return d / "locked" / "prefs.json";
                                  },
                                  "cannot be read (Permission denied); left it as it is and", true},
                      PathTrouble{"SymlinkLoop",
                                  [](const fs::path& d) {
                                    // The second path is the link being made, so a.json points to
                                    // b.json and the next line points it back. A link may be made
                                    // before its target exists.
                                    fs::create_symlink(d / "b.json", d / "a.json");
                                    fs::create_symlink(d / "a.json", d / "b.json");
                                    return d / "a.json";
                                  },
                                  "cannot be used (Too many levels of symbolic links);", false},
                      PathTrouble{"NameTooLong",
                                  [](const fs::path& d) { return d / (std::string(300, 'p') + ".json"); },
                                  "cannot be used (File name too long);", false},
                      PathTrouble{"FileWhereAFolderShouldBe",
                                  [](const fs::path& d) {
                                    // A plain file in the place of a parent folder, so nothing can
                                    // exist below it.
                                    std::ofstream(d / "plain") << "not a folder";
                                    return d / "plain" / "prefs.json";
                                  },
                                  "cannot be used (Not a directory);", false}),
    [](const ::testing::TestParamInfo<PathTrouble>& info) { return std::string(info.param.name); });

TEST(Prefs, AFileOfTheWrongShapeIsSetAsideWhole) {
  TempDir dir;
  const std::string file = (dir.path / "prefs.json").string();
  // File content and the reason expected in the log. The first row breaks off in the middle of a
  // number, the second is an empty file, and the last two are valid JSON of the wrong kind.
  const std::vector<std::pair<const char*, const char*>> cases = {
      {"{\"BGMVolume\": {\"float\": 0.", "is not JSON"},
      {"", "is not JSON"},
      {"[1, 2]", "is not a JSON object"},
      {"null", "is not a JSON object"},
  };
  for (auto& [broken, says] : cases) {
    { std::ofstream(file) << broken; }
    // A new world for each row, so the log holds only that row's line.
    TestWorld w(false);
    w.engine.prefs.Open(file);
    EXPECT_FLOAT_EQ(w.engine.prefs.GetFloat("BGMVolume", 1.0f), 1.0f) << broken;
    ASSERT_EQ(w.Log().size(), 1u) << broken;
    EXPECT_EQ(w.Log()[0], "Preferences file " + file + " " + says + "; started from defaults and moved the file to " +
                              file + ".corrupt")
        << broken;
    EXPECT_EQ(ReadAll(file + ".corrupt"), broken);  // nothing of the player's file is lost
    EXPECT_FALSE(fs::exists(file));
    // Frees the name for the next row; otherwise its file would be set aside under a numbered name
    // and the check above would fail.
    fs::remove(file + ".corrupt");
  }
}

TEST(Prefs, DamagedEntriesCostOnlyThemselves) {
  TempDir dir;
  const std::string file = (dir.path / "prefs.json").string();
  // Three good entries and seven bad ones, each bad in its own way. For example 1e39 is valid JSON
  // but beyond the largest float, about 3.4e38, and 3000000000 is beyond the largest 32-bit int,
  // 2147483647.
  const std::string text = R"({
    "Vibrate": {"int": 0},
    "BGMVolume": {"float": 0.25},
    "rewards": {"text": "0101"},
    "Nulled": {"float": null},
    "TooBig": {"float": 1e39},
    "Shapeless": 3,
    "Unknown": {"double": 1.0},
    "TwoTypes": {"int": 1, "float": 1.0},
    "IntTooBig": {"int": 3000000000},
    "IntAsText": {"int": "2"}
  })";
  { std::ofstream(file) << text; }
  {
    TestWorld w(false);
    w.engine.prefs.Open(file);
    EXPECT_EQ(w.engine.prefs.GetInt("Vibrate", 1), 0);
    EXPECT_FLOAT_EQ(w.engine.prefs.GetFloat("BGMVolume", 1), 0.25f);
    EXPECT_EQ(w.engine.prefs.GetString("rewards"), "0101");
    // A damaged entry is dropped and not repaired, so its key reads as missing.
    for (const char* gone : {"Nulled", "TooBig", "Shapeless", "Unknown", "TwoTypes", "IntTooBig", "IntAsText"})
      EXPECT_FALSE(w.engine.prefs.HasKey(gone)) << gone;
    ASSERT_EQ(w.Log().size(), 1u);
    // The names come in sorted order and stop after five; TwoTypes and Unknown are the "2 more",
    // which makes seven.
    EXPECT_EQ(w.Log()[0], "Preferences file " + file +
                              R"( has 7 damaged entries ("IntAsText", "IntTooBig", "Nulled", "Shapeless", "TooBig")"
                              R"( and 2 more); kept the other 3 keys and moved the file to )" +
                              file + ".corrupt");
    EXPECT_EQ(ReadAll(file + ".corrupt"), text);
    // The kept keys are saved again at the end of the first frame, without the damage.
    EXPECT_TRUE(w.engine.prefs.Dirty());
    // Running the frame writes the three kept keys to a new file at the old path, since the
    // damaged one was moved away.
    w.Frames(1);
  }
  TestWorld w(false);
  w.engine.prefs.Open(file);
  // An empty log on the second start shows that the rewritten file holds no damage.
  EXPECT_TRUE(w.Log().empty());
  EXPECT_EQ(w.engine.prefs.GetInt("Vibrate", 1), 0);
  EXPECT_FLOAT_EQ(w.engine.prefs.GetFloat("BGMVolume", 1), 0.25f);
  EXPECT_EQ(w.engine.prefs.GetString("rewards"), "0101");
}

TEST(Prefs, EachCorruptionKeepsItsOwnSetAsideFile) {
  TempDir dir;
  const std::string file = (dir.path / "prefs.json").string();
  // The first and third are not JSON at all and the second has one bad entry, so both kinds of
  // damage share the same run of names.
  const std::vector<std::string> texts = {"first {", R"({"Vibrate": {"int": 0}, "Bad": 1})", "third ["};
  // The first file gets the plain name and later ones count up from 1, so an earlier file is not
  // replaced.
  const std::vector<std::string> asides = {file + ".corrupt", file + ".corrupt.1", file + ".corrupt.2"};
  for (size_t i = 0; i < texts.size(); ++i) {
    { std::ofstream(file) << texts[i]; }
    TestWorld w(false);
    w.engine.prefs.Open(file);
    ASSERT_EQ(w.Log().size(), 1u);
    EXPECT_NE(w.Log()[0].find("moved the file to " + asides[i]), std::string::npos) << w.Log()[0];
  }
  // Read only after all three rounds, so a later one overwriting an earlier file would be caught.
  for (size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(ReadAll(asides[i]), texts[i]) << asides[i];
}

TEST(Prefs, AFileThatCannotBeReadIsLeftAloneAndNeverOverwritten) {
  TempDir dir;
  if (!PermissionsBite(dir.path)) GTEST_SKIP() << "running with root's access: every file can be read";
  const fs::path file = dir.path / "prefs.json";
  const std::string text = R"({"Vibrate": {"int": 0}})";
  { std::ofstream(file) << text; }
  // Write access stays, so the store could overwrite the file it cannot read; the test shows that
  // it does not.
  fs::permissions(file, fs::perms::owner_write);
  const auto before = Listing(dir.path);

  TestWorld w(false);
  w.engine.prefs.Open(file.string());
  ASSERT_EQ(w.Log().size(), 1u);
  EXPECT_EQ(w.Log()[0], "Preferences file " + file.string() +
                            " cannot be read (Permission denied); left it as it is and playing with default "
                            "settings, which will not be saved");
  // A changed value gives the store a reason to save, which is what could destroy the file.
  w.engine.prefs.SetInt("Vibrate", 1);
  w.AddScene("S", R"({"objects": []})");
  w.Load("S");
  w.Frames(2);
  EXPECT_TRUE(w.engine.prefs.Flush());
  EXPECT_EQ(Listing(dir.path), before);  // no *.corrupt, same size and mode
  // Only after the listings were compared, since this changes the mode they record.
  fs::permissions(file, fs::perms::owner_read, fs::perm_options::add);
  EXPECT_EQ(ReadAll(file), text);
}

TEST(Prefs, NonFiniteFloatsAreNeverStored) {
  TempDir dir;
  const std::string file = (dir.path / "prefs.json").string();
  {
    TestWorld w(false);
    w.engine.prefs.Open(file);
    w.engine.prefs.SetFloat("Speed", 0.25f);
    for (float bad : {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                      std::numeric_limits<float>::quiet_NaN()}) {
      // Speed already has a good value, which must survive; Fresh has none, so the key must not
      // come into being.
      w.engine.prefs.SetFloat("Speed", bad);
      w.engine.prefs.SetFloat("Fresh", bad);
    }
    EXPECT_FLOAT_EQ(w.engine.prefs.GetFloat("Speed"), 0.25f);
    EXPECT_FALSE(w.engine.prefs.HasKey("Fresh"));
    // Six bad values were set on two keys, yet there is one line, and it names the first key.
    ASSERT_EQ(w.Log().size(), 1u);  // said once, not once per slider frame
    EXPECT_EQ(w.Log()[0], R"(Preferences: ignored a value that is not a finite number for "Speed")");
    EXPECT_TRUE(w.engine.prefs.Flush());
  }
  // JSON cannot hold infinity or NaN, and the library writes them as null, so that word in the
  // file would give a stored one away.
  EXPECT_EQ(ReadAll(file).find("null"), std::string::npos) << ReadAll(file);
  TestWorld w(false);
  w.engine.prefs.Open(file);
  EXPECT_TRUE(w.Log().empty());
  EXPECT_FLOAT_EQ(w.engine.prefs.GetFloat("Speed"), 0.25f);
}

TEST(Prefs, VolumesStayBetweenZeroAndOne) {
  TempDir dir;
  const std::string file = (dir.path / "prefs.json").string();
  // Set by the game, and read back from a hand-edited file: both are kept in range.
  { std::ofstream(file) << R"({"MUSICVOL": {"float": 2.5}, "SFXVOL": {"float": -1}, "Speed": {"float": 3}})"; }
  TestWorld w(false);
  w.engine.prefs.Open(file);
  // A volume out of range in the file is pulled into range without being reported as damage, and
  // the file is not set aside.
  EXPECT_TRUE(w.Log().empty());
  EXPECT_FLOAT_EQ(w.engine.prefs.GetFloat("MUSICVOL"), 1.0f);
  EXPECT_FLOAT_EQ(w.engine.prefs.GetFloat("SFXVOL"), 0.0f);
  EXPECT_FLOAT_EQ(w.engine.prefs.GetFloat("Speed"), 3.0f);  // no range declared: as stored
  // Key, value set, value expected back. Both ends of the range and a value inside it are covered,
  // so 0 and 1 themselves must pass unchanged.
  const std::vector<std::tuple<const char*, float, float>> cases = {
      {"BGMVolume", 3.0f, 1.0f}, {"SoundVolume", -2.0f, 0.0f}, {"MUSICVOL", 1.5f, 1.0f},
      {"SFXVOL", 0.4f, 0.4f},    {"BGMVolume", 0.0f, 0.0f},    {"SoundVolume", 1.0f, 1.0f}};
  for (auto& [key, set, stored] : cases) {
    w.engine.prefs.SetFloat(key, set);
    // The default of -9 lies outside the range, so a value that was not stored cannot pass for a
    // clamped one.
    EXPECT_FLOAT_EQ(w.engine.prefs.GetFloat(key, -9), stored) << key << " set to " << set;
  }
}

TEST(Prefs, AFailingWriteIsLoggedOnceAndRetriedWithBackoff) {
  TempDir dir;
  const fs::path file = dir.path / "sub" / "prefs.json";
  TestWorld w(false);
  w.engine.prefs.Open(file.string());
  // Must come after Open. At that point the folder is merely missing, which is no trouble; a file
  // standing there at Open would put the store in memory-only mode, and no write would be tried.
  BlockedFolder blocked(dir.path / "sub");
  w.engine.prefs.SetInt("Vibrate", 0);

  // The first try is made at once and fails, which sets the retry time to 0.5.
  EXPECT_FALSE(w.engine.prefs.FlushDue(0.0));
  ASSERT_EQ(w.Log().size(), 1u);
  // rfind with position 0 can only match at the start, so this asks whether the line begins with
  // the text. The system's own reason comes after it and is left open.
  EXPECT_EQ(w.Log()[0].rfind("Preferences could not be saved to " + file.string() + " (cannot make the folder ", 0), 0u)
      << w.Log()[0];
  EXPECT_NE(w.Log()[0].find("); keeping them in memory and trying again"), std::string::npos) << w.Log()[0];
  // Each failed try doubles the wait, up to 4 s. Asking before the retry time tries nothing
  // (a try always moves the retry time).
  double now = 0;
  // The waits are 0.5, 1, 2, 4, 4 and 4 seconds, so the times add up to 0.5, 1.5, 3.5, 7.5, 11.5
  // and 15.5.
  for (double retryAt : {0.5, 1.5, 3.5, 7.5, 11.5, 15.5}) {
    EXPECT_DOUBLE_EQ(w.engine.prefs.RetryAt(), retryAt);
    EXPECT_FALSE(w.engine.prefs.FlushDue(retryAt - 0.01));
    EXPECT_DOUBLE_EQ(w.engine.prefs.RetryAt(), retryAt);
    now = retryAt;
    // The last round makes no due try, so 15.5 still stands as the retry time for the checks after
    // the loop.
    if (retryAt < 15.5) {
      EXPECT_FALSE(w.engine.prefs.FlushDue(now));
    }
  }
  // Six tries have failed by now and only the first was logged; the value is still waiting to be
  // saved.
  EXPECT_EQ(w.Log().size(), 1u);
  EXPECT_TRUE(w.engine.prefs.Dirty());

  // Once the folder can be made, the next due try writes and says so once.
  blocked.Clear();
  // The folder could be made now, but the time has not come, so nothing is written.
  EXPECT_FALSE(w.engine.prefs.FlushDue(15.4));
  EXPECT_FALSE(fs::exists(file));
  EXPECT_TRUE(w.engine.prefs.FlushDue(15.5));
  EXPECT_TRUE(fs::exists(file));
  ASSERT_EQ(w.Log().size(), 2u);
  EXPECT_EQ(w.Log()[1], "Preferences saved to " + file.string() + " again");
  // Zero means that no wait is pending: a success clears the backoff.
  EXPECT_DOUBLE_EQ(w.engine.prefs.RetryAt(), 0.0);
  w.engine.prefs.SetInt("Vibrate", 1);
  EXPECT_TRUE(w.engine.prefs.FlushDue(15.6));  // back to writing at once
  EXPECT_EQ(w.Log().size(), 2u);
}

TEST(Prefs, TheEngineRetriesAtThatPaceInRealTimeAndTheQuitFlushTriesAtOnce) {
  TempDir dir;
  const fs::path file = dir.path / "sub" / "prefs.json";
  TestWorld w(false);
  w.AddScene("S", R"({"objects": []})");
  w.Load("S");
  // Opened before the blocking file is made, so the store counts as usable and its writes fail
  // instead.
  w.engine.prefs.Open(file.string());
  BlockedFolder blocked(dir.path / "sub");
  w.engine.prefs.SetInt("Vibrate", 0);
  w.engine.timeScale = 0;  // the retries count real time, not game time
  w.Frames(601);           // ten seconds of frames: one line, not six hundred
  EXPECT_EQ(w.Log().size(), 1u);
  // The next try lies ahead on the real clock by no more than the longest wait, which shows that
  // the engine passes real time although game time stands still.
  EXPECT_GT(w.engine.prefs.RetryAt(), w.engine.realtime);
  EXPECT_LE(w.engine.prefs.RetryAt(), w.engine.realtime + 4.0);

  // The quit flush does not wait for the retry time.
  blocked.Clear();
  // Unlike FlushDue, Flush takes no time and tries whatever the retry time is.
  EXPECT_TRUE(w.engine.prefs.Flush());
  EXPECT_EQ(nlohmann::json::parse(ReadAll(file))["Vibrate"]["int"], 0);
  EXPECT_EQ(w.Log().back(), "Preferences saved to " + file.string() + " again");
}

TEST(Prefs, AThingPlantedAtTheTemporaryNameIsNeverWrittenThrough) {
  // A link at the name the store would write first, pointing at a file that exists or not.
  for (bool victimExists : {true, false}) {
    // A fresh folder for each round; the one before is removed when its round ends.
    TempDir dir;
    const fs::path file = dir.path / "prefs.json";
    const fs::path victim = dir.path / "victim.txt";
    if (victimExists) std::ofstream(victim) << "keep me";
    // The temporary name is the store's file name, the process id and ".tmp", so it can be worked
    // out beforehand. If the store changes its naming, this link no longer lies in its way and the
    // test proves nothing.
    const fs::path planted = dir.path / ("prefs.json." + std::to_string(::getpid()) + ".tmp");
    fs::create_symlink(victim, planted);

    TestWorld w(false);
    w.engine.prefs.Open(file.string());
    w.engine.prefs.SetInt("Vibrate", 0);
    // The save must still succeed and without a log line: a name already taken is no reason to
    // fail.
    EXPECT_TRUE(w.engine.prefs.Flush()) << victimExists;
    EXPECT_TRUE(w.Log().empty()) << victimExists;
    // In the second round the link points at nothing, and writing through it would have created
    // the victim.
    EXPECT_EQ(victimExists, fs::exists(victim));
    if (victimExists) {
      EXPECT_EQ(ReadAll(victim), "keep me");
    }
    // The link is left in place, so the store neither used it nor removed it.
    EXPECT_TRUE(fs::is_symlink(planted));
    // Renaming the planted link onto the store's path would have made prefs.json a link too.
    EXPECT_FALSE(fs::is_symlink(file));
    EXPECT_EQ(nlohmann::json::parse(ReadAll(file))["Vibrate"]["int"], 0);
  }
}

TEST(Prefs, TwoStoresOnOneFileAlwaysLeaveItWhole) {
  // Two copies of the game on one file: each write replaces the file with a whole one.
  TempDir dir;
  const std::string file = (dir.path / "prefs.json").string();
  // Used only for its log; the two stores below are separate from the engine's own.
  TestWorld w(false);
  eng::Prefs a, b;
  a.Open(file);
  b.Open(file);
  for (int i = 0; i < 20; ++i) {
    // Even rounds write through a and odd ones through b, so each write lands on a file last
    // written by the other store.
    eng::Prefs& p = i % 2 ? b : a;
    p.SetInt("Writer", i);
    ASSERT_TRUE(p.Flush());
    // With exceptions turned off a broken file gives a discarded value, so the check below can
    // name the round that failed.
    const auto j = nlohmann::json::parse(ReadAll(file), nullptr, false);
    ASSERT_FALSE(j.is_discarded()) << i;
    // The last writer wins: the file holds this round's number and not the one the other store
    // remembers.
    EXPECT_EQ(j["Writer"]["int"], i);
  }
  // After twenty writes only prefs.json is left, so no temporary file was forgotten.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path), fs::directory_iterator()), 1);
  EXPECT_TRUE(w.Log().empty());
}
