/*
 * Runs whole encoding jobs on a clip with one SubRip stream and asks the ffprobe tool what became
 * of that stream. The table test checks the source clip first, encodes it with the container and
 * options of one row, then compares the streams, packets and log lines with what the row expects.
 * The second test encodes to mkv and reads the time and length of the cues. Both wait for two
 * TaskEnded signals, take the result from the first, and need ffprobe to be found by its bare
 * name.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QSignalSpy>
#include <atomic>

#include "encoder_outputs.h"
#include "media/encoder.h"
#include "support/table_rows.h"
#include "support/test_clips.h"
#include "support/wait_until.h"

using media::Encoder;
using media::TTerminateInfo;
using test_clips::Clip;

namespace {

// One subtitle stream of a file as the ffprobe tool counts it.
struct SubtitleStream {
    QString codec;
    int packets = 0;
};

// The subtitle streams of `path`; false when the tool could not read the file.
bool ProbeSubtitles(const QString& path, QList<SubtitleStream>& streams) {
    QProcess probe;
    probe.start(QStringLiteral("ffprobe"),
                {"-v", "error", "-select_streams", "s", "-count_packets", "-show_entries",
                 "stream=codec_name,nb_read_packets", "-of", "csv=p=0", path});
    // A tool that can not be started ends up here as well: waitForFinished returns false then,
    // just as it does after 30 seconds without an end.
    if (!probe.waitForFinished(30000) || probe.exitStatus() != QProcess::NormalExit ||
        probe.exitCode() != 0) {
        return false;
    }
    // Up to here a failure leaves the caller's list as it was. From here on the list is rebuilt,
    // so a malformed line can leave it partly filled when false is returned.
    streams.clear();
    const QString text = QString::fromUtf8(probe.readAllStandardOutput());
    for (const QString& line : text.split('\n', Qt::SkipEmptyParts)) {
        // The tool prints one line per stream, such as "subrip,3". Trimming takes off the carriage
        // return that Windows line ends leave after the split. A count that is not a number
        // becomes 0.
        const QStringList fields = line.trimmed().split(',');
        if (fields.size() < 2) return false;
        streams.append({fields[0], fields[1].toInt()});
    }
    return true;
}

struct SubtitleRow {
    const char* name;
    const char* extension;
    const char* options;
    bool kept;            // the output holds the subtitle stream, copied as it is
    bool logged;          // a line of the Log signal tells of the dropped stream
    bool hooked = false;  // the pictures go through a hook on the way
};

// The second row differs from the first only in its hook, so a failure there alone points at the
// hooked path. With -sn the loss is asked for and no log line may tell of it; in avi and mp4 the
// container is the reason, and a line must.
const SubtitleRow kSubtitleRows[] = {
    {"mkv copies", "mkv", " -c:v mpeg4", true, false},
    {"mkv copies past the hook", "mkv", " -c:v mpeg4", true, false, true},
    {"mkv without subtitles", "mkv", " -c:v mpeg4 -sn", false, false},
    {"avi drops", "avi", " -c:v mpeg4", false, true},
    // mp4 carries text as mov_text only, so a SubRip stream can not be copied into it.
    {"mp4 drops", "mp4", "-c:v mpeg4", false, true},
};

class EncoderSubtitles : public ::testing::TestWithParam<SubtitleRow> {};

TEST_P(EncoderSubtitles, CopiedWhereTheContainerHoldsThem) {
    const SubtitleRow& row = GetParam();
    const QString input = test_clips::PathOf(Clip::Subtitled);
    ASSERT_FALSE(input.isEmpty());
    QList<SubtitleStream> source;
    ASSERT_TRUE(ProbeSubtitles(input, source));
    // The source is checked before the job, so that a wrong clip is not mistaken for a fault of
    // the encoder.
    ASSERT_EQ(source.size(), 1);
    ASSERT_EQ(source[0].codec, QStringLiteral("subrip"));
    ASSERT_EQ(source[0].packets, test_clips::kSubtitledCues);

    // The row's name goes into the file name, so the three mkv rows write to separate files.
    const QString base = QString::fromLatin1(row.name).replace(' ', '_');
    const QString output =
        QDir(test_clips::Folder()).filePath(base + "_subtitles." + row.extension);
    Encoder encoder;
    QSignalSpy ended(&encoder, &Encoder::TaskEnded);
    QSignalSpy logged(&encoder, &Encoder::Log);
    // Atomic, so the count holds whichever thread the hook is called on.
    std::atomic<int> hookCalls{0};
    if (row.hooked) {
        encoder.SetVideoInputHook([&](QImage& frame, int64_t, int) {
            frame.setPixel(0, 0, 0xffffffu);
            ++hookCalls;
        });
    }
    ASSERT_EQ(encoder.AddTask({input}), 0) << encoder.LastError().toStdString();
    media::TOutputOptions options =
        encoder_outputs::FromText(output, QString::fromLatin1(row.options));
    options.VideoHook = row.hooked;
    options.HookBitsPerPixel = 32;
    ASSERT_GE(encoder.SetOutput(0, options), 0) << encoder.LastError().toStdString();
    ASSERT_TRUE(encoder.Start());
    // One task, yet two signals are awaited; the first one carries the TTerminateInfo checked
    // below.
    ASSERT_TRUE(WaitUntil([&] { return ended.count() == 2; }));
    const auto info = ended.at(0).at(0).value<TTerminateInfo>();
    EXPECT_TRUE(info.Finished) << info.Message.toStdString();
    EXPECT_FALSE(info.Error) << info.Message.toStdString();
    if (row.hooked) {
        EXPECT_EQ(hookCalls.load(), test_clips::FactsOf(Clip::Subtitled).frames);
    }

    QList<SubtitleStream> got;
    ASSERT_TRUE(ProbeSubtitles(output, got));
    if (row.kept) {
        // Has to stop the test on a mismatch, since got[0] is read next.
        ASSERT_EQ(got.size(), 1);
        EXPECT_EQ(got[0].codec, QStringLiteral("subrip"));
        EXPECT_EQ(got[0].packets, test_clips::kSubtitledCues);
    } else {
        EXPECT_TRUE(got.isEmpty());
    }

    int subtitleLines = 0;
    for (const QList<QVariant>& signal : logged) {
        // Leaving out the first letter matches both "Subtitle" and "subtitle".
        if (signal.at(0).toString().contains(QStringLiteral("ubtitle"))) ++subtitleLines;
    }
    // Exactly one line is wanted for a dropped stream, so a message repeated for each packet fails
    // as silence does.
    EXPECT_EQ(subtitleLines, row.logged ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Media, EncoderSubtitles, ::testing::ValuesIn(kSubtitleRows), RowName());

// The copied cues keep their times, shifted with the pictures to the output's start.
TEST(EncoderSubtitleTimes, CuesKeepTheirTimes) {
    const QString input = test_clips::PathOf(Clip::Subtitled);
    ASSERT_FALSE(input.isEmpty());
    const QString output = QDir(test_clips::Folder()).filePath("subtitle_times.mkv");
    Encoder encoder;
    QSignalSpy ended(&encoder, &Encoder::TaskEnded);
    ASSERT_EQ(encoder.AddTask({input}), 0) << encoder.LastError().toStdString();
    const media::TOutputOptions options =
        encoder_outputs::FromText(output, QStringLiteral(" -c:v mpeg4"));
    ASSERT_GE(encoder.SetOutput(0, options), 0) << encoder.LastError().toStdString();
    ASSERT_TRUE(encoder.Start());
    ASSERT_TRUE(WaitUntil([&] { return ended.count() == 2; }));
    ASSERT_TRUE(ended.at(0).at(0).value<TTerminateInfo>().Finished);

    QProcess probe;
    probe.start(QStringLiteral("ffprobe"),
                {"-v", "error", "-select_streams", "s", "-show_entries",
                 "packet=pts_time,duration_time", "-of", "csv=p=0", output});
    ASSERT_TRUE(probe.waitForFinished(30000));
    const QStringList lines =
        QString::fromUtf8(probe.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    // Also guards the loop below: the two arrays hold three values each and must grow along with
    // kSubtitledCues.
    ASSERT_EQ(lines.size(), test_clips::kSubtitledCues);
    // In seconds: the second cue runs from 0.4 to 0.6, the third from 0.7 to 0.9. The tolerance of
    // 0.002 leaves room for mkv's usual rounding to milliseconds.
    const double starts[] = {0.0, 0.4, 0.7};
    const double durations[] = {0.3, 0.2, 0.2};
    for (int i = 0; i < lines.size(); ++i) {
        const QStringList fields = lines[i].trimmed().split(',');
        ASSERT_EQ(fields.size(), 2) << lines[i].toStdString();
        EXPECT_NEAR(fields[0].toDouble(), starts[i], 0.002) << i;
        EXPECT_NEAR(fields[1].toDouble(), durations[i], 0.002) << i;
    }
}

}  // namespace
