/*
 * Checks rewarded videos from the caller's side. VideoAdHandler keeps static callbacks and listens
 * to the video while it shows, and RewardManager turns a completed video into an unlock stored as
 * text in the prefs. That text has one character per reward, 0 for locked and 1 for unlocked, so
 * three rewards start as 000. Tests fill the video, start it through the facade or the manager,
 * send the reward and the close, and then read callback counts, subscriptions, the stored text and
 * the buttons. The order of reward and close matters, because the facade stops listening at the
 * close.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "ads/AdsFixture.h"
#include "ads/RewardManager.h"
#include "ads/VideoAdHandler.h"
#include "platform/core/SceneManager.h"
#include "platform/scene/ui/GroupAlpha.h"
#include "platform/services/Prefs.h"
#include "platform/services/Settings.h"

using ads_fixture::AdKind;
using ads_fixture::AdWorld;
using ads_fixture::HandlerScene;

namespace {

// Opens with a comma and ends without one, so it can follow HandlerScene's last object and have
// more objects added after it.
constexpr char kFacade[] = R"(,
    {"name": "VideoAdHandler", "components": [{"type": "VideoAdHandler"}]})";

// Three locked treats with their reward buttons.
std::string RewardScene(const std::string& flags) {
  // The flags go inside the RewardManager's own object, after its last field, so they must be
  // empty or begin with a comma.
  return HandlerScene(false, 1, false,
                      std::string(kFacade) + R"(,
    {"name": "Row", "children": [
      {"name": "Obj0", "id": "o0", "position": [-3, 0, 0]}, {"name": "Obj1", "id": "o1", "position": [0, 0, 0]},
      {"name": "Obj2", "id": "o2", "position": [3, 0, 0]}]},
    {"name": "Btns", "children": [
      {"name": "B0", "id": "b0"}, {"name": "B1", "id": "b1"}, {"name": "B2", "id": "b2"}]},
    {"name": "Burst", "id": "burst", "components": [{"type": "ParticleEmitter"}]},
    {"name": "Rewards", "components": [{"type": "RewardManager", "rewardBtns": ["@b0", "@b1", "@b2"],
      "rewardObjs": ["@o0", "@o1", "@o2"], "curRewardBtn": "@b0", "rewardPart": "@burst", "rewardName": "Treats",
      "BtnOffset": [0.5, 1, 0, 0])" +
                          flags + R"(}]})");
}

struct Counts {
  int complete = 0, fail = 0, start = 0;
};

TEST(VideoAdHandler, WithNoVideoReadyItOnlyRequestsOneAndKeepsTheCallbacks) {
  AdWorld w;
  w.world.AddScene("S", HandlerScene(false, 1, false, kFacade));
  ASSERT_TRUE(w.world.Load("S"));
  w.world.Frames(1);
  VideoAdHandler* facade = VideoAdHandler::Instance;
  ASSERT_TRUE(facade);
  EXPECT_FALSE(facade->IsRewardedVideoAvailable());
  Counts n;
  eng::GameObject* owner = w.world.Get("VideoAdHandler");
  // Set directly, to stand for callbacks left by an earlier call.
  VideoAdHandler::callBack = eng::Callback(owner, [&] { ++n.complete; });
  VideoAdHandler::startCallback = eng::Callback(owner, [&] { ++n.start; });
  w.ads.Clear();
  facade->ShowRewardVideo(eng::Callback(owner, [] {}), eng::Callback(owner, [] {}), eng::Callback(owner, [] {}));
  EXPECT_EQ(w.ads.calls, std::vector<std::string>{"load rewarded video " + w.world.engine.settings.rewardedVideoId});
  // Nothing was shown, so the facade must not hook itself to the video. A leftover subscription
  // would react to a later video that someone else started.
  EXPECT_EQ(facade->Subscriptions(), 0);
  // Had the refused show replaced the callbacks, its empty ones would run here and both counts
  // would stay 0.
  VideoAdHandler::callBack.Run();
  VideoAdHandler::startCallback.Run();
  EXPECT_EQ(n.complete, 1) << "the earlier completion callback is still there";
  EXPECT_EQ(n.start, 1);
  // The failure callback passed to the refused show was not stored either.
  EXPECT_FALSE(VideoAdHandler::failedCallback);
}

TEST(VideoAdHandler, RewardThenCloseRunsTheCallbackOnceAndRequestsTwice) {
  AdWorld w;
  w.world.AddScene("S", HandlerScene(false, 1, false, kFacade));
  ASSERT_TRUE(w.world.Load("S"));
  w.world.Frames(1);
  ASSERT_TRUE(w.ads.Fill(AdKind::RewardedVideo));
  w.world.Frames(1);
  VideoAdHandler* facade = VideoAdHandler::Instance;
  ASSERT_TRUE(facade->IsRewardedVideoAvailable());
  Counts n;
  eng::GameObject* owner = w.world.Get("VideoAdHandler");
  // A start callback left from an earlier call survives the one-callback form.
  VideoAdHandler::startCallback = eng::Callback(owner, [&] { ++n.start; });
  facade->ShowRewardVideo(eng::Callback(owner, [&] { ++n.complete; }));
  EXPECT_TRUE(VideoAdHandler::startCallback);
  // The facade hooks on twice for the show and lets go of both at the close. If it did not, the
  // next show would add two more and one reward would be handled twice.
  EXPECT_EQ(facade->Subscriptions(), 2);
  w.world.Frames(1);
  ASSERT_TRUE(w.ads.Reward());
  w.world.Frames(1);
  // The callback runs at the reward, before the video is closed.
  EXPECT_EQ(n.complete, 1);
  EXPECT_FALSE(VideoAdHandler::callBack);
  EXPECT_FALSE(VideoAdHandler::startCallback) << "emptied with the others";
  // Leaves only the requests made by the close to be counted.
  w.ads.Clear();
  ASSERT_TRUE(w.ads.Close(AdKind::RewardedVideo));
  w.world.Frames(1);
  EXPECT_EQ(facade->Subscriptions(), 0);
  EXPECT_EQ(w.ads.Count("load rewarded video"), 2) << "one by the handler, one by the facade";
  EXPECT_TRUE(w.world.Logged("VideAdhandler: -OnVideoCompleted"));
  EXPECT_EQ(n.complete, 1);
}

TEST(VideoAdHandler, CloseBeforeRewardRunsNoCallbackAndKeepsIt) {
  AdWorld w;
  w.world.AddScene("S", HandlerScene(false, 1, false, kFacade));
  ASSERT_TRUE(w.world.Load("S"));
  w.world.Frames(1);
  ASSERT_TRUE(w.ads.Fill(AdKind::RewardedVideo));
  w.world.Frames(1);
  Counts n;
  eng::GameObject* owner = w.world.Get("VideoAdHandler");
  VideoAdHandler::Instance->ShowRewardVideo(eng::Callback(owner, [&] { ++n.complete; }),
                                            eng::Callback(owner, [&] { ++n.fail; }), {});
  w.world.Frames(1);
  // Closed first, the reward arrives after: the facade is no longer listening.
  ASSERT_TRUE(w.ads.Close(AdKind::RewardedVideo));
  w.world.Frames(1);
  EXPECT_EQ(VideoAdHandler::Instance->Subscriptions(), 0);
  auto video = Zuvo_MediationHandler::Instance->rewardBasedVideo;
  // Raised on the video object itself, so the event goes out although the ad is already closed.
  video->AnswerRewarded({1, "Reward"});
  w.world.Frames(1);
  EXPECT_EQ(n.complete, 0);
  EXPECT_TRUE(VideoAdHandler::callBack) << "kept until the next show or completion";
  // A failure runs only the failure callback but empties the completion one too, so a later reward
  // cannot run a callback from a failed show.
  VideoAdHandler::Instance->OnVideoFailed("ignored");
  EXPECT_EQ(n.fail, 1);
  EXPECT_FALSE(VideoAdHandler::callBack);
}

TEST(VideoAdHandler, ACallbackWhoseOwnerIsGoneNeverRuns) {
  AdWorld w;
  w.world.AddScene("S", HandlerScene(false, 1, false, std::string(kFacade) + R"(, {"name": "Caller"})"));
  w.world.AddScene("Next", ads_fixture::BannerScene(false, 1));
  ASSERT_TRUE(w.world.Load("S"));
  w.world.Frames(1);
  ASSERT_TRUE(w.ads.Fill(AdKind::RewardedVideo));
  w.world.Frames(1);
  int n = 0;
  // The callback is tied to Caller, which belongs only to scene S. Loading Next destroys Caller
  // while the static callback is still held, so the owner has to be checked before the call.
  VideoAdHandler::Instance->ShowRewardVideo(eng::Callback(w.world.Get("Caller"), [&] { ++n; }));
  w.world.engine.scenes.LoadScene("Next");  // the caller's scene goes while the video plays
  w.world.Frames(1);
  ASSERT_TRUE(w.ads.Reward());
  w.world.Frames(1);
  EXPECT_EQ(n, 0);
}

TEST(RewardManager, NamesAlignsAndWritesTheDefaultTextOnce) {
  AdWorld w;
  w.world.AddScene("S", RewardScene(R"(, "alignWithObj": true, "rewardDefault": "xyz")"));
  ASSERT_TRUE(w.world.Load("S"));
  w.world.Frames(1);
  // The default of ? tells a missing key apart from a stored 000.
  EXPECT_EQ(w.world.engine.prefs.GetString("Treats", "?"), "000");
  for (int i = 0; i < 3; ++i) {
    // With alignWithObj on, the button is found under Row beside its reward, no longer under Btns.
    eng::GameObject* btn = w.world.Find("Row/RewardBtn-" + std::to_string(i));
    ASSERT_TRUE(btn) << i;
    const eng::Vec3 obj = w.world.Get("Row/Obj" + std::to_string(i))->Position();
    // BtnOffset begins with 0.5 and 1, so the button for Obj0 at (-3, 0) lands at (-2.5, 1).
    EXPECT_NEAR(btn->Position().x, obj.x + 0.5f, 1e-5);
    EXPECT_NEAR(btn->Position().y, obj.y + 1, 1e-5);
    // The scene gives these objects no GroupAlpha, so the manager must have added it.
    EXPECT_TRUE(w.world.Get("Row/Obj" + std::to_string(i))->GetComponent<eng::GroupAlpha>());
  }
  auto* rm = w.world.Get("Rewards")->GetComponent<RewardManager>();
  EXPECT_EQ(rm->rewardDefault, "000") << "rebuilt whatever the scene set";
  EXPECT_EQ(rm->rewardLength, 3);
  // A later start with the text stored leaves it; an empty text counts as absent.
  w.world.engine.prefs.SetString("Treats", "010");
  ASSERT_TRUE(w.world.Load("S"));
  w.world.Frames(1);
  EXPECT_EQ(w.world.engine.prefs.GetString("Treats", "?"), "010");
  w.world.engine.prefs.SetString("Treats", "");
  ASSERT_TRUE(w.world.Load("S"));
  w.world.Frames(1);
  EXPECT_EQ(w.world.engine.prefs.GetString("Treats", "?"), "000");
  // Buttons are named also with alignWithObj off, and stay where they were.
  w.world.AddScene("Plain", RewardScene(""));
  ASSERT_TRUE(w.world.Load("Plain"));
  w.world.Frames(1);
  // With no alignment the button keeps its parent, so its path still begins with Btns.
  EXPECT_TRUE(w.world.Find("Btns/RewardBtn-2"));
}

TEST(RewardManager, ResetAllEmptiesTheWholeStoreAndWritesTheDefaultAgain) {
  AdWorld w;
  w.world.AddScene("S", RewardScene(R"(, "resetAll": true)"));
  eng::Prefs& prefs = w.world.engine.prefs;
  // One key of the manager's own and one unrelated to it, to show that the reset is not limited to
  // its own name.
  prefs.SetString("Treats", "111");
  prefs.SetInt("REWARDDecorate3", 1);
  ASSERT_TRUE(w.world.Load("S"));
  // The handler's first-run volumes were written at its creation, before the wipe.
  w.world.Frames(1);
  EXPECT_EQ(prefs.GetString("Treats", "?"), "000");
  EXPECT_FALSE(prefs.HasKey("REWARDDecorate3"));
  // With SetVolume gone, the next handler to be created sees a first run again and puts both
  // volumes back to 1.
  EXPECT_FALSE(prefs.HasKey("SetVolume"));
}

// The tapped button's reward unlocks; the stored text keeps every earlier unlock, and a second
// run starts with them unlocked.
TEST(RewardManager, UnlocksSurviveASecondRunAndKeepEveryFlag) {
  const std::string file = (std::filesystem::temp_directory_path() / "samosa-reward-test" / "prefs.json").string();
  // Removes what an interrupted run may have left, since a stored 001 would make the first half
  // start unlocked.
  std::filesystem::remove_all(std::filesystem::path(file).parent_path());
  // One full unlock: the click selects the reward, closeAndPlayAd starts the filled video, and the
  // reward and close complete it. A failed ASSERT in here leaves only the lambda, and the test
  // goes on after it.
  auto watch = [&](AdWorld& w, int button) {
    auto* rm = w.world.Get("Rewards")->GetComponent<RewardManager>();
    rm->rewardAdClick(w.world.Find("Btns/RewardBtn-" + std::to_string(button)));
    EXPECT_EQ(rm->SelectedReward(), button);
    ASSERT_TRUE(w.ads.Fill(AdKind::RewardedVideo));
    w.world.Frames(1);
    rm->closeAndPlayAd();
    w.world.Frames(1);
    // Both answers wait for the same frame, and the reward must be given first.
    ASSERT_TRUE(w.ads.Reward());
    ASSERT_TRUE(w.ads.Close(AdKind::RewardedVideo));
    w.world.Frames(1);
  };
  {
    AdWorld w;
    // Opened before the scene loads, because the manager reads the stored text when it starts.
    w.world.engine.prefs.Open(file);
    w.world.AddScene("S", RewardScene(R"(, "rewardOnStart": true)"));
    ASSERT_TRUE(w.world.Load("S"));
    w.world.Frames(1);
    EXPECT_TRUE(w.world.Find("Btns/RewardBtn-2")->ActiveSelf()) << "locked: its button shows";
    watch(w, 2);
    // Reward 2 is the third character, so 000 becomes 001.
    EXPECT_EQ(w.world.engine.prefs.GetString("Treats", "?"), "001");
    EXPECT_TRUE(w.world.Logged("001"));
    // Writes the store to disk, as the second world shares nothing with this one but the file.
    w.world.engine.prefs.Flush();
  }
  {
    AdWorld w;
    w.world.engine.prefs.Open(file);
    // isTesting adds the Start Check and End Check log lines looked for below.
    w.world.AddScene("S", RewardScene(R"(, "rewardOnStart": true, "isTesting": true)"));
    ASSERT_TRUE(w.world.Load("S"));
    w.world.Frames(1);
    EXPECT_TRUE(w.world.Logged("Start Check: 001"));
    EXPECT_FALSE(w.world.Find("Btns/RewardBtn-2")->ActiveSelf()) << "unlocked in the first run";
    EXPECT_TRUE(w.world.Find("Btns/RewardBtn-0")->ActiveSelf());
    // The group on an unlocked treat blocks the pointer, while that of a locked one does not.
    EXPECT_TRUE(eng::GroupAlpha::InheritedBlocksPointer(w.world.Get("Row/Obj2")));
    EXPECT_FALSE(eng::GroupAlpha::InheritedBlocksPointer(w.world.Get("Row/Obj0")));
    watch(w, 0);
    // Only the first character changes, taking 001 to 101. Rebuilding the text from the default
    // would give 100 and lose reward 2.
    EXPECT_EQ(w.world.engine.prefs.GetString("Treats", "?"), "101") << "the first run's unlock is kept";
    EXPECT_TRUE(w.world.Logged("End Check: 101"));
  }
  std::filesystem::remove_all(std::filesystem::path(file).parent_path());
}

TEST(RewardManager, TheFixedLogLines) {
  AdWorld w;
  w.world.AddScene("S", RewardScene(""));
  ASSERT_TRUE(w.world.Load("S"));
  w.world.Frames(1);
  // Held as a plain Component, since the methods are called by name, as scene data would call
  // them.
  eng::Component* rm = w.world.Get("Rewards")->GetComponent<RewardManager>();
  rm->CallMethod("ShowRewardedAd");
  EXPECT_TRUE(w.world.Logged("RewardAd - ShowRewardedAd - Begin"));
  struct Case {
    const char* method;
    const char* line;
  };
  // The completion case comes last, as it is the one checked below for a change to the stored
  // text.
  for (const Case& c : {Case{"RewardedVideoAdResultIncomplete", "RewardAd - RewardedVideoAdResultIncomplete - adTag T"},
                        Case{"RewardedVideoAdAvailable", "RewardAd - RewardedVideoAdAvailable - adTag T"},
                        Case{"RewardedVideoAdFetchFailed", "RewardAd - RewardedVideoAdFetchFailed - adTag T"},
                        Case{"RewardedVideoAdShowFailed", "RewardAd - RewardedVideoAdShowFailed - adTag T"},
                        Case{"RewardedVideoAdResultComplete", "RewardAd - RewardedVideoAdResultComplete - adTag T"}}) {
    ASSERT_TRUE(rm->CallMethod(c.method, eng::Arg(std::string("T")))) << c.method;
    EXPECT_TRUE(w.world.Logged(c.line)) << c.method;
  }
  EXPECT_TRUE(static_cast<RewardManager*>(rm)->Available());
  // No button was clicked, so the selection is still the first reward and 000 becomes 100.
  EXPECT_EQ(w.world.engine.prefs.GetString("Treats", "?"), "100") << "the completion unlocked reward 0";
}

}  // namespace

namespace {

TEST(RewardManager, AScenesMissingButtonsOrKeyIsRefusedWithTheFieldNamed) {
  struct Case {
    const char* fields;
    const char* says;
  };
  // Each case breaks one thing and keeps the rest valid: one button for two rewards, then no
  // rewardName, then no curRewardBtn.
  for (const Case& c :
       {Case{R"("rewardBtns": ["@b0"], "rewardObjs": ["@o0", "@o1"], "curRewardBtn": "@b0",
                               "rewardPart": "@burst", "rewardName": "T")",
             "rewardBtns has 1 entries for 2 rewardObjs"},
        Case{R"("rewardBtns": ["@b0"], "rewardObjs": ["@o0"], "curRewardBtn": "@b0", "rewardPart": "@burst")",
             "rewardName"},
        Case{R"("rewardBtns": ["@b0"], "rewardObjs": ["@o0"], "rewardPart": "@burst", "rewardName": "T")",
             "curRewardBtn"}}) {
    ads_fixture::AdWorld w;
    w.world.AddScene("Bad", std::string(R"({"objects": [
      {"name": "O0", "id": "o0"}, {"name": "O1", "id": "o1"}, {"name": "B0", "id": "b0"},
      {"name": "Burst", "id": "burst", "components": [{"type": "ParticleEmitter"}]},
      {"name": "Rewards", "components": [{"type": "RewardManager", )") +
                                c.fields + "}]}]}");
    EXPECT_FALSE(w.world.Load("Bad")) << c.says;
    bool named = false;
    // Looks for part of a line, so the text around the field's name is free to differ.
    for (const std::string& l : w.world.Log()) named |= l.find(c.says) != std::string::npos;
    EXPECT_TRUE(named) << c.says;
  }
}

}  // namespace
