/*
 * Writes a fixed 44-byte header followed by the samples, building each number from single bytes so
 * the file is little-endian on any host.
 */
#include "WavFile.h"

#include <cmath>
#include <cstdint>
#include <fstream>

namespace cs {

namespace {

void Put16(std::ofstream& f, uint16_t v) {
    const char b[2] = {static_cast<char>(v & 255), static_cast<char>(v >> 8)};
    f.write(b, 2);
}

void Put32(std::ofstream& f, uint32_t v) {
    Put16(f, static_cast<uint16_t>(v & 0xffff));
    Put16(f, static_cast<uint16_t>(v >> 16));
}

}  // namespace

bool WavFile::Write(const std::string& fileName, const std::vector<float>& samples,
                    int sampleRate) {
    std::ofstream f(fileName, std::ios::binary | std::ios::trunc);
    if (!f) return false;
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    f.write("RIFF", 4);
    // Counts what follows this field: 4 bytes of "WAVE", 24 of format chunk, 8 of data header,
    // then the samples.
    Put32(f, 36 + dataBytes);
    f.write("WAVEfmt ", 8);
    Put32(f, 16);
    Put16(f, 1);  // PCM
    Put16(f, 1);  // mono
    Put32(f, static_cast<uint32_t>(sampleRate));
    Put32(f, static_cast<uint32_t>(sampleRate * 2));
    Put16(f, 2);   // bytes per frame
    Put16(f, 16);  // bits per sample
    f.write("data", 4);
    Put32(f, dataBytes);
    for (float s : samples) {
        const float c = s < -1.f ? -1.f : (s > 1.f ? 1.f : s);
        // Scaling by 32767 keeps both ends in range: 1 gives 32767 and -1 gives -32767.
        Put16(f, static_cast<uint16_t>(static_cast<int16_t>(std::lround(c * 32767.f))));
    }
    // A failed write leaves the stream failed, so this one check covers them all.
    return static_cast<bool>(f.flush());
}

}  // namespace cs
