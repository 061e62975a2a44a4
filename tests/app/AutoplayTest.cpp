// The autoplay plays small scenes from their hints alone: the hint hand (dragged, or rubbed
// when the same hint comes back), the idle hint that brings the hand back, a button that
// appears, and giving up when nothing is hinted.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "app/Autoplay.h"
#include "helpers/ExtensionMethods.h"
#include "helpers/ExtensionMethodsTweens.h"
#include "platform/core/Input.h"
#include "platform/core/Reflection.h"
#include "platform/scene/TweenEngine.h"
#include "support/Program.h"
#include "support/TestWorld.h"

using testing_world::TestWorld;

namespace {

// A pastry sheet that grows while a pin is rubbed over it: drag events within 1 unit of the
// sheet count; a drag that ends short of 40 counts shows the hand again, 40 show the next
// button. The hand's hint (pin to sheet) is the same every time.
class RubStep : public eng::Component {
  ENG_COMPONENT(RubStep)
 public:
  eng::WeakRef pin, sheet, hand, next;
  int rubs = 0;
  void Start() override { ExtensionMethods::arrowhandAnim(hand, pin, sheet, 1.0f); }
  void OnBeginDrag() { home_ = pin.Get()->Position(); }
  void OnDrag() {
    ExtensionMethods::HideHand(hand);
    ExtensionMethods::getMousePosition(pin);
    const eng::Vec3 a = pin.Get()->Position(), b = sheet.Get()->Position();
    if (std::hypot(a.x - b.x, a.y - b.y) < 1) ++rubs;
  }
  void OnEndDrag() {
    pin.Get()->SetPosition(home_);
    if (rubs >= 40)
      next.Get()->SetActive(true);
    else
      ExtensionMethods::arrowhandAnim(hand, pin, sheet, 1.0f);
  }
  static void Reflect(eng::TypeBuilder<RubStep>& t) {
    t.Field("pin", &RubStep::pin)
        .Field("sheet", &RubStep::sheet)
        .Field("hand", &RubStep::hand)
        .Field("next", &RubStep::next);
    t.Method("OnBeginDrag", &RubStep::OnBeginDrag)
        .Method("OnDrag", &RubStep::OnDrag)
        .Method("OnEndDrag", &RubStep::OnEndDrag);
  }

 private:
  eng::Vec3 home_{};
};
ENG_REGISTER(RubStep, "RubStep")

std::string Relay(const char* component, bool withItem, const std::string& item) {
  auto call = [&](const char* method, bool arg) {
    return std::string(R"({"target": "@step", "component": ")") + component + R"(", "method": ")" + method + "\"" +
           (arg ? ", \"arg\": \"@" + item + "\"" : "") + "}";
  };
  return R"({"type": "DragEventRelay", "beginDrag": [)" + call("OnBeginDrag", withItem) + R"(], "drag": [)" +
         call("OnDrag", false) + R"(], "endDrag": [)" + call("OnEndDrag", false) + "]}";
}

std::string Item(const std::string& name, float x) {
  return R"({"name": ")" + name + R"(", "id": "s)" + name + R"(", "position": [)" + std::to_string(x) +
         R"(, 0, 0], "components": [{"type": "Image"}, {"type": "GroupAlpha"}, )" + Relay("CStep3", true, "s" + name) +
         "]}";
}

const char kCamera[] = R"({"name": "Main Camera", "position": [0, 0, -10], "components": [{"type": "Camera"}]})";
const char kNext[] = R"({"name": "Next", "id": "next", "active": false, "position": [6, -3, 0], "components": [
  {"type": "Image"}, {"type": "ActiveSwitch"},
  {"type": "Button", "onClick": [{"target": "@flow", "component": "SwitchScene", "method": "LoadLevel", "arg": "Goal"}]}]})";

// Three samosas for the kadai; the step shows its hand once, the idle hint brings it back.
std::string DropScene(bool idleHint) {
  return std::string(R"({"objects": [)") + kCamera + R"(,
    {"name": "Canvas", "children": [
      {"name": "Kadai", "id": "bowl", "position": [4, -1, 0], "components": [{"type": "Image", "raycastTarget": false}]},
      {"name": "Tray", "position": [-4, -2, 0], "children": [)" +
         Item("0", -2) + "," + Item("1", 0) + "," + Item("2", 2) + R"(]},
      {"name": "Hand", "id": "hand", "components": [{"type": "Image", "raycastTarget": false},
        {"type": "HintHand", "from": "@s0", "to": "@bowl", "time": 1}]},
      )" +
         kNext + R"(,
      {"name": "DragLayer", "id": "layer"}]},
    {"name": "Step", "id": "step", "components": [
      {"type": "CStep3", "HandAnim": "@hand", "ParentObj": "@layer", "BowlHit": "@bowl"},)" +
         (idleHint ? R"({"type": "IdleHint", "hand": "@hand", "items": ["@s0", "@s1", "@s2"], "target": "@bowl"},)"
                   : "") +
         R"({"type": "AllHiddenEvent", "watch": ["@s0", "@s1", "@s2"],
       "onAllHidden": [{"target": "@next", "component": "ActiveSwitch", "method": "Show"}]}]},
    {"name": "Flow", "id": "flow", "components": [{"type": "SwitchScene"}]}]})";
}

std::string RubScene() {
  return std::string(R"({"objects": [)") + kCamera + R"(,
    {"name": "Sheet", "id": "sheet", "position": [2, 0, 0], "components": [{"type": "Image", "raycastTarget": false}]},
    {"name": "Pin", "id": "pin", "position": [-4, 0, 0], "components": [{"type": "Image"}, )" +
         Relay("RubStep", false, "") + R"(]},
    {"name": "Hand", "id": "hand", "components": [{"type": "Image", "raycastTarget": false}]},
    )" + kNext +
         R"(,
    {"name": "Step", "id": "step", "components": [{"type": "RubStep", "pin": "@pin", "sheet": "@sheet", "hand": "@hand", "next": "@next"}]},
    {"name": "Flow", "id": "flow", "components": [{"type": "SwitchScene"}]}]})";
}

struct Played {
  app::Autoplay::State state;
  std::vector<std::string> moves;
  std::string outcome;
  double time;
};

Played Play(const std::string& scene, double limit = 60, const app::AutoplaySettings& settings = {1, "Goal"},
            const std::string& goal = R"({"objects": []})") {
  TestWorld w(false);
  w.AddScene("Step", scene);
  w.AddScene("Goal", goal);
  app::Autoplay autoplay(settings);
  autoplay.Attach(w.engine);
  EXPECT_TRUE(w.Load("Step"));
  while (autoplay.state() == app::Autoplay::State::Playing && w.engine.time < limit) {
    autoplay.BeforeFrame(w.engine);
    w.engine.Frame(1.0 / 60.0);
  }
  return {autoplay.state(), autoplay.Moves(), autoplay.Outcome(), w.engine.time};
}

size_t CountStarting(const std::vector<std::string>& moves, const std::string& prefix) {
  size_t n = 0;
  for (auto& m : moves) n += m.rfind(prefix, 0) == 0;
  return n;
}

}  // namespace

TEST(Autoplay, FollowsTheHandAndTheIdleHintThenTapsTheNewButton) {
  const Played p = Play(DropScene(true));
  ASSERT_EQ(p.state, app::Autoplay::State::Reached) << p.outcome;
  EXPECT_EQ(CountStarting(p.moves, "drag "), 3u);  // the step's hand once, then the idle hint twice
  EXPECT_EQ(CountStarting(p.moves, "rub "), 0u);
  EXPECT_EQ(p.moves.back(), "scene Goal");
  EXPECT_EQ(p.moves[p.moves.size() - 2], "tap new Canvas/Next");
  EXPECT_EQ(p.outcome.rfind("autoplay: reached Goal at t=", 0), 0u) << p.outcome;
}

TEST(Autoplay, GivesUpNamingTheSceneWhenNothingIsHinted) {
  // Without the idle hint the step offers its hand once: one drop, then no hint at all.
  const Played p = Play(DropScene(false));
  ASSERT_EQ(p.state, app::Autoplay::State::Stuck);
  EXPECT_EQ(CountStarting(p.moves, "drag "), 1u);
  EXPECT_EQ(p.outcome.rfind("autoplay: stuck in Step at t=", 0), 0u) << p.outcome;
  EXPECT_NE(p.outcome.find("no hint for 20 s"), std::string::npos);
  EXPECT_LT(p.time, 1.0 + 0.2 + 0.8 + 20 + 0.5);  // a drop around 1.2 s, 20 s of patience after it
}

TEST(Autoplay, GivesUpWhenItGoesRoundInCirclesPastItsLimit) {
  // Every next button opens the drop scene again, so there is always a hint and no end.
  const Played p = Play(DropScene(true), 120, {1, "Nowhere", 20, false, 40}, DropScene(true));
  ASSERT_EQ(p.state, app::Autoplay::State::Stuck);
  EXPECT_EQ(p.outcome, "autoplay: did not reach Nowhere within 40 s (in Goal)");
  EXPECT_GE(CountStarting(p.moves, "scene Goal"), 2u);
  EXPECT_LT(p.time, 40.1);
}

TEST(Autoplay, RubsWhenTheSameHintComesBackAfterADrag) {
  const Played p = Play(RubScene());
  ASSERT_EQ(p.state, app::Autoplay::State::Reached) << p.outcome;
  ASSERT_GE(p.moves.size(), 3u);
  EXPECT_EQ(p.moves[1].rfind("drag ", 0), 0u);  // a first plain drag lands the pin short of 40 rubs
  EXPECT_EQ(p.moves[2].rfind("rub ", 0), 0u);
  EXPECT_EQ(p.moves[p.moves.size() - 2], "tap new Next");
}

TEST(Autoplay, SaysItIsStuckWhenItsMovesNeverReachTheGame) {
  // A page that drops every touch: the same hint stays up, and the player says so instead of
  // rubbing forever.
  TestWorld w(false);
  w.AddScene("Step", RubScene());
  w.AddScene("Goal", R"({"objects": []})");
  app::Autoplay autoplay({1, "Goal"});
  int handedOut = 0;
  autoplay.pointerOut = [&](app::Autoplay::Pointer, eng::Vec2) { ++handedOut; };
  autoplay.Attach(w.engine);
  ASSERT_TRUE(w.Load("Step"));
  while (autoplay.state() == app::Autoplay::State::Playing && w.engine.time < 200) {
    autoplay.BeforeFrame(w.engine);
    w.engine.Frame(1.0 / 60.0);
  }
  ASSERT_EQ(autoplay.state(), app::Autoplay::State::Stuck);
  EXPECT_EQ(autoplay.Outcome().rfind("autoplay: stuck in Step at t=", 0), 0u) << autoplay.Outcome();
  EXPECT_NE(autoplay.Outcome().find("the same hint after 10 tries"), std::string::npos) << autoplay.Outcome();
  EXPECT_EQ(CountStarting(autoplay.Moves(), "drag "), 1u);
  EXPECT_EQ(CountStarting(autoplay.Moves(), "rub "), 9u);
  EXPECT_GT(handedOut, 0);
  EXPECT_LT(w.engine.time, 60.0);
}

TEST(Autoplay, WaitsForASlowPageToPlayEachTouchBeforeTheNext) {
  // A busy page plays the touches handed out one every `every` frames, a little off where
  // they were sent, so they pile up behind the game unless the player waits to see each one
  // arrive. Every scene the player
  // must rub and then tap a button that only shows after the rub.
  for (const int every : {1, 4, 12}) {
    SCOPED_TRACE("a touch played every " + std::to_string(every) + " frames");
    TestWorld w(false);
    w.AddScene("Step", RubScene());
    w.AddScene("Goal", R"({"objects": []})");
    app::Autoplay autoplay({1, "Goal"});
    struct Sent {
      app::Autoplay::Pointer what;
      eng::Vec2 at;
    };
    std::vector<Sent> queue;
    size_t played = 0, mostWaiting = 0;
    autoplay.pointerOut = [&](app::Autoplay::Pointer what, eng::Vec2 at) { queue.push_back({what, at}); };
    autoplay.Attach(w.engine);
    ASSERT_TRUE(w.Load("Step"));
    for (int frame = 0; autoplay.state() == app::Autoplay::State::Playing && w.engine.time < 400; ++frame) {
      if (frame % every == 0 && played < queue.size()) {
        const Sent& s = queue[played++];
        w.engine.input.MovePointer({s.at.x + 2.5f, s.at.y - 1});  // a page's own pixels are coarser
        if (s.what == app::Autoplay::Pointer::Press) w.engine.input.PressPointer();
        if (s.what == app::Autoplay::Pointer::Release) w.engine.input.ReleasePointer();
      }
      mostWaiting = std::max(mostWaiting, queue.size() - played);
      autoplay.BeforeFrame(w.engine);
      w.engine.Frame(1.0 / 60.0);
    }
    EXPECT_EQ(autoplay.state(), app::Autoplay::State::Reached) << autoplay.Outcome();
    EXPECT_LE(mostWaiting, 2u);  // a move with the finger up, then the press: never a backlog
    EXPECT_GE(CountStarting(autoplay.Moves(), "rub "), 1u);
  }
}

TEST(Autoplay, SaysItIsStuckWhenTheSameTapChangesNothing) {
  // The hand taps at a button that does nothing: twenty taps in a row, then it says so
  // instead of tapping for ever.
  const std::string scene = std::string(R"({"objects": [)") + kCamera + R"(,
    {"name": "Dud", "id": "dud", "position": [2, 0, 0], "components": [{"type": "Image"}, {"type": "Button"}]},
    {"name": "Beside", "id": "beside", "position": [2.4, 0.3, 0]},
    {"name": "Hand", "id": "hand", "components": [{"type": "Image", "raycastTarget": false},
      {"type": "HintHand", "from": "@beside", "to": "@dud", "time": 1}]}]})";
  const Played p = Play(scene, 120);
  ASSERT_EQ(p.state, app::Autoplay::State::Stuck);
  EXPECT_EQ(p.outcome.rfind("autoplay: stuck in Step at t=", 0), 0u) << p.outcome;
  EXPECT_NE(p.outcome.find("tap again Dud, 20 times in a row"), std::string::npos) << p.outcome;
  EXPECT_LT(p.time, 40.0);
}

TEST(IdleHint, BringsTheHandBackFromTheFirstWaitingItemAfterFourIdleSeconds) {
  TestWorld w(false);
  w.AddScene("Step", DropScene(true));
  ASSERT_TRUE(w.Load("Step"));
  w.Frames(1);
  eng::GameObject* hand = w.Get("Canvas/Hand");
  ASSERT_TRUE(hand->ActiveInHierarchy());
  w.DragOnto(w.Get("Canvas/Tray/0"), w.Get("Canvas/Kadai"));  // the hand hides at the drag
  ASSERT_FALSE(hand->ActiveInHierarchy());
  ASSERT_FALSE(w.Get("Canvas/Tray/0")->ActiveInHierarchy());  // dropped
  const double idleFrom = w.engine.time;

  // A finger resting on the screen moves nothing on: the hand waits only for it to lift.
  w.engine.input.PressPointer();
  w.Step(6.0);
  EXPECT_FALSE(hand->ActiveInHierarchy());
  w.engine.input.ReleasePointer();
  w.Frames(2);
  ASSERT_TRUE(hand->ActiveInHierarchy());
  EXPECT_GT(w.engine.time - idleFrom, 6.0);
  // From item 1, the first one still on the tray, to the kadai.
  const eng::Tween* loop = nullptr;
  for (const eng::Tween& t : w.engine.System<eng::TweenEngine>().All())
    if (!t.dead && t.target.Get() == hand) loop = &t;
  ASSERT_NE(loop, nullptr);
  EXPECT_EQ(loop->loop, eng::LoopMode::Loop);
  EXPECT_NEAR(loop->from.x, w.Get("Canvas/Tray/1")->Position().x, 1e-4);
  EXPECT_NEAR(loop->to.x, w.Get("Canvas/Kadai")->Position().x, 1e-4);
}

TEST(Autoplay, ThePlayerPlaysFryingToItsNextSceneAndSaysWhen) {
  using testing_program::Samosa;
  const auto dir = testing_program::Scratch("autoplay");
  const auto r =
      Samosa("--headless --scene Frying --autoplay 1 --goal Decoration --prefs " + (dir / "p.json").string());
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("autoplay: reached Decoration at t="), std::string::npos) << r.out;

  // A scene with nothing to do: the player gives up after 20 s and says where.
  std::ofstream(dir / "index.json") << R"({"first": "Empty", "scenes": {"Empty": "Empty.json"}})";
  std::ofstream(dir / "Empty.json") << R"({"objects": []})";
  const auto stuck =
      Samosa("--headless --autoplay 1 --assets " + dir.string() + " --prefs " + (dir / "p.json").string());
  EXPECT_EQ(stuck.status, 1) << stuck.out;
  EXPECT_NE(stuck.out.find("autoplay: stuck in Empty at t=20.0"), std::string::npos) << stuck.out;

  for (const char* bad : {"0", "10", "x"}) {
    const auto refused = Samosa(std::string("--headless --autoplay ") + bad);
    EXPECT_EQ(refused.status, 2) << bad;
    EXPECT_NE(refused.out.find("--autoplay needs a recipe number from 1 to 9"), std::string::npos) << refused.out;
  }
}

// The whole game, from the first scene to the celebration, for every recipe card, with the
// ad network filling every request (an interstitial to close at each next button) and with
// every load failing (no ads at all).
struct RecipeRun {
  int recipe;
  const char* ads;
};
void PrintTo(const RecipeRun& r, std::ostream* os) { *os << "recipe " << r.recipe << ", ads " << r.ads; }

class WholeRecipe : public ::testing::TestWithParam<RecipeRun> {};

TEST_P(WholeRecipe, ThePlayerCooksItFromHomeToTheCelebrationFromTheHintsAlone) {
  const RecipeRun& run = GetParam();
  const auto dir = testing_program::Scratch("autoplay-recipe-" + std::to_string(run.recipe) + run.ads);
  const auto r = testing_program::Samosa("--headless --trace --autoplay " + std::to_string(run.recipe) + " --ads " +
                                         run.ads + " --prefs " + (dir / "p.json").string());
  ASSERT_EQ(r.status, 0) << r.out;
  for (const char* scene : {"Home", "Menu", "Shaping", "Frying", "Decoration", "Celebration"})
    EXPECT_NE(r.out.find(std::string("scene ") + scene + " loaded"), std::string::npos) << scene << "\n" << r.out;
  const char* filling[] = {"AlooFilling", "ChickenFilling", "PaneerFilling"};
  EXPECT_NE(r.out.find(std::string("scene ") + filling[run.recipe - 1] + " loaded"), std::string::npos) << r.out;
  const size_t done = r.out.find("autoplay: reached Celebration at t=");
  ASSERT_NE(done, std::string::npos) << r.out;
  // The first recipe after a launch shows no interstitial: with the network filling, the
  // frequency cap holds each next button's one back; with the network down there is none.
  const bool fills = std::string(run.ads) == "fill";
  EXPECT_EQ(r.out.find("HandleInterstitialOpened event received"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("Ads: interstitial held back") != std::string::npos, fills) << r.out;
  std::printf("%s\n", r.out.substr(done, r.out.find('\n', done) - done).c_str());
}

INSTANTIATE_TEST_SUITE_P(Autoplay, WholeRecipe,
                         ::testing::Values(RecipeRun{1, "fill"}, RecipeRun{2, "fill"}, RecipeRun{3, "fill"},
                                           RecipeRun{1, "fail"}, RecipeRun{2, "fail"}, RecipeRun{3, "fail"}),
                         [](const auto& info) {
                           return "Recipe" + std::to_string(info.param.recipe) + info.param.ads;
                         });
