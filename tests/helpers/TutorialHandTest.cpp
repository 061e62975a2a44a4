// The hint hand with the mini-tutorial switched off: never drawn, whatever shows it and when.
#include <gtest/gtest.h>

#include "helpers/ExtensionMethodsTweens.h"
#include "helpers/TutorialHand.h"
#include "platform/core/SceneManager.h"
#include "platform/services/Prefs.h"
#include "support/TestWorld.h"

using testing_world::TestWorld;

namespace {

// A step-like component that offers the hand from a timed self-call, the way the mixing
// step does after its set-up: the show comes after the frame's each-frame hooks.
class HandOffer : public eng::Component {
  ENG_COMPONENT(HandOffer)
 public:
  eng::WeakRef hand;
  eng::WeakRef from;
  eng::WeakRef to;
  void Start() override { Invoke("Offer", 0.5f); }
  void Offer() { ExtensionMethods::arrowhandAnim(hand, from, to, 1.0f); }
  static void Reflect(eng::TypeBuilder<HandOffer>& t) {
    t.Field("hand", &HandOffer::hand).Field("from", &HandOffer::from).Field("to", &HandOffer::to);
    t.Method("Offer", &HandOffer::Offer);
  }
};
ENG_REGISTER(HandOffer, "HandOffer")

// One hand started by HintHand before the first frame; one authored hidden and offered 0.5 s in.
constexpr char kHands[] = R"({"objects": [
  {"name": "From", "id": "from", "position": [-3, 0, 0]},
  {"name": "To", "id": "to", "position": [3, 0, 0]},
  {"name": "Hand", "id": "hand", "components": [{"type": "HintHand", "from": "@from", "to": "@to"}, {"type": "TutorialHand"}]},
  {"name": "LaterHand", "id": "later", "active": false, "components": [{"type": "TutorialHand"}]},
  {"name": "Step", "components": [{"type": "HandOffer", "hand": "@later", "from": "@to", "to": "@from"}]}]})";

// Counts the drawn frames in which each hand was on screen.
struct HandWorld : TestWorld {
  explicit HandWorld(int storedTutor) : TestWorld(false) {
    if (storedTutor >= 0) engine.prefs.SetInt("MiniTutor", storedTutor);
    AddScene("Hands", kHands);
    EXPECT_TRUE(Load("Hands"));
    hand = Get("Hand");
    later = Get("LaterHand");
    engine.renderHook = [this] {
      drawn += hand->ActiveInHierarchy();
      drawnLater += later->ActiveInHierarchy();
    };
  }
  eng::GameObject* hand = nullptr;
  eng::GameObject* later = nullptr;
  int drawn = 0, drawnLater = 0;
};

struct TutorCase {
  const char* name;
  int stored;  // < 0: nothing stored
  bool on;
};
void PrintTo(const TutorCase& c, std::ostream* os) { *os << c.name; }

class StoredTutor : public ::testing::TestWithParam<TutorCase> {};

}  // namespace

TEST_P(StoredTutor, ShowsTheHandOnlyWithTheTutorialOn) {
  const TutorCase& c = GetParam();
  HandWorld h(c.stored);
  h.Frames(60);
  EXPECT_EQ(h.drawn, c.on ? 60 : 0);
  EXPECT_EQ(h.drawnLater, c.on ? 30 : 0);                                     // offered by the timed call at 0.5 s
  ExtensionMethods::arrowhandAnim(h.hand, h.Get("From"), h.Get("To"), 1.0f);  // a step offers again
  h.Frames(10);
  EXPECT_EQ(h.drawn, c.on ? 70 : 0);
  EXPECT_EQ(h.engine.prefs.GetInt("MiniTutor", -1), c.stored);  // reading it wrote nothing
}

INSTANTIATE_TEST_SUITE_P(TutorialHand, StoredTutor,
                         ::testing::Values(TutorCase{"Nothing", -1, true}, TutorCase{"One", 1, true},
                                           TutorCase{"Zero", 0, false}, TutorCase{"Two", 2, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TutorialHand, SwitchingTheTutorialOffStopsARunningHandAndOnLeavesItForTheNextOffer) {
  HandWorld h(1);
  h.Frames(20);
  ASSERT_EQ(h.drawn, 20);
  h.engine.prefs.SetInt("MiniTutor", 0);
  h.Frames(1);
  EXPECT_EQ(h.drawn, 20);
  const eng::Vec3 stoppedAt = h.hand->Position();
  h.engine.prefs.SetInt("MiniTutor", 1);
  h.Frames(20);
  EXPECT_EQ(h.drawn, 20);                        // on again: nothing brings the hand back but the next offer
  EXPECT_EQ(h.hand->Position().x, stoppedAt.x);  // its loop was stopped, as by a drag
  ExtensionMethods::arrowhandAnim(h.hand, h.Get("From"), h.Get("To"), 1.0f);
  h.Frames(5);
  EXPECT_EQ(h.drawn, 25);
}

TEST(TutorialHand, FryingsPopupToggleHidesTheHandThereAndAfterARestart) {
  TestWorld w;
  w.UseGameScenes();
  ASSERT_TRUE(w.Load("Frying"));
  int drawn = 0;
  w.engine.renderHook = [&] {
    if (eng::GameObject* hand = w.Find("Canvas/Hand")) drawn += hand->ActiveInHierarchy();
  };
  w.Step(0.5);
  ASSERT_GT(drawn, 0);
  w.Tap("SettingsPopup/SettingsBtn");
  w.Step(1.0);  // the popup is in; a grown-up opens the lock and switches the tutorial off
  w.Hold("SettingsPopup/SettingsBtns/Padlock", 2.1);
  w.Tap("SettingsPopup/SettingsBtns/TutorialToggle");
  ASSERT_EQ(w.engine.prefs.GetInt("MiniTutor", -1), 0);
  drawn = 0;
  w.Step(0.5);
  EXPECT_EQ(drawn, 0);
  w.Hold("SettingsPopup/SettingsBtns/RestartBtn", 1.1);
  w.Step(2.0);
  ASSERT_EQ(w.engine.scenes.ActiveName(), "Frying");
  EXPECT_EQ(drawn, 0);
  // A child who then sits still long enough still gets the hand: no setting leaves them
  // without help for good.
  w.Step(TutorialHandSystem::kPatientHelp + 4.5);
  EXPECT_GT(drawn, 0);
}
