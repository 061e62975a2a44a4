// The engine put together: its services made, one frame run in the documented order
// (Engine.h), and web addresses checked before they leave the game. This is the one place that needs every layer below
// the host (the pointer events and the GUI pass, the ad SDK's events, the preference flush), so it lives here and the
// engine's own bookkeeping (Engine.cpp) stays in core.
#include "platform/core/Assets.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneManager.h"
#include "platform/scene/EventSystem.h"
#include "platform/scene/Gui.h"
#include "platform/scene/OnTop.h"
#include "platform/services/Ads.h"
#include "platform/services/Prefs.h"
#include "platform/services/Settings.h"
#include "platform/services/Texts.h"

namespace eng {

// In the order they were members of the engine: the preference store outlives the scenes.
struct Engine::Services {
  Assets assets;
  Prefs prefs;
  Settings settings;
  Texts texts;
  Input input;
  OnTop onTop;
  SceneManager scenes;
};

Engine::Engine()
    : services_(std::make_unique<Services>()),
      assets(services_->assets),
      prefs(services_->prefs),
      settings(services_->settings),
      texts(services_->texts),
      input(services_->input),
      onTop(services_->onTop),
      scenes(services_->scenes),
      previous_(current_) {
  current_ = this;
  events = std::make_unique<EventSystem>();
  gui = std::make_unique<Gui>();
  timers_.reserve(64);
  dueTimers_.reserve(64);
  routines_.reserve(32);
  unstarted_.reserve(256);
  updaters_.reserve(256);
  guis_.reserve(64);
}

Engine::~Engine() {
  for (auto& r : routines_) r.handle.destroy();
  routines_.clear();
  timers_.clear();
  if (ads_) ads_->Provider().Shutdown();
  scenes.DestroyAllNow();
  systems_.clear();
  ownedSystems_.clear();
  current_ = previous_;
}

ads::AdNetwork& Engine::Ads() {
  if (!ads_) ads_ = std::make_unique<ads::AdNetwork>();
  return *ads_;
}

static bool Live(const Component* c) { return c && c->enabled && c->objectLive; }

void Engine::Frame(double dt) {
  // Time: the first frame runs at 0.
  unscaledDeltaTime = dt;
  deltaTime = dt * timeScale;
  if (frameCount > 0) {
    time += deltaTime;
    realtime += dt;
  }

  // 0. Ad events, between frames: never inside the call that caused them.
  if (ads_) ads_->BetweenFrames(time);

  // 1. Pointer events.
  events->Process(*this);
  onTop.TakeBackKey(input);

  // 2. Before the first frame. Components created during this step start next frame;
  // those on hidden objects wait until they are shown.
  const size_t n = unstarted_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = unstarted_[i];
    if (Live(c)) {
      c->started = true;
      unstarted_[i] = nullptr;
      componentsDirty_ = true;
      c->Start();
    }
  }
  // 3. Each frame.
  const size_t u = updaters_.size();
  for (size_t i = 0; i < u; ++i) {
    Component* c = updaters_[i];
    if (c && c->started && Live(c)) c->Update();
  }
  // 4. Timed self-calls, then waiting routines.
  RunTimers();
  RunRoutines();
  // 5. Tweens, fades, animation, particles.
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->Advance(deltaTime, dt);
  // 6. GUI pass.
  gui->BeginPass(*this);
  for (size_t i = 0; i < guis_.size(); ++i) {
    Component* c = guis_[i];
    if (c && c->started && Live(c)) c->OnGUI();
  }
  // 7. Render.
  if (renderHook) renderHook();
  // 8. End of frame.
  scenes.EndOfFrame();
  CompactComponents();
  input.ClearEdges();
  if (prefs.Dirty()) prefs.FlushDue(realtime);
  ++frameCount;
}

bool Application::OpenURL(const std::string& url) {
  // Only secure web addresses leave the game: no other scheme, no local files.
  std::string why;
  if (!IsSecureWebAddress(url, why)) {
    Log::Write("Refused to open a web address: " + why);
    return false;
  }
  Engine& e = Engine::Current();
  if (e.openUrlHook)
    e.openUrlHook(url);
  else
    Log::Write("Open URL " + url);
  return true;
}

void Application::Vibrate(int ms) {
  Engine& e = Engine::Current();
  if (e.vibrateHook && ms > 0) e.vibrateHook(ms);
}

}  // namespace eng
