// Input scripts: plain decimal times within a day, world points and key codes that read as
// they look; a bad line is refused with its number, and only a regular file is read.
#include "app/InputScript.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

struct BadLine {
  const char* name;
  const char* line;
  const char* why;
};

class InputScriptLine : public ::testing::TestWithParam<BadLine> {};

// Every bad line comes after three good ones, a comment and a blank line: it is line 6.
TEST_P(InputScriptLine, IsRefusedWithItsLineNumber) {
  const std::string text = std::string("at 0 tap A\nat 1.5 drag A to B\n# a comment\n\nat 2 key 27\n") + GetParam().line + "\nat 9 tap A\n";
  app::InputScript script;
  std::string error;
  EXPECT_FALSE(script.Parse(text, error));
  EXPECT_EQ(error, std::string("input line 6: ") + GetParam().why);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, InputScriptLine,
    ::testing::Values(
        BadLine{"infinity", "at inf tap A", "bad time 'inf' (plain decimal seconds, 0 to 86400)"},
        BadLine{"notANumber", "at nan tap A", "bad time 'nan' (plain decimal seconds, 0 to 86400)"},
        BadLine{"huge", "at 1e308 tap A", "bad time '1e308' (plain decimal seconds, 0 to 86400)"},
        BadLine{"hex", "at 0x10 tap A", "bad time '0x10' (plain decimal seconds, 0 to 86400)"},
        BadLine{"exponent", "at 1e1 tap A", "bad time '1e1' (plain decimal seconds, 0 to 86400)"},
        BadLine{"negative", "at -1 tap A", "bad time '-1' (plain decimal seconds, 0 to 86400)"},
        BadLine{"plusSign", "at +1 tap A", "bad time '+1' (plain decimal seconds, 0 to 86400)"},
        BadLine{"bareFraction", "at .5 tap A", "bad time '.5' (plain decimal seconds, 0 to 86400)"},
        BadLine{"trailingDot", "at 5. tap A", "bad time '5.' (plain decimal seconds, 0 to 86400)"},
        BadLine{"overADay", "at 86400.001 tap A", "bad time '86400.001' (plain decimal seconds, 0 to 86400)"},
        BadLine{"manyDigits", "at 99999999999999999999999 tap A",
                "bad time '99999999999999999999999' (plain decimal seconds, 0 to 86400)"},
        BadLine{"keyHex", "at 3 key 0x1b", "bad key code '0x1b' (a whole decimal number)"},
        BadLine{"keyNegative", "at 3 key -27", "bad key code '-27' (a whole decimal number)"},
        BadLine{"keyTooLarge", "at 3 key 99999999999", "bad key code '99999999999' (a whole decimal number)"},
        BadLine{"keyFraction", "at 3 key 2.5", "bad key code '2.5' (a whole decimal number)"},
        BadLine{"pointInfinite", "at 3 drag A to inf,0", "bad point 'inf,0' (plain decimal x,y, each within 1000000)"},
        BadLine{"pointExponent", "at 3 drag A to 1e39,0", "bad point '1e39,0' (plain decimal x,y, each within 1000000)"},
        BadLine{"pointFar", "at 3 drag A to 0,-1000001", "bad point '0,-1000001' (plain decimal x,y, each within 1000000)"},
        BadLine{"pointHalf", "at 3 drag A to 1,", "bad point '1,' (plain decimal x,y, each within 1000000)"},
        BadLine{"noAction", "at 3", "expected 'at TIME ACTION ...'"},
        BadLine{"unknownAction", "at 3 press A", "expected 'tap OBJ', 'drag OBJ to OBJ|X,Y' or 'key CODE'"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(InputScript, GoodLinesStillParse) {
  app::InputScript script;
  std::string error;
  ASSERT_TRUE(script.Parse("at 0 tap A\nat 86400 key 2147483647\nat 007.250 drag Canvas/Tray/2 to -0.5,1000000\n"
                           "at 1 drag A to Kadai   # earlier than the line before: runs right after it\n",
                           error))
      << error;
  const auto& a = script.Actions();
  ASSERT_EQ(a.size(), 4u);
  EXPECT_EQ(a[0].at, 0);
  EXPECT_EQ(a[1].at, 86400);
  EXPECT_EQ(a[1].key, 2147483647);
  EXPECT_EQ(a[2].at, 7.25);
  EXPECT_EQ(a[2].object, "Canvas/Tray/2");
  EXPECT_TRUE(a[2].target.empty());
  EXPECT_EQ(a[2].point, (eng::Vec2{-0.5f, 1000000}));
  EXPECT_EQ(a[3].target, "Kadai");
  EXPECT_EQ(a[3].line, 4);
}

struct ScriptFiles : ::testing::Test {
  fs::path dir = fs::temp_directory_path() / ("samosa-input-" + std::to_string(getpid()));
  void SetUp() override {
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
};

TEST_F(ScriptFiles, OnlyARegularFileIsReadAsTheScript) {
  std::ofstream(dir / "good.txt") << "at 1 tap A\n";
  std::ofstream(dir / "bad.txt") << "at 1 tap A\nat inf tap B\n";
  ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
  const std::string d = dir.string();
  const std::vector<std::pair<std::string, std::string>> cases = {
      {d, "input script " + d + ": not a regular file"},
      {d + "/pipe", "input script " + d + "/pipe: not a regular file"},
      {"/dev/zero", "input script /dev/zero: not a regular file"},
      {d + "/none.txt", "input script " + d + "/none.txt: cannot be opened (No such file or directory)"},
      {d + "/bad.txt", d + "/bad.txt: input line 2: bad time 'inf' (plain decimal seconds, 0 to 86400)"},
  };
  for (const auto& [path, expected] : cases) {
    app::InputScript script;
    std::string error;
    EXPECT_FALSE(script.Load(path, error)) << path;
    EXPECT_EQ(error, expected);
  }
  app::InputScript script;
  std::string error;
  ASSERT_TRUE(script.Load(d + "/good.txt", error)) << error;
  EXPECT_EQ(script.Actions().size(), 1u);
}

}  // namespace
