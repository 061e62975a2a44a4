// A child let loose on every scene: each scene is loaded twice, every filling is cooked to
// its end, every button is tapped (coming back to the scene whenever a tap leaves it), and
// the back key is pressed. Run under
// the sanitizer build this is the check that nothing reaches freed memory across loads.
#include <gtest/gtest.h>

#include <algorithm>

#include "cooking/MixingStep.h"
#include "platform/core/SceneManager.h"
#include "platform/scene/OnTop.h"
#include "platform/scene/ui/Button.h"
#include "support/TestWorld.h"

using testing_world::TestWorld;

namespace {

std::vector<std::string> ButtonPaths(eng::Engine& engine) {
  std::vector<std::string> paths;
  engine.scenes.ForEachObject([&](eng::GameObject* o) {
    if (o->ActiveInHierarchy() && o->GetComponent<eng::Button>()) paths.push_back(o->Path());
  });
  return paths;
}

bool Broken(const std::string& line) {
  for (const char* sign : {"has errors", "has no method", "takes ", "unknown", "does not exist"})
    if (line.find(sign) != std::string::npos) return true;
  return false;
}

// The mixing step of the active scene, if it has one.
MixingStep* FillingStep(eng::Engine& engine) {
  MixingStep* step = nullptr;
  engine.scenes.ForEachObject([&](eng::GameObject* o) {
    if (!step)
      if (auto* s = o->GetComponent<MixingStep>()) step = s;
  });
  return step;
}

// Cooks the filling of the active scene: each offered item is dragged onto the bowl, and
// the step is given time to animate, change sets and fry. False if it never finished.
bool CookFilling(TestWorld& w, MixingStep* step) {
  const int items = static_cast<int>(step->TableItems.size());
  for (int guard = 0; step->CurCount() < items && guard < 4 * items; ++guard) {
    w.DragOnto(step->TableItems[step->CurCount()].Get(), step->BowlHit.Get());
    w.Step(3.0);
  }
  w.Step(6.0);  // the loader bar fills in 5 s
  return step->CurCount() == items && step->NextBtn->ActiveSelf();
}

}  // namespace

TEST(WholeGameSession, EveryButtonOfEverySceneTwiceWithoutAFault) {
  TestWorld w;
  w.UseGameScenes();
  int taps = 0, scenes = 0, fillings = 0;
  std::vector<std::string> names = w.engine.scenes.SceneNames();
  std::sort(names.begin(), names.end());
  // Each scene twice, the developer's ad scene at the very end: its test panel takes the
  // taps that would close the exit panel, and a child never goes there.
  std::vector<std::string> visits;
  for (int round = 0; round < 2; ++round)
    for (const std::string& scene : names)
      if (scene != "AdTest") visits.push_back(scene);
  if (std::find(names.begin(), names.end(), "AdTest") != names.end()) visits.insert(visits.end(), 2, "AdTest");
  for (const std::string& scene : visits) {
    SCOPED_TRACE(scene);
    w.engine.scenes.LoadScene(scene);
    w.Step(1.5);
    if (w.engine.scenes.ActiveName() != scene) continue;  // the splash moves on by itself
    ++scenes;
    // In a filling scene the child cooks it first, so the next button is there to tap too.
    if (MixingStep* step = FillingStep(w.engine)) {
      EXPECT_TRUE(CookFilling(w, step));
      ++fillings;
    }
    for (const std::string& path : ButtonPaths(w.engine)) {
      if (w.engine.scenes.ActiveName() != scene) {
        w.engine.scenes.LoadScene(scene);
        w.Step(1.5);
      }
      eng::GameObject* b = w.Find(path);
      if (!b || !b->ActiveInHierarchy()) continue;  // hidden by an earlier tap
      w.Tap(b);
      ++taps;
      w.Step(0.4);
    }
    // The back key closes what the taps left on top (the gate, the popup) first, one press
    // each; then it brings in the exit panel.
    for (int guard = 0; guard < 4 && w.engine.onTop.AnyOpen(); ++guard) {
      w.Key(27);
      w.Step(1.0);
    }
    w.Key(27);
    w.Step(1.0);
    // The exit panel came in over the scene; "stay" takes it out, so the next scene's
    // buttons are not under its blocking layer.
    if (eng::GameObject* stay = w.Find("ExitPanel/Panel/StayBtn")) {
      EXPECT_TRUE(w.Get("ExitPanel/BlockPanel")->ActiveSelf()) << "the back key opened the panel";
      w.Tap(stay);
      w.Step(0.5);
    }
  }
  EXPECT_GE(scenes, static_cast<int>(names.size()) * 2 - 2);  // all but the splash, twice
  EXPECT_GT(taps, 20);
  EXPECT_EQ(fillings, 6);  // three filling scenes, twice
  std::vector<std::string> broken;
  for (const std::string& line : w.Log())
    if (Broken(line)) broken.push_back(line);
  EXPECT_TRUE(broken.empty()) << ::testing::PrintToString(broken);
}
