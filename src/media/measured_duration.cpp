#include "media/measured_duration.h"

#include <chrono>
#include <cstdlib>

#include "media/input_openings.h"
#include "media/io_deadline.h"
#include "media/stream_details.h"

namespace media {

namespace {

// Limits of measuring a file whose container gives no sure duration. It runs inside the
// decoder's Open, on the UI thread for every file added to the job list, and before each
// encode, so a big file is measured on its first part and the rest is estimated by its share
// of the bytes.
constexpr int64_t kMeasureBytes = int64_t{64} << 20;
constexpr int kMeasurePackets = 1 << 20;
constexpr std::chrono::seconds kMeasureBudget{3};

}  // namespace

MeasuredDuration MeasureDuration(const QString& fileName, int64_t fileSize) {
    IoDeadline deadline;
    deadline.Start(kMeasureBudget);
    AVFormatContext* opened = avformat_alloc_context();
    if (!opened) return {};
    opened->interrupt_callback.callback = &IoDeadline::Interrupt;
    opened->interrupt_callback.opaque = &deadline;
    AVDictionary* options = nullptr;
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    const QByteArray url = QByteArrayLiteral("file:") + fileName.toUtf8();
    CountInputOpening();
    const int result = avformat_open_input(&opened, url.constData(), nullptr, &options);
    av_dict_free(&options);
    if (result < 0) return {};
    const FormatContextPtr format(opened);
    const PacketPtr packet(av_packet_alloc());
    // Formats that do their own reading have no byte position to limit or to estimate from.
    if (!packet || !format->pb) return {};

    PacketSpan span(ClockMayJump(*format));
    bool cut = false;
    for (int packets = 0;; ++packets) {
        if (packets >= kMeasurePackets || avio_tell(format->pb) >= kMeasureBytes) {
            cut = true;
            break;
        }
        const int read = av_read_frame(format.get(), packet.get());
        if (read == AVERROR(EAGAIN)) continue;
        if (read < 0) {
            cut = deadline.Passed();
            break;
        }
        span.Add(*format->streams[packet->stream_index], *packet);
        av_packet_unref(packet.get());
    }
    const int64_t measured = span.DurationUs();
    const int64_t bytesRead = avio_tell(format->pb);
    if (!cut || measured <= 0 || bytesRead <= 0 || bytesRead >= fileSize) return {measured, true};
    return {av_rescale(measured, fileSize, bytesRead), false};
}

TFileStreamInfo FileInfoOrMeasured(const QString& fileName, int64_t fileSize,
                                   const AVFormatContext& format) {
    TFileStreamInfo file = FileInfoOf(format);
    if (!DurationIsUnsure(format)) return file;
    const auto [measured, exact] = MeasureDuration(fileName, fileSize);
    if (measured <= 0) return file;
    // Off by more than a tenth: the header was false, and a bit rate the library worked out
    // from it is as false as it. Closer than that, an estimate from part of the file is no
    // better than the header.
    const bool headerWasFalse =
        file.Duration <= 0 || std::abs(measured - file.Duration) * 10 > measured;
    if (!exact && !headerWasFalse) return file;
    file.Duration = measured;
    if (file.BitRate <= 0 || headerWasFalse)
        file.BitRate = av_rescale(fileSize, 8 * AV_TIME_BASE, measured);
    return file;
}

}  // namespace media
