#pragma once
#include <functional>
#include <map>
#include <type_traits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/console.h"
#include "engine/core/json_record.h"

namespace engine {

// Assets by name, relative to the content folder. A name can never reach
// outside that folder: "../x", "/etc/x", "a/./b", "a\\b" and the like are refused.
class Resources {
public:
    void SetRoot(std::string dir);
    const std::string& root() const { return root_; }
    void SetConsole(Console* console) { console_ = console; }

    static bool IsSafeName(std::string_view name);
    // The file behind a name; none (with an error line) when the name is refused.
    std::optional<std::string> Resolve(std::string_view name, std::string_view ext) const;
    bool Exists(std::string_view name, std::string_view ext) const;
    // The file's text; none when missing (silently) or refused (with an error line).
    std::optional<std::string> LoadText(std::string_view name, std::string_view ext = ".txt") const;
    // Names ("folder/stem") of the files with `ext` in `folder`, in file-name order; what
    // has that ending but is no file (a link round in a loop, a pipe) gets an error line.
    std::vector<std::string> List(std::string_view folder, std::string_view ext) const;

    // A JSON record asset; none with an error line naming the file when it does not fit.
    template <class R>
    std::optional<R> LoadRecord(std::string_view name) const {
        auto text = LoadText(name, ".json");
        if (!text) return std::nullopt;
        R record{};
        try {
            FromJsonText(*text, record);
        } catch (const RecordError& e) {
            if (console_) console_->Error(DisplayPath(name, ".json") + ": " + e.what());
            return std::nullopt;
        }
        return record;
    }

    // One cached, decoded asset per key; `make` runs on the first request only.
    template <class A>
    std::shared_ptr<A> Cached(const std::string& key, const std::function<std::shared_ptr<A>()>& make) {
        auto it = cache_.find(key);
        if (it != cache_.end()) return std::static_pointer_cast<A>(it->second);
        auto made = make();
        if (made) cache_[key] = std::const_pointer_cast<std::remove_const_t<A>>(made);
        return made;
    }
    void ClearCache() { cache_.clear(); }

    // "content/levels/Level1.json" style path for messages, as text (engine/core/utf8_text.h).
    std::string DisplayPath(std::string_view name, std::string_view ext) const;

private:
    void Refuse(std::string_view name) const;
    std::string root_ = "content";
    Console* console_ = nullptr;
    std::map<std::string, std::shared_ptr<void>> cache_;
};

// The stem of a resource name: "levels/Level1" -> "Level1".
std::string ResourceStem(std::string_view name);

}  // namespace engine
