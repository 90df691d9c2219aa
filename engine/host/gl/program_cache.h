#pragma once
#include <string>
#include <string_view>

#include "engine/host/gl/gl_api.h"

namespace engine::gl {

// Linked programs kept on disk from one run to the next, for a driver that hands them out:
// the next start links each program from its binary instead of compiling its shaders. An
// entry names the driver (vendor, renderer, version) and holds a digest of the sources and
// of its own bytes; an entry that does not match, is damaged or that the driver refuses is
// ignored, and written again once the program is compiled.
class ProgramCache {
public:
    // The entries live in `folder` (made when first written); none with an empty folder,
    // or when the driver gives no binaries (WebGL never does).
    explicit ProgramCache(std::string folder);

    bool enabled() const { return !folder_.empty(); }
    // Links `program` from the entry for the program `name` of `sources`; false, leaving
    // the program as it was given, when there is none that this driver takes.
    bool Load(const std::string& name, std::string_view sources, GLuint program);
    // Keeps the linked `program` as the entry for `name` and `sources`.
    void Store(const std::string& name, std::string_view sources, GLuint program);

    int loaded() const { return loaded_; }
    int stored() const { return stored_; }

private:
    std::string PathOf(const std::string& name) const;

    std::string folder_;
    std::string driver_;  // what an entry must have been made by
    int loaded_ = 0, stored_ = 0;
};

}  // namespace engine::gl
