#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// What the ffprobe tool reports about the streams of a file, and encodes made with the ffmpeg
// tool: the yardstick the encoder's outputs are measured against.
namespace stream_probe {

struct StreamFacts {
    QString codec;
    QString tag;  // the codec tag as four characters, such as DIVX
    int width = 0, height = 0;
    int rateNum = 0, rateDen = 0;  // the video's average frame rate
    QString displayAspect;         // such as 16:9
    QString colorSpace;            // such as bt709, empty when not told
    int frames = -1;               // pictures decoded by the tool
    int sampleRate = 0, channels = 0;
};

struct FileFacts {
    bool readable = false;
    double durationSeconds = -1;
    std::optional<StreamFacts> video;
    std::optional<StreamFacts> audio;
};

FileFacts Probe(const QString& path);

// The ffmpeg tool's own words for an option text of the encoder: -vstrict and -astrict become
// -strict:v and -strict:a, -vol becomes a volume filter; the rest is the same.
QStringList ToolArguments(const QString& optionText);

// Runs "ffmpeg -i input <arguments> output"; true when the tool made the file.
bool ToolEncode(const QString& input, const QStringList& arguments, const QString& output);

}  // namespace stream_probe
