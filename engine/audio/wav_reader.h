#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

// Uncompressed sound as the mixer wants it: 16-bit samples, channels interleaved.
struct PcmSound {
    int channels = 0;
    int sampleRate = 0;
    int sourceBits = 0;  // 8 or 16, as stored in the file
    std::vector<std::int16_t> samples;
};

class WavError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads a RIFF/WAVE file holding integer PCM, 8 or 16 bits, mono or stereo.
// Anything else, or a file whose chunks do not fit, throws WavError with the reason.
PcmSound ReadWav(const std::string& bytes);

}  // namespace engine
