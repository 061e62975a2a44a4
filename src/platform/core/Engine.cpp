/*
 * Keeps the engine's lists of components, timers and routines, and carries the static calls of
 * game code to the current Engine. AwakeComponent registers a component by type and for the frame
 * passes, and UnregisterComponent takes it out again along with its timers and routines. Invoke
 * and StartCoroutine feed the timer and routine lists, which RunTimers and RunRoutines work
 * through against the engine's time. Removal from the frame lists leaves null entries until
 * CompactComponents runs.
 */
#include "platform/core/Engine.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneManager.h"

namespace eng {

namespace {
// A delay of 0.1f is slightly more than 0.1 as a double, about 0.1000000015. Without the slack, a
// frame at exactly 0.1 would miss it and the call would come one frame late.
constexpr double kDueSlack = 1e-6;  // float delays against double clocks
}  // namespace

void Engine::RegisterComponent(Component* c) {
  c->registered = true;
  const TypeInfo& type = c->Type();
  byType_[&type].push_back(c);
  // Listed under its base types too, so that a search for a base finds derived components.
  // UnregisterComponent must undo the same set.
  for (const TypeInfo* b : type.bases) byType_[b].push_back(c);
  unstarted_.push_back(c);
  if (c->Type().hasUpdate) updaters_.push_back(c);
  if (c->Type().hasGui) guis_.push_back(c);
}

// Entries are blanked rather than erased, so the positions of the others do not shift. Code that
// walks these lists has to skip nulls.
static void NullOut(std::vector<Component*>& list, Component* c) {
  for (auto& e : list)
    if (e == c) e = nullptr;
}

void Engine::UnregisterComponent(Component* c) {
  if (c->registered) {
    // Linear, but only when components die (scene changes), never in a steady frame.
    if (!c->started) NullOut(unstarted_, c);
    if (c->Type().hasUpdate) NullOut(updaters_, c);
    if (c->Type().hasGui) NullOut(guis_, c);
    const TypeInfo& type = c->Type();
    std::erase(byType_[&type], c);
    for (const TypeInfo* b : type.bases) std::erase(byType_[b], c);
    componentsDirty_ = true;
  }
  c->registered = false;
  // Done even for a component that was never registered.
  CancelAll(c);  // its timed self-calls die with it
  for (auto& r : routines_)
    if (r.owner == c) {
      r.handle.destroy();
      r.handle = {};
    }
}

// Prefers a live component in the active scene and falls back to the first live one found
// elsewhere. The enabled flag plays no part, so a disabled component can be returned.
Component* Engine::FindComponent(const TypeInfo& type) const {
  auto it = byType_.find(&type);
  if (it == byType_.end()) return nullptr;
  Component* persistent = nullptr;
  for (Component* c : it->second) {
    if (!c->objectLive) continue;
    if (c->gameObject->GetScene() == scenes.Active()) return c;
    if (!persistent) persistent = c;
  }
  return persistent;
}

void Engine::AwakeComponent(Component* c) {
  if (c->awoken) return;
  // Set before Awake runs, so a nested call for the same component returns at once. Registration
  // also comes first, which lets code inside Awake find the component by type.
  c->awoken = true;
  RegisterComponent(c);
  c->Awake();
}

void Engine::AddSystem(FrameSystem* s) {
  systems_.push_back(s);
  // The stable sort keeps systems of equal order in the sequence in which they were added.
  std::stable_sort(systems_.begin(), systems_.end(), [](auto* a, auto* b) { return a->Order() < b->Order(); });
}

void Engine::RemoveSystem(FrameSystem* s) { std::erase(systems_, s); }

void Engine::Schedule(Component* owner, const MethodInfo* method, double delay) {
  // The sequence number records the order of scheduling, which RunTimers uses to sort calls due in
  // the same frame.
  timers_.push_back({time + delay, timerSeq_++, owner, WeakRef(owner->gameObject), method});
}

void Engine::CancelAll(Component* owner) {
  std::erase_if(timers_, [owner](const Timer& t) { return t.owner == owner; });
}

void Engine::StartRoutine(Component* owner, Routine routine) {
  // From here the engine owns the coroutine and must destroy its handle.
  Routine::Handle h = routine.Release();
  if (!h) return;
  RoutineSlot slot{h, owner, WeakRef(owner->gameObject)};
  // Runs at once up to its first wait.
  h.resume();
  if (h.done()) {
    h.destroy();
    return;
  }
  // Stored only after the first run, so a routine that never has to wait takes up no slot.
  routines_.push_back(slot);
}

void Engine::RunTimers() {
  // Calls due in this frame run in the order in which they were scheduled, whatever their
  // delays; calls scheduled while these run wait for a later frame.
  dueTimers_.clear();
  for (size_t i = 0; i < timers_.size();) {
    if (timers_[i].due <= time + kDueSlack) {
      dueTimers_.push_back(timers_[i]);
      // The last timer fills the gap, so i stays put to check it next. This scrambles the list,
      // which is why the due calls are sorted: with numbers 3 and 4 due at 1.50 and 1.49, a frame
      // at 1.50 runs 3 first.
      timers_[i] = timers_.back();
      timers_.pop_back();
    } else {
      ++i;
    }
  }
  std::sort(dueTimers_.begin(), dueTimers_.end(), [](const Timer& a, const Timer& b) { return a.seq < b.seq; });
  for (size_t i = 0; i < dueTimers_.size(); ++i) {
    const Timer t = dueTimers_[i];
    GameObject* obj = t.object.Get();
    // An earlier call in this loop may have destroyed the object or unregistered the owner. The
    // object is tested first because the owner pointer may be read only while its object lives.
    if (!obj || obj->IsDestroyed() || !t.owner->registered) continue;
    t.method->call(*t.owner, Arg{});
  }
}

void Engine::ResumeRoutine(RoutineSlot& slot) {
  GameObject* obj = slot.object.Get();
  if (!obj || obj->IsDestroyed()) {
    slot.handle.destroy();
    slot.handle = {};
    return;
  }
  slot.handle.resume();
  if (slot.handle && slot.handle.done()) {
    slot.handle.destroy();
    slot.handle = {};
  }
}

void Engine::RunRoutines() {
  const size_t n = routines_.size();  // routines started now wait for the next frame
  for (size_t i = 0; i < n; ++i) {
    if (!routines_[i].handle) continue;
    if (routines_[i].handle.promise().resumeAt <= time + kDueSlack) {
      // Resumed through a copy, since the routine may start another one and make routines_ move
      // its storage.
      RoutineSlot slot = routines_[i];
      ResumeRoutine(slot);
      routines_[i].handle = slot.handle;
    }
  }
  // Emptied slots go only after the loop, so its indexes stay valid.
  std::erase_if(routines_, [](const RoutineSlot& r) { return !r.handle; });
}

void Engine::CompactComponents() {
  if (!componentsDirty_) return;
  for (auto* list : {&unstarted_, &updaters_, &guis_}) std::erase(*list, nullptr);
  componentsDirty_ = false;
}

// ---------------------------------------------------------------- statics
float Time::time() { return static_cast<float>(Engine::Current().time); }
float Time::deltaTime() { return static_cast<float>(Engine::Current().deltaTime); }
float Time::unscaledDeltaTime() { return static_cast<float>(Engine::Current().unscaledDeltaTime); }
float Time::realtimeSinceStartup() { return static_cast<float>(Engine::Current().realtime); }
int Time::frameCount() { return static_cast<int>(Engine::Current().frameCount); }
float Time::timeScale() { return static_cast<float>(Engine::Current().timeScale); }
void Time::setTimeScale(float s) { Engine::Current().timeScale = s; }

// Only raises a flag; the caller carries on after this returns.
void Application::Quit() { Engine::Current().quitRequested = true; }

// ---------------------------------------------------------------- component services
void Component::Invoke(const std::string& method, float delay) {
  const MethodInfo* m = Type().FindMethod(method);
  if (!m) {
    Log::Write("Invoke: class " + Type().name + " has no method '" + method + "'");
    return;
  }
  // RunTimers passes an empty Arg, so a method that expects a value is refused here, before it is
  // scheduled.
  if (m->arg != ArgKind::None) {
    Log::Write("Invoke: method " + Type().name + "." + method + " takes an argument and cannot be invoked");
    return;
  }
  Engine::Current().Schedule(this, m, delay);
}

void Component::CancelInvoke() { Engine::Current().CancelAll(this); }

void Component::StartCoroutine(Routine routine) { Engine::Current().StartRoutine(this, std::move(routine)); }

bool Component::CallMethod(const std::string& method, const Arg& arg) {
  const MethodInfo* m = Type().FindMethod(method);
  if (!m) {
    Log::Write("Class " + Type().name + " has no method '" + method + "'");
    return false;
  }
  m->call(*this, arg);
  return true;
}

void WaitForSeconds::await_suspend(Routine::Handle h) const noexcept {
  // Waiting 2 seconds at time 10 sets 12, and RunRoutines resumes the routine in the first frame
  // that reaches it.
  h.promise().resumeAt = Engine::Current().time + seconds;
}

// ---------------------------------------------------------------- input statics
Vec2 Input::mousePosition() { return Engine::Current().input.Pointer(); }
bool Input::GetKeyDown(int code) { return Engine::Current().input.KeyDown(code); }
// The button number is ignored here and in the next two: all buttons read the same pointer state.
bool Input::GetMouseButtonDown(int) { return Engine::Current().input.PointerPressed(); }
bool Input::GetMouseButton(int) { return Engine::Current().input.PointerHeld(); }
bool Input::GetMouseButtonUp(int) { return Engine::Current().input.PointerReleased(); }

}  // namespace eng
