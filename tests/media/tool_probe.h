#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

// What the ffprobe tool reports about a file: the yardstick the decoder is measured against.
namespace tool_probe {

// The header lines ffprobe prints ("Duration: ...", "Stream #0:0...: Video: ..."), trimmed.
QStringList HeaderLines(const QString& path);

// Presentation times of the video pictures, in microseconds, in the order decoded.
std::vector<int64_t> PictureTimes(const QString& path);

// A field of the container in microseconds ("duration", "start_time"); -1 when not given.
int64_t FormatTime(const QString& path, const char* field);

}  // namespace tool_probe
