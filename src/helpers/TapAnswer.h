#pragma once
// A thing in the kitchen that answers a tap: it wobbles (a quick squash that springs back,
// `wobble` of its size; 0 for none), plays its own `sound` on the effects channel (so the
// sound switch silences it) and, when its object has a particle emitter, puffs `sparkles`
// from it. Props behind the steps carry it, and invisible hot spots over the props painted
// on the kitchen wall; it takes taps only, so drags of the step's items are never caught.
#include "platform/core/Math.h"
#include "platform/core/Reflection.h"
#include "platform/services/AudioSource.h"

class TapAnswer : public eng::Component {
  ENG_COMPONENT(TapAnswer)
 public:
  float wobble = 0.12f;   // how much bigger it springs at the tap, as a fraction of its size
  float seconds = 0.45f;  // how long the wobble takes to settle
  const eng::AudioClip* sound = nullptr;
  int sparkles = 8;  // particles from its own emitter, if it has one

  void Awake() override;
  bool HandlesClick() const override { return true; }
  void OnPointerClick(const eng::PointerEvent& e) override;

  /// Taps answered so far.
  int Answers() const { return answers_; }

  static void Reflect(eng::TypeBuilder<TapAnswer>& t) {
    t.Field("wobble", &TapAnswer::wobble, 0, 1).Field("seconds", &TapAnswer::seconds, 0.05, 5);
    t.Field("sound", &TapAnswer::sound).Field("sparkles", &TapAnswer::sparkles, 0, 200);
  }

  /// Wobbles `obj` from its resting scale `rest` (the shared squash of a tap or a "not yet").
  static void Wobble(eng::GameObject* obj, eng::Vec3 rest, float amount, float seconds);
  /// Plays `clip` once on the audio manager's overlapping effects channel, if there is one.
  static void Play(const eng::AudioClip* clip);
  /// Marks the press now under way as answered already (a "not yet"), so the prop beneath
  /// keeps quiet when that press ends in a tap.
  static void ClaimPress();

 private:
  /// Whether the press that ends now was claimed by ClaimPress.
  static bool PressClaimed();

  eng::Vec3 rest_{1, 1, 1};
  int answers_ = 0;
};
