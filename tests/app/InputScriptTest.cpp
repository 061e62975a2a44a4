// Input scripts: plain decimal times within a day, world points and key codes that read as
// they look; a bad line is refused with its number, and only a regular file is read.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "app/InputScript.h"
#include "platform/core/Input.h"
#include "platform/scene/Camera.h"
#include "support/TestWorld.h"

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
  // Comment and blank lines count towards the number: only three actions come before the bad line,
  // so a parser that numbered actions would report 4, not 6. The good line after it shows that
  // later input doesn't rescue the script.
  const std::string text =
      std::string("at 0 tap A\nat 1.5 drag A to B\n# a comment\n\nat 2 key 27\n") + GetParam().line + "\nat 9 tap A\n";
  app::InputScript script;
  std::string error;
  // One bad line refuses the whole script, even with good lines on both sides of it.
  EXPECT_FALSE(script.Parse(text, error));
  // The message is compared whole, so rewording it in the parser means changing the table below
  // too.
  EXPECT_EQ(error, std::string("input line 6: ") + GetParam().why);
}

// Several rows are refused for their form, not their size: '1e1' would be 10 seconds and '0x1b'
// would be key 27, both in range. Others sit just past a limit: 86400.001 seconds, -1000001 units,
// 0 and 1001 strokes. A line with no action gets the short "at TIME ACTION" message, while an
// unknown action or one of the wrong shape gets the full list of forms.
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
        BadLine{"pointExponent", "at 3 drag A to 1e39,0",
                "bad point '1e39,0' (plain decimal x,y, each within 1000000)"},
        BadLine{"pointFar", "at 3 drag A to 0,-1000001",
                "bad point '0,-1000001' (plain decimal x,y, each within 1000000)"},
        BadLine{"pointHalf", "at 3 drag A to 1,", "bad point '1,' (plain decimal x,y, each within 1000000)"},
        BadLine{"noAction", "at 3", "expected 'at TIME ACTION ...'"},
        BadLine{"rubNoStrokes", "at 3 rub A on B for 0", "bad stroke count '0' (a whole number from 1 to 1000)"},
        BadLine{"rubTooMany", "at 3 rub A on B for 1001", "bad stroke count '1001' (a whole number from 1 to 1000)"},
        BadLine{"rubFraction", "at 3 rub A on B for 2.5", "bad stroke count '2.5' (a whole number from 1 to 1000)"},
        BadLine{"rubSigned", "at 3 rub A on B for +2", "bad stroke count '+2' (a whole number from 1 to 1000)"},
        BadLine{"holdNoTime", "at 3 hold A for x", "bad hold time 'x' (plain decimal seconds, 0 to 86400)"},
        BadLine{"tapBadPoint", "at 3 tap 1,x", "bad point '1,x' (plain decimal x,y, each within 1000000)"},
        BadLine{"dragFromFar", "at 3 drag 2000000,0 to B",
                "bad point '2000000,0' (plain decimal x,y, each within 1000000)"},
        BadLine{"rubBadPoint", "at 3 rub A on 1e3,0 for 2",
                "bad point '1e3,0' (plain decimal x,y, each within 1000000)"},
        BadLine{"rubNoCount", "at 3 rub A on B",
                "expected 'tap OBJ|X,Y', 'drag OBJ|X,Y to OBJ|X,Y', 'rub OBJ|X,Y on OBJ|X,Y for N', 'hold OBJ|X,Y for "
                "S' or 'key CODE'"},
        BadLine{"rubWithTo", "at 3 rub A to B for 2",
                "expected 'tap OBJ|X,Y', 'drag OBJ|X,Y to OBJ|X,Y', 'rub OBJ|X,Y on OBJ|X,Y for N', 'hold OBJ|X,Y for "
                "S' or 'key CODE'"},
        BadLine{"unknownAction", "at 3 press A",
                "expected 'tap OBJ|X,Y', 'drag OBJ|X,Y to OBJ|X,Y', 'rub OBJ|X,Y on OBJ|X,Y for N', 'hold OBJ|X,Y for "
                "S' or 'key CODE'"}),
    [](const auto& info) { return std::string(info.param.name); });

// The accepting side of the limits in the table above: 86400 seconds, key 2147483647, a coordinate
// of 1000000 and 1000 strokes are all still allowed.
TEST(InputScript, GoodLinesStillParse) {
  app::InputScript script;
  std::string error;
  ASSERT_TRUE(
      script.Parse("at 0 tap A\nat 86400 key 2147483647\nat 007.250 drag Canvas/Tray/2 to -0.5,1000000\n"
                   "at 1 drag A to Kadai   # earlier than the line before: runs right after it\n",
                   error))
      << error;
  // Actions keep the order they were written in, not the order of their times: the one at 1 second
  // stays last, behind the one at 86400.
  const auto& a = script.Actions();
  ASSERT_EQ(a.size(), 4u);
  EXPECT_EQ(a[0].at, 0);
  EXPECT_EQ(a[1].at, 86400);
  EXPECT_EQ(a[1].key, 2147483647);
  // Leading and trailing zeros are accepted, so "007.250" reads as 7.25. That value is exact in
  // binary, which is why a plain equality check works.
  EXPECT_EQ(a[2].at, 7.25);
  EXPECT_EQ(a[2].object, "Canvas/Tray/2");
  // A drag ends either at a named object, kept in `target`, or at coordinates, kept in `point`; an
  // empty `target` marks the second case.
  EXPECT_TRUE(a[2].target.empty());
  EXPECT_EQ(a[2].point, (eng::Vec2{-0.5f, 1000000}));
  // The trailing comment and the spaces before it are not part of the name.
  EXPECT_EQ(a[3].target, "Kadai");
  // Lines are numbered from 1 and kept with the action after parsing.
  EXPECT_EQ(a[3].line, 4);
  app::InputScript rub;
  ASSERT_TRUE(rub.Parse("at 3 rub Canvas/Pin on Sheet for 2\nat 4 rub Pin on -1.5,2 for 1000\n", error)) << error;
  ASSERT_EQ(rub.Actions().size(), 2u);
  EXPECT_EQ(rub.Actions()[0].kind, app::ScriptAction::Rub);
  EXPECT_EQ(rub.Actions()[0].object, "Canvas/Pin");
  EXPECT_EQ(rub.Actions()[0].target, "Sheet");
  EXPECT_EQ(rub.Actions()[0].strokes, 2);
  EXPECT_TRUE(rub.Actions()[1].target.empty());
  EXPECT_EQ(rub.Actions()[1].point, (eng::Vec2{-1.5f, 2}));
  EXPECT_EQ(rub.Actions()[1].strokes, 1000);
}

// A tap or a drag at world points: the press goes down at the point, in the units of the
// drag targets, with no object needed there; a drag then travels to its target point.
TEST(InputScript, TapsAndDragsAtWorldPointsPressWhereTheyAreWritten) {
  testing_world::TestWorld w(false);
  w.AddScene("S",
             R"({"objects": [{"name": "Main Camera", "position": [0, 0, -10], "components": [{"type": "Camera"}]}]})");
  ASSERT_TRUE(w.Load("S"));
  w.Frames(1);
  app::InputScript script;
  std::string error;
  // All three are due at 0 but share one pointer, so they run one after another, and the indexes
  // below follow the order of the lines.
  ASSERT_TRUE(script.Parse("at 0 tap -3.5,2\nat 0 drag 1,1 to 4,-1.5\nat 0 hold 2,0 for 0.5\n", error)) << error;
  ASSERT_EQ(script.Actions().size(), 3u);
  // Where an action starts is held in `object` or `atPoint`, separate from the `target` or `point`
  // where a drag ends.
  EXPECT_TRUE(script.Actions()[0].object.empty());
  EXPECT_EQ(script.Actions()[0].atPoint, (eng::Vec2{-3.5f, 2}));
  // Turns the pointer's screen position back into world units. The depth of 10 is the camera's
  // distance from the z = 0 plane, as it stands at z = -10.
  auto world = [&] { return eng::Camera::ScreenToWorld({w.engine.input.Pointer().x, w.engine.input.Pointer().y, 10}); };
  std::vector<eng::Vec3> presses, releases;
  std::vector<double> pressedAt, releasedAt;
  // The frame cap ends the loop even if the script never finishes; the counts checked afterwards
  // then show any press or release that didn't come.
  for (int frames = 0; !script.Finished() && frames < 120; ++frames) {
    // The script moves the pointer first, the test reads it next, and only then does the frame
    // run, so each sample is the input that the coming frame will see.
    script.BeforeFrame(w.engine);
    if (w.engine.input.PointerPressed()) presses.push_back(world()), pressedAt.push_back(w.engine.time);
    if (w.engine.input.PointerReleased()) releases.push_back(world()), releasedAt.push_back(w.engine.time);
    w.Frames(1);
  }
  // Stops here on a wrong count, since the checks below index both lists up to 2.
  ASSERT_EQ(presses.size(), 3u);
  ASSERT_EQ(releases.size(), 3u);
  EXPECT_NEAR(presses[2].x, 2, 1e-3);  // a hold stays down where it pressed for its time
  EXPECT_NEAR(releases[2].x, 2, 1e-3);
  // A release can only fall on a frame, so the hold may differ from 0.5 seconds by up to one frame
  // at 60 a second.
  EXPECT_NEAR(releasedAt[2] - pressedAt[2], 0.5, 1.0 / 60 + 1e-6);
  EXPECT_NEAR(presses[0].x, -3.5f, 1e-3);
  EXPECT_NEAR(presses[0].y, 2, 1e-3);
  EXPECT_NEAR(releases[0].x, -3.5f, 1e-3);  // a tap lets go where it pressed
  EXPECT_NEAR(presses[1].x, 1, 1e-3);
  EXPECT_NEAR(presses[1].y, 1, 1e-3);
  EXPECT_NEAR(releases[1].x, 4, 1e-3);
  EXPECT_NEAR(releases[1].y, -1.5f, 1e-3);
}

// A rub presses on the object, drags onto the target in 8 frames, sweeps 0.8 units either
// side of it along x, 12 frames a stroke, a new place every frame, and releases.
TEST(InputScript, ARubSweepsBackAndForthOverItsTargetThenLetsGo) {
  testing_world::TestWorld w(false);
  // Pin and Sheet differ in both x and y, so a press at the wrong one can't pass for the right
  // one.
  w.AddScene("S", R"({"objects": [{"name": "Main Camera", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
    {"name": "Pin", "position": [-6, 2, 0]}, {"name": "Sheet", "position": [1, -1, 0]}]})");
  ASSERT_TRUE(w.Load("S"));
  w.Frames(1);
  app::InputScript script;
  std::string error;
  ASSERT_TRUE(script.Parse("at 0 rub Pin on Sheet for 2\n", error)) << error;
  auto world = [&] { return eng::Camera::ScreenToWorld({w.engine.input.Pointer().x, w.engine.input.Pointer().y, 10}); };
  std::vector<eng::Vec3> path;
  int frames = 0;
  bool pressedAtPin = false;
  while (!script.Finished() && frames < 100) {
    // Read before the script acts, so that the change from up to down can be seen after it.
    const bool held = w.engine.input.PointerHeld();
    script.BeforeFrame(w.engine);
    if (!held && w.engine.input.PointerHeld())
      pressedAtPin = std::abs(world().x + 6) < 1e-3 && std::abs(world().y - 2) < 1e-3;
    // One entry for each frame with the pointer down; the frame that releases adds none.
    if (w.engine.input.PointerHeld()) path.push_back(world());
    w.Frames(1);
    ++frames;
  }
  EXPECT_TRUE(pressedAtPin);
  EXPECT_FALSE(w.engine.input.PointerHeld());
  // 1 + 8 + 24 = 33 entries: index 0 is the press, 1 to 8 the approach, 9 to 32 the two strokes.
  ASSERT_EQ(path.size(), 1u + 8 + 2 * 12);  // the press, the approach, the strokes
  EXPECT_NEAR(path[8].x, 1, 1e-3);
  EXPECT_NEAR(path[8].y, -1, 1e-3);
  // Both extremes start at Sheet's x and widen as the strokes are walked.
  float lo = 1, hi = 1;
  for (size_t i = 9; i < path.size(); ++i) {
    EXPECT_NEAR(path[i].y, -1, 1e-3) << i;
    EXPECT_LE(std::abs(path[i].x - 1), 0.8f + 1e-3) << i;
    EXPECT_TRUE(path[i].x != path[i - 1].x) << i;  // every frame moves: a drag event each
    lo = std::min(lo, path[i].x), hi = std::max(hi, path[i].x);
  }
  // Sheet's x of 1, less and plus 0.8: the sweep must reach both ends, not merely stay between
  // them.
  EXPECT_NEAR(lo, 0.2f, 1e-3);
  EXPECT_NEAR(hi, 1.8f, 1e-3);
  EXPECT_NEAR(path.back().x, 1, 1e-3);  // each stroke ends where it began
}

struct ScriptFiles : ::testing::Test {
  // The process id keeps test processes running at the same time out of each other's folder.
  fs::path dir = fs::temp_directory_path() / ("samosa-input-" + std::to_string(getpid()));
  void SetUp() override {
    // Clears anything left by an earlier run that had the same process id and didn't reach
    // TearDown.
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
};

TEST_F(ScriptFiles, OnlyARegularFileIsReadAsTheScript) {
  // The unnamed stream closes at the end of the statement, so the text is on disk before Load
  // reads it.
  std::ofstream(dir / "good.txt") << "at 1 tap A\n";
  std::ofstream(dir / "bad.txt") << "at 1 tap A\nat inf tap B\n";
  // Opening a pipe that has no writer normally blocks a reader, so a Load that simply opened it
  // would hang here instead of failing.
  ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
  const std::string d = dir.string();
  // Two message shapes: a file that can't be used is reported as "input script PATH: reason",
  // while a fault in its text gives the path followed by the parser's own numbered message.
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
  // The same folder with a plain file loads, so the refusals above come from what each path is or
  // holds, not from where it lies.
  app::InputScript script;
  std::string error;
  ASSERT_TRUE(script.Load(d + "/good.txt", error)) << error;
  EXPECT_EQ(script.Actions().size(), 1u);
}

}  // namespace
