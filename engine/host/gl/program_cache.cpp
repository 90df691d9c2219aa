/*
 * Keeps linked GL programs as files so that a later run can link from them. Store writes a fixed
 * 32-byte header in front of the driver's binary, and Load checks that header, all but the binary
 * format, before handing the bytes back to the driver. The constructor settles once whether the
 * cache works, by setting the folder or leaving it empty; when empty, both calls return at once.
 * The driver's strings seed the digest of the sources, so a change in either makes an old entry a
 * miss.
 */
#include "engine/host/gl/program_cache.h"

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/core/stored_settings.h"

namespace engine::gl {

namespace {

namespace fs = std::filesystem;

constexpr char kMagic[4] = {'T', 'G', 'P', 'B'};
constexpr std::uint32_t kLayout = 1;

// FNV-1a: tells a damaged or stale entry apart, nothing more.
std::uint64_t Digest(std::string_view bytes, std::uint64_t h = 0xcbf29ce484222325ull) {
    for (const char c : bytes) {
        // Without the cast, bytes from 0x80 up would sign-extend where char is signed and alter
        // the high bits of the hash.
        h ^= static_cast<unsigned char>(c);
        h *= 0x100000001b3ull;
    }
    return h;
}

std::string GlString(GLenum what) {
    const auto* s = reinterpret_cast<const char*>(GetString(what));
    // GetString gives null on an error, and a std::string must not be built from null.
    return s ? s : "";
}

// An entry: magic, layout, digest of driver and sources, binary format, length, digest of
// the binary, then the binary.
struct Header {
    char magic[4];
    std::uint32_t layout;
    std::uint64_t made;
    std::uint32_t format;
    std::uint32_t length;
    std::uint64_t binary;
};
// The header is copied to and from the file as raw bytes: 4 + 4 + 8 + 4 + 4 + 8 = 32. Padding
// would add bytes of no set value.
static_assert(sizeof(Header) == 32, "an entry's header has no padding");

}  // namespace

ProgramCache::ProgramCache(std::string folder) {
    if (folder.empty() || !GetProgramBinary || !ProgramBinary || !ProgramParameteri || !GetIntegerv) return;
    GLint formats = 0;
    GetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
    if (formats <= 0) return;
    // Set only after the checks above, since a non-empty folder is what enabled() reports.
    folder_ = std::move(folder);
    driver_ = GlString(GL_VENDOR) + '\n' + GlString(GL_RENDERER) + '\n' + GlString(GL_VERSION) + '\n' +
        GlString(GL_SHADING_LANGUAGE_VERSION) + '\n';
}

std::string ProgramCache::PathOf(const std::string& name) const {
    return (fs::path(folder_) / (name + ".bin")).string();
}

bool ProgramCache::Load(const std::string& name, std::string_view sources, GLuint program) {
    if (!enabled()) return false;
    std::ifstream in(PathOf(name), std::ios::binary);
    if (!in) return false;
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Header h{};
    // The copy below reads a whole header, so a shorter file has to be turned away first.
    if (bytes.size() < sizeof h) return false;
    std::memcpy(&h, bytes.data(), sizeof h);
    const std::string_view binary = std::string_view(bytes).substr(sizeof h);
    // The driver's digest is the starting value for that of the sources; Store must chain them in
    // the same order or no entry would match.
    if (std::memcmp(h.magic, kMagic, sizeof kMagic) != 0 || h.layout != kLayout ||
        h.made != Digest(sources, Digest(driver_)) || h.length != binary.size() || h.binary != Digest(binary))
        return false;
    ProgramBinary(program, h.format, binary.data(), static_cast<GLsizei>(binary.size()));
    GLint ok = 0;
    // The driver may still refuse a binary whose digests match, and the link status is where it
    // says so.
    GetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok) ++loaded_;
    return ok != 0;
}

void ProgramCache::Store(const std::string& name, std::string_view sources, GLuint program) {
    if (!enabled()) return;
    GLint length = 0;
    GetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
    if (length <= 0) return;
    std::string binary(static_cast<std::size_t>(length), '\0');
    GLenum format = 0;
    GLsizei got = 0;
    GetProgramBinary(program, length, &got, &format, binary.data());
    if (got <= 0) return;
    // The driver may write fewer bytes than it announced; the length and digest in the header must
    // cover just those written.
    binary.resize(static_cast<std::size_t>(got));
    const Header h{
        {kMagic[0], kMagic[1], kMagic[2], kMagic[3]}, kLayout,       Digest(sources, Digest(driver_)), format,
        static_cast<std::uint32_t>(binary.size()),    Digest(binary)};
    std::string entry(reinterpret_cast<const char*>(&h), sizeof h);
    entry += binary;
    std::error_code ec;
    fs::create_directories(folder_, ec);
    // a cache that cannot be written only costs the next start its compiles
    StorageFault fault;
    if (AtomicWriteFile(PathOf(name), entry, fault)) ++stored_;
}

}  // namespace engine::gl
