/*
 * Encodes one channel of float samples as an Ogg Vorbis file. Samples pass through libvorbis as
 * blocks, then packets, then Ogg pages, and each inner loop drains its stage before more samples
 * go in. The first failed write clears ok, which stops the loops but still lets the clean-up at
 * the end run.
 */
#include "OggFile.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <fstream>

namespace cs {

namespace {

// Frames handed to the encoder at a time.
constexpr int kChunk = 4096;

// Header and body are separate buffers and must follow each other in the file; the stream's state
// reports a failure of either write.
bool PutPage(std::ofstream& f, const ogg_page& page) {
    f.write(reinterpret_cast<const char*>(page.header), page.header_len);
    f.write(reinterpret_cast<const char*>(page.body), page.body_len);
    return static_cast<bool>(f);
}

}  // namespace

bool OggFile::Write(const std::string& fileName, const std::vector<float>& samples, int sampleRate,
                    float quality) {
    vorbis_info info;
    vorbis_info_init(&info);
    // A rate or quality the encoder refuses ends here, before the file is opened, so an existing
    // one is not truncated.
    if (vorbis_encode_init_vbr(&info, 1, sampleRate, quality) != 0) {
        vorbis_info_clear(&info);
        return false;
    }
    std::ofstream f(fileName, std::ios::binary | std::ios::trunc);
    bool ok = static_cast<bool>(f);

    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    // A fixed serial number keeps the build's output the same from run to run.
    ogg_stream_init(&stream, 0x43757262);

    ogg_packet header, commentHeader, codeHeader;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    ogg_page page;
    // The headers stand on pages of their own, as decoders expect.
    while (ok && ogg_stream_flush(&stream, &page) != 0) ok = PutPage(f, page);

    size_t at = 0;
    bool ended = false;
    while (ok && !ended) {
        // 10000 samples go in as 4096, 4096 and 1808, then n is 0. Since at never passes the size,
        // the unsigned subtraction cannot wrap.
        const int n = static_cast<int>(std::min<size_t>(kChunk, samples.size() - at));
        if (n > 0) {
            float** buffer = vorbis_analysis_buffer(&dsp, n);
            for (int i = 0; i < n; ++i) buffer[0][i] = std::clamp(samples[at + i], -1.f, 1.f);
            at += static_cast<size_t>(n);
        }
        // Zero frames marks the end of the stream.
        vorbis_analysis_wrote(&dsp, n);
        // A chunk need not yield a block at once: the encoder holds samples back because its
        // blocks overlap.
        while (ok && vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (ok && vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
                ogg_stream_packetin(&stream, &packet);
                while (ok && ogg_stream_pageout(&stream, &page) != 0) {
                    ok = PutPage(f, page);
                    if (ogg_page_eos(&page)) ended = true;
                }
            }
        }
        // The round with n at 0 is the last, whether or not a page marked as the stream's end has
        // come out, so the loop finishes for empty input too.
        if (n == 0 && !ended) {
            // Whatever the encoder still holds goes on a last page.
            while (ok && ogg_stream_flush(&stream, &page) != 0) ok = PutPage(f, page);
            ended = true;
        }
    }

    // The block refers to dsp and dsp to info, so they are cleared in that order.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    // Flushing sends out bytes still buffered, so a disk that fills up at the very end also gives
    // false.
    return ok && static_cast<bool>(f.flush());
}

}  // namespace cs
