#include "engine/core/stored_settings.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <fcntl.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/core/console.h"

namespace engine {

namespace fs = std::filesystem;

bool AtomicWriteFile(const std::string& path, const std::string& text, std::string& error) {
    const std::string tmp = path + ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) {
        error = "cannot create " + tmp + ": " + std::strerror(errno);
        return false;
    }
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = "cannot write " + tmp + ": " + std::strerror(errno);
            ::close(fd);
            ::unlink(tmp.c_str());
            return false;
        }
        done += static_cast<size_t>(n);
    }
    if (::fsync(fd) != 0 && errno != EINVAL) {
        error = "cannot flush " + tmp + ": " + std::strerror(errno);
        ::close(fd);
        ::unlink(tmp.c_str());
        return false;
    }
    ::close(fd);
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        error = "cannot replace " + path + ": " + std::strerror(errno);
        ::unlink(tmp.c_str());
        return false;
    }
    return true;
}

std::optional<std::string> FileSettingsBackend::Read() {
    std::error_code ec;
    if (!fs::exists(path_, ec)) return std::nullopt;
    std::ifstream in(path_, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open for reading");
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) throw std::runtime_error("read failed");
    return ss.str();
}

bool FileSettingsBackend::Write(const std::string& text, std::string& error) {
    return AtomicWriteFile(path_, text, error);
}

std::string FileSettingsBackend::Quarantine() {
    std::error_code ec;
    for (int i = 1;; ++i) {
        std::string aside = path_ + ".unreadable-" + std::to_string(i);
        if (fs::exists(aside, ec)) continue;
        fs::rename(path_, aside, ec);
        return ec ? std::string("(could not be moved: ") + ec.message() + ")" : aside;
    }
}

void StoredSettings::Open(std::unique_ptr<SettingsBackend> backend, Console* console) {
    backend_ = std::move(backend);
    console_ = console;
    values_.clear();
    std::string problem;
    try {
        auto text = backend_->Read();
        if (!text) return;
        auto doc = nlohmann::json::parse(*text);
        if (!doc.is_object()) throw std::runtime_error("expected a JSON object of texts");
        std::map<std::string, std::string> loaded;
        for (auto& [k, v] : doc.items()) {
            if (!v.is_string()) throw std::runtime_error("value of \"" + k + "\" is not a text");
            loaded[k] = v.get<std::string>();
        }
        values_ = std::move(loaded);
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
    // memory keeps the new value even when the write fails, so the next write retries it
    values_[key] = value;
    return Flush();
}

bool StoredSettings::DeleteKey(const std::string& key) {
    if (values_.erase(key) == 0) return true;
    return Flush();
}

bool StoredSettings::Flush() {
    if (!backend_) return true;
    nlohmann::json doc = nlohmann::json::object();
    for (auto& [k, v] : values_) doc[k] = v;
    std::string error;
    if (backend_->Write(doc.dump(2) + "\n", error)) return true;
    if (console_) console_->Error("Stored settings " + backend_->Describe() + " not saved: " + error);
    return false;
}

}  // namespace engine
