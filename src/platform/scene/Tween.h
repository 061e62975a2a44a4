#pragma once
// One running tween: which property of which object it drives, from where to where, how
// long, along which curve, how it repeats and whom it calls. The tween engine owns these in
// a pool; game code asks for them through TweenEngine::Start.
#include "platform/core/Ease.h"
#include "platform/core/Math.h"
#include "platform/core/WeakRef.h"

namespace eng {

class Component;
struct MethodInfo;

/// none: run once and end; loop: at the end jump back to the start and run again;
/// ping-pong: run to the end and back again. The last two never end by themselves.
enum class LoopMode { None, Loop, PingPong };

/// What a tween drives, as a pair of accessors. Move and scale tweens have an object
/// property; a value tween only keeps its own number (read and write are null).
struct TweenProperty {
  const char* name;
  Vec3 (*read)(const GameObject&);
  void (*write)(GameObject&, Vec3);

  /// The object's world position.
  static const TweenProperty& WorldPosition();
  /// The object's local scale.
  static const TweenProperty& LocalScale();
  /// A plain float held by the tween (in x).
  static const TweenProperty& PlainValue();
};

/// A method found by name on the callback object, resolved when the tween starts.
struct TweenCallback {
  WeakRef object;
  Component* component = nullptr;
  const MethodInfo* method = nullptr;
  explicit operator bool() const { return method != nullptr; }
};

struct Tween {
  const TweenProperty* property = nullptr;
  WeakRef target;                   // the object the tween is attached to
  const GameObject* key = nullptr;  // the same object, for cheap identity tests
  Vec3 from{}, to{};
  double startTime = 0;  // game seconds
  float duration = 0;    // seconds
  Ease ease = Ease::Linear;
  LoopMode loop = LoopMode::None;
  TweenCallback onUpdate, onComplete;
  bool hasCompleteArg = false;
  int completeArg = 0;
  bool dead = false;

  /// Progress through the current run at `elapsed` seconds since the start, in [0, 1],
  /// before easing (loops and ping-pong folded in).
  float Progress(double elapsed) const;
  /// True once a once-only tween has run its duration (never for loops).
  bool Done(double elapsed) const;
  /// The value at `elapsed` seconds: exactly `to` once done.
  Vec3 ValueAt(double elapsed) const;
};

}  // namespace eng
