#pragma once
// The renderer's shader bodies, without a version line (see VersionedSource).
namespace engine::gl::shaders {

// Lit meshes: a directional light plus ambient, material colour times a tiled
// texture, and a soft vignette towards the screen's edges. The scene's shaders
// take a tint: a see-through backdrop of the interface, folded in (see UiPass).
extern const char* const kLitVertex;
extern const char* const kLitFragment;

// Camera-facing particle quads in world space: a texture times the vertex colour.
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;

// UI quads, sprites and text: a texture times the vertex colour.
extern const char* const kSpriteVertex;
extern const char* const kSpriteFragment;
// Text: the vertex colour, its alpha times the atlas's one channel of coverage.
extern const char* const kCoverageFragment;
// Plain UI quads and the sky: the vertex colour alone.
extern const char* const kPlainFragment;

}  // namespace engine::gl::shaders
