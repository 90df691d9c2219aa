/*
 * Holds the GLSL bodies for lit meshes, world-space particles and flat quads. Vertex bodies fix
 * the attribute locations and hand values on by name, so a fragment body's inputs must match the
 * outputs of the vertex body it is linked with. The mesh and particle fragments mix uTint into rgb
 * last and leave alpha alone.
 */
#include "engine/host/gl/shaders.h"

namespace engine::gl::shaders {

// vScreen is the position after the divide by w, so 0,0 is the middle of the view and 1,1 a
// corner; the vignette measures from it.
const char* const kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
uniform vec2 uTiling;
out vec3 vNormal;
out vec2 vUv;
out vec2 vScreen;
void main() {
    vNormal = uNormalMatrix * aNormal;
    vUv = aUv * uTiling;
    gl_Position = uViewProjection * (uModel * vec4(aPosition, 1.0));
    vScreen = gl_Position.xy / gl_Position.w;
}
)";

// The normal is normalised again because interpolation shortens it; uLightDirection must come in
// at unit length. At the middle of a screen side vScreen has length 1, smoothstep gives 0.352, and
// a uVignette of 0.5 leaves 0.824 of the light.
const char* const kLitFragment = R"(
in vec3 vNormal;
in vec2 vUv;
in vec2 vScreen;
uniform vec4 uColor;
uniform sampler2D uTexture;
uniform vec3 uLightDirection;  // the way the light travels, world space
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform float uVignette;
uniform float uEmissive;  // 1: the colour as it is (shadows, glows)
uniform vec4 uTint;       // a see-through colour over the whole view, folded in
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    float diffuse = max(dot(n, -uLightDirection), 0.0);
    vec4 base = uColor * texture(uTexture, vUv);
    vec3 lit = mix(base.rgb * (uAmbient + uLightColor * diffuse), base.rgb, uEmissive);
    float edge = 1.0 - uVignette * smoothstep(0.6, 1.6, length(vScreen));
    // the framebuffer would clamp the light before the tint went over it
    fragColor = vec4(mix(clamp(lit * edge, 0.0, 1.0), uTint.rgb, uTint.a), base.a);
}
)";

// There is no model matrix: corners must arrive already placed in the world.
const char* const kParticleVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// A uTint alpha of 0.25 keeps three quarters of the particle's own colour.
const char* const kParticleFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform vec4 uTint;
out vec4 fragColor;
void main() {
    vec4 c = vColor * texture(uTexture, vUv);
    fragColor = vec4(mix(c.rgb, uTint.rgb, uTint.a), c.a);
}
)";

const char* const kSpriteVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
}
)";

const char* const kSpriteFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = vColor * texture(uTexture, vUv);
}
)";

// Reads red alone, so green and blue of a colour texture would be ignored here.
const char* const kCoverageFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = vec4(vColor.rgb, vColor.a * texture(uTexture, vUv).r);
}
)";

// Leaves out vUv, which GLSL allows: a vertex output that the fragment stage does not declare is
// dropped. With no sampler, no texture has to be bound.
const char* const kPlainFragment = R"(
in vec4 vColor;
out vec4 fragColor;
void main() {
    fragColor = vColor;
}
)";

}  // namespace engine::gl::shaders
