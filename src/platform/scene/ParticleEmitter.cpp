/*
 * Emits particles at a steady rate or in bursts, then ages and moves them. ParticleSystem calls
 * Simulate on the registered emitters. Play and Stop affect emission alone; particles already
 * alive run out their lives.
 */
#include "platform/scene/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Random.h"

namespace eng {

ENG_REGISTER(ParticleEmitter, "ParticleEmitter")

namespace {
float Rand() { return Random::EffectValue(); }
}  // namespace

void ParticleEmitter::Awake() {
  // A negative maxParticles would turn into a huge size_t without the clamp.
  particles_.reserve(static_cast<size_t>(std::max(0, maxParticles)));
  Engine::Current().System<ParticleSystem>().emitters.push_back(this);
  if (playOnAwake) Play();
}

void ParticleEmitter::OnDestroy() { std::erase(Engine::Current().System<ParticleSystem>().emitters, this); }

void ParticleEmitter::Play() {
  playing_ = true;
  playTime_ = 0;
  carry_ = 0;
}

void ParticleEmitter::Stop() { playing_ = false; }

void ParticleEmitter::Emit(int count) {
  const Vec3 origin = gameObject->Position();
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
    const float a = (direction + (Rand() - 0.5f) * spread) * kDegToRad;
    const float s = speed * (0.6f + 0.4f * Rand());
    Particle p;
    p.position = origin;
    p.velocity = {std::cos(a) * s, std::sin(a) * s, 0};
    p.life = lifetime * (0.7f + 0.3f * Rand());
    p.spin = (Rand() - 0.5f) * 360;
    p.angle = Rand() * 360;
    particles_.push_back(p);
  }
}

void ParticleEmitter::Simulate(double dtD) {
  const float dt = static_cast<float>(dtD);
  if (playing_ && gameObject->ActiveInHierarchy()) {
    // The fraction is carried over: at rate 20 and dt 0.016 each frame adds 0.32, so the fourth
    // reaches 1.28, emits one and keeps 0.28.
    carry_ += rate * dt;
    const int n = static_cast<int>(carry_);
    carry_ -= static_cast<float>(n);
    Emit(n);
    playTime_ += dt;
    if (!loop && playTime_ >= duration) playing_ = false;
  }
  for (size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.age += dt;
    if (p.age >= p.life) {
      // Fills the gap with the last particle, so order is not kept. i stays put because the moved
      // particle still needs its step.
      particles_[i] = particles_.back();
      particles_.pop_back();
      continue;
    }
    p.velocity.y += gravity * dt;
    p.position = p.position + p.velocity * dt;
    p.angle += p.spin * dt;
    ++i;
  }
}

void ParticleSystem::Advance(double dt, double) {
  for (size_t i = 0; i < emitters.size(); ++i) emitters[i]->Simulate(dt);
}

}  // namespace eng
