#pragma once
// Particle emitter: plays (emitting at a rate for a duration, or looping) and emits bursts
// of N. Particles live in world space; the engine simulates them and the renderer draws them.
// Their randomness is the effects' stream of the shared generator, so a seeded run repeats
// its particles (see Random.h).
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Reflection.h"

namespace eng {

struct Particle {
  Vec3 position, velocity;
  float age = 0, life = 1, spin = 0, angle = 0;
};

class ParticleEmitter : public Component {
  ENG_COMPONENT(ParticleEmitter)
 public:
  const Sprite* sprite = nullptr;
  Color startColor{1, 1, 1, 1}, endColor{1, 1, 1, 0};
  float startSize = 0.4f, endSize = 0.1f;  // world units
  float lifetime = 1.2f;
  float speed = 3;       // world units per second
  float spread = 360;    // degrees around "direction"
  float direction = 90;  // degrees, 90 = up
  float gravity = -4;    // world units per second squared along y
  float rate = 20;       // particles per second while playing
  float duration = 1;    // seconds of emission per Play
  bool loop = false;
  bool playOnAwake = false;
  static constexpr int kMaxParticles = 5000;  // the most maxParticles (and rate) a scene may set
  int maxParticles = 200;

  void Play();
  void Stop();
  /// Emits `count` particles at once.
  void Emit(int count);
  bool isPlaying() const { return playing_; }
  const std::vector<Particle>& Particles() const { return particles_; }

  void Awake() override;
  void OnDestroy() override;
  void Simulate(double dt);

  static void Reflect(TypeBuilder<ParticleEmitter>& t) {
    t.Field("sprite", &ParticleEmitter::sprite).Field("startColor", &ParticleEmitter::startColor);
    t.Field("endColor", &ParticleEmitter::endColor).Field("startSize", &ParticleEmitter::startSize);
    t.Field("endSize", &ParticleEmitter::endSize).Field("lifetime", &ParticleEmitter::lifetime);
    t.Field("speed", &ParticleEmitter::speed).Field("spread", &ParticleEmitter::spread);
    t.Field("direction", &ParticleEmitter::direction).Field("gravity", &ParticleEmitter::gravity);
    // The particle store is reserved for maxParticles up front, and a frame emits at most that many.
    t.Field("rate", &ParticleEmitter::rate, 0, kMaxParticles).Field("duration", &ParticleEmitter::duration);
    t.Field("loop", &ParticleEmitter::loop).Field("playOnAwake", &ParticleEmitter::playOnAwake);
    t.Field("maxParticles", &ParticleEmitter::maxParticles, 0, kMaxParticles);
    t.Method("Play", &ParticleEmitter::Play)
        .Method("Stop", &ParticleEmitter::Stop)
        .Method("Emit", &ParticleEmitter::Emit);
  }

 private:
  std::vector<Particle> particles_;
  bool playing_ = false;
  float playTime_ = 0, carry_ = 0;
};

class ParticleSystem : public FrameSystem {
 public:
  void Advance(double dt, double realDt) override;
  int Order() const override { return 30; }
  std::vector<ParticleEmitter*> emitters;
};

}  // namespace eng
