/*
 * Synthesizes a sine wave in memory and writes it out as encoded pages. Samples go through the
 * analysis state into blocks, blocks into packets and packets into the Ogg stream, whose finished
 * pages one lambda appends to the file. Teardown runs in the reverse order of setup, since the
 * later states refer to the earlier ones.
 */
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <vector>

#include <vorbis/vorbisenc.h>

namespace Testing {

// An Ogg Vorbis file of a 440 Hz sine, encoded with libvorbis; `amplitudes` gives each channel's.
inline void WriteOgg(const std::filesystem::path& file, int rate, int frames, const std::vector<float>& amplitudes) {
    const int channels = static_cast<int>(amplitudes.size());
    std::ofstream out(file, std::ios::binary);
    ogg_page page;
    auto writePage = [&] {
        out.write(reinterpret_cast<const char*>(page.header), page.header_len);
        out.write(reinterpret_cast<const char*>(page.body), page.body_len);
    };
    vorbis_info info;
    vorbis_info_init(&info);
    // A failure here returns from this function only; the calling test goes on unless it checks
    // for it.
    ASSERT_EQ(vorbis_encode_init_vbr(&info, channels, rate, 0.5f), 0);
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);

    ogg_packet headers[3];
    vorbis_analysis_headerout(&dsp, &comment, &headers[0], &headers[1], &headers[2]);
    // Flushing after the three headers closes their last page, so the audio starts on a fresh one,
    // as Vorbis in Ogg requires.
    for (ogg_packet& header : headers) ogg_stream_packetin(&stream, &header);
    while (ogg_stream_flush(&stream, &page) != 0) writePage();

    float** buffer = vorbis_analysis_buffer(&dsp, frames);
    for (int i = 0; i < frames; ++i) {
        // At a rate of 44100, frame 25 is about a quarter period, so the wave is near 1 and
        // amplitudes {0.5, 0} give 0.5 and silence.
        const float wave = std::sin(2.0f * std::numbers::pi_v<float> * 440.0f * static_cast<float>(i) / rate);
        for (int channel = 0; channel < channels; ++channel) buffer[channel][i] = amplitudes[channel] * wave;
    }
    vorbis_analysis_wrote(&dsp, frames);
    vorbis_analysis_wrote(&dsp, 0);  // the end of the stream
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
        vorbis_analysis(&block, nullptr);
        vorbis_bitrate_addblock(&block);
        ogg_packet packet;
        while (vorbis_bitrate_flushpacket(&dsp, &packet) != 0) {
            ogg_stream_packetin(&stream, &packet);
            while (ogg_stream_pageout(&stream, &page) != 0) writePage();
        }
    }
    while (ogg_stream_flush(&stream, &page) != 0) writePage();

    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
}

}  // namespace Testing
