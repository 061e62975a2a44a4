#pragma once
// The engine: time, scenes, timed self-calls, waiting routines, input, the preference store
// and the frame.
//
// One frame, in order (Frame()):
//   0. the ad SDK's queued events reach the game (platform/services/Ads.h)
//   1. platform events -> input state; pointer events dispatched to components; a back-key
//      press closes what is on top (OnTop), if anything is, and is used up
//   2. "before the first frame" (Start) for components that have not had it
//   3. each-frame hooks (Update)
//   4. timed self-calls that are due, in the order they were scheduled; then waiting routines
//   5. tweens, image cross-fades, animation controllers, particles (frame systems)
//   6. GUI pass (OnGUI)
//   7. render (the host's hook)
//   8. end of frame: destroys; a requested scene load (the new scene's components are
//      created and get Awake here, in file order); preference flush
//
// Time convention: the first frame runs at game time 0; each later frame first advances
// game time by its step times the time scale. A call or routine due at time T runs in the
// first frame whose game time is >= T (within 1e-6 s). A load requested in a frame at time
// T completes at the end of that frame and is traced as "loaded at t=T".
//
// The engine's bookkeeping is in Engine.cpp; making it and running a frame, which need every
// layer of the engine, are in host/EngineFrame.cpp.
//
// The services are only named here: a file that uses one includes its header
// (platform/services/Prefs.h, platform/core/SceneManager.h, ...), so touching a service recompiles the
// files that use it and not everything that reaches the engine.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Routine.h"
#include "platform/core/WeakRef.h"

namespace eng {

class Assets;
class Prefs;
struct Settings;
class Input;
class OnTop;
class SceneManager;
class Texts;
class Component;
struct MethodInfo;
struct TypeInfo;
class EventSystem;
class Gui;
class AudioBackend;
namespace ads {
class AdNetwork;
}

/// Work advanced once per frame in step 5 (tweens, fades, animation, particles).
class FrameSystem {
 public:
  virtual ~FrameSystem() = default;
  /// `dt` is scaled game time, `realDt` unscaled real time, both in seconds.
  virtual void Advance(double dt, double realDt) = 0;
  /// Step-5 order: lower first.
  virtual int Order() const { return 0; }
};

class Engine {
  // The services themselves (Engine.cpp). Declared first: built before the references below
  // are bound to them, and destroyed after everything else the engine holds.
  struct Services;
  std::unique_ptr<Services> services_;

 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  /// The running engine (the newest one alive). Inline: every component reaches it often.
  static Engine& Current() { return *current_; }
  static bool HasCurrent() { return current_ != nullptr; }

  /// Runs one frame of `dt` seconds (real time) in the order documented above.
  void Frame(double dt);

  // ---- time (seconds) ----
  double time = 0;       // game time, scaled
  double realtime = 0;   // real time since start, unscaled
  double deltaTime = 0;  // scaled step of this frame
  double unscaledDeltaTime = 0;
  double timeScale = 1.0;
  int64_t frameCount = 0;  // frames completed

  // ---- screen (pixels; the design resolution in headless runs) ----
  int screenWidth = 1920, screenHeight = 1080;

  // ---- services (each usable once its header is included) ----
  Assets& assets;
  Prefs& prefs;
  Settings& settings;  // assets/settings.json, read by the program at start (built-in values until then)
  Texts& texts;        // the grown-ups' texts, assets/lang/, read by the program at start
  Input& input;
  OnTop& onTop;  // what the back key closes first (an ad, the gate, a popup)
  SceneManager& scenes;
  std::unique_ptr<EventSystem> events;
  std::unique_ptr<Gui> gui;
  AudioBackend* audio = nullptr;  // null backend unless the host sets one
  /// The ad SDK's network (platform/services/Ads.h), made on first use; its queued events go out at
  /// the start of each frame, before step 1.
  ads::AdNetwork& Ads();
  bool HasAds() const { return ads_ != nullptr; }

  /// Step 7; the host sets it when it draws.
  std::function<void()> renderHook;
  /// Opens an https address; the host sets it (headless: logs the request).
  std::function<void(const std::string&)> openUrlHook;
  /// Makes the device vibrate for the given milliseconds; the host sets it where it can
  /// (unset: nothing happens).
  std::function<void(int)> vibrateHook;
  bool quitRequested = false;

  // ---- timed self-calls and routines ----
  void Schedule(Component* owner, const MethodInfo* method, double delay);
  void CancelAll(Component* owner);
  void StartRoutine(Component* owner, Routine routine);
  /// Number of pending timed self-calls (for tests and tools).
  size_t PendingCalls() const { return timers_.size(); }

  // ---- component bookkeeping (called by GameObject and the loader) ----
  void RegisterComponent(Component* c);
  void UnregisterComponent(Component* c);
  void AddSystem(FrameSystem* s);
  void RemoveSystem(FrameSystem* s);
  /// The engine's own instance of a frame system, made on first use.
  template <class T>
  T& System() {
    for (auto& s : ownedSystems_)
      if (auto* t = dynamic_cast<T*>(s.get())) return *t;
    auto owned = std::make_unique<T>();
    T& ref = *owned;
    ownedSystems_.push_back(std::move(owned));
    AddSystem(&ref);
    return ref;
  }
  /// The first live component (object active, not destroyed) of this type or one derived
  /// from it, active scene first; found through an index by type, not a tree walk.
  Component* FindComponent(const TypeInfo& type) const;
  /// Runs Awake on a freshly built component and records it for the frame hooks.
  void AwakeComponent(Component* c);

 private:
  struct Timer {
    double due;
    uint64_t seq;
    Component* owner;
    WeakRef object;
    const MethodInfo* method;
  };
  struct RoutineSlot {
    Routine::Handle handle;
    Component* owner;
    WeakRef object;
  };
  void RunTimers();
  void RunRoutines();
  void ResumeRoutine(RoutineSlot& slot);
  void CompactComponents();

  // Frame passes, each in creation order; destroyed entries are nulled and compacted at the
  // end of the frame.
  std::vector<Component*> unstarted_;
  std::vector<Component*> updaters_;
  std::vector<Component*> guis_;
  // Live components by their class and each class they extend, in creation order.
  std::unordered_map<const TypeInfo*, std::vector<Component*>> byType_;
  bool componentsDirty_ = false;
  std::vector<Timer> timers_;
  std::vector<Timer> dueTimers_;  // reused each frame
  uint64_t timerSeq_ = 0;
  std::vector<RoutineSlot> routines_;
  std::vector<FrameSystem*> systems_;
  std::vector<std::unique_ptr<FrameSystem>> ownedSystems_;
  std::unique_ptr<ads::AdNetwork> ads_;
  Engine* previous_ = nullptr;
  static inline Engine* current_ = nullptr;
};

/// Game time in the usual static form.
struct Time {
  static float time();
  static float deltaTime();
  static float unscaledDeltaTime();
  static float realtimeSinceStartup();
  static int frameCount();
  static float timeScale();
  static void setTimeScale(float s);
};

/// Quitting and opening web addresses.
struct Application {
  /// Asks the host to quit after this frame.
  static void Quit();
  /// Opens an https address in the platform's browser or store; any other scheme is
  /// refused with a log line.
  static bool OpenURL(const std::string& url);
  /// A short vibration of `ms` milliseconds where the device has one; nothing elsewhere.
  static void Vibrate(int ms);
};

}  // namespace eng
