/*
 * Drives an engine frame by frame for tests, with pointer and key input fed in between frames. The
 * constructor captures log lines and may load assets; scenes are then registered or opened from
 * the game's folder before one is loaded by name. Tap, Hold and the drags turn world positions
 * into screen points and run frames themselves, so time advances with each gesture. Setup and
 * lookup problems are recorded as non-fatal test failures, so the test carries on.
 */
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include "platform/core/Assets.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/scene/Camera.h"
#include "platform/services/Settings.h"
#include "platform/services/Texts.h"
#include "samosa_paths.h"

namespace testing_world {

TestWorld::TestWorld(bool withAssets) {
  eng::Log::SetSink([this](const std::string& line) { log_.push_back(line); });
  // The world plays the ads as the game's classes alone would: no frequency cap and no gate
  // before a video. The tests of the cap and of the gate switch them on.
  engine.settings.ads.interstitialAfterRecipes = 0;
  engine.settings.ads.interstitialGap = 0;
  engine.settings.ads.gateBeforeVideos = false;
  if (withAssets) {
    std::string error;
    if (!engine.assets.LoadGenerated(SAMOSA_GEN_DIR, error)) ADD_FAILURE() << "catalogue: " << error;
    // The grown-ups' texts in English, as the program reads them at start.
    for (const std::string& e : engine.texts.Load(std::string(SAMOSA_ASSET_DIR) + "/lang", "en")) ADD_FAILURE() << e;
  }
}

// The sink's lambda holds `this`, so it must be removed before log_ is destroyed.
TestWorld::~TestWorld() { eng::Log::ResetSink(); }

void TestWorld::AddScene(const std::string& name, const std::string& json) { engine.scenes.AddSceneText(name, json); }

bool TestWorld::Load(const std::string& name) { return engine.scenes.LoadSceneNow(name); }

void TestWorld::UseGameScenes() {
  std::string error;
  if (!engine.scenes.OpenIndex(std::string(SAMOSA_ASSET_DIR) + "/scenes", error)) ADD_FAILURE() << error;
}

void TestWorld::Frames(int n) {
  for (int i = 0; i < n; ++i) engine.Frame(1.0 / 60.0);
}

void TestWorld::Step(double seconds) {
  // Rounds to the nearest frame: 0.5 s gives 30.5, cut to 30; 0 s gives 0, raised to 1.
  const int n = std::max(1, static_cast<int>(seconds * 60.0 + 0.5));
  Frames(n);
}

// The half-frame margin keeps rounding error in the summed time from adding a frame. Game time
// must keep advancing, or the loop does not end.
void TestWorld::RunUntil(double t) {
  while (engine.time + 0.5 / 60.0 < t) engine.Frame(1.0 / 60.0);
}

eng::GameObject* TestWorld::Get(const std::string& path) {
  eng::GameObject* o = engine.scenes.FindPath(path);
  if (!o) ADD_FAILURE() << "no object '" << path << "'";
  return o;
}

static eng::Vec2 ScreenOf(eng::Vec3 world) {
  const eng::Vec3 s = eng::Camera::WorldToScreen(world);
  return {s.x, s.y};
}

// Null returns quietly, as Get has already recorded the failure. Press and release each get their
// own frame.
void TestWorld::Tap(eng::GameObject* obj) {
  if (!obj) return;
  engine.input.MovePointer(ScreenOf(obj->Position()));
  engine.input.PressPointer();
  Frames(1);
  engine.input.ReleasePointer();
  Frames(1);
}

void TestWorld::Hold(eng::GameObject* obj, double seconds) {
  if (!obj) return;
  engine.input.MovePointer(ScreenOf(obj->Position()));
  engine.input.PressPointer();
  Frames(1);
  // Comes on top of the press frame: 0.5 s means 31 frames before the release.
  Step(seconds);
  engine.input.ReleasePointer();
  Frames(1);
}

void TestWorld::DragTo(eng::GameObject* obj, eng::Vec3 world, int frames) {
  if (!obj) return;
  const eng::Vec2 from = ScreenOf(obj->Position());
  // Both ends are fixed before the press, so a target that moves during the drag is not followed.
  const eng::Vec2 to = ScreenOf(world);
  engine.input.MovePointer(from);
  engine.input.PressPointer();
  Frames(1);
  for (int i = 1; i <= frames; ++i) {
    // Starts at 1 so that the last step lands on the target: with 8 frames, t runs from 0.125 to
    // 1.
    const float t = static_cast<float>(i) / static_cast<float>(frames);
    engine.input.MovePointer({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
    Frames(1);
  }
  engine.input.ReleasePointer();
  Frames(1);
}

void TestWorld::DragOnto(eng::GameObject* obj, eng::GameObject* target, int frames) {
  if (obj && target) DragTo(obj, target->Position(), frames);
}

void TestWorld::Key(int code) {
  engine.input.PressKey(code);
  Frames(1);
}

bool TestWorld::Logged(const std::string& text) const {
  for (auto& l : log_)
    if (l.find(text) != std::string::npos) return true;
  return false;
}

}  // namespace testing_world
