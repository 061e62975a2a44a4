#pragma once
// Makes a dragged item feel alive without touching the step's own bookkeeping: it grows a
// little while a finger holds it, and when it is let go somewhere the step does not keep it,
// it glides back from where the finger left it to the place the step put it (with a soft
// sound on the effects channel) instead of jumping there.
//
// Author it before the item's drag relay: a grab during the glide then first puts the item
// at its place, so the step records the right place to return it to.
#include "platform/core/Math.h"
#include "platform/core/Reflection.h"
#include "platform/services/AudioSource.h"

class PickUpFeel : public eng::Component {
  ENG_COMPONENT(PickUpFeel)
 public:
  float grow = 1.12f;                     // scale factor while held
  float glideSeconds = 0.25f;             // how long the way back takes
  const eng::AudioClip* sound = nullptr;  // played as the glide starts; none when unset

  bool HandlesDrag() const override { return true; }
  void OnBeginDrag(const eng::PointerEvent& e) override;
  void OnDrag(const eng::PointerEvent&) override {}
  void OnEndDrag(const eng::PointerEvent& e) override;
  void Update() override;

  bool Gliding() const { return gliding_; }

  static void Reflect(eng::TypeBuilder<PickUpFeel>& t) {
    t.Field("grow", &PickUpFeel::grow, 1, 2).Field("glideSeconds", &PickUpFeel::glideSeconds, 0, 2);
    t.Field("sound", &PickUpFeel::sound);
  }

 private:
  bool held_ = false, ended_ = false, gliding_ = false;
  int64_t endFrame_ = -1;
  double glideEnd_ = 0;
  eng::Vec3 restScale_{1, 1, 1}, dropAt_{}, home_{};
};
