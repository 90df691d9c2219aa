#pragma once
// What tests, benchmarks and fuzz targets read, found beside their own program at run
// time as the game finds its content: the build folder holds the game, the test programs
// and a link to the source's content/, and through that link lies the source tree with
// its fixtures. No path is compiled in, so every compile can come from a shared cache.
#include <filesystem>
#include <string>

#include "engine/host/common/content_folder.h"

namespace testing_support {

inline const std::filesystem::path& BuildFolder() {
    static const std::filesystem::path folder = engine::ProgramFolder(nullptr);
    return folder;
}

// The game's content, as the build links it.
inline const std::string& ContentDir() {
    static const std::string content = (BuildFolder() / "content").string();
    return content;
}

// The checkout the build was made from.
inline const std::filesystem::path& SourceRoot() {
    static const std::filesystem::path root = std::filesystem::canonical(ContentDir()).parent_path();
    return root;
}

// tests/fixtures/ui_content: a small content folder of sprites, sounds and flags.
inline const std::string& UiContent() {
    static const std::string content = (SourceRoot() / "tests/fixtures/ui_content").string();
    return content;
}

// The game program built beside the tests.
inline const std::string& GameBinary() {
    static const std::string binary = (BuildFolder() / "tagalong").string();
    return binary;
}

}  // namespace testing_support
