/*
 * Gives the encoder damaged, unsuitable or oversized material and checks that the trouble is
 * explained and does not stop the rest of the queue. In the damage test each row copies a clip,
 * queues it ahead of an intact one and spoils the copy or its output folder before starting the
 * run. The other two tests cover inputs refused while queueing and a failure that shows only
 * during encoding.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <functional>

#include "encoder_outputs.h"
#include "media/encoder.h"
#include "support/table_rows.h"
#include "support/test_clips.h"
#include "support/wait_until.h"

using media::Encoder;
using media::TTerminateInfo;
using test_clips::Clip;

namespace {

// One damaged job, queued before a sound one: the damaged job must end on its own and the
// queue must go on to the next.
struct DamageRow {
    // With spaces turned into underscores it also begins the names of the row's files and folder,
    // so two rows must not share one.
    const char* name;
    Clip source;
    // Spoils the queued input or output between queueing and starting.
    std::function<void(const QString& input, const QString& outputFolder)> spoil;
    // False leaves the outcome open, it does not ask for success: a damaged input may still give a
    // usable part or may fail.
    bool mustFail;
};

// Keeps the first two fifths: a file of 10000 bytes is left with 4000, so the start is intact and
// the rest is missing. A failed ASSERT leaves only this function, not the test that called it.
void CutShort(const QString& path) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.resize(file.size() * 2 / 5));
}

void Scribble(const QString& path) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // Overwrite runs of bytes across the middle of the file, where the packets are.
    for (qint64 at = file.size() / 3; at < file.size() * 2 / 3; at += 4096) {
        // Spoils 512 bytes in each 4096 of the middle third and leaves both ends as they were. In
        // a file of 36000 bytes the runs begin at 12000, 16096 and 20192; the next, 24288, is past
        // the limit of 24000.
        file.seek(at);
        file.write(QByteArray(512, char(0x5a)));
    }
}

// Only the missing folder has to fail, since there is nowhere to write. The damaged inputs can
// still hold packets that decode.
const DamageRow kDamage[] = {
    {"output folder removed", Clip::Silent,
     [](const QString&, const QString& folder) { ASSERT_TRUE(QDir(folder).removeRecursively()); },
     true},
    {"input cut short", Clip::Matroska,
     [](const QString& input, const QString&) { CutShort(input); }, false},
    {"input with damaged packets", Clip::Seekable,
     [](const QString& input, const QString&) { Scribble(input); }, false},
};

class EncoderDamage : public ::testing::TestWithParam<DamageRow> {};

TEST_P(EncoderDamage, EndsThatTaskAndGoesOn) {
    const DamageRow& row = GetParam();
    const QString tag = QString::fromLatin1(row.name).replace(' ', '_');
    // Works on a copy, because the spoiling would otherwise ruin the clip for the other tests. The
    // suffix of the source is kept.
    const QString input = test_clips::CopyAs(
        row.source, tag + "_input." + QFileInfo(test_clips::PathOf(row.source)).suffix());
    const QString folder = QDir(test_clips::Folder()).filePath(tag + "_out");
    ASSERT_TRUE(QDir().mkpath(folder));

    Encoder encoder;
    QSignalSpy ended(&encoder, &Encoder::TaskEnded);
    ASSERT_EQ(encoder.AddTask({input}), 0);
    ASSERT_GE(
        encoder.SetOutput(0, encoder_outputs::FromText(folder + "/damaged.avi", " -c:v mpeg4")), 0);
    ASSERT_EQ(encoder.AddTask({test_clips::PathOf(Clip::Silent)}), 1);
    // Lies outside the damaged job's folder, which one row removes altogether.
    const QString sound = QDir(test_clips::Folder()).filePath(tag + "_sound.avi");
    ASSERT_GE(encoder.SetOutput(1, encoder_outputs::FromText(sound, " -c:v mpeg4")), 0);
    // Must come after both outputs were accepted and before Start, so that the damage is met by
    // the run and not refused while queueing.
    row.spoil(input, folder);

    ASSERT_TRUE(encoder.Start());
    ASSERT_TRUE(WaitUntil([&] { return ended.count() == 3; }));
    const auto first = ended.at(0).at(0).value<TTerminateInfo>();
    EXPECT_EQ(first.TaskIndex, 0);
    // Reads as "if the row must fail, the task reported an error"; rows without that demand pass
    // either way.
    EXPECT_TRUE(!row.mustFail || first.Error);
    // Whatever the task made of the damage, a failure says why.
    EXPECT_TRUE(!first.Error || !first.Message.isEmpty());
    const auto second = ended.at(1).at(0).value<TTerminateInfo>();
    EXPECT_EQ(second.TaskIndex, 1);
    EXPECT_TRUE(second.Finished) << second.Message.toStdString();
    EXPECT_TRUE(QFileInfo(sound).size() > 0);
    EXPECT_EQ(ended.at(2).at(0).value<TTerminateInfo>().TaskIndex, -1);
}

INSTANTIATE_TEST_SUITE_P(Damage, EncoderDamage, ::testing::ValuesIn(kDamage), RowName());

TEST(EncoderFailureTest, OnlyRegularFilesOfATakableSizeAreQueued) {
    Encoder encoder;
    // A pipe would block the opening until someone wrote to it.
    const QString fifo = QDir(test_clips::Folder()).filePath("pipe.mp4");
    ASSERT_EQ(mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    EXPECT_EQ(encoder.AddTask({fifo}), -1);
    EXPECT_TRUE(encoder.LastError().contains("not a regular file"))
        << encoder.LastError().toStdString();

    const QString huge = test_clips::MadeWithTool(
        "huge.mkv", "-f lavfi -i color=size=8192x8192 -frames:v 1 -c:v mjpeg");
    ASSERT_FALSE(huge.isEmpty());
    // A side of 8192 is over both limits, 7680 for the long side and 4800 for the short one, so
    // the picture is refused at queueing, before any output is set.
    EXPECT_EQ(encoder.AddTask({huge}), -1);
    EXPECT_TRUE(encoder.LastError().contains(
        "is 8192x8192 pixels, more than a job can take: at most 7680 pixels "
        "on the long side and 4800 on the short side"))
        << encoder.LastError().toStdString();
    EXPECT_EQ(encoder.TaskCount(), 0);
}

TEST(EncoderFailureTest, APictureTooLargeForRealMediaSaysSo) {
    // Static so heavy that not even the coarsest quantiser brings a 720p picture under the
    // muxer's 64 kB packets.
    const QString input = test_clips::MadeWithTool(
        "static_720p.mp4",
        "-f lavfi -i testsrc2=size=1280x720:rate=25:duration=0.2 -vf noise=alls=100:allf=t "
        "-c:v mpeg4 -q:v 2");
    ASSERT_FALSE(input.isEmpty());

    Encoder encoder;
    QSignalSpy ended(&encoder, &Encoder::TaskEnded);
    ASSERT_EQ(encoder.AddTask({input}), 0);
    const QString output = QDir(test_clips::Folder()).filePath("static_(new).rm");
    // Accepted here: 1280x720 is 921600 pixels, exactly the most that planning leaves unscaled for
    // RealMedia, so the size of the coded picture comes to light only in the run.
    ASSERT_GE(encoder.SetOutput(0, encoder_outputs::FromText(output, " -c:v rv20")), 0);
    ASSERT_TRUE(encoder.Start());
    ASSERT_TRUE(WaitUntil([&] { return ended.count() == 2; }));
    const auto info = ended.at(0).at(0).value<TTerminateInfo>();
    // The task has to end with an error that gives the reason, as a picture over the packet limit
    // cannot be stored.
    EXPECT_TRUE(info.Error);
    EXPECT_TRUE(info.Message.contains("more than RealMedia's packets of 65535 bytes hold"))
        << info.Message.toStdString();
}

}  // namespace
