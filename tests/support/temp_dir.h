#pragma once
// A folder of one test's own: made afresh under the temporary folder (mkdtemp, so no two
// tests or processes share one) and removed with all in it when the test ends, passed or
// failed, so no later run starts from what this one left.
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

#include "tests/support/quoted.h"

namespace testing_support {

class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tagalong-test-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a folder like " + pattern);
        path_ = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
    // `name` inside, quoted for a command line.
    std::string Arg(const std::string& name) const { return Quoted(path_ / name); }

private:
    std::filesystem::path path_;
};

}  // namespace testing_support
