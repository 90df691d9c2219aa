#include "engine/core/stored_settings.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <utility>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/console.h"
#include "engine/core/json_record.h"
#include "engine/core/path_kind.h"
#include "engine/core/utf8_text.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

std::string Errno() { return std::strerror(errno); }
bool NoRoom(int error) { return error == ENOSPC || error == EDQUOT; }

// The file a save path names once its links are followed; SettingsRefused for a loop.
std::string Target(const std::string& path) {
    std::string why;
    const std::optional<fs::path> end = LinkEnd(path, why);
    if (!end) throw SettingsRefused(why);
    return end->string();
}

constexpr const char* kTempMark = ".tmp-";
constexpr size_t kSuffixLength = 8;

// A name no one else uses: the temporary file of an earlier, killed run is never reused.
// It starts with the writer's process, so a tidy can tell a dead writer's from a live one's.
std::string FreshSuffix() {
    static std::uint64_t counter = 0;
    std::uint64_t x = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
        (static_cast<std::uint64_t>(::getpid()) << 32) ^ ++counter * 0x9e3779b97f4a7c15ULL;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    x ^= x >> 31;
    const char* digits = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::string out = std::to_string(::getpid()) + "-";
    for (size_t i = 0; i < kSuffixLength; ++i, x /= 36) out += digits[x % 36];
    return out;
}

// Whether a temporary file's suffix ("PID-xxxxxxxx", or "xxxxxxxx" from before writers
// were named) is one of AtomicWriteFile's whose writer is gone.
bool DeadWritersTemp(const std::string& suffix) {
    const auto random = [](std::string_view s) {
        if (s.size() != kSuffixLength) return false;
        for (char c : s)
            if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
        return true;
    };
    const size_t dash = suffix.find('-');
    if (dash == std::string::npos) return random(suffix);
    if (dash == 0 || dash > 9 || !random(std::string_view(suffix).substr(dash + 1))) return false;
    long pid = 0;
    for (size_t i = 0; i < dash; ++i) {
        if (suffix[i] < '0' || suffix[i] > '9') return false;
        pid = pid * 10 + (suffix[i] - '0');
    }
    // a writer of another user's is alive all the same (EPERM)
    return pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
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

// Makes the rename itself last; a folder that cannot be flushed leaves it to the system.
void FlushFolder(const std::string& file) {
    std::string dir = fs::path(file).parent_path().string();
    int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Locks of the open file, not of the process, where the system has them: two windows in
// one process (a test) meet as two processes do.
#ifdef F_OFD_SETLK
constexpr int kSetLock = F_OFD_SETLK, kSetLockWait = F_OFD_SETLKW;
#else
constexpr int kSetLock = F_SETLK, kSetLockWait = F_SETLKW;
#endif
// Byte 0 of the lock file is held by a write, byte 1 shared by every window while it lives.
constexpr off_t kWriteByte = 0, kWindowByte = 1;

bool LockByte(int fd, short type, off_t byte, bool wait) {
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = byte;
    lock.l_len = 1;
    for (;;) {
        if (::fcntl(fd, wait ? kSetLockWait : kSetLock, &lock) == 0) return true;
        if (errno != EINTR) return false;
    }
}

// Makes `to` equal to `from`, each text written over the one `to` held under its key, so
// that the room already taken serves again.
void AssignEntries(SettingsEntries& to, const SettingsEntries& from) {
    if (&to == &from) return;
    auto t = to.begin();
    for (const auto& [key, value] : from) {
        while (t != to.end() && t->first < key) t = to.erase(t);
        if (t != to.end() && t->first == key) {
            t->second = value;
            ++t;
        } else {
            to.emplace_hint(t, key, value);
        }
    }
    to.erase(t, to.end());
}

// Holds a backend's writes for as long as it lives.
class WriteHold {
public:
    explicit WriteHold(SettingsBackend* backend) : backend_(backend && backend->HoldWrites() ? backend : nullptr) {}
    ~WriteHold() {
        if (backend_) backend_->ReleaseWrites();
    }
    WriteHold(const WriteHold&) = delete;
    WriteHold& operator=(const WriteHold&) = delete;

private:
    SettingsBackend* backend_;
};

SettingsEntries ParseEntries(const std::string& text) {
    const Json doc = ParseJson(text);
    if (!doc.is_object()) throw std::runtime_error("expected a JSON object of texts");
    SettingsEntries loaded;
    for (auto& [k, v] : doc.items()) {
        if (!v.is_string()) throw std::runtime_error("value of \"" + TextOf(k) + "\" is not a text");
        loaded[k] = v.get<std::string>();
    }
    return loaded;
}

}  // namespace

void RemoveLeftovers(const std::string& path) {
    const fs::path file(path);
    const std::string prefix = file.filename().string() + kTempMark;
    std::error_code ec;
    // tidying is not worth failing the read over: every error here only stops it
    for (fs::directory_iterator it(file.parent_path().empty() ? "." : file.parent_path(), ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        std::error_code kind;
        if (name.rfind(prefix, 0) == 0 && DeadWritersTemp(name.substr(prefix.size())) && !it->is_symlink(kind) &&
            it->is_regular_file(kind))
            fs::remove(it->path(), kind);
    }
}

bool AtomicWriteFile(const std::string& path, const std::string& text, StorageFault& fault) {
    std::string target;
    try {
        target = Target(path);
    } catch (const SettingsRefused& e) {
        fault.what = PathText(path) + " " + e.what() + "; not replaced";
        return false;
    }
    struct stat st;
    const bool exists = ::lstat(target.c_str(), &st) == 0;
    if (exists && !S_ISREG(st.st_mode)) {
        fault.what = PathText(path) + " " + Describe(LookAt(path)) + "; not replaced";
        return false;
    }
    std::string tmp;
    int fd = -1;
    for (int tries = 0; fd < 0 && tries < 100; ++tries) {
        tmp = target + kTempMark + FreshSuffix();
        fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0 && errno != EEXIST) break;
    }
    auto fail = [&](const std::string& what) {
        fault.full = NoRoom(errno);
        fault.what = what + ": " + Errno();
        return false;
    };
    if (fd < 0) return fail("cannot create " + PathText(tmp));
    auto drop = [&](const std::string& what) {
        fail(what);
        ::close(fd);
        ::unlink(tmp.c_str());
        return false;
    };
    if (exists && ::fchmod(fd, st.st_mode & 07777) != 0)
        return drop("cannot give " + PathText(tmp) + " the mode of " + PathText(target));
    if (!WriteAll(fd, text)) return drop("cannot write " + PathText(tmp));
    if (::fsync(fd) != 0 && errno != EINVAL) return drop("cannot flush " + PathText(tmp));
    if (::close(fd) != 0) {
        fail("cannot write " + PathText(tmp));
        ::unlink(tmp.c_str());
        return false;
    }
    if (std::rename(tmp.c_str(), target.c_str()) != 0) {
        fail("cannot replace " + PathText(target));
        ::unlink(tmp.c_str());
        return false;
    }
    FlushFolder(target);
    return true;
}

FileSettingsBackend::~FileSettingsBackend() {
    if (lock_ >= 0) ::close(lock_);
}

namespace {

// Reads the file a settings path names into `text`, false when there is none yet; throws
// as SettingsBackend::Read does. `tidy` removes what killed writers left beside it.
bool ReadSettingsFile(const std::string& path, bool tidy, std::string& text) {
    // not blocking: a pipe at the path must not hang the start
    constexpr int kFlags = O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    // a path that is no link opens as it is, without the cost of following links
    std::string target;
    int fd = ::open(path.c_str(), kFlags);
    if (fd < 0 && errno == ELOOP) {
        target = Target(path);
        fd = ::open(target.c_str(), kFlags);
    }
    if (fd < 0) {
        if (errno == ENOENT) {
            if (tidy) RemoveLeftovers(target.empty() ? path : target);
            return false;
        }
        if (errno == ELOOP) throw SettingsRefused("is a link");
        throw std::runtime_error("cannot open for reading: " + Errno());
    }
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        const std::string why = Errno();
        ::close(fd);
        throw std::runtime_error("cannot read: " + why);
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        throw SettingsRefused(Describe(LookAt(path)));
    }
    if (tidy) RemoveLeftovers(target.empty() ? path : target);
    text.clear();
    if (!ReadAll(fd, text)) {
        const std::string why = Errno();
        ::close(fd);
        throw std::runtime_error("read failed: " + why);
    }
    ::close(fd);
    return true;
}

}  // namespace

std::string SettingsReadProblem(const std::string& path) {
    try {
        if (std::string text; ReadSettingsFile(path, false, text)) ParseEntries(text);
        return "";
    } catch (const std::exception& e) {
        return TextOf(e.what());
    }
}

bool SettingsBackend::ReadInto(std::string& text) {
    std::optional<std::string> read = Read();
    if (read) text = std::move(*read);
    return read.has_value();
}

std::optional<std::string> FileSettingsBackend::Read() {
    std::string text;
    if (!ReadSettingsFile(path_, true, text)) return std::nullopt;
    return text;
}

bool FileSettingsBackend::ReadInto(std::string& text) { return ReadSettingsFile(path_, false, text); }

bool FileSettingsBackend::Write(const std::string& text, StorageFault& fault) {
    return AtomicWriteFile(path_, text, fault);
}

std::optional<std::string> FileSettingsBackend::Quarantine(StorageFault& fault) {
    const PathLook look = LookAt(path_);
    // a link's file may be anyone's: it is neither moved nor written over
    if (look.link) {
        fault.what = "it is a link to " + PathText(look.end) + ", whose file is never moved or replaced";
        return std::nullopt;
    }
    if (look.kind != PathKind::File) {
        fault.what = "only a regular file is kept aside";
        return std::nullopt;
    }
    for (int i = 1;; ++i) {
        std::string aside = path_ + ".unreadable-" + std::to_string(i);
        struct stat taken;
        if (::lstat(aside.c_str(), &taken) == 0) continue;
        if (std::rename(path_.c_str(), aside.c_str()) != 0) {
            fault.full = NoRoom(errno);
            fault.what = "cannot be moved: " + Errno();
            return std::nullopt;
        }
        return PathText(aside);
    }
}

std::string FileSettingsBackend::Describe() const { return PathText(path_); }

int FileSettingsBackend::LockFile() {
    if (lockTried_) return lock_;
    lockTried_ = true;
    // beside the file itself, so that two links to one file share it; a place that is no
    // file of settings gets nothing beside it, and a folder that takes no new file
    // (read-only) has no lock, where no write will work either
    const PathLook look = LookAt(path_);
    if (look.kind == PathKind::File || look.kind == PathKind::Missing || look.kind == PathKind::Dangling)
        lock_ = ::open(((look.link ? look.end.string() : path_) + ".lock").c_str(),
                       O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    return lock_;
}

bool FileSettingsBackend::HoldWrites() {
    const int fd = LockFile();
    return fd >= 0 && LockByte(fd, F_WRLCK, kWriteByte, true);
}

void FileSettingsBackend::ReleaseWrites() { LockByte(lock_, F_UNLCK, kWriteByte, false); }

bool FileSettingsBackend::Announce() {
    const int fd = LockFile();
    if (fd < 0) return false;
    // the whole byte, then at once a share of it: of two windows starting together, one is told
    if (LockByte(fd, F_WRLCK, kWindowByte, false)) {
        LockByte(fd, F_RDLCK, kWindowByte, false);
        return false;
    }
    LockByte(fd, F_RDLCK, kWindowByte, true);
    return true;
}

SettingsChange& SettingsChange::Set(const std::string& key, const std::string& value) {
    if (!IsUtf8(key))
        notUtf8_.push_back("Stored settings: a key is not UTF-8 text; not stored");
    else if (!IsUtf8(value))
        notUtf8_.push_back("Stored settings: the value of \"" + TextOf(key) + "\" is not UTF-8 text; not stored");
    else
        steps_.push_back({key, [key, value](SettingsEntries& entries) {
                              entries[key] = value;
                              return true;
                          }});
    return *this;
}

SettingsChange& SettingsChange::Remove(const std::string& key) {
    steps_.push_back({key, [key](SettingsEntries& entries) {
                          entries.erase(key);
                          return true;
                      }});
    return *this;
}

SettingsChange& SettingsChange::Merge(std::string key, Step step) {
    steps_.push_back({std::move(key), std::move(step)});
    return *this;
}

void WriteEntriesText(const SettingsEntries& entries, std::string& text) {
    text.clear();
    if (entries.empty()) {
        text += "{}\n";
        return;
    }
    const char* between = "{\n  ";
    for (const auto& [key, value] : entries) {
        text += between;
        between = ",\n  ";
        AppendJsonString(key, text);
        text += ": ";
        AppendJsonString(value, text);
    }
    text += "\n}\n";
}

void StoredSettings::Open(std::unique_ptr<SettingsBackend> backend, Console* console) {
    backend_ = std::move(backend);
    console_ = console;
    stored_.clear();
    values_.clear();
    pending_.clear();
    known_ = false;
    writable_ = saving_ = true;
    notWritable_ = {};
    anotherWindow_ = false;
    if (backend_->Announce()) NoteAnotherWindow(false);
    const WriteHold hold(backend_.get());
    if (ReadStorage(true)) values_ = stored_;
}

bool StoredSettings::TakeUpRead(bool any) {
    if (known_ && any == storedAny_ && (!any || readText_ == storedText_)) return false;
    stored_ = any ? ParseEntries(readText_) : SettingsEntries{};
    storedText_.swap(readText_);
    storedAny_ = any;
    known_ = true;
    return true;
}

bool StoredSettings::ReadStorage(bool atOpen) {
    std::string problem;
    try {
        bool any = false;
        if (!atOpen) {
            any = backend_->ReadInto(readText_);
        } else if (std::optional<std::string> text = backend_->Read()) {
            readText_ = std::move(*text);
            any = true;
        }
        TakeUpRead(any);
        return true;
    } catch (const SettingsRefused& e) {
        known_ = false;
        Error(Place() + " " + e.what() + ": it is never read, kept aside or replaced; " +
              (atOpen ? "starting empty" : "not saved"));
        Refuse({std::string("it ") + e.what(), false});
        return false;
    } catch (const std::exception& e) {
        problem = TextOf(e.what());
    }
    known_ = false;
    StorageFault fault;
    if (const std::optional<std::string> aside = backend_->Quarantine(fault)) {
        // what this window last read is the best there is of it, and is written again
        Error(Place() + " cannot be read (" + problem + "); kept aside as " + *aside +
              (atOpen ? ", starting empty" : ", written again from what this window holds"));
        return true;
    }
    Error(Place() + " cannot be read (" + problem + ") and cannot be kept aside (" + fault.what +
          "): it is left as it is, and nothing is saved");
    Refuse({"what is stored there cannot be read and is left as it is", fault.full});
    return false;
}

std::string StoredSettings::GetString(const std::string& key, const std::string& fallback) const {
    auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
}

std::optional<std::string> StoredSettings::Stored(const std::string& key) const {
    auto it = stored_.find(key);
    return it == stored_.end() ? std::nullopt : std::optional<std::string>(it->second);
}

bool StoredSettings::SetString(const std::string& key, const std::string& value) {
    return Write(SettingsChange().Set(key, value)) == SettingsWrite::Written;
}

bool StoredSettings::DeleteKey(const std::string& key) {
    if (!HasKey(key)) return true;
    return Write(SettingsChange().Remove(key)) == SettingsWrite::Written;
}

SettingsWrite StoredSettings::Write(const SettingsChange& change) {
    if (!change.notUtf8_.empty()) {
        for (const std::string& why : change.notUtf8_) Error(why);
        return SettingsWrite::CalledOff;
    }
    // storage as it is now, under the lock: another window may have written since
    const WriteHold hold(writable_ ? backend_.get() : nullptr);
    if (backend_ && writable_) ReadStorage(false);

    // what could not be written before goes first, then this change, all or nothing
    SettingsEntries* next = &stored_;
    if (!pending_.empty()) {
        AssignEntries(next_, stored_);
        std::vector<SettingsChange::Keyed> kept;
        for (const auto& p : pending_) {
            SettingsEntries trial = next_;
            if (!p.step(trial)) {
                Error("Stored settings: an unsaved change of \"" + TextOf(p.key) +
                      "\" no longer fits what is stored; it is dropped");
                continue;
            }
            next_ = std::move(trial);
            kept.push_back(p);
        }
        pending_ = std::move(kept);
        next = &next_;
    }
    // an unwritten step of an entry this change writes gives way to it, as the change carries
    // it: applied as well, its change would count twice
    const auto givesWay = [&change](const SettingsChange::Keyed& p) {
        return std::any_of(change.steps_.begin(), change.steps_.end(),
                           [&p](const SettingsChange::Keyed& s) { return s.key == p.key; });
    };
    if (std::any_of(pending_.begin(), pending_.end(), givesWay)) {
        AssignEntries(mine_, stored_);
        for (const auto& p : pending_) {
            if (givesWay(p)) continue;
            SettingsEntries trial = mine_;
            if (p.step(trial)) mine_ = std::move(trial);
        }
    } else {
        AssignEntries(mine_, *next);
    }
    bool off = false;
    for (const auto& s : change.steps_)
        if (!s.step(mine_)) {
            off = true;
            break;
        }
    for (const auto& [k, v] : mine_) {
        if (off) break;
        auto was = next->find(k);
        if ((was == next->end() || was->second != v) && !(IsUtf8(k) && IsUtf8(v))) {
            Error("Stored settings: a change of \"" + TextOf(k) + "\" is not UTF-8 text; not stored");
            off = true;
        }
    }
    if (!off) next = &mine_;
    const SettingsWrite done = off ? SettingsWrite::CalledOff : SettingsWrite::Written;

    if (!backend_ || (writable_ && *next == stored_)) {
        if (next != &stored_) stored_.swap(*next);
        AssignEntries(values_, stored_);
        if (backend_) pending_.clear();
        return done;
    }
    StorageFault fault = notWritable_;
    if (writable_) {
        WriteEntriesText(*next, writeText_);
        if (backend_->Write(writeText_, fault)) {
            stored_.swap(*next);
            storedText_.swap(writeText_);
            storedAny_ = known_ = true;
            AssignEntries(values_, stored_);
            pending_.clear();
            saving_ = true;
            return done;
        }
    }
    Error("Stored settings " + backend_->Describe() + " not saved: " + fault.what);
    if (!off) KeepPending(change);
    values_ = WithPending(stored_);
    saving_ = false;
    Raise({SettingsNotice::Kind::NotSaving, fault.full});
    return off ? SettingsWrite::CalledOff : SettingsWrite::Failed;
}

void StoredSettings::Refresh() {
    if (!backend_ || !writable_) return;
    try {
        // unlocked: a whole file is read all the same, as each write replaces it whole
        if (!TakeUpRead(backend_->ReadInto(readText_))) return;
    } catch (const std::exception&) {
        return;  // the next write keeps it aside and says so
    }
    values_ = WithPending(stored_);
}

void StoredSettings::KeepPending(const SettingsChange& change) {
    for (const auto& s : change.steps_) {
        std::erase_if(pending_, [&](const SettingsChange::Keyed& p) { return p.key == s.key; });
        pending_.push_back(s);
    }
}

SettingsEntries StoredSettings::WithPending(const SettingsEntries& stored) const {
    SettingsEntries out = stored;
    for (const auto& p : pending_) {
        SettingsEntries trial = out;
        if (p.step(trial)) out = std::move(trial);
    }
    return out;
}

void StoredSettings::Refuse(StorageFault why) {
    writable_ = saving_ = false;
    notWritable_ = std::move(why);
    Raise({SettingsNotice::Kind::NotSaving, notWritable_.full});
}

void StoredSettings::NoteAnotherWindow(bool tab) {
    if (anotherWindow_) return;
    anotherWindow_ = true;
    Raise({SettingsNotice::Kind::AnotherWindow, false, tab});
}

void StoredSettings::OnNotice(std::function<void(const SettingsNotice&)> listener) {
    listener_ = std::move(listener);
    for (const SettingsNotice& n : std::exchange(notices_, {})) listener_(n);
}

void StoredSettings::Raise(SettingsNotice notice) {
    if (listener_)
        listener_(notice);
    else
        notices_.push_back(notice);
}

std::string StoredSettings::Place() const { return "Stored settings " + backend_->Describe(); }

void StoredSettings::Error(const std::string& text) const {
    if (console_) console_->Error(text);
}

}  // namespace engine
