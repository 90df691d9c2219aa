#pragma once
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

namespace KestrelTools::Core {

// An event name or data key with its hash. A constant (the typed names of the
// layers' lists hold one, toolkit/core/typed_names.h) is hashed when the program
// is compiled, so a call that passes it never hashes the text again; a text of
// any spelling converts to a Name where it is passed, hashed there. The text is
// viewed, not copied: a Name made from a temporary lasts for that call only.
class Name {
public:
    constexpr Name(std::string_view text) noexcept
        : text_(text), hash_(HashOf(text)), constant_(std::is_constant_evaluated()) {}
    constexpr Name(const char* text) noexcept : Name(std::string_view(text)) {}
    Name(const std::string& text) noexcept : Name(std::string_view(text)) {}

    constexpr std::string_view text() const noexcept { return text_; }
    constexpr std::uint64_t hash() const noexcept { return hash_; }
    // Made at compile time: the text is a constant that lives for the whole
    // run, so its address stays the text's and may stand for it.
    constexpr bool constant() const noexcept { return constant_; }

    // Eight bytes at a time, the same at compile time and at run time.
    static constexpr std::uint64_t HashOf(std::string_view text) noexcept {
        constexpr std::uint64_t k = 0x9E3779B97F4A7C15ull;
        std::uint64_t h = text.size() * k;
        std::size_t i = 0;
        for (; i + 8 <= text.size(); i += 8) h = Mix(h ^ Word(text.data() + i));
        if (i < text.size()) {
            std::uint64_t tail = 0;
            for (std::size_t j = 0; i + j < text.size(); ++j)
                tail |= std::uint64_t(static_cast<unsigned char>(text[i + j])) << (8 * j);
            h = Mix(h ^ tail);
        }
        // the low bits pick a map slot: fold the high bits into them
        h ^= h >> 31;
        h *= 0xBF58476D1CE4E5B9ull;
        return h ^ (h >> 29);
    }

    // The texts are equal; a few word compares for a name's usual length.
    static bool SameText(std::string_view a, std::string_view b) noexcept {
        if (a.size() != b.size()) return false;
        std::size_t i = 0;
        for (; i + 8 <= a.size(); i += 8)
            if (Word(a.data() + i) != Word(b.data() + i)) return false;
        for (; i < a.size(); ++i)
            if (a[i] != b[i]) return false;
        return true;
    }

private:
    // Eight bytes as a little-endian number, whatever the machine's order.
    static constexpr std::uint64_t Word(const char* p) noexcept {
        if (!std::is_constant_evaluated() && std::endian::native == std::endian::little) {
            std::uint64_t w;
            std::memcpy(&w, p, sizeof w);
            return w;
        }
        std::uint64_t w = 0;
        for (int j = 0; j < 8; ++j) w |= std::uint64_t(static_cast<unsigned char>(p[j])) << (8 * j);
        return w;
    }
    static constexpr std::uint64_t Mix(std::uint64_t h) noexcept {
        h *= 0x9E3779B97F4A7C15ull;
        return h ^ (h >> 32);
    }

    std::string_view text_;
    std::uint64_t hash_;
    bool constant_;
};

}  // namespace KestrelTools::Core
