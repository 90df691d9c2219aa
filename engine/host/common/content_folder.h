#pragma once
#include <filesystem>
#include <string>

namespace engine {

// The folder that holds the running program, found through the system (/proc/self/exe)
// and, failing that, through `argv0`; empty when neither names it.
std::filesystem::path ProgramFolder(const char* argv0);

// The game's content as it lies beside the program: `<folder>/content` (a build tree,
// where the build links it to the source's), then `<folder>/../share/tagalong/content`
// (an installed game). Empty when neither is a folder. Nothing fixed at build time is
// looked at, so a moved checkout or install still finds its own content.
std::string ContentBesideProgram(const std::filesystem::path& programFolder);

// Why a run has no content when ContentBesideProgram found none.
inline constexpr const char* kNoContentBesideProgram =
    "no content folder beside the program (content/, or ../share/tagalong/content/ when installed)";

}  // namespace engine
