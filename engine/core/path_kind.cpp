/*
 * Works out what stands at a path by asking the file system about it, without opening the file,
 * and puts the answer into words. LookAt takes the path's own status first, lets LinkEnd walk a
 * chain of links one hop at a time, then sorts the end of the chain into a PathKind. Describe
 * makes the result a phrase to follow the path in a message, empty for a regular file. Status
 * queries and link reads report through error codes, so their failures become a kind and a reason.
 */
#include "engine/core/path_kind.h"

#include "engine/core/utf8_text.h"

namespace engine {

namespace fs = std::filesystem;

std::optional<fs::path> LinkEnd(const fs::path& path, std::string& why) {
    fs::path cur = path;
    // The bound is what ends a ring of links such as a -> b -> a. A chain of 39 links still
    // reaches its end on the last pass; one of 40 uses up the passes and is reported as a loop.
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(cur, ec))) return cur;
        const fs::path next = fs::read_symlink(cur, ec);
        if (ec) {
            why = "is a link that cannot be followed: " + ec.message();
            return std::nullopt;
        }
        // A relative target counts from the folder of the link, not from the working folder: a
        // link x/y holding z leads to x/z.
        cur = next.is_absolute() ? next : cur.parent_path() / next;
    }
    why = "is a link that leads round in a loop";
    return std::nullopt;
}

PathLook LookAt(const fs::path& path) {
    PathLook look;
    std::error_code ec;
    const fs::file_status own = fs::symlink_status(path, ec);
    // Tested before ec, because the library may set an error code for a path that is merely
    // missing.
    if (own.type() == fs::file_type::not_found) {
        look.kind = PathKind::Missing;
        return look;
    }
    if (ec || own.type() == fs::file_type::none) {
        look.why = ec.message();
        return look;
    }
    look.link = own.type() == fs::file_type::symlink;
    std::string why;
    const std::optional<fs::path> end = LinkEnd(path, why);
    // This kind also covers a link that cannot be read; the text in why tells the two apart.
    if (!end) {
        look.kind = PathKind::Loop;
        look.why = why;
        return look;
    }
    look.end = *end;
    const fs::file_status at = look.link ? fs::symlink_status(*end, ec) : own;
    switch (at.type()) {
        case fs::file_type::regular:
            look.kind = PathKind::File;
            break;
        case fs::file_type::not_found:
            look.kind = PathKind::Dangling;
            break;
        case fs::file_type::directory:
            look.kind = PathKind::Folder;
            break;
        case fs::file_type::fifo:
            look.kind = PathKind::Pipe;
            break;
        case fs::file_type::block:
        case fs::file_type::character:
            look.kind = PathKind::Device;
            break;
        case fs::file_type::socket:
            look.kind = PathKind::Socket;
            break;
        // The kind stays Unknown, its default, so Describe falls through to the line that quotes
        // why.
        case fs::file_type::none:
            look.why = ec.message();
            break;
        default:
            look.kind = PathKind::Other;
    }
    return look;
}

std::string Describe(const PathLook& look) {
    const std::string to = look.link ? "is a link to " : "is ";
    switch (look.kind) {
        case PathKind::File:
            return "";
        case PathKind::Missing:
            return "does not exist";
        case PathKind::Folder:
            return to + "a folder";
        case PathKind::Pipe:
            return to + "a pipe";
        case PathKind::Device:
            return to + "a device";
        case PathKind::Socket:
            return to + "a socket";
        case PathKind::Loop:
            return look.why;
        case PathKind::Dangling:
            return "is a link to " + PathText(look.end) + ", which does not exist";
        case PathKind::Other:
            return to + "something other than a regular file";
        case PathKind::Unknown:
            break;
    }
    return "cannot be looked at (" + look.why + ")";
}

}  // namespace engine
