// A child let loose on every scene: each scene is loaded twice, every button in it is tapped
// (coming back to the scene whenever a tap leaves it), and the back key is pressed. Run under
// the sanitizer build this is the check that nothing reaches freed memory across loads.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/ui/Button.h"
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
  for (const char* sign : {"has errors", "has no method", "takes ", "unknown"})
    if (line.find(sign) != std::string::npos) return true;
  return false;
}

}  // namespace

TEST(WholeGameSession, EveryButtonOfEverySceneTwiceWithoutAFault) {
  TestWorld w;
  w.UseGameScenes();
  int taps = 0, scenes = 0;
  std::vector<std::string> names = w.engine.scenes.SceneNames();
  std::sort(names.begin(), names.end());
  for (int round = 0; round < 2; ++round)
    for (const std::string& scene : names) {
      SCOPED_TRACE(scene);
      w.engine.scenes.LoadScene(scene);
      w.Step(1.5);
      if (w.engine.scenes.ActiveName() != scene) continue;  // the splash moves on by itself
      ++scenes;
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
  std::vector<std::string> broken;
  for (const std::string& line : w.Log())
    if (Broken(line)) broken.push_back(line);
  EXPECT_TRUE(broken.empty()) << ::testing::PrintToString(broken);
}
