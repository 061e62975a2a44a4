// The parents' gate in front of the more-games link and the parents' sliders: a sum written
// in words, three answers, only the right one lets a grown-up through.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>

#include "platform/Random.h"
#include "platform/SceneManager.h"
#include "platform/Settings.h"
#include "platform/ui/Text.h"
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
  std::string Label(int i) { return Get("ParentsGate/Card/Answer" + std::to_string(i) + "/Label")->GetComponent<eng::Text>()->text; }
  // What a grown-up reads: "What is seven plus five?" -> 12.
  int Sum() {
    static std::map<std::string, int> numbers;
    if (numbers.empty())
      for (int n = 0; n <= 20; ++n) numbers[NumberWord(n)] = n;
    std::istringstream words(Get("ParentsGate/Card/Question")->GetComponent<eng::Text>()->text);
    std::string what, is, a, plus, b;
    words >> what >> is >> a >> plus >> b;
    EXPECT_EQ(what + " " + is + " " + plus, "What is plus");
    if (!b.empty() && b.back() == '?') b.pop_back();
    EXPECT_TRUE(numbers.count(a) && numbers.count(b)) << a << " / " << b;
    return numbers[a] + numbers[b];
  }
  int RightButton() {
    for (int i = 0; i < 3; ++i)
      if (Label(i) == std::to_string(Sum())) return i;
    ADD_FAILURE() << "no button shows the sum";
    return -1;
  }
  void Answer(int i) {
    Tap("ParentsGate/Card/Answer" + std::to_string(i));
    Step(0.2);
  }
  bool GateShown() { return Get("ParentsGate/Card")->ActiveSelf() && Get("ParentsGate/BlockPanel")->ActiveSelf(); }
};

}  // namespace

TEST(ParentsGate, TheRightAnswerOpensTheDeveloperPageAndAnyWrongOneShutsTheGate) {
  Game g;
  ASSERT_EQ(g.engine.scenes.ActiveName(), "Home");
  g.Tap("MoreGamesBtn");
  g.Step(0.2);
  ASSERT_TRUE(g.GateShown());
  const int right = g.RightButton();
  g.Answer((right + 1) % 3);
  EXPECT_FALSE(g.GateShown());
  EXPECT_TRUE(g.opened.empty());

  g.Tap("MoreGamesBtn");  // a new question each time
  g.Step(0.2);
  g.Answer(g.RightButton());
  EXPECT_FALSE(g.GateShown());
  EXPECT_EQ(g.opened, std::vector<std::string>{"https://store.example.org/store/apps/dev?id=gate.test"});
  EXPECT_EQ(g.engine.scenes.ActiveName(), "Home");

  g.Tap("MoreGamesBtn");  // the close button lets nobody through
  g.Step(0.2);
  g.Tap("ParentsGate/Card/CloseBtn");
  g.Step(0.2);
  EXPECT_FALSE(g.GateShown());
  EXPECT_EQ(g.opened.size(), 1u);
}

TEST(ParentsGate, WhileItStandsOpenTheSceneUnderItTakesNoTaps) {
  Game g;
  g.Tap("MoreGamesBtn");
  g.Step(0.2);
  for (const char* underneath : {"SettingsBtn", "MoreGamesBtn"}) {
    g.Tap(underneath);
    g.Step(0.6);
    EXPECT_TRUE(g.GateShown()) << underneath;
  }
  EXPECT_FALSE(g.Get("SettingsPopup/SettingsMask")->ActiveSelf()) << "the settings stayed shut";
}

TEST(ParentsGate, EveryQuestionHasThreeDifferentAnswersAndTheRightOneMovesAround) {
  Game g;
  std::set<int> rightPlaces, sums;
  for (int round = 0; round < 200; ++round) {
    g.Gate()->Ask(eng::Callback(g.Get("ParentsGate"), [] {}));
    const std::set<std::string> shown = {g.Label(0), g.Label(1), g.Label(2)};
    ASSERT_EQ(shown.size(), 3u) << g.Label(0) << " " << g.Label(1) << " " << g.Label(2);
    const int right = g.RightButton();
    rightPlaces.insert(right);
    sums.insert(g.Sum());
    for (int i = 0; i < 3; ++i) EXPECT_LE(std::abs(std::stoi(g.Label(i)) - g.Sum()), 3);
    g.Gate()->Close();
  }
  EXPECT_EQ(rightPlaces.size(), 3u);
  EXPECT_GE(sums.size(), 10u) << "the sums vary";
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
  g.Tap("ParentsBtn");
  g.Step(0.2);
  g.Answer((g.RightButton() + 2) % 3);
  EXPECT_FALSE(panel->ActiveSelf());
  g.Tap("ParentsBtn");
  g.Step(0.2);
  g.Answer(g.RightButton());
  EXPECT_TRUE(panel->ActiveSelf());
  g.Tap("Canvas/ParentsPanel/CloseBtn");
  g.Step(0.2);
  EXPECT_FALSE(panel->ActiveSelf());
}

TEST(ParentsGate, AGateLeftOpenShutsWhenItsSceneIsReplaced) {
  Game g;
  g.Tap("MoreGamesBtn");
  g.Step(0.2);
  const int right = g.RightButton();
  g.engine.scenes.LoadScene("Menu");
  g.Step(0.2);
  EXPECT_FALSE(g.GateShown());
  g.Gate()->Answer(right);  // a late tap: nobody waits behind the gate any more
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

TEST(ParentsGate, NumbersAreWrittenAsWords) {
  const std::vector<std::pair<int, std::string>> cases = {{0, "zero"}, {3, "three"}, {9, "nine"}, {12, "twelve"}, {18, "eighteen"}, {20, "twenty"}, {21, "21"}};
  for (const auto& [n, word] : cases) EXPECT_EQ(NumberWord(n), word);
}
