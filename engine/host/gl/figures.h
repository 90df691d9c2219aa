#pragma once
// The game's figures built from simple parts, about one cell tall at scale 1,
// standing on y = 0 and facing +z (their eyes are on that side).
#include <span>
#include <string_view>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

namespace engine::gl {

enum class PartShape { Sphere, Capsule };  // the unit sphere, a capsule 1.2 tall of radius 0.5

// How a part is coloured from the figure's material colour.
enum class PartTone { Body, Light, Dark, White, Pupil, Accent };

struct FigurePart {
    PartShape shape;
    PartTone tone;
    glm::mat4 local;  // from the figure's rest frame
};

struct FigureKind {
    std::span<const FigurePart> parts;
    float shadowRadius;  // of the blob under it at scale 1
};

// "runner" and "bot"; null for any other mesh name.
const FigureKind* FindFigure(std::string_view mesh);

// A part's colour for a figure of material colour `body`.
glm::vec4 ToneColor(PartTone tone, glm::vec4 body);

}  // namespace engine::gl
