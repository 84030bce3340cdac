/*
 * Turns mono float samples into a complete Ogg Vorbis stream in memory, and can write that stream
 * to a file. Samples enter the encoder in chunks, analysed blocks become packets, packets collect
 * in the Ogg stream, and finished pages are appended to one byte vector. An empty vector means the
 * encoder refused its settings.
 */
#include "ogg_writer.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <fstream>

namespace
{

void append_page(std::vector<uint8_t>& out, const ogg_page& page)
{
    // The page points into buffers owned by the stream, so both parts are copied out before the
    // next call on it.
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

} // namespace

std::vector<uint8_t> ogg_writer::encode(const std::vector<float>& samples) const
{
    std::vector<uint8_t> out;
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, 1, sample_rate, quality) != 0)
    {
        vorbis_info_clear(&info);
        return out;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_comment_add_tag(&comment, "ENCODER", "korvane_assets");

    vorbis_dsp_state dsp;
    vorbis_block block;
    ogg_stream_state stream;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_init(&stream, serial);

    ogg_packet header, header_comment, header_code;
    vorbis_analysis_headerout(&dsp, &comment, &header, &header_comment, &header_code);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &header_comment);
    ogg_stream_packetin(&stream, &header_code);
    ogg_page page;
    while (ogg_stream_flush(&stream, &page) != 0)
        append_page(out, page); // audio starts on a fresh page, as the format requires

    const size_t chunk = 1024;
    size_t offset = 0;
    bool finished = false;
    while (!finished)
    {
        // 2500 samples go in as 1024, 1024 and 452; the next pass gets 0 and ends the stream.
        const size_t n = std::min(chunk, samples.size() - offset);
        if (n > 0)
        {
            float** buffer = vorbis_analysis_buffer(&dsp, int(n));
            std::copy(samples.begin() + long(offset), samples.begin() + long(offset + n), buffer[0]);
            vorbis_analysis_wrote(&dsp, int(n));
            offset += n;
        }
        else
        {
            vorbis_analysis_wrote(&dsp, 0); // end of stream
            finished = true;
        }
        // This must also run after the end mark, because the last blocks only come out then.
        while (vorbis_analysis_blockout(&dsp, &block) == 1)
        {
            // No packet is taken here, since the bitrate manager hands them out below.
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1)
            {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0)
                    append_page(out, page);
            }
        }
    }
    while (ogg_stream_flush(&stream, &page) != 0)
        append_page(out, page);

    // Torn down in reverse order of setup; dsp refers to info, so info goes last.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

bool ogg_writer::save(const std::string& path, const std::vector<float>& samples) const
{
    // Encoding comes first, so refused settings leave an existing file untouched.
    const std::vector<uint8_t> bytes = encode(samples);
    if (bytes.empty())
        return false;
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return bool(file);
}
