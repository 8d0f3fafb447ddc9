/*
 * Walks the chunks of a RIFF/WAVE file held in memory and turns the first data chunk into signed
 * 16-bit samples. The format chunk is checked and remembered on the way, and the samples are
 * decoded by it, so it has to come before the data. Chunks of other kinds are skipped, and
 * whatever follows the data is left unread.
 */
#include "platform/sound/WavDecoder.h"

#include <cstring>

namespace cs {
namespace {

// Joins four bytes, lowest first, so p needs no alignment and the host's byte order does not
// matter. The top byte is widened before the shift because 0x80 or more shifted by 24 would not
// fit an int.
uint32_t U32(const char* p) {
    auto b = reinterpret_cast<const unsigned char*>(p);
    return b[0] | (b[1] << 8) | (b[2] << 16) | (uint32_t(b[3]) << 24);
}
uint16_t U16(const char* p) {
    auto b = reinterpret_cast<const unsigned char*>(p);
    return static_cast<uint16_t>(b[0] | (b[1] << 8));
}

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatExtensible = 0xFFFE;

struct Format {
    uint16_t tag = 0;
    int channels = 0;
    int frequency = 0;
    int blockAlign = 0;
    int bits = 0;
};

// On failure f may already hold the rejected values, so use it only after true.
bool ReadFormat(std::string_view chunk, Format& f, std::string& error) {
    if (chunk.size() < 16) {
        error = "format chunk too short";
        return false;
    }
    const char* p = chunk.data();
    f.tag = U16(p);
    f.channels = U16(p + 2);
    f.frequency = static_cast<int>(U32(p + 4));
    f.blockAlign = U16(p + 12);
    f.bits = U16(p + 14);
    // Extensible headers carry the real format in the first two bytes of the sub-format GUID.
    if (f.tag == kFormatExtensible && chunk.size() >= 26) f.tag = U16(p + 24);
    if (f.tag != kFormatPcm) {
        error = "not PCM (format " + std::to_string(f.tag) + ")";
        return false;
    }
    if (f.channels == 0) {
        error = "zero channels";
        return false;
    }
    if (f.channels > 2) {
        error = std::to_string(f.channels) + " channels (mono or stereo only)";
        return false;
    }
    if (f.bits != 8 && f.bits != 16) {
        error = std::to_string(f.bits) + " bits per sample (8 or 16 only)";
        return false;
    }
    // Rates from 0x80000000 up become negative in an int and are refused here too.
    if (f.frequency <= 0) {
        error = "zero sample rate";
        return false;
    }
    // 16-bit stereo must give 2 * 16 / 8 = 4. Passing this also means blockAlign is at least 1,
    // which DecodeWav relies on when it divides by it.
    if (f.blockAlign != f.channels * f.bits / 8) {
        error = "block size " + std::to_string(f.blockAlign) + " does not match the format";
        return false;
    }
    return true;
}

}  // namespace

bool DecodeWav(std::string_view bytes, DecodedSound& out, std::string& error) {
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        error = "not a RIFF/WAVE file";
        return false;
    }
    Format fmt;
    bool haveFormat = false;
    size_t pos = 12;
    while (pos + 8 <= bytes.size()) {
        const char* id = bytes.data() + pos;
        uint64_t size = U32(id + 4);
        size_t body = pos + 8;
        size_t available = bytes.size() - body;
        if (std::memcmp(id, "fmt ", 4) == 0) {
            if (size > available) {
                error = "truncated format chunk";
                return false;
            }
            if (!ReadFormat(bytes.substr(body, size), fmt, error)) return false;
            haveFormat = true;
        } else if (std::memcmp(id, "data", 4) == 0) {
            if (!haveFormat) {
                error = "data before the format chunk";
                return false;
            }
            if (size > available) {
                error = "truncated data (" + std::to_string(available) + " of " +
                        std::to_string(size) + " bytes)";
                return false;
            }
            // Only whole frames count: 10 bytes at 4 bytes a frame give 2 frames, and the last 2
            // bytes are dropped.
            size_t frames = size / fmt.blockAlign;
            if (frames == 0) {
                error = "no samples";
                return false;
            }
            const char* p = bytes.data() + body;
            size_t count = frames * fmt.channels;
            // All checks are done by now, so a failed decode leaves `out` untouched.
            out.samples.resize(count);
            if (fmt.bits == 16) {
                for (size_t i = 0; i < count; ++i)
                    out.samples[i] = static_cast<int16_t>(U16(p + 2 * i));
            } else {  // 8-bit WAV is unsigned, centred on 128
                // Maps 0 to -32768, 128 to 0 and 255 to 32512.
                for (size_t i = 0; i < count; ++i)
                    out.samples[i] =
                        static_cast<int16_t>((static_cast<unsigned char>(p[i]) - 128) * 256);
            }
            out.channels = fmt.channels;
            out.frequency = fmt.frequency;
            return true;
        }
        pos = body + size + (size & 1);  // chunks are padded to even sizes
    }
    error = haveFormat ? "no data chunk" : "no format chunk";
    return false;
}

}  // namespace cs
