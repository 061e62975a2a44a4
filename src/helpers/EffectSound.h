#pragma once
// Plays one clip on the effects channel when a scene event calls Play: a sound for a
// moment of a scene that the audio manager's clip table does not hold (the tasting's
// crunch). Silent while the sound is switched off, like every effect.
#include "platform/core/Reflection.h"

class EffectSound : public eng::Component {
  ENG_COMPONENT(EffectSound)
 public:
  const eng::AudioClip* clip = nullptr;

  /// Plays the clip once over whatever else sounds.
  void Play();

  static void Reflect(eng::TypeBuilder<EffectSound>& t) {
    t.Field("clip", &EffectSound::clip).Method("Play", &EffectSound::Play);
  }
};
