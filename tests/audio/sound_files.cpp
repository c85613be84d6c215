#include "tests/audio/sound_files.h"

#include <cmath>
#include <vorbis/vorbisenc.h>

float Tone(int frame, int channel)
{
    return 0.5f * std::sin(float(frame) * (channel == 0 ? 0.05f : 0.11f));
}

Bytes EncodeTone(int channels)
{
    vorbis_info info;
    vorbis_comment comment;
    vorbis_dsp_state dsp;
    vorbis_block block;
    ogg_stream_state stream;
    vorbis_info_init(&info);
    vorbis_encode_init_vbr(&info, channels, kToneRate, 0.6f);
    vorbis_comment_init(&comment);
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_init(&stream, 1);

    Bytes file;
    const auto flush = [&] {
        for (ogg_page page; ogg_stream_flush_fill(&stream, &page, 1000);) {
            file.insert(file.end(), page.header, page.header + page.header_len);
            file.insert(file.end(), page.body, page.body + page.body_len);
        }
    };
    ogg_packet headers[3];
    vorbis_analysis_headerout(&dsp, &comment, &headers[0], &headers[1], &headers[2]);
    for (ogg_packet& header : headers)
        ogg_stream_packetin(&stream, &header);
    flush();

    float** input = vorbis_analysis_buffer(&dsp, kToneFrames);
    for (int channel = 0; channel < channels; ++channel)
        for (int frame = 0; frame < kToneFrames; ++frame)
            input[channel][frame] = Tone(frame, channel);
    vorbis_analysis_wrote(&dsp, kToneFrames);
    vorbis_analysis_wrote(&dsp, 0);
    for (ogg_packet packet; vorbis_analysis_blockout(&dsp, &block) == 1;) {
        vorbis_analysis(&block, &packet);
        ogg_stream_packetin(&stream, &packet);
    }
    flush();

    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return file;
}

Bytes Damaged(ByteView whole, std::mt19937& random, bool cut)
{
    Bytes file(whole.begin(), whole.end() - (cut ? random() % whole.size() : 0));
    file[random() % file.size()] = uint8_t(random());
    return file;
}
