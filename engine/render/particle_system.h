#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/random.h"

namespace engine {

struct Particle {
    glm::vec3 position;  // world
    glm::vec3 velocity;
    glm::vec4 color;
    float size;
    float age;
    float lifetime;
};

// How a particle is drawn: a soft round spot, or a five-pointed star.
enum class ParticleShape { Blob, Star };

// Particles as data: a burst when played, an optional steady rate, motion under a
// share of gravity. Runs on scaled time. Directions and shades come from the system's
// own generator, so effects never shift the game's random draws.
class ParticleSystem final : public Component {
    ENGINE_COMPONENT("Engine.ParticleSystem")
public:
    bool playOnWake = false;
    bool looping = false;
    float duration = 1.0f;      // seconds of emission per cycle
    int burstCount = 10;        // emitted at the start of each cycle
    float emissionRate = 0.0f;  // per second, during the cycle
    float lifetime = 1.0f;
    float speed = 5.0f;
    float size = 0.1f;
    glm::vec4 color{1.0f};
    float colorJitter = 0.0f;  // each particle's colour is mixed towards white by up to this share
    float gravity = 0.0f;      // share of the downward 9.81 pull
    bool upward = false;       // directions above the horizon only: a fountain rather than a ball
    ParticleShape shape = ParticleShape::Blob;
    int maxParticles = 1000;

    template <class F>
    static void SceneFields(F& field) {
        field("playOnWake", &ParticleSystem::playOnWake);
        field("looping", &ParticleSystem::looping);
        field("duration", &ParticleSystem::duration);
        field("burstCount", &ParticleSystem::burstCount);
        field("emissionRate", &ParticleSystem::emissionRate);
        field("lifetime", &ParticleSystem::lifetime);
        field("speed", &ParticleSystem::speed);
        field("size", &ParticleSystem::size);
        field("color", &ParticleSystem::color);
        field("colorJitter", &ParticleSystem::colorJitter);
        field("gravity", &ParticleSystem::gravity);
        field("upward", &ParticleSystem::upward);
        field("shape", &ParticleSystem::shape);
        field("maxParticles", &ParticleSystem::maxParticles);
    }

    // Starts a cycle (a fresh burst, even while playing); with children, every system below too.
    void Play(bool withChildren = true);
    // Ends emission and playing; live particles fly on, or with `clear` all go at once.
    void Stop(bool withChildren = true, bool clear = false);
    // From Play until Stop, or until a cycle that does not loop has ended and its particles have died.
    bool isPlaying() const { return playing_; }
    const std::vector<Particle>& particles() const { return particles_; }

    void OnWake() override;
    void OnFrame() override;

private:
    // Calls `f` on this system, or on it and every system below.
    template <class F>
    void ForFamily(bool withChildren, F f);
    void Emit(int count);

    std::vector<Particle> particles_;
    Random random_;
    bool playing_ = false;
    bool emitting_ = false;
    float cycleTime_ = 0.0f;
    float rateCarry_ = 0.0f;
};

}  // namespace engine
