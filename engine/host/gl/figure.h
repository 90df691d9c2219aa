#pragma once
// Figures built from simple parts, as figure files describe them (JSON):
//   {"shadowRadius": R,
//    "tones": {NAME: {"toward": [r, g, b], "amount": A, "shade": S, "textured": B}, …},
//    "parts": [{"mesh": "sphere", "tone": NAME, "position": [x, y, z],
//               "rotation": [x, y, z], "scale": [x, y, z]}, …]}
// Meshes are the renderer's primitives; rotations are Euler angles in degrees. A figure
// at scale 1 stands on y = 0 and faces +z; the blob shadow under it has radius R.
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/field_io.h"

namespace engine::gl {

// A cube of side 1, a unit square facing +y, a sphere of diameter 1, a capsule
// 1.2 tall of diameter 1; each centred on its origin.
enum class Primitive { Cube, Plane, Sphere, Capsule };
// "cube", "plane", "sphere" or "capsule"; none for any other name.
std::optional<Primitive> PrimitiveNamed(std::string_view name);

// A part's colour, made from the colour of the figure's material: mixed `amount` of
// the way to `toward`, then multiplied by `shade`; the alpha stays the material's.
struct FigureTone {
    glm::vec3 toward{0.0f};
    float amount = 0.0f;
    float shade = 1.0f;
    bool textured = false;  // drawn with the material's texture, or plain

    glm::vec4 Of(glm::vec4 material) const;
};

struct FigurePart {
    Primitive mesh;
    std::size_t tone;  // in Figure::tones
    glm::mat4 local;   // from the figure's rest frame
};

struct Figure {
    std::vector<FigureTone> tones;
    std::vector<FigurePart> parts;
    float shadowRadius = 0.4f;
};

// A figure file's contents; throws ContentError naming the place that does not fit.
Figure ReadFigure(const Json& j, LoadContext& ctx);

// What a figure whose file cannot be read draws as: a capsule in the material's
// colour and texture, about a cell tall.
const Figure& FallbackFigure();

}  // namespace engine::gl
