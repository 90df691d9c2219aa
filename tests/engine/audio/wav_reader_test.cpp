/*
 * Builds WAV files in memory, byte by byte, and checks what ReadWav makes of them. The helpers
 * nest: Le writes numbers, FmtChunk and Chunk write chunks from them, and Riff wraps the chunks
 * into a file. Good files must give the expected 16-bit samples; damaged or unsupported ones must
 * throw a WavError that says why.
 */
#include "engine/audio/wav_reader.h"

#include <cstdint>
#include <optional>

#include <gtest/gtest.h>

namespace engine {
namespace {

// The low `bytes` bytes of v, lowest first, as RIFF stores numbers: Le(0x7fff, 2) is ff 7f.
std::string Le(std::uint32_t v, int bytes) {
    std::string s;
    for (int i = 0; i < bytes; ++i) s += static_cast<char>((v >> (8 * i)) & 0xff);
    return s;
}

struct Fmt {
    std::uint32_t tag = 1, channels = 1, rate = 8000, bits = 16;
    // Setting one of these makes a header that contradicts itself, which the bad block size case
    // needs.
    std::optional<std::uint32_t> align{}, byteRate{};  // none: the consistent value
};

// The defaults give a block size of 1 * 16 / 8 = 2 and a byte rate of 8000 * 2 = 16000. The body
// is 16 bytes long: 2 + 2 + 4 + 4 + 2 + 2.
std::string FmtChunk(const Fmt& f) {
    const std::uint32_t align = f.align.value_or(f.channels * f.bits / 8);
    const std::uint32_t byteRate = f.byteRate.value_or(f.rate * align);
    return "fmt " + Le(16, 4) + Le(f.tag, 2) + Le(f.channels, 2) + Le(f.rate, 4) + Le(byteRate, 4) + Le(align, 2) +
        Le(f.bits, 2);
}

// Adds no pad byte, so a caller with an odd-sized body must append one itself.
std::string Chunk(const std::string& id, const std::string& body) { return id + Le(body.size(), 4) + body; }

// The size field also counts the four letters of WAVE, hence the + 4.
std::string Riff(const std::string& chunks) { return "RIFF" + Le(chunks.size() + 4, 4) + "WAVE" + chunks; }

TEST(WavReader, ReadsEightAndSixteenBitMonoAndStereo) {
    // an odd-sized chunk before the data is padded to an even length
    PcmSound s = ReadWav(Riff(FmtChunk({1, 2, 22050, 8}) + Chunk("LIST", "abc") + std::string(1, '\0') +
                              Chunk("data", std::string("\x80\xff\x00\x80", 4))));
    EXPECT_EQ(s.channels, 2);
    EXPECT_EQ(s.sampleRate, 22050);
    EXPECT_EQ(s.sourceBits, 8);
    // Eight-bit samples are unsigned around 128: 0x80 becomes 0, 0xff becomes 127 * 256 and 0x00
    // becomes -128 * 256 = -32768.
    EXPECT_EQ(s.samples, (std::vector<std::int16_t>{0, 127 * 256, -32768, 0}));

    s = ReadWav(Riff(FmtChunk({}) + Chunk("data", Le(0x7fff, 2) + Le(0x8000, 2))));
    EXPECT_EQ(s.samples, (std::vector<std::int16_t>{32767, -32768}));
}

TEST(WavReader, RefusesWhatItCannotReadWithTheReason) {
    const std::string data = Chunk("data", std::string(4, '\0'));
    struct {
        const char* what;
        std::string bytes;
        // A part of the message is enough, so the rest of its wording can change.
        const char* expect;
    } cases[] = {
        {"not RIFF", "OggS" + std::string(40, '\0'), "not a RIFF/WAVE file"},
        {"empty", "", "not a RIFF/WAVE file"},
        {"float samples", Riff(FmtChunk({3, 1, 8000, 32}) + data), "format 3 is not integer PCM"},
        {"24-bit", Riff(FmtChunk({1, 1, 8000, 24}) + data), "24-bit samples"},
        {"six channels", Riff(FmtChunk({1, 6, 8000, 16}) + data), "6 channels"},
        {"zero rate", Riff(FmtChunk({1, 1, 0, 16}) + data), "sample rate 0"},
        {"bad block size", Riff(FmtChunk({1, 1, 8000, 16, 4}) + data), "block size or byte rate"},
        {"short fmt", Riff(Chunk("fmt ", std::string("\x01\x00", 2)) + data), "expected at least 16"},
        {"data first", Riff(data + FmtChunk({})), "comes before the \"fmt \" chunk"},
        {"no data", Riff(FmtChunk({})), "no \"data\" chunk"},
        {"truncated data", Riff(FmtChunk({}) + "data" + Le(1000, 4) + "ab"), "runs past the end of the file"},
        {"half a frame", Riff(FmtChunk({1, 2, 8000, 16}) + Chunk("data", "abcdef")), "ends inside a sample frame"},
    };
    for (const auto& c : cases) {
        try {
            ReadWav(c.bytes);
            // Reached only when ReadWav did not throw; without it a wrongly accepted file would
            // pass unnoticed.
            ADD_FAILURE() << c.what << " was read";
        } catch (const WavError& e) {
            EXPECT_NE(std::string(e.what()).find(c.expect), std::string::npos) << c.what << ": " << e.what();
        }
    }
}

}  // namespace
}  // namespace engine
