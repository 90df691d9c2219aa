#pragma once
// Whole files as text, and the fenced blocks of a documentation page, for the tests that
// hold files and pages to what they say.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace testing_support {

// The file's bytes; empty when it cannot be read.
inline std::string FileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The blocks of `page` fenced as `kind` ("```json"), in order.
inline std::vector<std::string> FencedBlocks(const std::string& page, const std::string& kind) {
    std::vector<std::string> out;
    const std::string open = "```" + kind + "\n";
    for (auto start = page.find(open); start != std::string::npos; start = page.find(open, start + 1)) {
        const auto body = start + open.size();
        out.push_back(page.substr(body, page.find("```\n", body) - body));
    }
    return out;
}

}  // namespace testing_support
