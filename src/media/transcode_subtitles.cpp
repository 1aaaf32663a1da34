// Subtitles are copied as they are, packet by packet: the reading stage hands them along the
// queues in order with the pictures and sound, and the writing thread puts them in the output.

#include "media/transcode_task.h"

namespace media {

// Runs between OpenOutput and WriteHeader: it asks the output format what it can hold, and streams
// can be added only before the header. The table gets a null entry for every input stream first,
// so with noSubtitles set the reading stage finds nothing to copy.
bool Task::SetUpSubtitles(const QString& inputPath, QString& error) {
    AVFormatContext& in = *m_input.format;
    m_subtitleStreams.assign(in.nb_streams, nullptr);
    if (m_settings.noSubtitles) return true;
    for (unsigned i = 0; i < in.nb_streams; ++i) {
        AVStream& stream = *in.streams[i];
        if (stream.codecpar->codec_type != AVMEDIA_TYPE_SUBTITLE) continue;
        const AVCodecID codec = stream.codecpar->codec_id;
        // Only 1 means the format can hold the codec; 0 and the negative answer for "not known"
        // both drop the stream.
        if (avformat_query_codec(m_output->oformat, codec, FF_COMPLIANCE_NORMAL) != 1) {
            if (m_control.log) {
                m_control.log(QStringLiteral("Subtitle stream %1 (%2) of %3 is dropped: the %4 "
                                             "format can not hold it")
                                  .arg(QString::number(i), QLatin1String(avcodec_get_name(codec)),
                                       inputPath, QLatin1String(m_output->oformat->name)));
            }
            // The entry stays null, and the reading stage skips this stream's packets.
            continue;
        }
        AVStream* copy = avformat_new_stream(m_output.get(), nullptr);
        if (!copy) return Fail(error, QStringLiteral("Out of memory"), AVERROR(ENOMEM));
        const int result = avcodec_parameters_copy(copy->codecpar, stream.codecpar);
        if (result < 0) return Fail(error, QStringLiteral("Cannot describe the subtitles"), result);
        // The tag belongs to the input's container; zero lets the muxer choose its own.
        copy->codecpar->codec_tag = 0;
        // Only a hint: writing the header may change it, so WriteSubtitle rescales to whatever the
        // stream has by then.
        copy->time_base = stream.time_base;
        copy->disposition = stream.disposition;
        if (const AVDictionaryEntry* language =
                av_dict_get(stream.metadata, "language", nullptr, 0))
            av_dict_set(&copy->metadata, "language", language->value, 0);
        stream.discard = AVDISCARD_DEFAULT;
        m_subtitleStreams[i] = copy;
    }
    return true;
}

bool Task::PushSubtitle(AVPacket& packet, QString& error) {
    Item item;
    item.kind = Item::kSubtitle;
    item.packet.reset(av_packet_alloc());
    if (!item.packet) return Fail(error, QStringLiteral("Out of memory"), AVERROR(ENOMEM));
    // Moves the data without copying and leaves the caller's packet blank, so the reading stage
    // can still unref and reuse it.
    av_packet_move_ref(item.packet.get(), &packet);
    return PushDecoded(std::move(item), error);
}

bool Task::WriteSubtitle(AVPacket& packet, QString& error) {
    const AVStream& in = *m_input.format->streams[packet.stream_index];
    // The index is still the input's here, and both lookups need it before it is replaced below.
    AVStream& out = *m_subtitleStreams[packet.stream_index];
    // The same shift as the pictures and sound: the input's start becomes the output's zero.
    const int64_t start = av_rescale_q(m_input.StartUs(), AV_TIME_BASE_Q, in.time_base);
    // With a start of 1.4 s in a 1/90000 time base, 126000 is taken off: a pts of 216000 becomes
    // 90000, which is 1000 in an output counting milliseconds.
    if (packet.pts != AV_NOPTS_VALUE) packet.pts -= start;
    if (packet.dts != AV_NOPTS_VALUE) packet.dts -= start;
    av_packet_rescale_ts(&packet, in.time_base, out.time_base);
    packet.stream_index = out.index;
    packet.pos = -1;
    const int result = WritePacket(packet);
    if (result < 0) return Fail(error, QStringLiteral("Cannot write the subtitles"), result);
    return true;
}

}  // namespace media
