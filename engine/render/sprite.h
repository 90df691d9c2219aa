#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/field_io.h"

namespace engine {

class Engine;

// A decoded picture from the content folder; the renderer uploads `pixels`.
struct Sprite {
    std::string name;  // resource name, "flags/Red"
    int width = 0, height = 0;
    std::vector<std::uint8_t> pixels;  // RGBA, 8 bits a channel, top row first
};

// Decodes PNG bytes; null with the reason in `error` when they are not a PNG.
std::shared_ptr<Sprite> DecodeSprite(const std::string& bytes, const std::string& name, std::string& error);

// The sprite "NAME.png" in the content folder, decoded once per run. Null with an
// error line naming the file when it is missing or cannot be decoded.
std::shared_ptr<const Sprite> LoadSprite(Engine& engine, const std::string& name);

// Every sprite of a folder, in the order the resource loader lists them; files
// that cannot be decoded are left out (each with its error line).
std::vector<std::shared_ptr<const Sprite>> LoadSprites(Engine& engine, const std::string& folder);

// Sprite fields in scene files: a resource name or null.
template <>
struct FieldIO<std::shared_ptr<const Sprite>> {
    static void Read(const Json& j, std::shared_ptr<const Sprite>& v, LoadContext& ctx, const std::string& place);
    static Json Write(const std::shared_ptr<const Sprite>& v) { return WriteAssetField(v); }
};

}  // namespace engine
