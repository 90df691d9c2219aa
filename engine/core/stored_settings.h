#pragma once
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace engine {

class Console;

// The place of the settings holds something other than a regular file (a folder,
// a device, or a link to one): it is never read, kept aside or replaced.
class SettingsRefused : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Where the stored settings live: a file on the desktop, the page's storage on the web.
class SettingsBackend {
public:
    virtual ~SettingsBackend() = default;
    // The stored text, none when nothing is stored yet. Throws SettingsRefused when the
    // place is no file of settings at all, std::runtime_error when something is stored
    // but cannot be read; `Quarantine` then keeps it aside.
    virtual std::optional<std::string> Read() = 0;
    // Replaces the stored text as one step; false (with `error`) when that failed,
    // in which case the previous text is still there.
    virtual bool Write(const std::string& text, std::string& error) = 0;
    // Moves unreadable contents aside so that they are never overwritten; returns where.
    virtual std::string Quarantine() = 0;
    virtual std::string Describe() const = 0;
};

// A settings file written atomically: temporary file, flush, rename. A path that is a
// link stands for the file it names; only a regular file is ever read, moved or replaced.
class FileSettingsBackend : public SettingsBackend {
public:
    explicit FileSettingsBackend(std::string path) : path_(std::move(path)) {}
    std::optional<std::string> Read() override;
    bool Write(const std::string& text, std::string& error) override;
    std::string Quarantine() override;
    std::string Describe() const override { return path_; }

private:
    std::string path_;
};

// Writes `text` to `path` so that a crash at any point leaves either the old
// or the new contents in place: a fresh temporary file beside it, created
// exclusively and never through a link, flushed, renamed over it, then the
// folder flushed. A link is followed to the file it names and stays a link;
// anything but a regular file at the end of it is refused.
bool AtomicWriteFile(const std::string& path, const std::string& text, std::string& error);

// Persistent string values under string keys. Every change is written through.
class StoredSettings {
public:
    // Loads what the backend holds; unreadable contents are kept aside, reported,
    // and the store starts empty.
    void Open(std::unique_ptr<SettingsBackend> backend, Console* console);

    bool HasKey(const std::string& key) const { return values_.count(key) != 0; }
    std::string GetString(const std::string& key, const std::string& fallback = "") const;
    // False when the change could not be written: the stored contents stay as they
    // were, and the next successful write carries this change too. A key or value
    // that is not UTF-8 text is refused with an error line and not kept.
    bool SetString(const std::string& key, const std::string& value);
    bool DeleteKey(const std::string& key);
    const std::map<std::string, std::string>& values() const { return values_; }

private:
    bool Flush();
    std::unique_ptr<SettingsBackend> backend_;
    std::map<std::string, std::string> values_;
    Console* console_ = nullptr;
};

}  // namespace engine
