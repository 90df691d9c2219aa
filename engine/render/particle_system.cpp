/*
 * Keeps a system's particles in one vector and advances them frame by frame. Play restarts the
 * cycle with a burst and turns emission on; OnFrame moves particles, removes the expired and then
 * emits at the steady rate; Stop turns emission off. New particles come only through Emit, which
 * enforces maxParticles.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"

namespace engine {

void ParticleSystem::OnWake() {
    // Seeded before Play, whose burst already draws from random_.
    random_.Seed(serial());
    // room for all it may hold, with the scene: bursts that overlap never grow it in play
    particles_.reserve(static_cast<std::size_t>(std::max(maxParticles, 0)));
    if (playOnWake) Play(false);
}

template <class F>
void ParticleSystem::ForFamily(bool withChildren, F f) {
    if (withChildren)
        object().ForEachInChildren<ParticleSystem>(f);
    else
        f(*this);
}

void ParticleSystem::Play(bool withChildren) {
    ForFamily(withChildren, [](ParticleSystem& p) {
        p.playing_ = p.emitting_ = true;
        p.cycleTime_ = 0.0f;
        p.rateCarry_ = 0.0f;
        p.Emit(p.burstCount);
    });
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
    ForFamily(withChildren, [clear](ParticleSystem& p) {
        p.emitting_ = false;
        if (clear) p.particles_.clear();
        p.playing_ = false;  // particles already out fly on unless cleared
    });
}

// Stops early at maxParticles: a burst of 10 with 995 of 1000 alive adds 5. A zero or negative
// count adds none.
void ParticleSystem::Emit(int count) {
    glm::vec3 at = transform().position();
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        glm::vec3 direction = random_.OnUnitSphere();
        if (upward) direction.y = std::abs(direction.y);
        glm::vec4 shade = color;
        // tints of one colour: confetti in many shades of it
        if (colorJitter > 0.0f)
            shade = glm::vec4(glm::mix(glm::vec3(shade), glm::vec3(1.0f), random_.Value() * colorJitter), shade.a);
        particles_.push_back({at, direction * speed, shade, size, 0.0f, lifetime});
    }
}

void ParticleSystem::OnFrame() {
    float dt = engine().time.deltaTime;
    glm::vec3 pull(0.0f, -9.81f * gravity, 0.0f);
    for (Particle& p : particles_) {
        p.velocity += pull * dt;
        p.position += p.velocity * dt;
        p.age += dt;
    }
    // Removing before emitting frees room under maxParticles for this frame's new particles.
    particles_.erase(
        std::remove_if(particles_.begin(), particles_.end(), [](const Particle& p) { return p.age >= p.lifetime; }),
        particles_.end());
    if (emitting_) {
        cycleTime_ += dt;
        // Counts only the part of the frame inside the cycle: with duration 1, 0.9 already elapsed
        // and dt 0.25, 0.1 second counts.
        rateCarry_ += emissionRate * std::min(dt, std::max(0.0f, duration - (cycleTime_ - dt)));
        // The fraction carries over: at 0.4 a frame, the third frame reaches 1.2, emits one and
        // keeps 0.2.
        int n = static_cast<int>(rateCarry_);
        rateCarry_ -= static_cast<float>(n);
        Emit(n);
        if (cycleTime_ >= duration) {
            if (looping) {
                cycleTime_ -= duration;
                Emit(burstCount);
            } else {
                emitting_ = false;
            }
        }
    }
    if (!emitting_ && particles_.empty()) playing_ = false;
}

}  // namespace engine
