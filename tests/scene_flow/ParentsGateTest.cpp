// The parents' gate in front of the more-games link, the parents' sliders and the reward
// videos: three digits written as words in the grown-up's language, tapped in order on a
// keypad of ten; the first wrong key shuts it, and random tapping almost never gets through.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>

#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/scene/ui/Text.h"
#include "platform/services/Settings.h"
#include "platform/services/Texts.h"
#include "scene_flow/ParentsGate.h"
#include "support/TestWorld.h"

using testing_world::TestWorld;

namespace {

struct Game : TestWorld {
  std::vector<std::string> opened;
  Game() {
    UseGameScenes();
    engine.settings.developerPage = "https://store.example.org/store/apps/dev?id=gate.test";
    engine.openUrlHook = [this](const std::string& url) { opened.push_back(url); };
    EXPECT_TRUE(Load(engine.scenes.FirstScene()));
    RunUntil(1.5);
  }
  ParentsGate* Gate() { return ParentsGate::Current(); }
  std::string Shown(const char* what) {
    return Get(std::string("ParentsGate/Card/") + what)->GetComponent<eng::Text>()->text;
  }
  // What a grown-up reads: "seven, two, five" -> 7, 2, 5.
  std::vector<int> Digits() {
    std::map<std::string, int> words;
    for (int d = 0; d < 10; ++d) words[engine.texts.Digit(d)] = d;
    std::vector<int> out;
    std::istringstream in(Shown("Digits"));
    for (std::string w; std::getline(in >> std::ws, w, ',');) {
      EXPECT_TRUE(words.count(w)) << w;
      out.push_back(words[w]);
    }
    return out;
  }
  void Key(int d) {
    Tap("ParentsGate/Card/Key" + std::to_string(d));
    Step(0.1);
  }
  void Open(const char* button) {
    Tap(button);
    Step(0.2);
  }
  bool GateShown() { return Get("ParentsGate/Card")->ActiveSelf() && Get("ParentsGate/BlockPanel")->ActiveSelf(); }
};

}  // namespace

TEST(ParentsGate, TheRightDigitsOpenTheDeveloperPageAndAWrongOneShutsTheGate) {
  Game g;
  ASSERT_EQ(g.engine.scenes.ActiveName(), "Home");
  g.Open("MoreGamesBtn");
  ASSERT_TRUE(g.GateShown());
  EXPECT_EQ(g.Shown("Title"), "For grown-ups");
  EXPECT_EQ(g.Shown("Question"), "Tap these numbers in order:");
  std::vector<int> digits = g.Digits();
  ASSERT_EQ(digits.size(), 3u);
  g.Key(digits[0]);  // one right, then a wrong one
  EXPECT_TRUE(g.GateShown());
  EXPECT_TRUE(g.Get("ParentsGate/Card/Mark0")->ActiveSelf());
  g.Key((digits[1] + 1) % 10);
  EXPECT_FALSE(g.GateShown());
  EXPECT_TRUE(g.opened.empty());

  g.Open("MoreGamesBtn");  // new digits each time; all three right let the grown-up through
  EXPECT_FALSE(g.Get("ParentsGate/Card/Mark0")->ActiveSelf());
  digits = g.Digits();
  for (int d : digits) g.Key(d);
  EXPECT_FALSE(g.GateShown());
  EXPECT_EQ(g.opened, std::vector<std::string>{"https://store.example.org/store/apps/dev?id=gate.test"});
  EXPECT_EQ(g.engine.scenes.ActiveName(), "Home");

  g.Open("MoreGamesBtn");  // the close button lets nobody through
  g.Tap("ParentsGate/Card/CloseBtn");
  g.Step(0.2);
  EXPECT_FALSE(g.GateShown());
  EXPECT_EQ(g.opened.size(), 1u);
}

TEST(ParentsGate, WhileItStandsOpenTheSceneUnderItTakesNoTaps) {
  Game g;
  g.Open("MoreGamesBtn");
  for (const char* underneath : {"SettingsBtn", "MoreGamesBtn"}) {
    g.Tap(underneath);
    g.Step(0.6);
    EXPECT_TRUE(g.GateShown()) << underneath;
  }
  EXPECT_FALSE(g.Get("SettingsPopup/SettingsMask")->ActiveSelf()) << "the settings stayed shut";
}

// A child who taps keys at random, on three fixed seeds: 1,500 openings, each poked until
// it shuts. A keypad of ten and three digits give one pass in a thousand.
TEST(ParentsGate, RandomKeysPassAtMostOnceInAHundredOpenings) {
  Game g;
  for (uint64_t seed : {1u, 2u, 3u}) {
    eng::Random::Seed(seed);
    int passed = 0;
    const int openings = 500;
    for (int i = 0; i < openings; ++i) {
      bool through = false;
      g.Gate()->Ask(eng::Callback(g.Get("ParentsGate"), [&through] { through = true; }));
      while (g.Gate()->IsOpen()) g.Gate()->Press(static_cast<int>(eng::Random::InputValue() * 10));
      passed += through;
    }
    EXPECT_LE(passed, openings / 100) << "seed " << seed;
  }
}

TEST(ParentsGate, EveryOpeningAsksThreeDifferentDigitsThatVary) {
  Game g;
  std::set<std::vector<int>> asked;
  for (int round = 0; round < 200; ++round) {
    g.Gate()->Ask(eng::Callback(g.Get("ParentsGate"), [] {}));
    const std::vector<int> d = g.Digits();
    ASSERT_EQ(d.size(), 3u);
    EXPECT_TRUE(d[0] != d[1] && d[1] != d[2] && d[0] != d[2]) << g.Shown("Digits");
    EXPECT_EQ(d, std::vector<int>(g.Gate()->Asked().begin(), g.Gate()->Asked().end()));
    asked.insert(d);
    g.Gate()->Close();
  }
  EXPECT_GE(asked.size(), 150u) << "the digits vary";
}

TEST(ParentsGate, TheParentsSlidersOfMusicKitchenWaitBehindIt) {
  Game g;
  g.Tap("MusicKitchenLink");
  g.Step(1.0);
  ASSERT_EQ(g.engine.scenes.ActiveName(), "MusicKitchen");
  eng::GameObject* panel = nullptr;
  g.engine.scenes.ForEachObject([&](eng::GameObject* o) {
    if (o->Name() == "ParentsPanel") panel = o;
  });
  ASSERT_TRUE(panel);
  EXPECT_FALSE(panel->ActiveSelf());
  g.Open("ParentsBtn");
  g.Key((g.Digits()[0] + 5) % 10);
  EXPECT_FALSE(panel->ActiveSelf());
  g.Open("ParentsBtn");
  for (int d : g.Digits()) g.Key(d);
  EXPECT_TRUE(panel->ActiveSelf());
  g.Tap("Canvas/ParentsPanel/CloseBtn");
  g.Step(0.2);
  EXPECT_FALSE(panel->ActiveSelf());
}

TEST(ParentsGate, AGateLeftOpenShutsWhenItsSceneIsReplaced) {
  Game g;
  g.Open("MoreGamesBtn");
  const std::vector<int> digits = g.Digits();
  g.engine.scenes.LoadScene("Menu");
  g.Step(0.2);
  EXPECT_FALSE(g.GateShown());
  for (int d : digits) g.Gate()->Press(d);  // late taps: nobody waits behind the gate any more
  EXPECT_TRUE(g.opened.empty());
}

TEST(ParentsGate, WithoutAGateTheGrownUpButtonStaysShut) {
  TestWorld w;
  w.UseGameScenes();
  ASSERT_TRUE(w.Load("Home"));  // started on its own: the first scene never ran
  w.Frames(1);
  std::vector<std::string> opened;
  w.engine.openUrlHook = [&](const std::string& url) { opened.push_back(url); };
  w.Tap("MoreGamesBtn");
  w.Step(0.2);
  EXPECT_TRUE(opened.empty());
  EXPECT_TRUE(w.Logged("No parents' gate in this run: the grown-up button stays shut"));
}
