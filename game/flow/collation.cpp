#include "game/flow/collation.h"

#include <cctype>

namespace Tagalong {

namespace {

// Primary weight of a byte: punctuation and symbols, then digits, then letters
// without case; bytes beyond ASCII keep their code order after the letters.
int Primary(unsigned char c) {
    if (std::isalpha(c)) return 0x300 + std::tolower(c);
    if (std::isdigit(c)) return 0x200 + c;
    if (c < 0x80) return 0x100 + c;
    return 0x400 + c;
}

}  // namespace

int CompareNames(std::string_view a, std::string_view b) {
    size_t n = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < n; ++i) {
        int pa = Primary(static_cast<unsigned char>(a[i])), pb = Primary(static_cast<unsigned char>(b[i]));
        if (pa != pb) return pa < pb ? -1 : 1;
    }
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    // equal but for case: lower case first, at the first difference
    for (size_t i = 0; i < n; ++i)
        if (a[i] != b[i]) return std::islower(static_cast<unsigned char>(a[i])) ? -1 : 1;
    return 0;
}

}  // namespace Tagalong
