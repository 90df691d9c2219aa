/*
 * Reads pixels back from GL, turns them the right way up and writes them as a PNG, at four bytes a
 * pixel throughout.
 */
#include "engine/host/gl/capture.h"

#include <algorithm>

#include <stb/stb_image_write.h>

namespace engine::gl {

void FlipRows(Image& image) {
    const size_t row = static_cast<size_t>(image.width) * 4;
    // Swaps from both ends inwards: at height 5, rows 0 and 4, then 1 and 3, while the middle row
    // stays.
    for (int y = 0; y < image.height / 2; ++y) {
        auto top = image.rgba.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(y) * row);
        auto bottom = image.rgba.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(image.height - 1 - y) * row);
        std::swap_ranges(top, top + static_cast<std::ptrdiff_t>(row), bottom);
    }
}

Image ReadFramebuffer(int width, int height) {
    Image image{width, height, std::vector<std::uint8_t>(static_cast<size_t>(width) * static_cast<size_t>(height) * 4)};
    // Packs rows without padding, as the buffer expects; the setting stays in force after the
    // call.
    PixelStorei(GL_PACK_ALIGNMENT, 1);
    ReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    FlipRows(image);
    return image;
}

bool WritePng(const Image& image, const std::string& path, std::string& error) {
    if (!stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4)) {
        error = "cannot write the screenshot " + path;
        return false;
    }
    return true;
}

}  // namespace engine::gl
