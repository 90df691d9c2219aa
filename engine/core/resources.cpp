/*
 * Turns asset names into files below the content root, and reads or lists them. IsSafeName judges
 * a name by its text alone; Resolve adds a comparison of real locations, which sees where links
 * lead, and LoadText opens what Resolve returns. Failures come back as empty results, and those
 * worth telling also write an error line if a console has been set.
 */
#include "engine/core/resources.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/path_kind.h"
#include "engine/core/utf8_text.h"

namespace engine {

namespace fs = std::filesystem;

// Cache keys do not include the root, so entries made from the old folder have to go or they would
// answer for the new one. Assets still held by callers live on through their shared pointers.
void Resources::SetRoot(std::string dir) {
    root_ = std::move(dir);
    cache_.clear();
}

bool Resources::IsSafeName(std::string_view name) {
    if (name.empty() || name.front() == '/') return false;
    // On Windows a backslash separates folders and a colon follows a drive letter, and a zero byte
    // would cut the path short in system calls.
    for (char c : name)
        if (c == '\\' || c == ':' || c == '\0') return false;
    size_t start = 0;
    // The bound includes name.size() so that the empty part after a trailing slash is seen: for
    // "a/" the second pass starts at 2, finds an empty part and refuses the name.
    while (start <= name.size()) {
        size_t slash = name.find('/', start);
        std::string_view part = name.substr(start, slash == std::string_view::npos ? name.npos : slash - start);
        if (part.empty() || part == "." || part == "..") return false;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return true;
}

void Resources::Refuse(std::string_view name) const {
    if (console_)
        console_->Error("Resources: refused the name \"" + TextOf(name) +
                        "\": names are relative to the content folder and stay inside it");
}

std::optional<std::string> Resources::Resolve(std::string_view name, std::string_view ext) const {
    if (!IsSafeName(name)) {
        Refuse(name);
        return std::nullopt;
    }
    fs::path path = fs::path(root_) / (std::string(name) + std::string(ext));
    // a link inside the folder must not lead out of it either
    std::error_code ec;
    // The weak form resolves links in the part of the path that exists and keeps the rest, so a
    // name whose file is missing can still be compared.
    fs::path base = fs::weakly_canonical(fs::path(root_), ec);
    fs::path full = fs::weakly_canonical(path, ec);
    if (!ec) {
        // With base /game/content, a file that really lies at /game/saves/a.txt gives
        // ../saves/a.txt and is refused by its first part. The result is empty when no relative
        // path can be formed, as between two drives.
        auto rel = full.lexically_relative(base);
        if (rel.empty() || *rel.begin() == "..") {
            Refuse(name);
            return std::nullopt;
        }
    }
    return path.string();
}

bool Resources::Exists(std::string_view name, std::string_view ext) const {
    // Refused names are simply false here, without an error line, so callers can probe freely.
    if (!IsSafeName(name)) return false;
    std::error_code ec;
    return fs::is_regular_file(fs::path(root_) / (std::string(name) + std::string(ext)), ec);
}

std::optional<std::string> Resources::LoadText(std::string_view name, std::string_view ext) const {
    auto path = Resolve(name, ext);
    if (!path) return std::nullopt;
    // Binary mode keeps the bytes as stored, with no line-ending translation on Windows.
    std::ifstream in(*path, std::ios::binary);
    if (!in) {
        // a missing asset is the caller's to name; one that is there yet cannot be opened is ours
        if (console_ && Exists(name, ext)) console_->Error(DisplayPath(name, ext) + ": cannot be read");
        return std::nullopt;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::vector<std::string> Resources::List(std::string_view folder, std::string_view ext) const {
    std::vector<std::string> names;
    if (!IsSafeName(folder)) {
        Refuse(folder);
        return names;
    }
    std::error_code ec;
    fs::path dir = fs::path(root_) / std::string(folder);
    // A folder that does not exist gives an empty list and no error line.
    if (!fs::is_directory(dir, ec)) return names;
    std::vector<std::string> files;
    // Stepping with an error code ends the loop on a failure instead of throwing; the names
    // gathered until then are still returned.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& file = it->path();
        // The extension includes its dot, so ext must be given as ".json", not "json".
        if (file.extension() != ext) continue;
        std::error_code kind;
        if (it->is_regular_file(kind)) {
            files.push_back(file.stem().string());
            continue;
        }
        // a link round in a loop, to nothing, a pipe: said as what it is, and left out
        const PathLook look = LookAt(file);
        if (look.kind == PathKind::File)
            files.push_back(file.stem().string());
        else if (console_)
            console_->Error(PathText(file) + ": " + Describe(look) + "; left out");
    }
    // Directory order is unspecified, so sorting makes the list repeatable. The comparison is by
    // character, which puts Level10 before Level2.
    std::sort(files.begin(), files.end());
    for (auto& f : files) names.push_back(std::string(folder) + "/" + f);
    return names;
}

std::string Resources::DisplayPath(std::string_view name, std::string_view ext) const {
    return PathText(fs::path(root_) / (std::string(name) + std::string(ext)));
}

// Only folders are cut off: a name without a slash comes back whole, and a dot in the last part
// stays.
std::string ResourceStem(std::string_view name) {
    size_t slash = name.rfind('/');
    return std::string(slash == std::string_view::npos ? name : name.substr(slash + 1));
}

}  // namespace engine
