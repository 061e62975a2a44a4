// A good drop vibrates while the vibration toggle is on, and a miss never does; switched off
// (stored "Vibrate" 0, or any value but 1), nothing vibrates.
#include <gtest/gtest.h>

#include "audio/Vibration.h"
#include "cooking/MixingFixture.h"
#include "platform/services/Prefs.h"

using mixing_fixture::MixingWorld;
using mixing_fixture::Table;

namespace {

struct VibrateCase {
  const char* name;
  int stored;  // -1: never stored (on by default)
  int expected;
};

class GoodDropVibration : public ::testing::TestWithParam<VibrateCase> {};

TEST_P(GoodDropVibration, OnlyAHitVibratesAndOnlyWhileTheToggleIsOn) {
  MixingWorld m(Table{});
  ASSERT_TRUE(m.loaded);
  if (GetParam().stored >= 0) eng::Prefs::Store().SetInt("Vibrate", GetParam().stored);
  std::vector<int> buzzes;
  m.w.engine.vibrateHook = [&](int ms) { buzzes.push_back(ms); };
  m.ToFirstOffer();
  m.w.DragTo(m.item(0), m.bowl()->Position() + eng::Vec3{0, 3.05f, 0});  // a miss
  EXPECT_TRUE(buzzes.empty());
  m.DropOffered();
  ASSERT_EQ(m.step()->CurCount(), 1);
  ASSERT_EQ(static_cast<int>(buzzes.size()), GetParam().expected);
  for (int ms : buzzes) EXPECT_EQ(ms, Vibration::kGoodDropMs);
}

INSTANTIATE_TEST_SUITE_P(Toggle, GoodDropVibration,
                         ::testing::Values(VibrateCase{"onByDefault", -1, 1}, VibrateCase{"on", 1, 1},
                                           VibrateCase{"off", 0, 0}, VibrateCase{"otherValueIsOff", 2, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
