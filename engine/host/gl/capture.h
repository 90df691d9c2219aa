#pragma once
// Screenshots: the framebuffer read back as an image, written as PNG.
#include <string>

#include "engine/host/gl/texture.h"

namespace engine::gl {

// GL's rows run bottom-up; images run top-down.
void FlipRows(Image& image);
Image ReadFramebuffer(int width, int height);
// False with `error` naming the file when it could not be written.
bool WritePng(const Image& image, const std::string& path, std::string& error);

}  // namespace engine::gl
