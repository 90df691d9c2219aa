#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

class Console;

// The place of the settings holds something other than a regular file (a folder,
// a device, or a link to one): it is never read, kept aside or replaced.
class SettingsRefused : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Why storage refused a write or a keeping aside; `full` when for want of room (a full
// disk, a quota, the page's storage quota).
struct StorageFault {
    std::string what;
    bool full = false;
};

// Where the stored settings live: a file on the desktop, the page's storage on the web.
class SettingsBackend {
public:
    virtual ~SettingsBackend() = default;
    // The stored text, none when nothing is stored yet. Throws SettingsRefused when the
    // place is no file of settings at all, std::runtime_error when something is stored
    // but cannot be read; `Quarantine` then keeps it aside.
    virtual std::optional<std::string> Read() = 0;
    // Reads into `text`, whose room serves again; false when nothing is stored. Throws as
    // Read does. Left to Read where a backend cannot read without taking memory.
    virtual bool ReadInto(std::string& text);
    // Replaces the stored text as one step; false (with `fault`) when that failed, in
    // which case the previous text is still there.
    virtual bool Write(const std::string& text, StorageFault& fault) = 0;
    // Moves unreadable contents aside so that they are never overwritten: where to, or
    // none (with `fault`) when they stay where they are; then nothing may be written there.
    virtual std::optional<std::string> Quarantine(StorageFault& fault) = 0;
    virtual std::string Describe() const = 0;
    // Holds off every other window's writes until ReleaseWrites, so that a read, a merge
    // and a replace are one step; false where nothing needs holding off (a page's script
    // runs each call to the end before another page's storage event is seen) or can be.
    virtual bool HoldWrites() { return false; }
    virtual void ReleaseWrites() {}
    // Marks this window as having the place open, for as long as the backend lives;
    // true when another window of the game has it open already.
    virtual bool Announce() { return false; }
};

// A settings file written atomically: temporary file, flush, rename. A path that is a
// link stands for the file it names; only a regular file is ever read or replaced, and
// only the save's own file is kept aside: the file behind a link is never moved.
// Windows on one file meet at a lock file beside it (FILE.lock): each holds its share of
// it while it lives, and a write holds it whole.
class FileSettingsBackend : public SettingsBackend {
public:
    explicit FileSettingsBackend(std::string path) : path_(std::move(path)) {}
    ~FileSettingsBackend() override;
    FileSettingsBackend(const FileSettingsBackend&) = delete;
    FileSettingsBackend& operator=(const FileSettingsBackend&) = delete;

    // Also removes what writers killed half-way left beside the file.
    std::optional<std::string> Read() override;
    bool ReadInto(std::string& text) override;
    bool Write(const std::string& text, StorageFault& fault) override;
    std::optional<std::string> Quarantine(StorageFault& fault) override;
    std::string Describe() const override;
    bool HoldWrites() override;
    void ReleaseWrites() override;
    bool Announce() override;

private:
    int LockFile();
    std::string path_;
    int lock_ = -1;
    bool lockTried_ = false;
};

// Writes `text` to `path` so that a crash at any point leaves either the old
// or the new contents in place: a fresh temporary file beside it, created
// exclusively and never through a link, flushed, renamed over it, then the
// folder flushed. A link is followed to the file it names and stays a link;
// anything but a regular file at the end of it is refused.
bool AtomicWriteFile(const std::string& path, const std::string& text, StorageFault& fault);
// Why the settings file at `path` cannot be read, or empty when it can (or when there is
// none yet); reading it changes nothing.
std::string SettingsReadProblem(const std::string& path);
// Removes the temporary files that runs killed in the middle of AtomicWriteFile left
// beside `path`; those of a writer still running stay.
void RemoveLeftovers(const std::string& path);

// The stored entries, as a change sees them while it is applied.
using SettingsEntries = std::map<std::string, std::string>;

// Replaces `text` with the stored form of `entries`: a JSON object of texts, two spaces
// deep, one entry a line, a line break at the end.
void WriteEntriesText(const SettingsEntries& entries, std::string& text);

// Several entries changed as one: either all of it is stored or none of it. Each step
// is applied, in order, to the entries as storage holds them at the moment of the write
// (what other windows wrote included), so a step that merges keeps their changes too.
class SettingsChange {
public:
    // Rewrites entries from what is stored; false calls the whole change off. It may be
    // applied more than once (again after a failed write), so it acts on its arguments alone.
    using Step = std::function<bool(SettingsEntries& entries)>;

    SettingsChange& Set(const std::string& key, const std::string& value);
    SettingsChange& Remove(const std::string& key);
    // A step that edits the entry `key` (and may set others beside it, such as a copy
    // kept aside). An unwritten earlier step for the same key gives way to it, so it must
    // carry that one's change too, as a record merged from the same base does.
    SettingsChange& Merge(std::string key, Step step);

private:
    friend class StoredSettings;
    struct Keyed {
        std::string key;
        Step step;
    };
    std::vector<Keyed> steps_;
    std::vector<std::string> notUtf8_;  // refused before any step ran
};

enum class SettingsWrite {
    Written,    // stored
    CalledOff,  // a step said no; nothing of the change is stored
    Failed,     // storage refused it: kept in memory, and stored with the next write that works
};

// What a player should hear of: another window of the game has the settings open (`tab`:
// a tab of the same browser), or what they change is not being saved (`full`: for want of room).
struct SettingsNotice {
    enum class Kind { AnotherWindow, NotSaving };
    Kind kind = Kind::NotSaving;
    bool full = false;
    bool tab = false;
};

// Persistent string values under string keys. Every change is written through, merged
// into what storage holds at that moment, so two windows on one place lose nothing.
class StoredSettings {
public:
    // Loads what the backend holds; unreadable contents are kept aside, reported, and the
    // store starts empty. Contents that can be neither read nor kept aside are left as they
    // are and nothing is written there: the game plays on without saving.
    void Open(std::unique_ptr<SettingsBackend> backend, Console* console);

    bool HasKey(const std::string& key) const { return values_.count(key) != 0; }
    // What this window sees: storage as last read, with its own unwritten changes on top.
    std::string GetString(const std::string& key, const std::string& fallback = "") const;
    // The entry as storage held it when this window last read or wrote it, without this
    // window's unwritten changes; none when it held none.
    std::optional<std::string> Stored(const std::string& key) const;
    // False when the change could not be written: the stored contents stay as they
    // were, and the next successful write carries this change too. A key or value
    // that is not UTF-8 text is refused with an error line and not kept.
    bool SetString(const std::string& key, const std::string& value);
    bool DeleteKey(const std::string& key);
    SettingsWrite Write(const SettingsChange& change);
    // Reads storage again, taking up what other windows wrote; this window's unwritten
    // changes stay on top. Contents that cannot be read now are left to the next write.
    void Refresh();
    const SettingsEntries& values() const { return values_; }
    // The entries as Stored gives each.
    const SettingsEntries& storedEntries() const { return stored_; }

    // Whether writes reach storage: false once one failed or none may be made, until one works.
    bool saving() const { return saving_; }
    // Another window of the game has the same place open (`tab`: as the web host hears it).
    void NoteAnotherWindow(bool tab);
    // Tells `listener` of every notice, those raised before it came first.
    void OnNotice(std::function<void(const SettingsNotice&)> listener);

private:
    // Makes stored_ what storage holds now; false when it cannot be read, and nothing is
    // written there from then on. Unreadable contents are kept aside, stored_ staying.
    bool ReadStorage(bool atOpen);
    // Makes stored_ the text just read into readText_ (`any`: something is stored); false,
    // parsing nothing, when it is the very text this window last read or wrote there.
    bool TakeUpRead(bool any);
    void Raise(SettingsNotice notice);
    // Nothing more is written there: the place is no file of settings, or holds what can be
    // neither read nor kept aside.
    void Refuse(StorageFault why);
    void KeepPending(const SettingsChange& change);
    SettingsEntries WithPending(const SettingsEntries& stored) const;
    std::string Place() const;
    void Error(const std::string& text) const;

    std::unique_ptr<SettingsBackend> backend_;
    Console* console_ = nullptr;
    SettingsEntries stored_, values_;
    // The text stored_ was read from or written as (`storedAny_`: something was stored;
    // `known_`: that text is known), the text last read, the text to write, and the entries
    // a write builds: kept from write to write, so that a write into storage as this window
    // left it parses nothing, and once their room has grown takes no memory for them.
    std::string storedText_, readText_, writeText_;
    bool storedAny_ = false, known_ = false;
    SettingsEntries next_, mine_;
    std::vector<SettingsChange::Keyed> pending_;  // steps not written yet, oldest first
    bool writable_ = true, saving_ = true, anotherWindow_ = false;
    StorageFault notWritable_;
    std::vector<SettingsNotice> notices_;
    std::function<void(const SettingsNotice&)> listener_;
};

}  // namespace engine
