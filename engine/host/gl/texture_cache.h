#pragma once
// Textures by what names them: a material's texture resource name or a UI sprite.
// Each is uploaded once; later frames only look it up.
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>

#include "engine/host/gl/texture.h"
#include "engine/render/sprite.h"

namespace engine {
class Engine;
}

namespace engine::gl {

class TextureCache {
public:
    TextureCache();

    const Texture& white() const { return white_; }
    // A soft round spot, opaque in the middle: blob shadows and particles.
    const Texture& blob() const { return blob_; }
    // A five-pointed star with soft edges, point up: star particles.
    const Texture& star() const { return star_; }

    // "checker" is made here (white and pale grey squares, two by two, so a
    // material's colour tints it); any other name is a sprite of the content
    // folder. Empty or unreadable names draw white (the loader reports them once).
    const Texture& Named(Engine& engine, const std::string& name);
    const Texture& OfSprite(const std::shared_ptr<const Sprite>& sprite);

private:
    Texture white_, blob_, star_;
    std::unordered_map<std::string, std::unique_ptr<Texture>> named_;
    // the sprite is held so that its address is never reused by another
    std::unordered_map<const Sprite*, std::pair<std::shared_ptr<const Sprite>, std::unique_ptr<Texture>>> sprites_;
};

// The image of a soft round spot of `size` pixels.
Image BlobImage(int size);
// The image of a white five-pointed star of `size` pixels, its edges a pixel soft.
Image StarImage(int size);

}  // namespace engine::gl
