/*
 * Turns a figure's JSON into a list of tones and a list of placed primitives. Tones are read first
 * and numbered in a name map, and each part then looks its tone up there, so a finished part holds
 * an index and a matrix instead of names. Values pass through small field structs on the way from
 * JSON to the final types.
 */
#include "engine/host/gl/figure.h"

#include <array>
#include <string>
#include <unordered_map>
#include <utility>

#include <glm/gtc/matrix_transform.hpp>

namespace engine::gl {

namespace {

// A name added here also belongs in the error text of ReadPart, which spells the choices out.
constexpr std::array<std::pair<std::string_view, Primitive>, 4> kPrimitives{{
    {"cube", Primitive::Cube},
    {"plane", Primitive::Plane},
    {"sphere", Primitive::Sphere},
    {"capsule", Primitive::Capsule},
}};

// The defaults leave a material's colour as it is: nothing mixed in, multiplied by 1.
struct ToneFields {
    glm::vec3 toward{0.0f};
    float amount = 0.0f, shade = 1.0f;
    bool textured = false;
    template <class S, class V>
    static void Fields(S& self, V&& field) {
        field("toward", self.toward);
        field("amount", self.amount);
        field("shade", self.shade);
        field("textured", self.textured);
    }
};

struct PartFields {
    std::string mesh, tone;
    glm::vec3 position{0.0f}, scale{1.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    template <class S, class V>
    static void Fields(S& self, V&& field) {
        field("mesh", self.mesh);
        field("tone", self.tone);
        field("position", self.position);
        field("rotation", self.rotation);
        field("scale", self.scale);
    }
};

FigurePart ReadPart(const Json& j, const std::unordered_map<std::string, std::size_t>& tones, LoadContext& ctx,
                    const std::string& place) {
    PartFields f;
    FieldIO<PartFields>::Read(j, f, ctx, place);
    const auto mesh = PrimitiveNamed(f.mesh);
    if (!mesh) ctx.Fail(place + ".mesh", "expected \"cube\", \"plane\", \"sphere\" or \"capsule\"");
    const auto tone = tones.find(f.tone);
    if (tone == tones.end()) ctx.Fail(place + ".tone", "no tone named \"" + f.tone + "\" in \"tones\"");
    // Scale applies first, then rotation, then translation. With scale (1, 2, 1), no rotation and
    // position (0, 1, 0), the point (0, 0.5, 0) stretches to (0, 1, 0) and moves to (0, 2, 0).
    const glm::mat4 placed = glm::translate(glm::mat4(1.0f), f.position) * glm::mat4_cast(f.rotation);
    // Reading `*mesh` and `tone->second` relies on Fail throwing, since a failed lookup has
    // neither.
    return {*mesh, tone->second, glm::scale(placed, f.scale)};
}

}  // namespace

std::optional<Primitive> PrimitiveNamed(std::string_view name) {
    for (const auto& [n, p] : kPrimitives)
        if (n == name) return p;
    return std::nullopt;
}

// A channel of 0.2 with toward 1, amount 0.5 and shade 0.5 mixes to 0.6 and ends at 0.3.
glm::vec4 FigureTone::Of(glm::vec4 material) const {
    return {glm::mix(glm::vec3(material), toward, amount) * shade, material.a};
}

Figure ReadFigure(const Json& j, LoadContext& ctx) {
    if (!j.is_object()) ctx.Fail("", "expected an object with \"tones\" and \"parts\"");
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "shadowRadius" && it.key() != "tones" && it.key() != "parts")
            ctx.Fail(it.key(), "unknown field \"" + it.key() + "\"");
    Figure figure;
    if (j.contains("shadowRadius")) FieldIO<float>::Read(j["shadowRadius"], figure.shadowRadius, ctx, "shadowRadius");
    std::unordered_map<std::string, std::size_t> tones;
    if (j.contains("tones")) {
        const Json& t = j["tones"];
        if (!t.is_object()) ctx.Fail("tones", "expected an object of named tones");
        for (auto it = t.begin(); it != t.end(); ++it) {
            ToneFields f;
            FieldIO<ToneFields>::Read(*it, f, ctx, "tones." + it.key());
            // The index is taken before the push, so it is the slot the new tone is about to fill.
            tones[it.key()] = figure.tones.size();
            figure.tones.push_back({f.toward, f.amount, f.shade, f.textured});
        }
    }
    // A missing list is an error but an empty one passes, giving a figure with no parts.
    if (!j.contains("parts") || !j["parts"].is_array()) ctx.Fail("parts", "expected a list of parts");
    const Json& parts = j["parts"];
    for (std::size_t i = 0; i < parts.size(); ++i)
        figure.parts.push_back(ReadPart(parts[i], tones, ctx, "parts[" + std::to_string(i) + "]"));
    return figure;
}

// The capsule is 1.2 tall, so at scale 0.8 it measures 0.96, and its centre at 0.48 puts its foot
// on y = 0.
const Figure& FallbackFigure() {
    static const Figure kFallback{
        {{glm::vec3(0.0f), 0.0f, 1.0f, true}},
        {{Primitive::Capsule, 0, glm::scale(glm::translate(glm::mat4(1.0f), {0.0f, 0.48f, 0.0f}), glm::vec3(0.8f))}},
        0.4f};
    return kFallback;
}

}  // namespace engine::gl
