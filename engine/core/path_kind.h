#pragma once
// What stands at a path, for the readers that want a regular file there (the settings, a
// level file, the checker's arguments) and for the error lines that say why one is not:
// a folder, a pipe, a device, a link that leads round in a loop or to nothing.
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

enum class PathKind { Missing, File, Folder, Pipe, Device, Socket, Loop, Dangling, Other, Unknown };

struct PathLook {
    PathKind kind = PathKind::Unknown;
    bool link = false;          // the path itself is a link
    std::filesystem::path end;  // the file it names once links are followed (none for a loop)
    std::string why;            // for Unknown: what the system said
};

// The file `path` names once links are followed to their end, which may not exist yet;
// none for a loop, or a link that cannot be read (`why` says which).
std::optional<std::filesystem::path> LinkEnd(const std::filesystem::path& path, std::string& why);

PathLook LookAt(const std::filesystem::path& path);
// "is a folder", "is a link to a pipe", "is a link that leads round in a loop", "is a link to
// X, which does not exist", "does not exist"; empty for a regular file or a link to one.
std::string Describe(const PathLook& look);

}  // namespace engine
