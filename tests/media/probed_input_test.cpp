/*
 * Checks that what a decoder learns on opening a file can stand in for the encoder's own probe of
 * it. The first suite compares the two sets of facts field by field over a range of clips. The
 * queue and change tests then hand the decoder's result to the encoder together with the path, and
 * count file openings to see whether it was used or the file was read again. That counter is read
 * before and after a step, and only the difference is compared.
 */
#include "media/probed_input.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <functional>

#include "media/decoder.h"
#include "media/encoder.h"
#include "media/input_openings.h"
#include "media/transcoder.h"
#include "support/table_rows.h"
#include "support/test_clips.h"

using test_clips::Clip;

namespace {

// Compares the parts and not the value, so 25/1 and 50/2 count as different. AVRational is a plain
// C struct with no equality of its own for EXPECT_EQ to use.
bool Same(AVRational a, AVRational b) {
    return a.num == b.num && a.den == b.den;
}

struct ClipRow {
    const char* name;
    // A function, so a clip is made or looked up when its row runs and not while the table is
    // being built. An empty result means there is no clip.
    std::function<QString()> path;
};

QString Made(const char* name, const char* arguments) {
    return test_clips::MadeWithTool(name, arguments);
}

const ClipRow kClipRows[] = {
    {"h264 with aac", [] { return test_clips::PathOf(Clip::H264Aac); }},
    {"mpeg4 with mp3 in avi", [] { return test_clips::PathOf(Clip::Mpeg4Mp3Avi); }},
    {"without audio", [] { return test_clips::PathOf(Clip::Silent); }},
    {"odd size", [] { return test_clips::PathOf(Clip::OddSize); }},
    {"ntsc rate", [] { return test_clips::PathOf(Clip::Ntsc); }},
    {"matroska", [] { return test_clips::PathOf(Clip::Matroska); }},
    {"subtitled", [] { return test_clips::PathOf(Clip::Subtitled); }},
    {"lossless rgb", [] { return test_clips::PathOf(Clip::GreyRamp); }},
    {"turned a quarter", [] { return test_clips::PathOf(Clip::Turned); }},
    {"mpeg-2 in a transport stream",
     [] {
         // No -f for the output is given, so the tool picks the container from the name's
         // extension.
         return Made("probed_mpeg2.ts",
                     "-f lavfi -i testsrc=s=64x48:r=25:d=1 -f lavfi -i sine=d=1 -c:v mpeg2video "
                     "-c:a mp2");
     }},
    {"motion jpeg with pcm in mov",
     [] {
         return Made("probed_mjpeg.mov",
                     "-f lavfi -i testsrc=s=64x48:r=24:d=1 -f lavfi -i sine=d=1:sample_rate=48000 "
                     "-c:v mjpeg -c:a pcm_s16le");
     }},
    {"real footage", [] { return test_clips::RealFootage(); }},
};

class ProbedInputTest : public ::testing::TestWithParam<ClipRow> {};

TEST_P(ProbedInputTest, TheDecodersOpeningGivesWhatTheEncodersProbeFinds) {
    const QString path = GetParam().path();
    // Skips the row instead of failing it, for made clips as well as for the real footage.
    if (path.isEmpty()) GTEST_SKIP() << "no such clip here";
    media::Decoder decoder;
    ASSERT_TRUE(decoder.Open(path)) << decoder.LastError().toStdString();
    const std::shared_ptr<const media::ProbedInput> probed = decoder.ProbedForEncoder();
    ASSERT_NE(probed, nullptr);
    ASSERT_NE(probed->Facts, nullptr);
    EXPECT_EQ(probed->FileName, path);
    EXPECT_EQ(probed->FileSize, QFileInfo(path).size());

    // The yardstick: a separate probe of the same file, which takes nothing from the decoder.
    media::InputFacts own;
    QString error;
    ASSERT_TRUE(media::ProbeInput(path, own, error)) << error.toStdString();
    const media::InputFacts& taken = *probed->Facts;
    EXPECT_EQ(taken.frameRate, own.frameRate);
    EXPECT_EQ(taken.durationUs, own.durationUs);
    EXPECT_EQ(taken.hasAudio, own.hasAudio);
    EXPECT_EQ(taken.sampleRate, own.sampleRate);
    EXPECT_EQ(taken.channels, own.channels);
    EXPECT_EQ(taken.sampleFormat, own.sampleFormat);
    EXPECT_EQ(taken.video.width, own.video.width);
    EXPECT_EQ(taken.video.height, own.video.height);
    EXPECT_EQ(taken.video.pixelFormat, own.video.pixelFormat);
    EXPECT_TRUE(Same(taken.video.timeBase, own.video.timeBase));
    EXPECT_TRUE(Same(taken.video.pixelAspect, own.video.pixelAspect));
    EXPECT_TRUE(Same(taken.video.frameRate, own.video.frameRate));
}

INSTANTIATE_TEST_SUITE_P(Media, ProbedInputTest, ::testing::ValuesIn(kClipRows), RowName());

// A copy of the sample clip of its own, since some rows change it.
QString FreshCopy(const QString& name) {
    return test_clips::CopyAs(Clip::H264Aac, name);
}

// The decoder is closed when this returns, and the shared pointer alone keeps the facts alive.
// ASSERT_TRUE cannot be used in a function that returns a value, so callers check the result for
// null.
std::shared_ptr<const media::ProbedInput> ProbedBy(const QString& path) {
    media::Decoder decoder;
    EXPECT_TRUE(decoder.Open(path)) << decoder.LastError().toStdString();
    return decoder.ProbedForEncoder();
}

TEST(ProbedInputQueueTest, TheDecoderOpensAFileOnceAndTheEncoderNotAgain) {
    const QString path = FreshCopy("probed_once.mp4");
    ASSERT_FALSE(path.isEmpty());
    const int64_t before = media::InputsOpenedOnThisThread();
    const auto probed = ProbedBy(path);
    EXPECT_EQ(media::InputsOpenedOnThisThread() - before, 1);
    ASSERT_NE(probed, nullptr);

    media::Encoder encoder;
    // AddTask returns the task's index, counted from 0, and a negative number on failure. The
    // index names the task in SetOutput and PlannedOutput below.
    const int taken = encoder.AddTask({path, probed});
    ASSERT_EQ(taken, 0) << encoder.LastError().toStdString();
    // Still measured from the start of the test: the 1 is the decoder's opening, so queueing added
    // none.
    EXPECT_EQ(media::InputsOpenedOnThisThread() - before, 1) << "the probed facts serve";
    const int own = encoder.AddTask({path});
    ASSERT_EQ(own, 1) << encoder.LastError().toStdString();
    EXPECT_EQ(media::InputsOpenedOnThisThread() - before, 2) << "without them it probes";

    // Either way the run is planned alike.
    media::TOutputOptions output;
    output.FileName = test_clips::Folder() + "/probed_once_out.avi";
    output.Options = " -b:v 300k -b:a 128k -c:a libmp3lame";
    // Both tasks get the same output, file name included, so a difference in the plans could only
    // come from where the facts came from. The run is never started, so sharing the name does no
    // harm.
    ASSERT_GE(encoder.SetOutput(taken, output), 0) << encoder.LastError().toStdString();
    ASSERT_GE(encoder.SetOutput(own, output), 0) << encoder.LastError().toStdString();
    EXPECT_EQ(encoder.PlannedOutput(taken).options, encoder.PlannedOutput(own).options);
    EXPECT_EQ(encoder.PlannedOutput(taken).notes, encoder.PlannedOutput(own).notes);
}

struct ChangeRow {
    const char* name;
    // Changes the probed file; false when it could not.
    std::function<bool(const QString& path)> change;
    bool readable;  // the encoder can still queue it
    // Counts only the AddTask call that is given the facts, not the one without them.
    int openings;   // how often the encoder opens it to queue it
};

// The last two values tell the cases apart: true with 0 means the facts were used, true with 1
// that the file was probed again, false with 1 that it was opened and refused, and false with 0
// that it was refused unopened.
const ChangeRow kChangeRows[] = {
    {"left as it was", [](const QString&) { return true; }, true, 0},
    {"touched",
     [](const QString& path) {
         // ReadWrite does not truncate, so size and content stay as they were and only the
         // modification time moves. A minute ahead is a clear difference even where file times are
         // coarse.
         QFile file(path);
         return file.open(QIODevice::ReadWrite) &&
                file.setFileTime(QDateTime::currentDateTime().addSecs(60),
                                 QFileDevice::FileModificationTime);
     },
     true, 1},
    {"replaced by another video",
     [](const QString& path) {
         // QFile::copy does not overwrite, so the old file has to go first.
         return QFile::remove(path) && QFile::copy(test_clips::PathOf(Clip::OddSize), path);
     },
     true, 1},
    {"replaced by text",
     [](const QString& path) {
         // The file closes at the end of the lambda, which flushes the text before the encoder
         // looks.
         QFile file(path);
         return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
                file.write("no video here\n") > 0;
     },
     false, 1},
    // Only regular files are opened: a missing one is told without opening anything.
    {"removed", [](const QString& path) { return QFile::remove(path); }, false, 0},
};

class ProbedInputChangeTest : public ::testing::TestWithParam<ChangeRow> {};

// The facts are of the file as it was probed: once it changes, the encoder reads it itself, and
// says what it would have said without them.
TEST_P(ProbedInputChangeTest, AFileChangedSinceItsProbeIsProbedAgain) {
    const ChangeRow& row = GetParam();
    const QString path =
        FreshCopy(QStringLiteral("probed_change_%1.mp4").arg(row.name).replace(' ', '_'));
    ASSERT_FALSE(path.isEmpty());
    const auto probed = ProbedBy(path);
    ASSERT_NE(probed, nullptr);
    // By now the decoder in ProbedBy is gone, so it no longer holds the file open while it is
    // changed or removed.
    ASSERT_TRUE(row.change(path));
    // Only the file left alone is queued without being opened.
    const bool unchanged = row.readable && row.openings == 0;
    EXPECT_EQ(media::StillTheFileProbed(*probed, path), unchanged);

    media::Encoder encoder;
    // Read after StillTheFileProbed, so that the difference covers the encoder alone.
    const int64_t before = media::InputsOpenedOnThisThread();
    const int withFacts = encoder.AddTask({path, probed});
    // Kept before the second AddTask, which may set another error.
    const QString errorWithFacts = encoder.LastError();
    EXPECT_EQ(media::InputsOpenedOnThisThread() - before, row.openings);
    const int withoutFacts = encoder.AddTask({path});
    EXPECT_EQ(withFacts >= 0, row.readable) << errorWithFacts.toStdString();
    EXPECT_EQ(withoutFacts >= 0, row.readable);
    EXPECT_EQ(errorWithFacts, encoder.LastError());
}

INSTANTIATE_TEST_SUITE_P(Media, ProbedInputChangeTest, ::testing::ValuesIn(kChangeRows), RowName());

// Both copies have the same bytes and so the same size, which must not be enough for a match.
TEST(ProbedInputQueueTest, AnotherNameIsNotTheFileProbed) {
    const QString path = FreshCopy("probed_named.mp4");
    const QString other = FreshCopy("probed_other.mp4");
    const auto probed = ProbedBy(path);
    ASSERT_NE(probed, nullptr);
    EXPECT_TRUE(media::StillTheFileProbed(*probed, path));
    EXPECT_FALSE(media::StillTheFileProbed(*probed, other));
}

TEST(ProbedInputQueueTest, NoFileOpenGivesNoFacts) {
    media::Decoder decoder;
    EXPECT_EQ(decoder.ProbedForEncoder(), nullptr);
    ASSERT_TRUE(decoder.Open(test_clips::PathOf(Clip::H264Aac)));
    EXPECT_NE(decoder.ProbedForEncoder(), nullptr);
    decoder.Close();
    EXPECT_EQ(decoder.ProbedForEncoder(), nullptr);
    // Closing drops the size along with the facts; -1 cannot be mistaken for the size of an empty
    // file.
    EXPECT_EQ(decoder.FileSize(), -1);
}

}  // namespace
