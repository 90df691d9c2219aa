#include "engine/host/web/local_storage_backend.h"

#include <cstdlib>
#include <memory>
#include <stdexcept>

#include <emscripten/emscripten.h>

namespace {

// JavaScript, which the C++ formatter would break:
// clang-format off
// Each returns a malloc'd text or null; `status` tells the calls apart.
// clang-format off
EM_JS(char*, tagalong_storage_get, (const char* key, int* status), {
    var text;
    try {
        text = window.localStorage.getItem(UTF8ToString(key));
    } catch (e) {
        HEAP32[status >> 2] = 2;
        text = String(e && e.message || e);
    }
    if (text === null) return 0;
    var size = lengthBytesUTF8(text) + 1;
    var out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
});
// clang-format on

// A refusal's text starts with "!" when the storage is full.
// clang-format off
EM_JS(char*, tagalong_storage_set, (const char* key, const char* text), {
    try {
        window.localStorage.setItem(UTF8ToString(key), UTF8ToString(text));
        return 0;
    } catch (e) {
        var full = e && (e.name === "QuotaExceededError" || e.name === "NS_ERROR_DOM_QUOTA_REACHED" || e.code === 22);
        var message = (full ? "!" : "") + String(e && (e.name + ": " + e.message) || e);
        var size = lengthBytesUTF8(message) + 1;
        var out = _malloc(size);
        stringToUTF8(message, out, size);
        return out;
    }
});
// clang-format on

// Copies the value to the first free "KEY.unreadable-N" and removes it; the key
// copied to, or null (with the reason in `error`, "!" first when the storage is full)
// when the copy failed, which leaves the value where it was.
// clang-format off
EM_JS(char*, tagalong_storage_set_aside, (const char* key, char** error), {
    var name = UTF8ToString(key);
    var give = function(text) {
        var size = lengthBytesUTF8(text) + 1;
        var out = _malloc(size);
        stringToUTF8(text, out, size);
        return out;
    };
    try {
        var storage = window.localStorage;
        var aside;
        for (var i = 1; storage.getItem(aside = name + ".unreadable-" + i) !== null; ++i) {}
        storage.setItem(aside, storage.getItem(name));
        storage.removeItem(name);
        return give(aside);
    } catch (e) {
        var full = e && (e.name === "QuotaExceededError" || e.name === "NS_ERROR_DOM_QUOTA_REACHED" || e.code === 22);
        HEAP32[error >> 2] = give((full ? "!" : "") + String(e && (e.name + ": " + e.message) || e));
        return 0;
    }
});
// clang-format on

std::string Take(char* text) {
    std::unique_ptr<char, decltype(&std::free)> owned(text, &std::free);
    return text ? std::string(text) : std::string();
}

engine::StorageFault FaultOf(std::string text) {
    const bool full = !text.empty() && text.front() == '!';
    return {full ? text.substr(1) : std::move(text), full};
}

}  // namespace

namespace engine {

std::optional<std::string> LocalStorageBackend::Read() {
    int status = 0;
    char* text = tagalong_storage_get(key_.c_str(), &status);
    if (status == 2) throw std::runtime_error("the page's storage cannot be read: " + Take(text));
    if (!text) return std::nullopt;
    return Take(text);
}

bool LocalStorageBackend::Write(const std::string& text, StorageFault& fault) {
    if (char* refused = tagalong_storage_set(key_.c_str(), text.c_str())) {
        fault = FaultOf(Take(refused));
        fault.what = "cannot write " + Describe() + ": " + fault.what;
        return false;
    }
    return true;
}

std::optional<std::string> LocalStorageBackend::Quarantine(StorageFault& fault) {
    char* error = nullptr;
    if (char* aside = tagalong_storage_set_aside(key_.c_str(), &error)) return "localStorage[\"" + Take(aside) + "\"]";
    fault = FaultOf(Take(error));
    return std::nullopt;
}

}  // namespace engine
