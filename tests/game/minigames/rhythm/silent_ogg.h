// A silent Ogg Vorbis song of a given length, to drop in where a real song would go.
#pragma once
#include <gtest/gtest.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

namespace silent_ogg {

// A silent mono Ogg Vorbis file of `seconds` at 48 kHz.
inline void write_silent_ogg(const std::filesystem::path& path, double seconds) {
    // Encodes zero samples with libvorbis and writes the resulting Ogg pages to the path, headers
    // first, until a page carries the end-of-stream mark. Samples go in by blocks and come out as
    // packets, which the Ogg stream gathers into pages. A failed ASSERT returns from this function
    // only, so the calling test runs on unless it checks for the failure.
    vorbis_info vi;
    vorbis_info_init(&vi);
    ASSERT_EQ(vorbis_encode_init_vbr(&vi, 1, 48000, -0.1f), 0);
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, 7);
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    ogg_packet h0, h1, h2;
    vorbis_analysis_headerout(&vd, &vc, &h0, &h1, &h2);
    ogg_stream_packetin(&os, &h0);
    ogg_stream_packetin(&os, &h1);
    ogg_stream_packetin(&os, &h2);
    ogg_page og;
    // Flushing forces the headers out even from a part-filled page, because Vorbis audio has to
    // begin on a fresh page.
    while (ogg_stream_flush(&os, &og)) {
        std::fwrite(og.header, 1, size_t(og.header_len), f);
        std::fwrite(og.body, 1, size_t(og.body_len), f);
    }
    long left = std::lround(seconds * 48000);
    bool eos = false;
    while (!eos) {
        // Half a second is 24000 samples, taken as 8192, 8192 and 7616; the next pass gets 0 and
        // ends the input.
        const int n = int(std::min<long>(left, 8192));
        if (n > 0) {
            float** buf = vorbis_analysis_buffer(&vd, n);
            std::fill(buf[0], buf[0] + n, 0.0f);
            vorbis_analysis_wrote(&vd, n);
            left -= n;
        } else {
            // Writing zero samples tells the encoder that the input is over. Without it no packet
            // would be marked as last and the outer loop would never end.
            vorbis_analysis_wrote(&vd, 0);
        }
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet op;
            while (vorbis_bitrate_flushpacket(&vd, &op)) {
                ogg_stream_packetin(&os, &op);
                while (ogg_stream_pageout(&os, &og)) {
                    std::fwrite(og.header, 1, size_t(og.header_len), f);
                    std::fwrite(og.body, 1, size_t(og.body_len), f);
                    if (ogg_page_eos(&og)) eos = true;
                }
            }
        }
    }
    std::fclose(f);
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
}

}  // namespace silent_ogg
