#pragma once
// Answers a finger on an item whose turn has not come (shown, but not yet taking drags):
// the item wobbles, a soft "not yet" sounds, and the hint hand runs from the item that is
// waiting (the first of `items` shown and taking drags) to `target`, `time` seconds a run.
// The step never hears of it: the item stays as it was.
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Reflection.h"
#include "platform/services/AudioSource.h"

class NotYet : public eng::Component {
  ENG_COMPONENT(NotYet)
 public:
  std::vector<eng::WeakRef> items;
  eng::WeakRef hand;
  eng::WeakRef target;
  const eng::AudioClip* sound = nullptr;
  float time = 1.0f;    // seconds per run of the hand
  float wobble = 0.1f;  // how much bigger the item springs

  void Update() override;

  /// Whether `world` lies on what `item` draws (its own picture or a child's, its grip included).
  static bool Covers(const eng::GameObject* item, eng::Vec3 world);
  /// "Not yet" answers so far.
  int Answers() const { return answers_; }

  static void Reflect(eng::TypeBuilder<NotYet>& t) {
    t.Field("items", &NotYet::items).Field("hand", &NotYet::hand).Field("target", &NotYet::target);
    t.Field("sound", &NotYet::sound).Field("time", &NotYet::time, 0.1, 60).Field("wobble", &NotYet::wobble, 0, 1);
  }

 private:
  int answers_ = 0;
};
