#pragma once
// The tween engine: moves world positions, scales local scales and runs plain floats over
// game time, advanced once per frame in step 5 (see Engine.h). Get it with
// eng::Engine::Current().System<eng::TweenEngine>().
//
// Rules:
// - Time: a tween started at game time T has run now - T seconds in the frame at game time
//   `now` (a tween started during a frame's step 5 joins from the next frame). A once-only
//   tween ends in the first frame whose time is at least T + duration, like a timed
//   self-call, with exactly its end value, and then calls back. Hidden objects keep tweening.
// - Every tween is attached to an object through a weak handle. When the object dies its
//   tweens are dropped without a word: no update or completion call ever reaches a
//   destroyed object (nor a destroyed callback object).
// - A second move tween on an object that already runs one replaces it, and so does a
//   second scale tween: the old one stops where it is and its completion callback never
//   runs. Value tweens hold their own number and run side by side.
// - Callbacks are by method name on a callback object: the first component of that object
//   whose class registered the name. An unknown name is logged when the tween starts,
//   naming the object and the method, and that callback is left out.
// - Update callbacks are offered the current value (x of a move or scale) when the
//   method takes a float, and called bare when it takes nothing. Completion callbacks get
//   the int argument when one was given, and are called bare when the method takes
//   nothing: the int is optional for the callee as well.
// - Steady frames allocate nothing: the pool is reserved and only grows at a new peak.
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Arg.h"
#include "platform/core/Engine.h"
#include "platform/scene/Tween.h"

namespace eng {

/// What to start; Start reads the start value of move and scale tweens from the object.
struct TweenRequest {
  const TweenProperty* property = &TweenProperty::WorldPosition();
  Vec3 from{};  // value tweens only
  Vec3 to{};
  float duration = 0;  // seconds of game time
  Ease ease = Ease::Linear;
  LoopMode loop = LoopMode::None;
  GameObject* callbackObject = nullptr;
  std::string onUpdate;    // method name, empty: none
  std::string onComplete;  // method name, empty: none
  std::optional<int> completeArg;
};

class TweenEngine : public FrameSystem {
 public:
  TweenEngine();

  /// Starts a tween on `target` at the current game time; null `target` starts nothing.
  void Start(GameObject* target, const TweenRequest& request);
  /// Stops every tween attached to `target`; no callback runs.
  void StopAll(const GameObject* target);
  /// Running tweens attached to `target`.
  int CountOn(const GameObject* target) const;
  /// The running tween of `property` on `target` (an object has at most one move and one
  /// scale), or null.
  const Tween* Running(const GameObject* target, const TweenProperty& property) const;
  /// Running tweens in all.
  int Count() const;
  /// Every tween in the pool, stopped ones (`dead`) included: for tools that read what
  /// moves on screen, such as the autoplay following the hint hand.
  const std::vector<Tween>& All() const { return tweens_; }

  /// Step 5: advances every tween to the engine's game time.
  void Advance(double dt, double realDt) override;
  /// Advances every tween to game time `now` (seconds).
  void AdvanceTo(double now);
  int Order() const override { return 0; }

 private:
  bool Resolve(GameObject* object, const std::string& method, TweenCallback& out) const;
  void Call(const TweenCallback& cb, const Arg& arg) const;
  void Compact();

  std::vector<Tween> tweens_;
  int dead_ = 0;
  bool advancing_ = false;
};

}  // namespace eng
