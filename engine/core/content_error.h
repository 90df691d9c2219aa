#pragma once
#include <stdexcept>
#include <string>

namespace engine {

// Content that does not fit what the loader expects: names the file and the place.
class ContentError : public std::runtime_error {
public:
    ContentError(const std::string& file, const std::string& place, const std::string& what)
        : std::runtime_error(file + (place.empty() ? "" : ": " + place) + ": " + what) {}
};

}  // namespace engine
