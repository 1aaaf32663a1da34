/*
 * Checks that the decoder hands out the right pictures at the right times, by playing clips whole,
 * seeking into them, cutting files short and reusing one decoder. A test opens a clip, calls
 * Decode to make a picture current, and reads it with FrameTime and CopyFrame; Seek makes the
 * target picture current, and the next Decode returns that same one. Expected values come from the
 * clip facts, a probing tool, or a plain decode from the start that is cached for the run.
 */
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <map>
#include <vector>

#include "media/decoder.h"
#include "support/table_rows.h"
#include "support/test_clips.h"
#include "tool_probe.h"

using test_clips::Clip;

namespace {

// Time of picture `index` of a clip, in microseconds.
int64_t PictureTime(Clip clip, int index) {
    const test_clips::VideoFacts facts = test_clips::FactsOf(clip);
    // Rounds to the nearest microsecond by adding half the divisor: at 30000/1001, picture 1 gives
    // 1001015000 / 30000 = 33367. The 64-bit index matters, since at that rate the product passes
    // 32-bit int range by picture 3.
    return (int64_t{index} * 1000000 * facts.rateDen + facts.rateNum / 2) / facts.rateNum;
}

// Containers with millisecond time bases round picture times to the millisecond.
constexpr int64_t kTimeSlackUs = 1000;

// Every picture of the clip in order, decoded from the start.
const std::vector<QImage>& PicturesOf(Clip clip) {
    // Filled once per clip and kept for the run, so the seek rows do not decode the same clip
    // again. Map entries stay in place, so returned references survive later insertions. A clip
    // that fails to open stays as an empty list, which the caller's size check catches.
    static std::map<Clip, std::vector<QImage>> decoded;
    auto [entry, added] = decoded.try_emplace(clip);
    if (added) {
        media::Decoder decoder;
        if (decoder.Open(test_clips::PathOf(clip))) {
            // The stored images share pixels with this one until the next CopyFrame, which has to
            // leave shared pixels alone.
            QImage image;
            while (decoder.Decode() && decoder.CopyFrame(image)) entry->second.push_back(image);
        }
    }
    return entry->second;
}

struct WholeClipRow {
    const char* name;
    Clip clip;
};

const WholeClipRow kWholeClipRows[] = {
    {"h264 with aac in mp4", Clip::H264Aac},
    {"mpeg4 with mp3 in avi", Clip::Mpeg4Mp3Avi},
    {"without audio", Clip::Silent},
    {"odd size", Clip::OddSize},
    {"one frame", Clip::OneFrame},
    {"ntsc rate", Clip::Ntsc},
    {"b-frames", Clip::Seekable},
    {"matroska", Clip::Matroska},
};

class WholeClipTest : public ::testing::TestWithParam<WholeClipRow> {};

TEST_P(WholeClipTest, DecodesEveryPictureInOrderThenReportsTheEnd) {
    const Clip clip = GetParam().clip;
    const QString path = test_clips::PathOf(clip);
    const std::vector<int64_t> expected = tool_probe::PictureTimes(path);
    ASSERT_EQ(static_cast<int>(expected.size()), test_clips::FactsOf(clip).frames);
    media::Decoder decoder;
    ASSERT_TRUE(decoder.Open(path)) << decoder.LastError().toStdString();
    EXPECT_LT(decoder.FrameTime(), 0) << "no picture before the first Decode";
    EXPECT_FALSE(decoder.Eof());

    std::vector<int64_t> times;
    while (decoder.Decode()) {
        times.push_back(decoder.FrameTime());
        ASSERT_LE(times.size(), 1000u) << "decoding never ends";
    }
    EXPECT_EQ(times, expected);
    EXPECT_TRUE(decoder.Eof());
    // The end counts as a failed Decode and leaves an error text, so a text alone is no sign of a
    // damaged file.
    EXPECT_FALSE(decoder.LastError().isEmpty());
    // The last picture stays the current one after the end.
    EXPECT_EQ(decoder.FrameTime(), expected.back());
    QImage image;
    EXPECT_TRUE(decoder.CopyFrame(image));
    EXPECT_FALSE(decoder.Decode());
}

INSTANTIATE_TEST_SUITE_P(Media, WholeClipTest, ::testing::ValuesIn(kWholeClipRows), RowName());

struct SeekRow {
    const char* name;
    Clip clip;
    int64_t targetUs;
    // The picture whose span holds the target: 1039999 / 40000 is 25, one microsecond short of
    // picture 26. Targets outside the clip land on the first or last picture.
    int picture;  // the picture shown at the target
};

// 25 fps, so picture n starts at n * 40 ms; keyframes every 10 pictures, 50 pictures in all.
const SeekRow kSeekRows[] = {
    {"mp4 start", Clip::Seekable, 0, 0},
    {"mp4 keyframe", Clip::Seekable, 400000, 10},
    {"mp4 between pictures", Clip::Seekable, 1030000, 25},
    {"mp4 just before the next picture", Clip::Seekable, 1039999, 25},
    {"mp4 picture after a keyframe", Clip::Seekable, 760000, 19},
    {"mp4 last picture", Clip::Seekable, 1970000, 49},
    {"mp4 before the start", Clip::Seekable, -500000, 0},
    {"mp4 beyond the end", Clip::Seekable, 5000000, 49},
    {"mkv between pictures", Clip::Matroska, 1030000, 25},
    {"mkv picture before a keyframe", Clip::Matroska, 1180000, 29},
    {"mkv beyond the end", Clip::Matroska, 60000000, 49},
    {"one frame clip later on", Clip::OneFrame, 1000000, 0},
};

class SeekTest : public ::testing::TestWithParam<SeekRow> {};

TEST_P(SeekTest, LandsOnThePictureShownAtTheTarget) {
    const SeekRow& row = GetParam();
    const std::vector<QImage>& pictures = PicturesOf(row.clip);
    ASSERT_EQ(static_cast<int>(pictures.size()), test_clips::FactsOf(row.clip).frames);
    media::Decoder decoder;
    ASSERT_TRUE(decoder.Open(test_clips::PathOf(row.clip)));
    ASSERT_TRUE(decoder.Decode());  // somewhere else first, so the seek has to move

    ASSERT_TRUE(decoder.Seek(row.targetUs)) << decoder.LastError().toStdString();
    EXPECT_NEAR(decoder.FrameTime(), PictureTime(row.clip, row.picture), kTimeSlackUs);
    QImage image;
    ASSERT_TRUE(decoder.CopyFrame(image));
    // Compared with a straight decode, so a seek that gives the right time but pixels built on
    // missing references fails here.
    EXPECT_EQ(image, pictures[row.picture]);

    // The next Decode hands out that same picture, the one after moves on.
    ASSERT_TRUE(decoder.Decode());
    EXPECT_NEAR(decoder.FrameTime(), PictureTime(row.clip, row.picture), kTimeSlackUs);
    // Picture 49 of 50 has no successor, so there the second Decode has to report the end.
    const bool last = row.picture + 1 == static_cast<int>(pictures.size());
    EXPECT_EQ(decoder.Decode(), !last);
    if (last) {
        EXPECT_TRUE(decoder.Eof());
    } else {
        EXPECT_NEAR(decoder.FrameTime(), PictureTime(row.clip, row.picture + 1), kTimeSlackUs);
        ASSERT_TRUE(decoder.CopyFrame(image));
        EXPECT_EQ(image, pictures[row.picture + 1]);
    }
}

INSTANTIATE_TEST_SUITE_P(Media, SeekTest, ::testing::ValuesIn(kSeekRows), RowName());

TEST(DecoderSeekTest, DecodingGoesOnToTheEndAfterASeek) {
    media::Decoder decoder;
    ASSERT_TRUE(decoder.Open(test_clips::PathOf(Clip::Seekable)));
    ASSERT_TRUE(decoder.Seek(1000000));
    int pictures = 0;
    while (decoder.Decode() && pictures < 1000) ++pictures;
    // 1000000 us is the start of picture 25, which the first Decode hands out, so 25 to 49 make 25
    // pictures.
    EXPECT_EQ(pictures, 25);
    EXPECT_TRUE(decoder.Eof());
}

TEST(DecoderSeekTest, ASeekAfterTheEndStartsOver) {
    media::Decoder decoder;
    ASSERT_TRUE(decoder.Open(test_clips::PathOf(Clip::Silent)));
    while (decoder.Decode()) {
    }
    ASSERT_TRUE(decoder.Eof());
    ASSERT_TRUE(decoder.Seek(0));
    EXPECT_FALSE(decoder.Eof());
    ASSERT_TRUE(decoder.Decode());
    EXPECT_EQ(decoder.FrameTime(), 0);
    ASSERT_TRUE(decoder.Decode());
    // The clip runs at 10 pictures a second, so the second one starts at 100000 us.
    EXPECT_EQ(decoder.FrameTime(), 100000);
}

TEST(DecoderSeekTest, SmallStepsForwardLandWhereAFreshSeekLands) {
    // Scrubbing forward decodes on from the picture shown; it must land on the same pictures
    // as a seek from a keyframe, B-frames and forward and backward steps included.
    const QString clip = test_clips::PathOf(Clip::Seekable);
    // Lives through the whole list, while `fresh` is opened anew for each target and knows no
    // earlier position.
    media::Decoder scrubbing;
    ASSERT_TRUE(scrubbing.Open(clip));
    // 390000 and 410000 lie on both sides of the keyframe at 400000, 1030000 and 1039999 stay in
    // one picture, and 900000 goes back from 1500000.
    for (const int64_t target : {0, 30000, 70000, 390000, 410000, 1030000, 1039999, 1500000, 900000,
                                 950000, 1970000, 1990000}) {
        SCOPED_TRACE(target);
        ASSERT_TRUE(scrubbing.Seek(target));
        ASSERT_TRUE(scrubbing.Decode());
        media::Decoder fresh;
        ASSERT_TRUE(fresh.Open(clip));
        ASSERT_TRUE(fresh.Seek(target));
        ASSERT_TRUE(fresh.Decode());
        EXPECT_EQ(scrubbing.FrameTime(), fresh.FrameTime());
        QImage stepped;
        QImage direct;
        ASSERT_TRUE(scrubbing.CopyFrame(stepped) && fresh.CopyFrame(direct));
        EXPECT_EQ(stepped, direct);
    }
}

TEST(DecoderSeekTest, NothingToSeekWhenClosed) {
    media::Decoder decoder;
    EXPECT_FALSE(decoder.Seek(0));
    EXPECT_FALSE(decoder.Decode());
    // A closed decoder counts as being at its end, so a loop that waits for Eof stops.
    EXPECT_TRUE(decoder.Eof());
    EXPECT_FALSE(decoder.LastError().isEmpty());
}

TEST(DecoderPictureTest, SolidRedComesOutRed) {
    media::Decoder decoder;
    ASSERT_TRUE(decoder.Open(test_clips::PathOf(Clip::Red)));
    decoder.SetOutputDepth(32);
    ASSERT_TRUE(decoder.Decode());
    QImage image;
    ASSERT_TRUE(decoder.CopyFrame(image));
    EXPECT_EQ(image.format(), QImage::Format_RGB32);
    EXPECT_EQ(image.size(), QSize(32, 32));
    // The tolerance allows for lossy coding and colour conversion; the corners show that the edges
    // are converted too.
    for (const QPoint point : {QPoint(16, 16), QPoint(0, 0), QPoint(31, 31)}) {
        const QColor color = image.pixelColor(point);
        EXPECT_GE(color.red(), 240) << point.x() << "," << point.y();
        EXPECT_LE(color.green(), 15);
        EXPECT_LE(color.blue(), 15);
    }
}

TEST(DecoderPictureTest, OddSizesKeepTheirSizeAndAreOpaque) {
    media::Decoder decoder;
    ASSERT_TRUE(decoder.Open(test_clips::PathOf(Clip::OddSize)));
    ASSERT_TRUE(decoder.Decode());
    QImage image;
    ASSERT_TRUE(decoder.CopyFrame(image));
    // Both sides are odd, so the last column and row are where a conversion with halved chroma
    // would fall short.
    ASSERT_EQ(image.size(), QSize(35, 27));
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) ASSERT_EQ(qAlpha(row[x]), 255) << x << "," << y;
    }
}

TEST(DecoderPictureTest, AKeptImageIsOverwrittenInPlace) {
    media::Decoder decoder;
    ASSERT_TRUE(decoder.Open(test_clips::PathOf(Clip::H264Aac)));
    // Wrong in size and format on purpose: the first CopyFrame has to replace it, the second only
    // to fill it.
    QImage image(10, 10, QImage::Format_ARGB32);
    ASSERT_TRUE(decoder.Decode());
    ASSERT_TRUE(decoder.CopyFrame(image));
    EXPECT_EQ(image.size(), QSize(64, 48));
    EXPECT_EQ(image.format(), QImage::Format_RGB32);
    // A deep copy: plain assignment would share the pixels, and the next CopyFrame would then have
    // to move to new memory.
    const QImage first = image.copy();
    const uchar* pixels = image.constBits();

    ASSERT_TRUE(decoder.Decode());
    ASSERT_TRUE(decoder.CopyFrame(image));
    EXPECT_EQ(image.constBits(), pixels);
    EXPECT_NE(image, first) << "the test pattern moves from one picture to the next";
}

TEST(DecoderPictureTest, ASharedImageIsNotChangedBehindItsOtherOwner) {
    media::Decoder decoder;
    ASSERT_TRUE(decoder.Open(test_clips::PathOf(Clip::H264Aac)));
    ASSERT_TRUE(decoder.Decode());
    QImage image;
    ASSERT_TRUE(decoder.CopyFrame(image));
    const QImage kept = image;  // shares the pixels
    // Holds its own pixels, since `kept` itself would change along with `image` if sharing were
    // ignored.
    const QImage before = image.copy();
    ASSERT_TRUE(decoder.Decode());
    ASSERT_TRUE(decoder.CopyFrame(image));
    EXPECT_EQ(kept, before);
}

TEST(DecoderPictureTest, NoPictureBeforeTheFirstDecode) {
    media::Decoder decoder;
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::black);
    // Fails while closed and again when open but not decoded; the image is checked after both.
    EXPECT_FALSE(decoder.CopyFrame(image));
    ASSERT_TRUE(decoder.Open(test_clips::PathOf(Clip::Silent)));
    EXPECT_FALSE(decoder.CopyFrame(image));
    EXPECT_EQ(image.size(), QSize(4, 4)) << "left as it was";
}

TEST(DecoderPictureTest, OnlyThirtyTwoBitOutputIsAccepted) {
    media::Decoder decoder;
    decoder.SetOutputDepth(24);
    EXPECT_FALSE(decoder.LastError().isEmpty());
    // A refused depth leaves an error text and the old value in force.
    EXPECT_EQ(decoder.OutputDepth(), 32);
    ASSERT_TRUE(decoder.Open(test_clips::PathOf(Clip::Silent)));
    decoder.SetOutputDepth(32);
    EXPECT_TRUE(decoder.LastError().isEmpty());
    ASSERT_TRUE(decoder.Decode());
    QImage image;
    ASSERT_TRUE(decoder.CopyFrame(image));
    EXPECT_EQ(image.depth(), 32);
}

struct DamagedRow {
    const char* name;
    Clip clip;
    const char* fileName;
};

const DamagedRow kDamagedRows[] = {
    {"avi", Clip::Mpeg4Mp3Avi, "cut.avi"},
    {"mkv", Clip::Matroska, "cut.mkv"},
    {"mp4", Clip::Seekable, "cut.mp4"},
};

class DamagedClipTest : public ::testing::TestWithParam<DamagedRow> {};

// Whatever part of a cut file can be read is decoded, and then it ends.
TEST_P(DamagedClipTest, DecodingACutFileEnds) {
    const DamagedRow& row = GetParam();
    const QString path = test_clips::TruncatedCopy(row.clip, 0.3, row.fileName);
    media::Decoder decoder;
    // A cut file may be refused, for instance when the container's index was in the lost part, but
    // then it has to say why.
    if (!decoder.Open(path)) {
        EXPECT_FALSE(decoder.LastError().isEmpty());
        return;
    }
    int pictures = 0;
    while (decoder.Decode()) ASSERT_LE(++pictures, 1000) << "decoding never ends";
    EXPECT_TRUE(decoder.Eof());
    EXPECT_LT(pictures, test_clips::FactsOf(row.clip).frames);
    // Either outcome of the seek is accepted, as long as a failure leaves a text.
    EXPECT_TRUE(decoder.Seek(0) || !decoder.LastError().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Media, DamagedClipTest, ::testing::ValuesIn(kDamagedRows), RowName());

// Many files through one decoder, as the job list's probe does; run under a leak checker.
TEST(DecoderCycleTest, OpenDecodeSeekCloseAgainAndAgain) {
    const Clip clips[] = {Clip::H264Aac, Clip::Mpeg4Mp3Avi, Clip::Seekable, Clip::Matroska,
                          Clip::OddSize};
    media::Decoder decoder;
    QImage image;
    for (int round = 0; round < 4; ++round) {
        for (const Clip clip : clips) {
            ASSERT_TRUE(decoder.Open(test_clips::PathOf(clip)));
            ASSERT_TRUE(decoder.Decode());
            // The same image goes through clips of different sizes, so CopyFrame has to reallocate
            // it along the way.
            ASSERT_TRUE(decoder.CopyFrame(image));
            ASSERT_FALSE(decoder.FileInfoText().isEmpty());
            ASSERT_TRUE(decoder.Seek(PictureTime(clip, 3)));
            ASSERT_TRUE(decoder.Decode());
            if (round % 2) decoder.Close();  // and every other round the next Open closes it
        }
    }
}

TEST(DecoderCycleTest, AMovedDecoderKeepsItsFileAndPlace) {
    media::Decoder decoder;
    ASSERT_TRUE(decoder.Open(test_clips::PathOf(Clip::Silent)));
    ASSERT_TRUE(decoder.Decode());
    media::Decoder moved = std::move(decoder);
    ASSERT_TRUE(moved.IsOpen());
    EXPECT_EQ(moved.FrameTime(), 0);
    ASSERT_TRUE(moved.Decode());
    // Going on to the second picture shows that the position moved along, not just the open file.
    EXPECT_EQ(moved.FrameTime(), 100000);
}

}  // namespace
