#pragma once
// Platform fallbacks are reported once a run, however often they are met.
#include <set>
#include <string>

#include "engine/core/console.h"

namespace engine {

class OnceLog {
public:
    explicit OnceLog(Console& console) : console_(console) {}
    void Log(const std::string& key, const std::string& text) {
        if (done_.insert(key).second) console_.Log(text);
    }

private:
    Console& console_;
    std::set<std::string> done_;
};

}  // namespace engine
