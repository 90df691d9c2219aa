/*
 * Holds two built-in figures as fixed tables of scaled spheres and capsules, found by mesh name.
 * Each part carries a tone instead of a colour, and ToneColor works the colour out from the
 * figure's own, so one table serves figures of different colours.
 */
#include "engine/host/gl/figures.h"

#include <array>

#include <glm/gtc/matrix_transform.hpp>

namespace engine::gl {

namespace {

// Scales about the part's own centre before moving it, so `position` is where the centre ends up.
glm::mat4 At(glm::vec3 position, glm::vec3 scale) {
    return glm::scale(glm::translate(glm::mat4(1.0f), position), scale);
}

// Mirrored pairs (eyes, feet, ears) are listed once per side.
std::array<FigurePart, 9> RunnerParts() {
    // Heights follow from centre and scale: the feet span y = 0 to 0.1, the body capsule, 1.2 *
    // 0.54 = 0.648 tall, spans 0.056 to 0.704, and the head starts at 0.56, overlapping it. The
    // pupils reach z = 0.2425, just past the whites at 0.24, or they would be hidden.
    return {{
        {PartShape::Capsule, PartTone::Body, At({0, 0.38f, 0}, glm::vec3(0.54f))},
        {PartShape::Sphere, PartTone::Light, At({0, 0.79f, 0.01f}, glm::vec3(0.46f))},
        // eyes sit high on the face: the view looks down on the figures
        {PartShape::Sphere, PartTone::White, At({-0.08f, 0.895f, 0.175f}, glm::vec3(0.13f))},
        {PartShape::Sphere, PartTone::White, At({0.08f, 0.895f, 0.175f}, glm::vec3(0.13f))},
        {PartShape::Sphere, PartTone::Pupil, At({-0.088f, 0.91f, 0.205f}, glm::vec3(0.075f))},
        {PartShape::Sphere, PartTone::Pupil, At({0.088f, 0.91f, 0.205f}, glm::vec3(0.075f))},
        {PartShape::Sphere, PartTone::Dark, At({-0.12f, 0.05f, 0.04f}, {0.16f, 0.1f, 0.24f})},
        {PartShape::Sphere, PartTone::Dark, At({0.12f, 0.05f, 0.04f}, {0.16f, 0.1f, 0.24f})},
        {PartShape::Sphere, PartTone::Accent, At({0, 0.5f, 0.2f}, {0.3f, 0.06f, 0.14f})},  // a belt buckle of colour
    }};
}

// The array size must follow the list: too many entries fail to compile, but too few compile and
// leave value-initialised parts at the end. The antenna's foot, at y = 0.83, is sunk in the head,
// whose top is at 0.9.
std::array<FigurePart, 12> BotParts() {
    return {{
        {PartShape::Sphere, PartTone::Body, At({0, 0.29f, 0}, {0.72f, 0.54f, 0.64f})},
        {PartShape::Sphere, PartTone::Light, At({0, 0.66f, 0}, glm::vec3(0.48f))},
        {PartShape::Sphere, PartTone::Dark, At({-0.24f, 0.7f, 0}, {0.1f, 0.18f, 0.14f})},
        {PartShape::Sphere, PartTone::Dark, At({0.24f, 0.7f, 0}, {0.1f, 0.18f, 0.14f})},
        {PartShape::Capsule, PartTone::Dark, At({0, 0.95f, 0}, {0.05f, 0.2f, 0.05f})},
        {PartShape::Sphere, PartTone::Accent, At({0, 1.04f, 0}, glm::vec3(0.1f))},
        {PartShape::Sphere, PartTone::White, At({-0.085f, 0.77f, 0.175f}, glm::vec3(0.14f))},
        {PartShape::Sphere, PartTone::White, At({0.085f, 0.77f, 0.175f}, glm::vec3(0.14f))},
        {PartShape::Sphere, PartTone::Pupil, At({-0.092f, 0.785f, 0.21f}, glm::vec3(0.08f))},
        {PartShape::Sphere, PartTone::Pupil, At({0.092f, 0.785f, 0.21f}, glm::vec3(0.08f))},
        {PartShape::Sphere, PartTone::Dark, At({-0.16f, 0.04f, 0.05f}, {0.18f, 0.08f, 0.2f})},
        {PartShape::Sphere, PartTone::Dark, At({0.16f, 0.04f, 0.05f}, {0.18f, 0.08f, 0.2f})},
    }};
}

// The kinds below hold spans over these arrays, not copies, so the arrays must last as long as the
// kinds.
const std::array<FigurePart, 9> kRunner = RunnerParts();
const std::array<FigurePart, 12> kBot = BotParts();
const FigureKind kRunnerKind{kRunner, 0.36f};
const FigureKind kBotKind{kBot, 0.42f};

}  // namespace

const FigureKind* FindFigure(std::string_view mesh) {
    if (mesh == "runner") return &kRunnerKind;
    if (mesh == "bot") return &kBotKind;
    return nullptr;
}

// For a body channel of 0.5, Light gives 0.59 and Dark 0.31. White and Pupil take only the alpha
// from the body, so they look the same on each figure.
glm::vec4 ToneColor(PartTone tone, glm::vec4 body) {
    const glm::vec3 c(body);
    switch (tone) {
        case PartTone::Body:
            return body;
        case PartTone::Light:
            return {glm::mix(c, glm::vec3(1.0f), 0.18f), body.a};
        case PartTone::Dark:
            return {c * 0.62f, body.a};
        case PartTone::White:
            return {0.97f, 0.97f, 0.97f, body.a};
        case PartTone::Pupil:
            return {0.13f, 0.11f, 0.18f, body.a};
        case PartTone::Accent:
            return {glm::mix(c, glm::vec3(1.0f, 0.86f, 0.3f), 0.7f), body.a};
    }
    // Reached only by a value outside the enumerators.
    return body;
}

}  // namespace engine::gl
