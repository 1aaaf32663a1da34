/*
 * Runs the ffprobe and ffmpeg command line tools and turns their results into plain values for
 * tests to compare with. RunTool starts a program and hands back its standard output with a
 * success flag; Probe parses that output as JSON, while ToolEncode ignores it and goes by the flag
 * and the size of the file made.
 */
#include "stream_probe.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include "media/option_text.h"

namespace stream_probe {

namespace {

// Succeeds when the program ends by itself with exit code 0 within 120 seconds. A program that
// cannot be started fails too, because waitForFinished then returns false.
QByteArray RunTool(const QString& program, const QStringList& arguments, bool& ok) {
    QProcess tool;
    tool.start(program, arguments);
    ok = tool.waitForFinished(120000) && tool.exitStatus() == QProcess::NormalExit &&
         tool.exitCode() == 0;
    // A failed start or a non-zero exit leaves nothing running, so the kill is for a tool that
    // outlasted the wait. The second wait lets it end before QProcess is destroyed.
    if (!ok && tool.state() != QProcess::NotRunning) {
        tool.kill();
        tool.waitForFinished(-1);
    }
    return tool.readAllStandardOutput();
}

}  // namespace

FileFacts Probe(const QString& path) {
    FileFacts facts;
    bool ok = false;
    const QByteArray json = RunTool(
        QStringLiteral("ffprobe"),
        {"-v", "error", "-count_frames", "-show_streams", "-show_format", "-of", "json", path}, ok);
    if (!ok) return facts;
    const QJsonObject root = QJsonDocument::fromJson(json).object();
    facts.readable = true;
    facts.durationSeconds = root["format"].toObject()["duration"].toString().toDouble();
    for (const QJsonValue& value : root["streams"].toArray()) {
        const QJsonObject stream = value.toObject();
        StreamFacts s;
        s.codec = stream["codec_name"].toString();
        s.tag = stream["codec_tag_string"].toString();
        const QString type = stream["codec_type"].toString();
        if (type == QLatin1String("video")) {
            s.width = stream["width"].toInt();
            s.height = stream["height"].toInt();
            const QStringList rate = stream["avg_frame_rate"].toString().split('/');
            if (rate.size() == 2) {
                s.rateNum = rate[0].toInt();
                s.rateDen = rate[1].toInt();
            }
            s.displayAspect = stream["display_aspect_ratio"].toString();
            s.colorSpace = stream["color_space"].toString();
            s.frames = stream["nb_read_frames"].toString().toInt();
            // The first video stream is kept; later ones do not replace it.
            if (!facts.video) facts.video = s;
        } else if (type == QLatin1String("audio")) {
            s.sampleRate = stream["sample_rate"].toString().toInt();
            s.channels = stream["channels"].toInt();
            if (!facts.audio) facts.audio = s;
        }
    }
    return facts;
}

QStringList ToolArguments(const QString& optionText) {
    QStringList words;
    QString error;
    if (!media::SplitOptionText(optionText, words, error)) return {};
    QStringList arguments;
    for (qsizetype i = 0; i < words.size(); ++i) {
        if (words[i] == QLatin1String("-vstrict")) {
            arguments << QStringLiteral("-strict:v");
        } else if (words[i] == QLatin1String("-astrict")) {
            arguments << QStringLiteral("-strict:a");
        } else if (words[i] == QLatin1String("-vol") && i + 1 < words.size()) {
            // A volume of 256 means unchanged: "-vol 512" becomes volume=2 and "-vol 128" becomes
            // volume=0.5. The ++i consumes the number, which would otherwise be passed on as a
            // word of its own.
            arguments << QStringLiteral("-af")
                      << QStringLiteral("volume=%1").arg(words[++i].toDouble() / 256.0);
        } else {
            arguments << words[i];
        }
    }
    return arguments;
}

bool ToolEncode(const QString& input, const QStringList& arguments, const QString& output) {
    bool ok = false;
    RunTool(
        QStringLiteral("ffmpeg"),
        QStringList{"-nostdin", "-v", "error", "-y", "-i", input} + arguments + QStringList{output},
        ok);
    return ok && QFileInfo(output).size() > 0;
}

}  // namespace stream_probe
