#pragma once

#include <QString>
#include <cstdint>

// The texts the job list shows of a probed video, each made from the probe's number.

// Hours, minutes and seconds, two digits each, of a duration in microseconds, rounded to the
// hundredth as the decoder's report gives it and cut to eight characters; "N/A" when unknown.
QString DurationText(int64_t durationUs);

// The decoder's report of a size in bytes, in upper case: "14.31 MB", "512 BYTE".
QString FileSizeText(int64_t bytes);

// Whole kbit/s of a bit rate in bits per second; empty when it is not known (0 or less).
QString VideoBitrateText(int64_t bitsPerSecond);

// The audio bit rate in kbit/s: the shortest decimal form ("127.999"), or "128" when the
// stream has no known rate.
QString AudioBitrateText(int64_t bitsPerSecond);

// The duration reads 00:00:00.04 to the hundredth: a clip of one frame at 25 frames a second.
bool ReadsAsOneFrame(int64_t durationUs);
