/*
 * Decodes a WAV file held in memory into 16-bit samples. ReadWav checks the RIFF header, then
 * walks the chunks in file order: "fmt " is validated by ReadFormat and kept, "data" is converted
 * by that format and ends the walk, and other chunks are skipped. Numbers are put together from
 * single bytes, low byte first, so the result does not depend on the host's byte order. U32 and
 * U16 do not check bounds; their callers confirm the length first.
 */
#include "engine/audio/wav_reader.h"

#include <optional>

namespace engine {

namespace {

std::uint32_t U32(const std::string& b, size_t at) {
    // char may be signed; without the unsigned char step, a byte such as 0x80 would sign-extend
    // and set the higher bits too.
    auto u = [&](size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + i])); };
    return u(0) | u(1) << 8 | u(2) << 16 | u(3) << 24;
}

std::uint16_t U16(const std::string& b, size_t at) {
    auto u = [&](size_t i) { return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at + i])); };
    return static_cast<std::uint16_t>(u(0) | u(1) << 8);
}

struct Format {
    int channels, sampleRate, bits;
};

Format ReadFormat(const std::string& b, size_t at, std::uint32_t size) {
    if (size < 16) throw WavError("the \"fmt \" chunk is " + std::to_string(size) + " bytes, expected at least 16");
    std::uint16_t tag = U16(b, at);
    if (tag != 1) throw WavError("format " + std::to_string(tag) + " is not integer PCM (format 1)");
    Format f{U16(b, at + 2), static_cast<int>(U32(b, at + 4)), U16(b, at + 14)};
    std::uint32_t byteRate = U32(b, at + 8);
    std::uint16_t blockAlign = U16(b, at + 12);
    if (f.channels != 1 && f.channels != 2)
        throw WavError(std::to_string(f.channels) + " channels; only mono and stereo are read");
    if (f.bits != 8 && f.bits != 16)
        throw WavError(std::to_string(f.bits) + "-bit samples; only 8 and 16 bits are read");
    // A stored rate of 2^31 or more turns negative as an int and fails the lower bound; the
    // message prints the unsigned value from the file.
    if (f.sampleRate <= 0 || f.sampleRate > 384000)
        throw WavError("sample rate " + std::to_string(U32(b, at + 4)) + " is out of range");
    // 16-bit stereo at 44100 Hz must state a block of 4 bytes and 176400 bytes a second.
    if (blockAlign != f.channels * f.bits / 8 || byteRate != static_cast<std::uint32_t>(f.sampleRate) * blockAlign)
        throw WavError("block size or byte rate does not match the channels and sample size");
    return f;
}

}  // namespace

PcmSound ReadWav(const std::string& b) {
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0)
        throw WavError("not a RIFF/WAVE file");
    std::optional<Format> format;
    size_t at = 12;
    while (at + 8 <= b.size()) {
        std::string id = b.substr(at, 4);
        std::uint32_t size = U32(b, at + 4);
        size_t body = at + 8;
        // The loop condition keeps body within the file, so this subtraction cannot wrap, as body
        // + size could with a 32-bit size_t.
        if (size > b.size() - body)
            throw WavError("the \"" + id + "\" chunk at byte " + std::to_string(at) + " runs past the end of the file");
        if (id == "fmt ") {
            if (format) throw WavError("a second \"fmt \" chunk");
            format = ReadFormat(b, body, size);
        } else if (id == "data") {
            if (!format) throw WavError("the \"data\" chunk comes before the \"fmt \" chunk");
            size_t block = static_cast<size_t>(format->channels * format->bits / 8);
            if (size % block != 0) throw WavError("the \"data\" chunk ends inside a sample frame");
            PcmSound s{format->channels, format->sampleRate, format->bits, {}};
            if (format->bits == 8) {
                s.samples.resize(size);
                // Byte 0 becomes -32768, 128 becomes 0 and 255 becomes 32512.
                for (size_t i = 0; i < size; ++i)  // 8-bit samples are unsigned around 128
                    s.samples[i] = static_cast<std::int16_t>((static_cast<unsigned char>(b[body + i]) - 128) * 256);
            } else {
                s.samples.resize(size / 2);
                for (size_t i = 0; i < s.samples.size(); ++i)
                    s.samples[i] = static_cast<std::int16_t>(U16(b, body + 2 * i));
            }
            return s;
        }
        // A 5-byte chunk takes up 6 bytes, so the next header starts after the pad byte.
        at = body + size + (size & 1);  // chunks are padded to an even length
    }
    throw WavError(format ? "no \"data\" chunk" : "no \"fmt \" chunk");
}

}  // namespace engine
