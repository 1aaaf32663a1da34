/*
 * Makes short MPEG-TS inputs by joining one-second pieces with chosen starting clocks, in one case
 * overwriting some of the bytes, and runs each through a whole job to mp4. The table holds
 * functions instead of bytes, so the pieces are made only when a test runs. Afterwards the length
 * of the output and the positions reported on the way are checked.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSignalSpy>

#include "encoder_outputs.h"
#include "media/encoder.h"
#include "stream_probe.h"
#include "support/table_rows.h"
#include "support/test_clips.h"
#include "support/wait_until.h"

// Inputs whose clock jumps or whose packets are damaged: the job goes on as a player would,
// and its output is never longer than the input.
namespace {

using media::Encoder;
using media::TTerminateInfo;

// One second of MPEG-TS whose clock starts at `offset` seconds.
QByteArray TransportSecond(int offset) {
    // The offset is part of the file name, so pieces with different clocks do not overwrite one
    // another.
    const QString path = test_clips::MadeWithTool(
        QString("second_at_%1.ts").arg(offset),
        QString("-f lavfi -i testsrc=size=64x48:rate=25:duration=1 -f lavfi -i "
                "sine=sample_rate=44100:duration=1 -c:v mpeg2video -c:a mp2 -output_ts_offset %1 "
                "-f mpegts")
            .arg(offset));
    QFile file(path);
    return !path.isEmpty() && file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Bytes overwritten across the middle third of the file, where the packets are.
QByteArray Scribbled(QByteArray bytes) {
    // In 90000 bytes this hits 30000, 33000 and so on up to 57000, ten places. A run is as long as
    // one transport packet, but 3000 is no multiple of 188, so the runs drift against the packet
    // borders. The size stays the same.
    for (qsizetype at = bytes.size() / 3; at < bytes.size() * 2 / 3; at += 3000)
        bytes.replace(at, 188, QByteArray(188, char(0x5a)));
    return bytes;
}

struct TimingRow {
    const char* name;
    std::function<QByteArray()> make;
};

// Transport streams can be joined byte by byte. In the first row the clock goes from about 11 to
// 1810 seconds at the join; in the last it runs on from 10 to 12, leaving the damage as the only
// disturbance.
const TimingRow kTimings[] = {
    {"thirty minutes jumped over", [] { return TransportSecond(10) + TransportSecond(1810); }},
    {"the clock reset", [] { return TransportSecond(1810) + TransportSecond(10); }},
    {"damaged packets in the middle",
     [] { return Scribbled(TransportSecond(10) + TransportSecond(11)); }},
};

class EncoderTimestamps : public ::testing::TestWithParam<TimingRow> {};

TEST_P(EncoderTimestamps, FinishesNoLongerThanTheInput) {
    const TimingRow& row = GetParam();
    const QByteArray bytes = row.make();
    ASSERT_FALSE(bytes.isEmpty());
    const QString tag = QString::fromLatin1(row.name).replace(' ', '_');
    const QString input = test_clips::WriteFile(tag + ".ts", bytes);
    const QString output = QDir(test_clips::Folder()).filePath(tag + "_(new).mp4");

    Encoder encoder;
    QSignalSpy ended(&encoder, &Encoder::TaskEnded);
    QSignalSpy progress(&encoder, &Encoder::Progress);
    ASSERT_EQ(encoder.AddTask({input}), 0) << encoder.LastError().toStdString();
    ASSERT_GE(encoder.SetOutput(0, encoder_outputs::FromText(output, " -c:v mpeg4 -c:a aac")), 0);
    ASSERT_TRUE(encoder.Start());
    ASSERT_TRUE(WaitUntil([&] { return ended.count() == 2; }));
    const auto info = ended.at(0).at(0).value<TTerminateInfo>();
    ASSERT_TRUE(info.Finished) << info.Message.toStdString();

    const stream_probe::FileFacts facts = stream_probe::Probe(output);
    ASSERT_TRUE(facts.readable);
    // Two pieces of one second make 2 seconds, with a little room for the last frames; a jump
    // carried into the output would give about 1801. The lower limit allows for what the damaged
    // packets lose.
    EXPECT_LE(facts.durationSeconds, 2.2);
    EXPECT_GE(facts.durationSeconds, 1.5);
    for (const QList<QVariant>& report : progress) {
        const qint64 position = report.at(1).toLongLong();
        const qint64 total = report.at(2).toLongLong();
        EXPECT_GE(position, 0);
        // A report may come without a usable total, and then there is nothing to hold the position
        // against.
        if (total > 0) {
            EXPECT_LE(position, total);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Inputs, EncoderTimestamps, ::testing::ValuesIn(kTimings), RowName());

}  // namespace
