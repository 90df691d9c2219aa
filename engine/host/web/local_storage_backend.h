#pragma once
#include <optional>
#include <string>

#include "engine/core/stored_settings.h"

namespace engine {

// Stored settings in the page's localStorage under one key, so that progress
// survives reloads. A write the browser refuses (quota, storage turned off)
// reports false and leaves the stored text as it was. A change is one setItem, made at
// once after the read it merges into (storage has no lock a page's script can wait on);
// what other tabs write arrives as the storage event (other_tabs.h).
class LocalStorageBackend : public SettingsBackend {
public:
    explicit LocalStorageBackend(std::string key) : key_(std::move(key)) {}
    std::optional<std::string> Read() override;
    bool Write(const std::string& text, StorageFault& fault) override;
    std::optional<std::string> Quarantine(StorageFault& fault) override;
    std::string Describe() const override { return "localStorage[\"" + key_ + "\"]"; }

private:
    std::string key_;
};

}  // namespace engine
