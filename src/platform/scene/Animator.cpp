/*
 * Loads key-framed states from JSON and poses a game object from them over time. Awake puts the
 * component in the AnimatorSystem's list, through which Advance moves the clock t_ and has Apply
 * sample the tracks of current_. Play sets current_ by name. That pointer aims into states, so the
 * vector must not be changed while a state is set.
 */
#include "platform/scene/Animator.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/scene/ui/GroupAlpha.h"

namespace eng {

ENG_REGISTER(Animator, "Animator")

static void LoadKeys(std::vector<AnimKey>& out, const Json& j, LoadContext& ctx, bool scalarFills) {
  if (!j.is_array()) return ctx.Error("expected a list of keys");
  for (const Json& k : j) {
    // Reading stops at the first bad key, but the good keys before it stay in the list. Ascending
    // times are not checked here, though Sample relies on them.
    if (!k.is_array() || k.size() < 2) return ctx.Error("a key is [t, value] or [t, x, y, z]");
    for (const Json& n : k)
      if (!n.is_number()) return ctx.Error("key values must be numbers");
    AnimKey key;
    key.t = k[0].get<float>();
    if (k.size() == 2) {
      const float v = k[1].get<float>();
      key.v = scalarFills ? Vec3{v, v, v} : Vec3{v, 0, 0};
    } else if (k.size() == 4) {
      key.v = {k[1].get<float>(), k[2].get<float>(), k[3].get<float>()};
    } else {
      return ctx.Error("a key is [t, value] or [t, x, y, z]");
    }
    out.push_back(key);
  }
}

void FieldTraits<AnimState>::Load(AnimState& out, const Json& j, LoadContext& ctx) {
  if (!j.is_object()) return ctx.Error("a state must be an object");
  for (auto& [key, value] : j.items()) {
    if (key == "name" && value.is_string())
      out.name = value.get<std::string>();
    else if (key == "duration" && value.is_number())
      out.duration = value.get<float>();
    else if (key == "loop" && value.is_boolean())
      out.loop = value.get<bool>();
    else if (key == "position")
      LoadKeys(out.position, value, ctx, false);
    else if (key == "scale")
      LoadKeys(out.scale, value, ctx, true);
    else if (key == "rotation")
      LoadKeys(out.rotation, value, ctx, false);
    else if (key == "alpha")
      LoadKeys(out.alpha, value, ctx, false);
    else
      ctx.Error("unknown or mistyped state field '" + key + "'");
  }
  if (out.name.empty()) ctx.Error("a state needs a name");
}

void Animator::Awake() { Engine::Current().System<AnimatorSystem>().animators.push_back(this); }

void Animator::Start() {
  // A state that was played before Start runs is kept instead of being replaced by the default.
  if (!defaultState.empty() && !current_) Play(defaultState);
}

void Animator::OnDestroy() { std::erase(Engine::Current().System<AnimatorSystem>().animators, this); }

void Animator::Play(const std::string& state, int, float normalizedTime) {
  for (const AnimState& s : states)
    if (s.name == state) {
      current_ = &s;
      t_ = normalizedTime * s.duration;
      // Poses the object at once, so it does not show its old pose until the next Advance.
      Apply();
      return;
    }
  Log::Write("Animator on '" + gameObject->Path() + "' has no state '" + state + "'");
}

static Vec3 Sample(const std::vector<AnimKey>& keys, float t) {
  // Needs at least one key, which Apply checks. Times outside the track hold its first or last
  // value. With keys [0, 0] and [0.5, 360], t = 0.125 is a quarter of the span and gives 90. Where
  // two keys share a time, the value jumps to the later one.
  if (t <= keys.front().t) return keys.front().v;
  for (size_t i = 1; i < keys.size(); ++i)
    if (t < keys[i].t) {
      const AnimKey& a = keys[i - 1];
      const AnimKey& b = keys[i];
      const float span = b.t - a.t;
      return Vec3::Lerp(a.v, b.v, span <= 0 ? 1 : (t - a.t) / span);
    }
  return keys.back().v;
}

void Animator::Apply() {
  if (!current_) return;
  const AnimState& s = *current_;
  if (!s.position.empty()) gameObject->SetLocalPosition(Sample(s.position, t_));
  if (!s.scale.empty()) gameObject->SetLocalScale(Sample(s.scale, t_));
  if (!s.rotation.empty()) gameObject->SetLocalRotation(Quat::AboutZ(Sample(s.rotation, t_).x));
  if (!s.alpha.empty())
    if (auto* g = gameObject->GetComponent<GroupAlpha>()) g->alpha = Sample(s.alpha, t_).x;
}

void Animator::Advance(double dt) {
  if (!current_ || !enabled || !gameObject->ActiveInHierarchy()) return;
  const float before = t_;
  t_ += static_cast<float>(dt);
  // A loop wraps: 0.45 + 0.1 with duration 0.5 gives 0.05. A single run is tested with the time
  // before the step, so the frame that crosses the end still applies the final pose.
  if (current_->loop && current_->duration > 0)
    t_ = std::fmod(t_, current_->duration);
  else if (before >= current_->duration)
    return;  // finished: holds its last pose
  Apply();
}

void AnimatorSystem::Advance(double dt, double) {
  for (size_t i = 0; i < animators.size(); ++i) animators[i]->Advance(dt);
}

}  // namespace eng
