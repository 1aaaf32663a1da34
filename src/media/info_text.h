#pragma once

#include <QString>
#include <cstdint>
#include <optional>

namespace media {

// The pieces of the decoder's information text that have a fixed shape. Pure functions, so
// the job list's parsing can be checked against them without any media file.

// Every line of the information text ends with this.
inline constexpr char kInfoLineEnd[] = "\r\n";

// Above 2^30 bytes "%.2f GB", above 2^20 "%.2f MB", above 2^10 "%.2f KB", else "%d Byte".
QString FormatFileSize(int64_t bytes);

// hh:mm:ss.cc, the hundredths rounded to nearest as ffmpeg's header does; "N/A" when negative.
QString FormatClockTime(int64_t microseconds);

// "Duration: <clock time>[, start: <s.uuuuuu>], bitrate: <kb/s or N/A>". The start part is
// written only when the container has a start time; a bit rate of 0 or less is unknown.
QString FormatDurationLine(int64_t durationUs, std::optional<int64_t> startUs, int64_t bitRate);

// "25 fps" for whole rates, "29.97 fps" otherwise; empty when the rate is unknown.
QString FormatFrameRate(int64_t num, int64_t den);

}  // namespace media
