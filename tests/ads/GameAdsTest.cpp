// The ads in the game's own scenes: the first run's volumes, where each scene's banner goes,
// a child's trip through an ad-gated next button, and the developer test panel.
#include <gtest/gtest.h>

#include <algorithm>

#include "ads/BannerActivate.h"
#include "ads/LoadingScreen.h"
#include "ads/Zuvo_MediationHandler.h"
#include "helpers/CustomButton.h"
#include "platform/core/Input.h"
#include "platform/core/SceneManager.h"
#include "platform/scene/Gui.h"
#include "platform/scene/ParticleEmitter.h"
#include "platform/scene/ui/Button.h"
#include "platform/scene/ui/DragEventRelay.h"
#include "platform/scene/ui/Image.h"
#include "platform/scene/ui/Toggle.h"
#include "platform/services/HouseAdViews.h"
#include "platform/services/Prefs.h"
#include "platform/services/Settings.h"
#include "support/TestWorld.h"

using testing_world::TestWorld;

namespace {

struct Box {
  float left, right, bottom, top;
  bool Overlaps(const Box& o) const { return left < o.right && o.left < right && bottom < o.top && o.bottom < top; }
};

Box BoxOf(const eng::GameObject* o, const eng::Graphic& g) {
  const eng::Vec3 p = o->Position(), s = o->LossyScale();
  const eng::Vec2 size = g.LocalSize(), pivot = g.Pivot();
  const float w = size.x * std::fabs(s.x), h = size.y * std::fabs(s.y);
  return {p.x - pivot.x * w, p.x + (1 - pivot.x) * w, p.y - pivot.y * h, p.y + (1 - pivot.y) * h};
}

TEST(GameAds, AFreshInstallShowsTheMusicAndSoundSwitchesOnWhileTheMusicPlays) {
  TestWorld w;
  w.UseGameScenes();
  ASSERT_TRUE(w.Load(w.engine.scenes.FirstScene()));
  w.RunUntil(1.6);  // into Home, 0.3 s after which its settings manager reads the switches
  ASSERT_EQ(w.engine.scenes.ActiveName(), "Home");
  EXPECT_EQ(w.engine.prefs.GetInt("SetVolume", 0), 1);
  for (auto [path, sprite] : {std::pair{"SettingsPopup/SettingsBtns/MusicBtn", "btn_music_on"},
                              std::pair{"SettingsPopup/SettingsBtns/SoundBtn", "btn_sound_on"}}) {
    const eng::Sprite* shown = w.Get(path)->GetComponent<eng::Image>()->sprite;
    ASSERT_TRUE(shown) << path;
    EXPECT_EQ(shown->name, sprite) << path;
  }
}

// Every scene says whether it shows a banner; where it does, the strip covers none of the
// scene's buttons, toggles or draggable items.
TEST(GameAds, EverySceneChoosesItsBannerAndNoBannerCoversAButton) {
  TestWorld w;
  w.UseGameScenes();
  int banners = 0;
  for (const std::string& name : w.engine.scenes.SceneNames()) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(w.Load(name));
    int switches = 0;
    const BannerActivate* choice = nullptr;
    w.engine.scenes.ForEachObject([&](eng::GameObject* o) {
      if (auto* b = o->GetComponent<BannerActivate>()) ++switches, choice = b;
    });
    ASSERT_EQ(switches, 1);
    // The developer's scene is one big tap target under its test panel.
    if (!choice->AdShow || name == "AdTest") continue;
    ++banners;
    const float h = eng::ads::kBannerHeight / 100, half = 5.4f;
    const Box strip = choice->position == BannerPosition::Bottom ? Box{-9.6f, 9.6f, -half, -half + h}
                                                                 : Box{-9.6f, 9.6f, half - h, half};
    w.engine.scenes.ForEachObject([&](eng::GameObject* o) {
      if (!o->GetComponent<eng::Button>() && !o->GetComponent<eng::Toggle>() &&
          !o->GetComponent<eng::DragEventRelay>() && !o->GetComponent<CustomButton>())
        return;
      for (auto& c : o->Components()) {
        if (auto* g = dynamic_cast<const eng::Graphic*>(c.get())) {
          EXPECT_FALSE(BoxOf(o, *g).Overlaps(strip)) << o->Path();
        }
      }
    });
  }
  EXPECT_GE(banners, 2);
}

// Press and release on the middle of a GUI rectangle (design pixels from the top left).
void TapGui(TestWorld& w, eng::GuiRect r) {
  w.engine.input.MovePointer({r.x + r.width / 2, static_cast<float>(w.engine.screenHeight) - (r.y + r.height / 2)});
  w.engine.input.PressPointer();
  w.Frames(1);
  w.engine.input.ReleasePointer();
  w.Frames(1);
}

TEST(GameAds, TheTestPanelsSevenButtonsWorkAndATapOnOneReachesNothingUnderIt) {
  TestWorld w;
  w.engine.settings.ads.latency = 0;
  w.UseGameScenes();
  ASSERT_TRUE(w.Load("AdTest"));
  w.Frames(3);  // loaded: the first video and interstitial
  Zuvo_MediationHandler* h = Zuvo_MediationHandler::Instance;
  ASSERT_TRUE(h);
  const float W = 1920, H = 1080, bw = 0.35f * W, bh = 0.15f * H;
  auto button = [&](float x, float y) { return eng::GuiRect{x * W, y * H, bw, bh}; };
  auto* spark = w.Get("Canvas/TapSpark")->GetComponent<eng::ParticleEmitter>();
  auto nothingUnder = [&] { EXPECT_TRUE(spark->Particles().empty()) << "the tap reached the scene"; };

  // The panel's captions and font sizes.
  std::vector<std::string> captions;
  for (const eng::GuiCommand& c : w.engine.gui->Commands()) {
    if (c.kind == eng::GuiCommand::Button) {
      captions.push_back(c.text);
    } else if (c.text.find("fps") != std::string::npos) {
      EXPECT_EQ(c.style.fontSize, 64);
    }
  }
  EXPECT_EQ(captions, (std::vector<std::string>{"Request\nBanner", "Destroy\nBanner", "Request\nInterstitial",
                                                "Show\nInterstitial", "Destroy\nInterstitial",
                                                "Request\nRewarded Video", "Show\nRewarded Video"}));
  EXPECT_EQ(eng::Gui::ButtonStyle().fontSize, 67);

  h->DestroyBanner();
  TapGui(w, button(0.1f, 0.05f));  // Request Banner
  w.Frames(1);
  ASSERT_TRUE(h->bannerView);
  EXPECT_TRUE(h->bannerView->IsLoaded());
  EXPECT_EQ(h->bannerView->Position(), eng::ads::AdPosition::Bottom);
  nothingUnder();
  TapGui(w, button(0.1f, 0.225f));  // Destroy Banner
  EXPECT_TRUE(h->bannerView->IsDestroyed());
  nothingUnder();
  auto before = h->interstitial;
  TapGui(w, button(0.1f, 0.4f));  // Request Interstitial
  EXPECT_NE(h->interstitial, before);
  EXPECT_TRUE(before->IsDestroyed());
  w.Frames(1);
  nothingUnder();
  TapGui(w, button(0.1f, 0.575f));  // Show Interstitial
  w.Frames(1);
  EXPECT_TRUE(w.Find("Ads/Interstitial"));
  EXPECT_TRUE(w.Logged("HandleInterstitialOpened event received"));
  nothingUnder();
  TapGui(w, button(0.1f, 0.75f));  // Destroy Interstitial: its creative goes with it
  w.Frames(1);
  EXPECT_TRUE(h->interstitial->IsDestroyed());
  EXPECT_FALSE(w.Find("Ads/Interstitial"));
  nothingUnder();
  w.ClearLog();
  TapGui(w, button(0.55f, 0.4f));  // Request Rewarded Video
  w.Frames(1);
  EXPECT_TRUE(w.Logged("HandleRewardBasedVideoLoaded event received"));
  nothingUnder();
  TapGui(w, button(0.55f, 0.575f));  // Show Rewarded Video
  w.Frames(1);
  EXPECT_TRUE(w.Find("Ads/RewardedVideo"));
  EXPECT_TRUE(w.Logged("HandleRewardBasedVideoOpened event received"));
  nothingUnder();
  w.Tap("Ads/RewardedVideo/Close");
  w.Frames(1);
  EXPECT_TRUE(w.Logged("HandleRewardBasedVideoClosed event received"));

  // The same tap beside the buttons does reach the scene.
  TapGui(w, eng::GuiRect{0.47f * W, 0.2f * H, 10, 10});
  EXPECT_FALSE(spark->Particles().empty());
}

// A child's trip: Home, the menu, the frying step, and its ad-gated next button.
TEST(GameAds, TheNextButtonShowsTheOverlayAndAnInterstitialAndDecorationStaysBannerFreeAfterTheClose) {
  TestWorld w;
  w.UseGameScenes();
  ASSERT_TRUE(w.Load(w.engine.scenes.FirstScene()));
  w.RunUntil(2.1);  // a second after Home asked for it
  ASSERT_EQ(w.engine.scenes.ActiveName(), "Home");
  EXPECT_TRUE(w.Find("Ads/Banner")) << "Home shows its banner";
  w.Tap("PlayBtn");
  w.Step(0.5);
  ASSERT_EQ(w.engine.scenes.ActiveName(), "Menu");
  w.engine.scenes.LoadScene("Frying");  // the cooking steps before it are played elsewhere
  w.Step(0.5);
  ASSERT_EQ(w.engine.scenes.ActiveName(), "Frying");
  EXPECT_FALSE(w.Find("Ads/Banner")) << "no banner over the cooking step";
  w.Step(1.0);
  for (const char* item : {"Canvas/Tray/0", "Canvas/Tray/1", "Canvas/Tray/2", "Canvas/Tray/3"}) {
    w.DragOnto(w.Get(item), w.Get("Kadai"));
    w.Step(0.3);
  }
  w.Step(2.5);  // the last one turns golden in the oil first
  ASSERT_TRUE(w.Get("Canvas/NextBtn")->ActiveSelf());
  ASSERT_TRUE(Zuvo_MediationHandler::Instance->interstitial->IsLoaded());
  w.ClearLog();

  w.Tap("Canvas/NextBtn");
  const double tapAt = w.engine.time;
  EXPECT_TRUE(w.Get("LoadingScreen/Loader")->ActiveSelf()) << "the overlay is up";
  EXPECT_TRUE(w.Find("Ads/Interstitial"));
  w.RunUntil(tapAt + 0.3);
  EXPECT_EQ(w.engine.scenes.ActiveName(), "Decoration");
  EXPECT_TRUE(w.Get("LoadingScreen/Loader")->ActiveSelf()) << "still up across the switch";
  w.RunUntil(tapAt + 0.5);
  EXPECT_FALSE(w.Get("LoadingScreen/Loader")->ActiveSelf());
  EXPECT_TRUE(w.Logged("HandleInterstitialOpened event received"));
  // The decoration table under the ad hears no taps.
  w.Step(1.0);
  w.Tap("Canvas/Panel1/Category0");
  w.Step(0.5);
  EXPECT_FALSE(w.Get("Canvas/Panel2")->ActiveSelf());

  w.Tap("Ads/Interstitial/Close");
  w.Frames(1);
  EXPECT_TRUE(w.Logged("HandleInterstitialClosed event received"));
  EXPECT_FALSE(w.Find("Ads/Interstitial"));
  w.ClearLog();
  w.Step(1.1);
  EXPECT_FALSE(w.Logged("HandleAdLoaded event received")) << "no banner was asked for";
  EXPECT_TRUE(w.Logged("HandleInterstitialLoaded event received")) << "the next interstitial";
  EXPECT_FALSE(w.Find("Ads/Banner")) << "the decoration table chooses no banner";
}

}  // namespace
