#include "platform/scene/TweenEngine.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"

namespace eng {

namespace {
// Enough for every scene of the game; more only costs one growth at the new peak.
constexpr size_t kReserved = 256;
}  // namespace

TweenEngine::TweenEngine() { tweens_.reserve(kReserved); }

bool TweenEngine::Resolve(GameObject* object, const std::string& method, TweenCallback& out) const {
  if (method.empty()) return false;
  if (!object) {
    Log::Write("Tween callback '" + method + "' has no callback object");
    return false;
  }
  for (auto& c : object->Components()) {
    if (const MethodInfo* m = c->Type().FindMethod(method)) {
      out = {WeakRef(object), c.get(), m};
      return true;
    }
  }
  Log::Write("Tween callback: object '" + object->Path() + "' has no method '" + method + "'");
  return false;
}

void TweenEngine::Start(GameObject* target, const TweenRequest& request) {
  if (!target) return;
  const TweenProperty* property = request.property;
  // One move and one scale per object: the newer request wins, the older one ends silently.
  if (property->write) {
    for (Tween& t : tweens_)
      if (!t.dead && t.key == target && t.property == property) t.dead = true, ++dead_;
  }
  Tween t;
  t.property = property;
  t.target = WeakRef(target);
  t.key = target;
  t.from = property->read ? property->read(*target) : request.from;
  t.to = request.to;
  t.startTime = Engine::Current().time;
  t.duration = request.duration;
  t.ease = request.ease;
  t.loop = request.loop;
  if (Resolve(request.callbackObject, request.onUpdate, t.onUpdate) && t.onUpdate.method->arg != ArgKind::Float &&
      t.onUpdate.method->arg != ArgKind::None) {
    Log::Write("Tween update callback " + t.onUpdate.component->Type().name + "." + request.onUpdate + " takes " +
               ArgKindName(t.onUpdate.method->arg) + "; it can only be offered a float");
    t.onUpdate = {};
  }
  const bool completes = Resolve(request.callbackObject, request.onComplete, t.onComplete);
  // An int offered to a completion method that takes none is left out, not an error.
  t.hasCompleteArg = request.completeArg.has_value() && !(completes && t.onComplete.method->arg == ArgKind::None);
  t.completeArg = request.completeArg.value_or(0);
  tweens_.push_back(std::move(t));
}

void TweenEngine::StopAll(const GameObject* target) {
  if (!target) return;
  for (Tween& t : tweens_)
    if (!t.dead && t.key == target) t.dead = true, ++dead_;
  if (!advancing_) Compact();
}

int TweenEngine::CountOn(const GameObject* target) const {
  int n = 0;
  for (const Tween& t : tweens_)
    if (!t.dead && t.key == target && t.target.Get()) ++n;
  return n;
}

const Tween* TweenEngine::Running(const GameObject* target, const TweenProperty& property) const {
  for (const Tween& t : tweens_)
    if (!t.dead && t.key == target && t.property == &property) return &t;
  return nullptr;
}

int TweenEngine::Count() const { return static_cast<int>(tweens_.size()) - dead_; }

void TweenEngine::Call(const TweenCallback& cb, const Arg& arg) const {
  GameObject* o = cb.object.Get();
  if (!o || o->IsDestroyed()) return;
  cb.method->call(*cb.component, arg);
}

void TweenEngine::Advance(double, double) { AdvanceTo(Engine::Current().time); }

void TweenEngine::AdvanceTo(double now) {
  advancing_ = true;
  // Tweens started by callbacks below join from the next frame on.
  const size_t n = tweens_.size();
  for (size_t i = 0; i < n; ++i) {
    Tween* t = &tweens_[i];
    if (t->dead) continue;
    GameObject* obj = t->target.Get();
    if (!obj || obj->IsDestroyed()) {
      t->dead = true, ++dead_;
      continue;
    }
    const double elapsed = now - t->startTime;
    const Vec3 value = t->ValueAt(elapsed);
    if (t->property->write) t->property->write(*obj, value);
    const bool done = t->Done(elapsed);
    if (t->onUpdate) {
      const TweenCallback cb = t->onUpdate;
      Call(cb, cb.method->arg == ArgKind::Float ? Arg{value.x} : Arg{});
      t = &tweens_[i];  // the callback may have started tweens and moved the pool
    }
    // A callback that stopped or replaced this tween also cancelled its completion.
    if (!done || t->dead) continue;
    t->dead = true, ++dead_;
    if (t->onComplete) {
      const TweenCallback cb = t->onComplete;
      const Arg arg = t->hasCompleteArg ? Arg{t->completeArg} : Arg{};
      Call(cb, arg);
    }
  }
  advancing_ = false;
  Compact();
}

void TweenEngine::Compact() {
  if (dead_ == 0) return;
  std::erase_if(tweens_, [](const Tween& t) { return t.dead; });
  dead_ = 0;
}

}  // namespace eng
