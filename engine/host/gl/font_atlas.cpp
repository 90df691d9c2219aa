/*
 * Bakes a font's glyphs into one coverage image with stb_truetype and places text as quads that
 * point into it. FromFile reads the bytes and hands them to FromMemory, which packs the glyphs and
 * records each one's offsets, texture coordinates and advance at the bake size. Measuring and
 * layout then decode UTF-8 line by line and scale those records by size / bakeSize_, so one atlas
 * serves many sizes. They share NextChar, Find and the skipping of '\r', which keeps measured
 * widths in step with the drawn ones.
 */
#include "engine/host/gl/font_atlas.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include <stb/stb_rect_pack.h>
#include <stb/stb_truetype.h>

namespace engine::gl {

FontAtlas FontAtlas::FromFile(const std::string& path, float bakeSize) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw FontError("cannot read the font " + path);
    std::vector<unsigned char> ttf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return FromMemory(ttf, path, bakeSize);
}

namespace {
stbtt_fontinfo Open(const std::vector<unsigned char>& ttf, const std::string& name) {
    stbtt_fontinfo info;
    // The empty test guards the reads of the header after it. Index 0 picks the first font of a
    // collection. The info returned points into `ttf`, so those bytes must outlive it.
    if (ttf.empty() || stbtt_GetNumberOfFonts(ttf.data()) < 1 ||
        !stbtt_InitFont(&info, ttf.data(), stbtt_GetFontOffsetForIndex(ttf.data(), 0)))
        throw FontError(name + ": not a TrueType font");
    return info;
}
}  // namespace

void FontAtlas::Check(const std::vector<unsigned char>& ttf, const std::string& name) { Open(ttf, name); }

FontAtlas FontAtlas::FromMemory(const std::vector<unsigned char>& ttf, const std::string& name, float bakeSize) {
    stbtt_fontinfo info = Open(ttf, name);

    FontAtlas atlas;
    atlas.bakeSize_ = bakeSize;
    // Font units to pixels, such that ascent minus descent comes to bakeSize: with 1500 and -500
    // at 48 the scale is 0.024, giving 36 and -12.
    float scale = stbtt_ScaleForPixelHeight(&info, bakeSize);
    int ascent, descent, gap;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    atlas.ascent_ = static_cast<float>(ascent) * scale;
    atlas.descent_ = static_cast<float>(descent) * scale;
    atlas.lineGap_ = static_cast<float>(gap) * scale;

    // printable ASCII and Latin-1 (names and labels of the game, and the letters of its
    // languages), with the French ligatures and the quotes, dashes and ellipsis of its
    // translations; those the font has: a font cut down to the game's glyphs bakes only those
    std::vector<int> codepoints;
    // Leaves out the control codes 127 to 159; glyph index 0 is the font's missing glyph.
    for (int c = 32; c < 256; ++c)
        if ((c < 127 || c >= 160) && stbtt_FindGlyphIndex(&info, c) != 0) codepoints.push_back(c);
    for (int c : kTranslationsGlyphs)
        if (stbtt_FindGlyphIndex(&info, c) != 0) codepoints.push_back(c);
    std::vector<stbtt_packedchar> packed(codepoints.size());
    // a side whose area is less than the glyphs' boxes take is not tried: it could only fail
    double area = 0.0;
    for (int c : codepoints) {
        int x0, y0, x1, y1;
        stbtt_GetCodepointBitmapBox(&info, c, scale, scale, &x0, &y0, &x1, &y1);
        area += static_cast<double>(x1 - x0) * static_cast<double>(y1 - y0);
    }
    for (int side : {512, 1024, 2048}) {
        // An area of 300,000 exceeds 512 × 512 = 262,144, so 1024 is tried first. The last side is
        // tried whatever the area.
        if (side < 2048 && area > static_cast<double>(side) * static_cast<double>(side)) continue;
        std::vector<unsigned char> alpha(static_cast<size_t>(side) * static_cast<size_t>(side));
        stbtt_pack_context ctx;
        // Stride 0 means rows without gaps; the one-pixel padding keeps neighbouring glyphs apart
        // when the texture is filtered.
        if (!stbtt_PackBegin(&ctx, alpha.data(), side, side, 0, 1, nullptr)) break;
        stbtt_pack_range range{};
        range.font_size = bakeSize;
        range.array_of_unicode_codepoints = codepoints.data();
        range.num_chars = static_cast<int>(codepoints.size());
        range.chardata_for_range = packed.data();
        int ok = stbtt_PackFontRanges(&ctx, ttf.data(), 0, &range, 1);
        // Ended before the result is looked at, so that a failed try frees its packing state too
        // before the next side.
        stbtt_PackEnd(&ctx);
        if (!ok) continue;
        atlas.coverage_ = {side, side, std::move(alpha)};
        const auto fside = static_cast<float>(side);
        for (size_t i = 0; i < codepoints.size(); ++i) {
            const stbtt_packedchar& p = packed[i];
            // `packed` runs parallel to `codepoints`. Offsets stay in bake pixels, while the
            // texture coordinates become fractions of the side: 256 of 512 is 0.5.
            atlas.glyphs_[static_cast<char32_t>(codepoints[i])] =
                Glyph{{p.xoff, p.yoff},
                      {p.xoff2, p.yoff2},
                      {static_cast<float>(p.x0) / fside, static_cast<float>(p.y0) / fside},
                      {static_cast<float>(p.x1) / fside, static_cast<float>(p.y1) / fside},
                      p.xadvance};
        }
        return atlas;
    }
    throw FontError(name + ": the glyphs do not fit in a 2048-pixel atlas");
}

const FontAtlas::Glyph* FontAtlas::Find(char32_t c) const {
    auto it = glyphs_.find(c);
    if (it == glyphs_.end()) it = glyphs_.find(U'?');
    return it == glyphs_.end() ? nullptr : &it->second;
}

namespace {

// Reads one character of UTF-8 at `i` and moves past it; malformed bytes read as U+FFFD.
char32_t NextChar(std::string_view s, size_t& i) {
    auto b = static_cast<unsigned char>(s[i]);
    // The lead byte's high bits tell how many bytes follow; -1 marks a stray continuation byte or
    // an invalid lead. For C3 A9 one follows: 0x03 shifted by 6 and joined with 0x29 gives 0xE9,
    // é.
    int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
    char32_t c = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
    bool ok = extra >= 0 && i + static_cast<size_t>(extra) < s.size();
    for (int k = 1; ok && k <= extra; ++k) {
        auto cb = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
        if ((cb >> 6) != 2) ok = false;
        c = (c << 6) | (cb & 0x3F);
    }
    if (!ok) {
        // Moves by a single byte, so a good character after a broken sequence survives: C3 then
        // 'A' reads as U+FFFD, 'A'.
        ++i;
        return 0xFFFD;
    }
    i += static_cast<size_t>(extra) + 1;
    return c;
}

// The text's lines as views, without copying: the frame path must not allocate.
template <class Fn>
void ForEachLine(std::string_view utf8, Fn fn) {
    size_t start = 0;
    for (;;) {
        // Empty text still gives one empty line, and a final '\n' adds one.
        size_t end = utf8.find('\n', start);
        fn(utf8.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return;
        start = end + 1;
    }
}

}  // namespace

std::u32string DecodeUtf8(std::string_view s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) out.push_back(NextChar(s, i));
    return out;
}

float FontAtlas::LineWidth(std::string_view line, float scale) const {
    float w = 0;
    for (size_t i = 0; i < line.size();) {
        char32_t c = NextChar(line, i);
        if (c == U'\r') continue;
        if (const Glyph* g = Find(c)) w += g->advance * scale;
    }
    return w;
}

glm::vec2 FontAtlas::Measure(std::string_view utf8, float size) const {
    const float scale = size / bakeSize_;
    float widest = 0;
    int lines = 0;
    ForEachLine(utf8, [&](std::string_view line) {
        widest = std::max(widest, LineWidth(line, scale));
        ++lines;
    });
    return {widest, lineHeight(size) * static_cast<float>(lines)};
}

std::vector<GlyphQuad> FontAtlas::Layout(std::string_view utf8, float size, TextBox box, HAlign h, VAlign v) const {
    std::vector<GlyphQuad> quads;
    LayoutInto(quads, utf8, size, box, h, v);
    return quads;
}

float FontAtlas::FittedSize(std::string_view utf8, float size, float width) const {
    const float wide = Measure(utf8, size).x;
    // Advances grow in proportion to the size, so one division is enough: 200 wide at size 40 in a
    // width of 100 gives 20. A width of zero or less sets no limit.
    return width > 0.0f && wide > width ? size * width / wide : size;
}

void FontAtlas::LayoutInto(std::vector<GlyphQuad>& quads, std::string_view utf8, float size, TextBox box, HAlign h,
                           VAlign v) const {
    const float scale = size / bakeSize_;
    const float lh = lineHeight(size);
    const float total = Measure(utf8, size).y;
    float top = box.y;
    // Text taller than the box overflows evenly: 60 in a box of 40 starts 10 above it.
    if (v == VAlign::Middle) top += (box.height - total) * 0.5f;
    if (v == VAlign::Bottom) top += box.height - total;
    int row = 0;
    ForEachLine(utf8, [&](std::string_view line) {
        float width = LineWidth(line, scale);
        float pen = box.x;
        if (h == HAlign::Center) pen += (box.width - width) * 0.5f;
        if (h == HAlign::Right) pen += box.width - width;
        float baseline = top + lh * static_cast<float>(row++) + ascent_ * scale;
        for (size_t i = 0; i < line.size();) {
            char32_t c = NextChar(line, i);
            if (c == U'\r') continue;
            const Glyph* g = Find(c);
            if (!g) continue;
            // A space has no box and so no quad, but its advance below still moves the pen.
            if (g->offsetMax.x > g->offsetMin.x)
                quads.push_back({{pen + g->offsetMin.x * scale, baseline + g->offsetMin.y * scale},
                                 {pen + g->offsetMax.x * scale, baseline + g->offsetMax.y * scale},
                                 g->uvMin,
                                 g->uvMax});
            pen += g->advance * scale;
        }
    });
}

}  // namespace engine::gl
