#pragma once
// The headless test world: an engine with the game's catalogue, fixture scenes from JSON
// text, fixed-step time, pointer and key actions on objects by path, and the captured log.
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"

namespace testing_world {

class TestWorld {
 public:
  /// `withAssets`: load the generated sprite and clip catalogue (fixtures that name sprites).
  explicit TestWorld(bool withAssets = true);
  ~TestWorld();

  eng::Engine engine;

  /// Registers a fixture scene under `name`.
  void AddScene(const std::string& name, const std::string& json);
  /// Loads a scene at once (as at start-up) and returns whether it loaded.
  bool Load(const std::string& name);
  /// Opens the game's own scene folder.
  void UseGameScenes();

  /// Runs frames of 1/60 s until `seconds` of real time have passed (at least one frame).
  void Step(double seconds);
  void Frames(int n);
  /// Runs frames until game time reaches `t` (within half a frame).
  void RunUntil(double t);

  /// Object by hierarchy path or name; records a test failure when missing.
  eng::GameObject* Get(const std::string& path);
  eng::GameObject* Find(const std::string& path) { return engine.scenes.FindPath(path); }

  /// Taps an object at its centre (press and release in two frames).
  void Tap(eng::GameObject* obj);
  void Tap(const std::string& path) { Tap(Get(path)); }
  /// Presses on `obj`, drags the pointer to the world point over `frames` frames, releases.
  void DragTo(eng::GameObject* obj, eng::Vec3 world, int frames = 8);
  void DragOnto(eng::GameObject* obj, eng::GameObject* target, int frames = 8);
  /// Presses on `obj`, keeps the pointer still there for `seconds`, releases.
  void Hold(eng::GameObject* obj, double seconds);
  void Hold(const std::string& path, double seconds) { Hold(Get(path), seconds); }
  /// A key that goes down in the next frame.
  void Key(int code);

  const std::vector<std::string>& Log() const { return log_; }
  bool Logged(const std::string& text) const;
  void ClearLog() { log_.clear(); }

 private:
  std::vector<std::string> log_;
};

}  // namespace testing_world
