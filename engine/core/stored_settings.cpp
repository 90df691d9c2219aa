/*
 * Keeps string settings in memory and writes the whole map out as one JSON object after a change.
 * Open loads through a backend and sorts failures in two: a refused place is left untouched, while
 * other unreadable contents are moved aside before starting empty. The file backend resolves links
 * first, then reads the target or replaces it through a temporary file and a rename. Errors travel
 * as exceptions when reading and as a bool with a text when writing.
 */
#include "engine/core/stored_settings.h"

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <stdexcept>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/console.h"
#include "engine/core/json_record.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Must be called before another system call can overwrite errno.
std::string Errno() { return std::strerror(errno); }

// What the writer can store: it refuses text that is not UTF-8.
bool IsUtf8(const std::string& text) {
    // dump() throws type_error on invalid UTF-8, so a trial run of the real writer is the test and
    // its output is dropped.
    try {
        (void)Json(text).dump();
        return true;
    } catch (const nlohmann::json::type_error&) {
        return false;
    }
}

// The file that `path` names once links are followed to their end; it may not exist yet.
std::string LinkTarget(const std::string& path) {
    std::string cur = path;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st;
        // A name that does not exist also ends the walk, so a link to a missing file yields the
        // name to create.
        if (::lstat(cur.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return cur;
        std::error_code ec;
        fs::path next = fs::read_symlink(cur, ec);
        if (ec) throw SettingsRefused("is a link that cannot be followed: " + ec.message());
        // A relative link counts from the folder of the link itself: /a/b pointing to c gives
        // /a/c.
        cur = (next.is_absolute() ? next : fs::path(cur).parent_path() / next).string();
    }
    throw SettingsRefused("is a link that leads round in a loop");
}

std::string Kind(mode_t mode) {
    if (S_ISDIR(mode)) return "is a folder";
    return "is not a regular file";
}

constexpr const char* kTempMark = ".tmp-";
constexpr size_t kSuffixLength = 8;

// A name no one else uses: the temporary file of an earlier, killed run is never reused.
std::string FreshSuffix() {
    static std::uint64_t counter = 0;
    // The counter makes the input differ between two calls in one process even when the clock has
    // not advanced.
    std::uint64_t x = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
        (static_cast<std::uint64_t>(::getpid()) << 32) ^ ++counter * 0x9e3779b97f4a7c15ULL;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    x ^= x >> 31;
    const char* digits = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::string out;
    // Takes base-36 digits, lowest first: x = 37 would give "b", then "b", then six times "a".
    for (size_t i = 0; i < kSuffixLength; ++i, x /= 36) out += digits[x % 36];
    return out;
}

bool WriteAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        // A write may take fewer bytes than asked. If 4 of 10 go out, the next call starts at
        // offset 4 with 6 left.
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

bool ReadAll(int fd, std::string& text) {
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) return true;
        text.append(buf, static_cast<size_t>(n));
    }
}

// Removes the temporary files that runs killed in the middle of a write left beside `target`.
void RemoveLeftovers(const std::string& target) {
    const fs::path file(target);
    const std::string prefix = file.filename().string() + kTempMark;
    std::error_code ec;
    // tidying is not worth failing the read over: every error here only stops it
    for (fs::directory_iterator it(file.parent_path().empty() ? "." : file.parent_path(), ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        std::error_code kind;
        // For settings.json this matches "settings.json.tmp-" plus exactly eight characters;
        // longer or shorter names stay. The link test is separate because is_regular_file follows
        // links.
        if (name.size() == prefix.size() + kSuffixLength && name.rfind(prefix, 0) == 0 && !it->is_symlink(kind) &&
            it->is_regular_file(kind))
            fs::remove(it->path(), kind);
    }
}

// Makes the rename itself last; a folder that cannot be flushed leaves it to the system.
void FlushFolder(const std::string& file) {
    std::string dir = fs::path(file).parent_path().string();
    int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

bool AtomicWriteFile(const std::string& path, const std::string& text, std::string& error) {
    std::string target;
    try {
        // From here on the work is done on the resolved name, so the rename replaces the file and
        // not the link. The temporary file also lands in the target's folder, as a rename cannot
        // cross file systems.
        target = LinkTarget(path);
    } catch (const SettingsRefused& e) {
        error = path + " " + e.what() + "; not replaced";
        return false;
    }
    struct stat st;
    const bool exists = ::lstat(target.c_str(), &st) == 0;
    if (exists && !S_ISREG(st.st_mode)) {
        error = path + " " + Kind(st.st_mode) + "; not replaced";
        return false;
    }
    std::string tmp;
    int fd = -1;
    for (int tries = 0; fd < 0 && tries < 100; ++tries) {
        tmp = target + kTempMark + FreshSuffix();
        // O_EXCL makes an existing name fail with EEXIST, which leads to another suffix; other
        // errors end the loop at once.
        fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        error = "cannot create " + tmp + ": " + Errno();
        return false;
    }
    auto fail = [&](const std::string& what) {
        // The message is built first because close and unlink may change errno.
        error = what + ": " + Errno();
        ::close(fd);
        ::unlink(tmp.c_str());
        return false;
    };
    // Done before the rename, so the new contents appear under the old permission bits.
    if (exists && ::fchmod(fd, st.st_mode & 07777) != 0) return fail("cannot give " + tmp + " the mode of " + target);
    if (!WriteAll(fd, text)) return fail("cannot write " + tmp);
    // Flushed before the rename, or a crash could leave the new name on unfinished contents.
    // EINVAL means the file does not support flushing and is let through.
    if (::fsync(fd) != 0 && errno != EINVAL) return fail("cannot flush " + tmp);
    // close can report a delayed write error. It is not routed through fail, which would close the
    // descriptor a second time.
    if (::close(fd) != 0) {
        error = "cannot write " + tmp + ": " + Errno();
        ::unlink(tmp.c_str());
        return false;
    }
    if (std::rename(tmp.c_str(), target.c_str()) != 0) {
        error = "cannot replace " + target + ": " + Errno();
        ::unlink(tmp.c_str());
        return false;
    }
    FlushFolder(target);
    return true;
}

std::optional<std::string> FileSettingsBackend::Read() {
    const std::string target = LinkTarget(path_);
    // not blocking: a pipe at the path must not hang the start
    int fd = ::open(target.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) {
            // A first write that was killed can leave a temporary file though no settings file
            // exists yet.
            RemoveLeftovers(target);
            return std::nullopt;
        }
        if (errno == ELOOP) throw SettingsRefused("is a link");
        throw std::runtime_error("cannot open for reading: " + Errno());
    }
    struct stat st;
    // Asks about the open descriptor, so the file checked is the one read even if the path changes
    // meanwhile.
    if (::fstat(fd, &st) != 0) {
        const std::string why = Errno();
        ::close(fd);
        throw std::runtime_error("cannot read: " + why);
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        throw SettingsRefused(Kind(st.st_mode));
    }
    RemoveLeftovers(target);
    std::string text;
    const bool read = ReadAll(fd, text);
    // Saved before close can change errno; it is used only when the read failed.
    const std::string why = Errno();
    ::close(fd);
    if (!read) throw std::runtime_error("read failed: " + why);
    return text;
}

bool FileSettingsBackend::Write(const std::string& text, std::string& error) {
    return AtomicWriteFile(path_, text, error);
}

std::string FileSettingsBackend::Quarantine() {
    std::string target;
    try {
        target = LinkTarget(path_);
    } catch (const SettingsRefused& e) {
        return std::string("(not moved: it ") + e.what() + ")";
    }
    struct stat st;
    if (::lstat(target.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return "(not moved: only a regular file is kept aside)";
    for (int i = 1;; ++i) {
        // Takes the first free number: with -1 and -2 present the file becomes -3. lstat counts a
        // dangling link as taken too.
        std::string aside = target + ".unreadable-" + std::to_string(i);
        struct stat taken;
        if (::lstat(aside.c_str(), &taken) == 0) continue;
        if (std::rename(target.c_str(), aside.c_str()) != 0) return "(could not be moved: " + Errno() + ")";
        return aside;
    }
}

void StoredSettings::Open(std::unique_ptr<SettingsBackend> backend, Console* console) {
    backend_ = std::move(backend);
    console_ = console;
    // Cleared up front, so each early return below leaves an empty store.
    values_.clear();
    std::string problem;
    try {
        auto text = backend_->Read();
        if (!text) return;
        const Json doc = ParseJson(*text);
        if (!doc.is_object()) throw std::runtime_error("expected a JSON object of texts");
        // Filled separately so a bad entry leaves nothing half loaded: {"a":"1","b":2} throws at
        // b, and a is not kept either.
        std::map<std::string, std::string> loaded;
        for (auto& [k, v] : doc.items()) {
            if (!v.is_string()) throw std::runtime_error("value of \"" + k + "\" is not a text");
            loaded[k] = v.get<std::string>();
        }
        values_ = std::move(loaded);
        return;
    } catch (const SettingsRefused& e) {
        // SettingsRefused is itself a std::exception, so its handler has to come first or a
        // refused place would go on to Quarantine.
        if (console_)
            console_->Error("Stored settings " + backend_->Describe() + " " + e.what() +
                            ": it is never read, kept aside or replaced; starting empty");
        return;
    } catch (const std::exception& e) {
        problem = e.what();
    }
    std::string aside = backend_->Quarantine();
    if (console_)
        console_->Error("Stored settings " + backend_->Describe() + " cannot be read (" + problem +
                        "); kept aside as " + aside + ", starting empty");
}

std::string StoredSettings::GetString(const std::string& key, const std::string& fallback) const {
    auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
}

bool StoredSettings::SetString(const std::string& key, const std::string& value) {
    // Checked before storing, because one bad text in the map would make dump() throw for the
    // whole document in Flush.
    if (!IsUtf8(key) || !IsUtf8(value)) {
        if (console_)
            console_->Error(
                "Stored settings: " + (IsUtf8(key) ? "the value of \"" + key + "\"" : std::string("a key")) +
                " is not UTF-8 text; not stored");
        return false;
    }
    // memory keeps the new value even when the write fails, so the next write retries it
    values_[key] = value;
    return Flush();
}

bool StoredSettings::DeleteKey(const std::string& key) {
    // An absent key changes nothing, so no write is made and the call counts as a success.
    if (values_.erase(key) == 0) return true;
    return Flush();
}

bool StoredSettings::Flush() {
    // Without a backend the values live in memory only, and that is not an error.
    if (!backend_) return true;
    Json doc = Json::object();
    for (auto& [k, v] : values_) doc[k] = v;
    std::string error;
    if (backend_->Write(doc.dump(2) + "\n", error)) return true;
    if (console_) console_->Error("Stored settings " + backend_->Describe() + " not saved: " + error);
    return false;
}

}  // namespace engine
