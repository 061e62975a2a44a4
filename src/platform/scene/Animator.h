#pragma once
// Animation controller: named key-framed states (local position, scale, rotation about z,
// group alpha) authored in the scene; Play restarts a state from its beginning.
//
//   {"type": "Animator", "defaultState": "idle", "states": [
//     {"name": "movein", "duration": 0.5, "loop": false,
//      "position": [[0, 0, -12, 0], [0.5, 0, 0, 0]],      // [t, x, y, z]
//      "scale": [[0, 0.8], [0.5, 1]],                     // [t, s] or [t, x, y, z]
//      "rotation": [[0, 0], [0.5, 360]],                  // [t, degrees about z]
//      "alpha": [[0, 0], [0.2, 1]]}]}                    // [t, group alpha]
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Reflection.h"

namespace eng {

struct AnimKey {
  float t = 0;
  Vec3 v{};
};

struct AnimState {
  std::string name;
  float duration = 1;
  bool loop = false;
  std::vector<AnimKey> position, scale, rotation, alpha;
};

template <>
struct FieldTraits<AnimState> {
  static void Load(AnimState& out, const Json& j, LoadContext& ctx);
};

class Animator : public Component {
  ENG_COMPONENT(Animator)
 public:
  std::vector<AnimState> states;
  std::string defaultState;  // played when the component starts, if set

  /// Plays `state` on layer 0 from normalised time `normalizedTime` (0: the beginning).
  void Play(const std::string& state, int layer = 0, float normalizedTime = 0);
  /// Plays `state` from its beginning (what a scene event calls).
  void PlayState(const std::string& state) { Play(state); }
  const std::string& CurrentState() const { return current_ ? current_->name : empty_; }
  float StateTime() const { return t_; }
  bool IsPlaying() const { return current_ && (current_->loop || t_ < current_->duration); }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void Advance(double dt);

  static void Reflect(TypeBuilder<Animator>& t) {
    t.Field("states", &Animator::states).Field("defaultState", &Animator::defaultState);
    t.Method("Play", &Animator::PlayState);
  }

 private:
  void Apply();
  const AnimState* current_ = nullptr;
  float t_ = 0;
  static inline const std::string empty_;
};

class AnimatorSystem : public FrameSystem {
 public:
  void Advance(double dt, double realDt) override;
  int Order() const override { return 20; }
  std::vector<Animator*> animators;
};

}  // namespace eng
