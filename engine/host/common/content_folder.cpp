/*
 * Finds the content from where the program lies: ProgramFolder gives the starting folder,
 * ContentBesideProgram tries two places relative to it.
 */
#include "engine/host/common/content_folder.h"

#include <system_error>

namespace engine {

namespace fs = std::filesystem;

fs::path ProgramFolder(const char* argv0) {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    // A successful absolute() clears ec; a bare name skips it, so ec stays set and the result is
    // empty.
    if (ec && argv0 && fs::path(argv0).has_parent_path()) self = fs::absolute(argv0, ec);
    if (ec || self.empty()) return {};
    return self.parent_path();
}

std::string ContentBesideProgram(const fs::path& programFolder) {
    if (programFolder.empty()) return "";
    std::error_code ec;
    for (const fs::path& candidate :
         {programFolder / "content", programFolder / ".." / "share" / "tagalong" / "content"}) {
        if (fs::is_directory(candidate, ec)) return candidate.lexically_normal().string();
    }
    return "";
}

}  // namespace engine
