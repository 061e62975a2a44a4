#include <gtest/gtest.h>

#include "audio/SettingsManager.h"
#include "support/TestWorld.h"

// The settings popup's close button presses the gear: it closes the popup the way the gear
// does, and does nothing while the gear is locked by the popup's own animation.
TEST(ClickAs, ThePopupsCloseButtonClosesItLikeTheGearAndNotWhileItComesIn) {
  testing_world::TestWorld w;
  w.UseGameScenes();
  ASSERT_TRUE(w.Load("Menu"));
  w.Step(0.5);
  auto* mgr = w.Get("SettingsPopup")->GetComponent<SettingsManager>();
  eng::GameObject* mask = w.Find("SettingsPopup/SettingsMask");
  ASSERT_NE(mask, nullptr);

  w.Tap("SettingsPopup/SettingsBtn");
  w.Step(0.3);
  w.Tap("SettingsPopup/SettingsBtns/CloseBtn");  // still coming in: the gear is locked
  EXPECT_TRUE(mgr->IsSettingsOpen());
  w.Step(0.8);
  w.Tap("SettingsPopup/SettingsBtns/CloseBtn");
  EXPECT_FALSE(mgr->IsSettingsOpen());
  EXPECT_TRUE(mask->ActiveSelf());  // the mask goes with the end of the way out, as with the gear
  w.Step(1.0);
  EXPECT_FALSE(mask->ActiveSelf());
  w.Tap("SettingsPopup/SettingsBtn");  // and the gear opens it again
  EXPECT_TRUE(mgr->IsSettingsOpen());
}
