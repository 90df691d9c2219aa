#pragma once
// Text from a TrueType font: the glyphs of Latin-1 and the translations' few others baked once into an atlas,
// then measured and laid out at any pixel size.
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/host/gl/texture.h"

namespace engine::gl {

// Beyond Latin-1, what the translations write: Œ œ – — ‘ ’ ‚ “ ” „ … (tools/subset_fonts.sh
// keeps the same in the game's font).
constexpr int kTranslationsGlyphs[] = {0x152,  0x153,  0x2013, 0x2014, 0x2018, 0x2019,
                                       0x201A, 0x201C, 0x201D, 0x201E, 0x2026};

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

// Pixels, origin top-left, y growing downwards.
struct TextBox {
    float x = 0, y = 0, width = 0, height = 0;
};

struct GlyphQuad {
    glm::vec2 min, max;      // on screen
    glm::vec2 uvMin, uvMax;  // in the atlas
};

class FontError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Decodes UTF-8; malformed bytes read as U+FFFD.
std::u32string DecodeUtf8(std::string_view text);

class FontAtlas {
public:
    // Throws FontError naming the file when it cannot be read or is not a font.
    static FontAtlas FromFile(const std::string& path, float bakeSize = 48.0f);
    static FontAtlas FromMemory(const std::vector<unsigned char>& ttf, const std::string& name, float bakeSize);
    // Throws FontError naming the file when `ttf` is not a font; bakes nothing.
    static void Check(const std::vector<unsigned char>& ttf, const std::string& name);

    // The glyphs' coverage; taking it leaves the atlas without pixels, which the
    // texture holds from then on.
    AlphaImage TakeCoverage() { return std::move(coverage_); }
    float lineHeight(float size) const { return (ascent_ - descent_ + lineGap_) * size / bakeSize_; }
    // The widest line and the height of all lines; '\n' starts a line.
    glm::vec2 Measure(std::string_view utf8, float size) const;
    // The size at which the text's widest line fits `width`, or `size` when it fits already:
    // a text longer than its box (a translation, often) is drawn smaller, never past its edges.
    float FittedSize(std::string_view utf8, float size, float width) const;
    // Quads for the text aligned inside `box`; glyphs the font lacks show as '?'.
    std::vector<GlyphQuad> Layout(std::string_view utf8, float size, TextBox box, HAlign h, VAlign v) const;
    // The same quads appended to `out`, so that a kept buffer makes no allocation.
    void LayoutInto(std::vector<GlyphQuad>& out, std::string_view utf8, float size, TextBox box, HAlign h,
                    VAlign v) const;
    float bakeSize() const { return bakeSize_; }
    // Whether the atlas has the character's own glyph (else it is drawn as '?').
    bool Has(char32_t c) const { return glyphs_.count(c) > 0; }

private:
    struct Glyph {
        glm::vec2 offsetMin, offsetMax;  // from the pen on the baseline, at the bake size
        glm::vec2 uvMin, uvMax;
        float advance;
    };
    const Glyph* Find(char32_t c) const;
    float LineWidth(std::string_view line, float scale) const;

    AlphaImage coverage_;
    std::map<char32_t, Glyph> glyphs_;
    float bakeSize_ = 48.0f;
    float ascent_ = 0, descent_ = 0, lineGap_ = 0;  // at the bake size; descent is negative
};

}  // namespace engine::gl
