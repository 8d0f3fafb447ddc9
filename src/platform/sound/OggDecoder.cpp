/*
 * Turns a whole Ogg Vorbis file in memory into interleaved 16-bit samples. stb_vorbis allocates
 * the sample buffer; DecodeOgg copies it into `out` and frees it on each path, and a failed call
 * leaves `out` untouched.
 */
#include "platform/sound/OggDecoder.h"

#include <cstdlib>

// The decoder itself is compiled into libstb; only its declarations here.
#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace cs {

bool DecodeOgg(std::string_view bytes, DecodedSound& out, std::string& error) {
    int channels = 0;
    int frequency = 0;
    short* data = nullptr;
    int frames =
        stb_vorbis_decode_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                 static_cast<int>(bytes.size()), &channels, &frequency, &data);
    if (frames < 0 || !data) {
        std::free(data);
        error = "not a readable Ogg Vorbis stream";
        return false;
    }
    bool ok = false;
    if (channels < 1 || channels > 2) {
        error = std::to_string(channels) + " channels (mono or stereo only)";
    } else if (frames == 0) {
        error = "no samples";
    } else {
        // A frame holds one sample per channel, so 1000 stereo frames copy 2000 samples.
        out.samples.assign(data, data + static_cast<size_t>(frames) * channels);
        out.channels = channels;
        out.frequency = frequency;
        ok = true;
    }
    // The decoder allocates with malloc, hence free and not delete.
    std::free(data);
    return ok;
}

}  // namespace cs
