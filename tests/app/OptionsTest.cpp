// The frame-rate flag: a whole number from 1 to 1000, 60 when left out; the child
// simulator's rate: taps per second above 0 and at most 30, off when left out.
#include <gtest/gtest.h>

#include "app/Options.h"

namespace {

// The strings are taken by value so data() gives ParseOptions writable char pointers, as a real
// argv has, which stay valid until the call returns. The program name goes in before the pointers
// are gathered, because an insert moves the strings.
bool Parse(std::vector<std::string> args, app::Options& o, std::string& error) {
  args.insert(args.begin(), "samosa");
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  return app::ParseOptions(static_cast<int>(argv.size()), argv.data(), o, error);
}

TEST(Options, FrameRate) {
  app::Options o;
  std::string error;
  ASSERT_TRUE(Parse({}, o, error));
  EXPECT_EQ(o.fps, 60);
  ASSERT_TRUE(Parse({"--fps", "30"}, o, error));
  EXPECT_EQ(o.fps, 30);
  ASSERT_TRUE(Parse({"--fps", "1000"}, o, error));
  EXPECT_EQ(o.fps, 1000);
  for (const char* bad : {"0", "1001", "-5", "60.5", "fast", ""}) {
    app::Options b;
    EXPECT_FALSE(Parse({"--fps", bad}, b, error)) << bad;
    EXPECT_EQ(error, "--fps needs a whole number from 1 to 1000") << bad;
  }
  // A flag that ends the line has its own message, unlike an empty value.
  EXPECT_FALSE(Parse({"--fps"}, o, error));
  EXPECT_EQ(error, "--fps needs a value");
}

TEST(Options, ChildSimulatorRate) {
  app::Options o;
  std::string error;
  ASSERT_TRUE(Parse({}, o, error));
  EXPECT_EQ(o.monkey, 0);
  ASSERT_TRUE(Parse({"--monkey", "0.5"}, o, error));
  EXPECT_EQ(o.monkey, 0.5);
  ASSERT_TRUE(Parse({"--monkey", "30"}, o, error));
  // "nan" compares false with every number, so a range test that looks for values outside the
  // limits would let it through.
  for (const char* bad : {"0", "-1", "31", "nan", "inf", "lots", ""}) {
    app::Options b;
    EXPECT_FALSE(Parse({"--monkey", bad}, b, error)) << bad;
    EXPECT_EQ(error, "--monkey needs taps per second, above 0 and at most 30") << bad;
  }
}

}  // namespace
