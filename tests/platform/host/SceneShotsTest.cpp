// One screenshot per scene, 1.5 s after it loaded or in its last frame if it is left sooner.
#include <gtest/gtest.h>

#include "platform/host/SceneShots.h"

// The wait runs from the load time passed in, not from zero: loaded at 2.0, the scene is due at
// 3.5 and not yet at 3.49. Take uses the shot up, so Due stays false afterwards.
TEST(SceneShots, TakenOneAndAHalfSecondsAfterTheLoad) {
  eng::SceneShots shots("out");
  shots.SceneLoaded("Home", 2.0);
  EXPECT_FALSE(shots.Due(3.49, false));
  EXPECT_TRUE(shots.Due(3.5, false));
  EXPECT_EQ(shots.Take(), "out/Home.png");
  EXPECT_FALSE(shots.Due(4.0, false));  // once
}

TEST(SceneShots, AShortSceneIsTakenInItsLastFrame) {
  eng::SceneShots shots("out");
  shots.SceneLoaded("Splash", 0);
  EXPECT_FALSE(shots.Due(0.5, false));
  // The second argument marks the scene's last frame and makes the shot due early, at 1.0 instead
  // of 1.5.
  EXPECT_TRUE(shots.Due(1.0, true));  // the splash leaves at 1 s
  EXPECT_EQ(shots.Take(), "out/Splash.png");
}

TEST(SceneShots, EachSceneOnlyOnceEvenWhenVisitedAgain) {
  eng::SceneShots shots("out");
  shots.SceneLoaded("Home", 0);
  ASSERT_TRUE(shots.Due(1.5, false));
  shots.Take();
  shots.SceneLoaded("Menu", 2);
  EXPECT_TRUE(shots.Due(3.5, false));
  shots.Take();
  shots.SceneLoaded("Home", 4);
  // Five seconds on and in its last frame, Home meets both conditions; only its earlier shot keeps
  // it back.
  EXPECT_FALSE(shots.Due(9, true));
}

TEST(SceneShots, OnlyPlainSceneNamesBecomeFileNames) {
  // Each name gets a fresh SceneShots, so only the name itself can be what refuses it.
  for (const std::string bad : {"../../outside", "a/b", "", "/tmp/x", ".."}) {
    eng::SceneShots shots("out");
    shots.SceneLoaded(bad, 0);
    EXPECT_FALSE(shots.Due(5, true)) << bad;
  }
  eng::SceneShots shots("out");
  shots.SceneLoaded("Level_2-b", 0);
  ASSERT_TRUE(shots.Due(1.5, false));
  EXPECT_EQ(shots.Take(), "out/Level_2-b.png");
}
