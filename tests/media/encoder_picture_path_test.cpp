// The hooked pictures' way through the engine: pooled frames, short queues and decoded pictures
// let go early must give the very pixels of converting each picture by itself.

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QSignalSpy>
#include <cstring>
#include <string>
#include <vector>

#include "decoded_pictures.h"
#include "encoder_outputs.h"
#include "media/encoder.h"
#include "media/picture_converter.h"
#include "media/row_band.h"
#include "support/test_clips.h"
#include "support/wait_until.h"

extern "C" {
#include <libavutil/imgutils.h>
#include <libavutil/pixdesc.h>
}

using test_clips::Clip;

namespace {

using decoded_pictures::DecodeAll;
using decoded_pictures::SamePixels;

// Paints the n-th picture it is given: a band that moves with n over colours turned with n,
// so a picture that reached the wrong call, or pixels left from another picture, show.
void Paint(QImage& image, int n) {
    const int band = n % std::max(1, image.height());
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            line[x] ^= static_cast<QRgb>(n * 0x030507 + x);
            if (y == band) line[x] = qRgb(255, 255 - n, x);
        }
    }
}

// The pictures the engine should write: each input picture into RGB, painted, and back, one
// at a time with fresh converters and nothing shared between pictures.
std::vector<media::FramePtr> PaintedByHand(const std::vector<media::FramePtr>& input) {
    std::vector<media::FramePtr> expected;
    for (size_t n = 0; n < input.size(); ++n) {
        media::PictureConverter converter;
        media::PictureRestorer restorer;
        QImage image;
        if (!converter.ToRgb32(*input[n], image)) return {};
        Paint(image, static_cast<int>(n));
        media::FramePtr rgb(av_frame_alloc());
        rgb->format = AV_PIX_FMT_RGB32;
        rgb->width = image.width();
        rgb->height = image.height();
        rgb->data[0] = image.bits();
        rgb->linesize[0] = static_cast<int>(image.bytesPerLine());
        media::FramePtr back = restorer.FromRgb32(*rgb, *input[n]);
        if (!back) return {};
        expected.push_back(std::move(back));
    }
    return expected;
}

// Runs one task from `input` into `output` with `codec` (option text) and the encoder's hooks
// as the caller set them; false, with the engine's message, when it did not finish.
bool EncodeOne(media::Encoder& encoder, const QString& input, const QString& output,
               const QString& codec, QString& message) {
    QSignalSpy ended(&encoder, &media::Encoder::TaskEnded);
    media::TOutputOptions options = encoder_outputs::FromText(output, codec);
    options.VideoHook = true;
    options.HookBitsPerPixel = 32;
    if (encoder.AddTask({input}) != 0 || encoder.SetOutput(0, options) < 0 || !encoder.Start())
        return false;
    if (!WaitUntil([&] { return ended.count() == 2; })) return false;
    const auto end = ended.at(0).at(0).value<media::TTerminateInfo>();
    message = end.Message;
    return end.Finished;
}

struct PathRow {
    const char* name;
    Clip clip;
};

// Clips whose pictures reach the output one for one, at their own size and format.
const PathRow kPathRows[] = {
    {"h264_with_sound", Clip::H264Aac}, {"b_frames", Clip::Seekable},
    {"matroska", Clip::Matroska},       {"three_seconds_with_sound", Clip::LongAac},
    {"ntsc_rate", Clip::Ntsc},          {"bt709", Clip::Bt709},
};

class EncoderPicturePath : public ::testing::TestWithParam<PathRow> {};

TEST_P(EncoderPicturePath, WritesThePixelsOfConvertingEachPictureByItself) {
    const QString input = test_clips::PathOf(GetParam().clip);
    ASSERT_FALSE(input.isEmpty());
    const QString output =
        QDir(test_clips::Folder()).filePath(QStringLiteral("path_%1.mkv").arg(GetParam().name));
    QFile::remove(output);

    media::Encoder encoder;
    int calls = 0;  // the hook runs on one thread, a picture at a time, in order
    encoder.SetVideoInputHook([&calls](QImage& image, int64_t, int) { Paint(image, calls++); });
    QString message;
    // Lossless, so the file holds exactly the pictures the engine made.
    ASSERT_TRUE(EncodeOne(encoder, input, output, QStringLiteral(" -c:v ffv1"), message))
        << message.toStdString();

    const std::vector<media::FramePtr> expected = PaintedByHand(DecodeAll(input));
    const std::vector<media::FramePtr> written = DecodeAll(output);
    ASSERT_EQ(static_cast<int>(expected.size()), test_clips::FactsOf(GetParam().clip).frames);
    ASSERT_EQ(written.size(), expected.size());
    EXPECT_EQ(calls, static_cast<int>(expected.size()));
    for (size_t n = 0; n < expected.size(); ++n)
        EXPECT_TRUE(SamePixels(*written[n], *expected[n])) << "picture " << n;
}

INSTANTIATE_TEST_SUITE_P(Clips, EncoderPicturePath, ::testing::ValuesIn(kPathRows),
                         [](const auto& info) { return std::string(info.param.name); });

// The band of rows the n-th picture gets drawn on: it moves with n and sometimes is empty.
media::RowBand DrawnRows(int n, int height) {
    if (n % 5 == 4) return {};
    const int top = (n * 7) % std::max(1, height - 6);
    return {top, std::min(height, top + 3 + n % 4)};
}

// Runs `input` through the engine into a lossless file with a hook that paints the band of
// each picture, naming the band first through the rows hook when `rowsOnly`.
std::vector<media::FramePtr> EncodeBands(const QString& input, const QString& name, bool rowsOnly) {
    const QString output = QDir(test_clips::Folder()).filePath(name);
    QFile::remove(output);
    media::Encoder encoder;
    int calls = 0;
    encoder.SetVideoInputHook([&calls](QImage& image, int64_t, int) {
        const media::RowBand band = DrawnRows(calls++, image.height());
        for (int y = band.Top; y < band.Bottom; ++y)
            for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, qRgb(250, 10 + y, x));
    });
    int asked = 0;
    if (rowsOnly) {
        encoder.SetVideoRowsHook([&asked](QImage& scratch, int64_t, int) {
            const media::RowBand band = DrawnRows(asked, scratch.height());
            // The hook is not called for a picture nothing is drawn on.
            ++asked;
            return std::pair(band.Top, band.Bottom);
        });
        // Pictures without a band skip the hook, so its count follows the rows hook's.
        encoder.SetVideoInputHook([&asked](QImage& image, int64_t, int) {
            const media::RowBand band = DrawnRows(asked - 1, image.height());
            for (int y = band.Top; y < band.Bottom; ++y)
                for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, qRgb(250, 10 + y, x));
        });
    }
    QString message;
    if (!EncodeOne(encoder, input, output, QStringLiteral(" -c:v ffv1"), message)) return {};
    return DecodeAll(output);
}

bool SameRows(const AVFrame& a, const AVFrame& b, int plane, int row) {
    int widths[4] = {};
    av_image_fill_linesizes(widths, static_cast<AVPixelFormat>(a.format), a.width);
    return std::memcmp(a.data[plane] + row * a.linesize[plane],
                       b.data[plane] + row * b.linesize[plane], widths[plane]) == 0;
}

class EncoderRowsOnly : public ::testing::TestWithParam<PathRow> {};

TEST_P(EncoderRowsOnly, TheDrawnRowsMatchTheWholePicturesPathAndTheRestStaysDecoded) {
    const QString input = test_clips::PathOf(GetParam().clip);
    ASSERT_FALSE(input.isEmpty());
    const std::string name = GetParam().name;
    const std::vector<media::FramePtr> decoded = DecodeAll(input);
    const std::vector<media::FramePtr> whole =
        EncodeBands(input, QString::fromStdString("whole_" + name + ".mkv"), false);
    const std::vector<media::FramePtr> rows =
        EncodeBands(input, QString::fromStdString("rows_" + name + ".mkv"), true);
    ASSERT_FALSE(decoded.empty());
    ASSERT_EQ(whole.size(), decoded.size());
    ASSERT_EQ(rows.size(), decoded.size());
    // The whole pictures' round trip changes rows nothing is drawn on, which the band path
    // leaves alone: what tells the two apart.
    bool roundTripShows = false;
    for (size_t n = 0; n < decoded.size(); ++n) {
        const AVFrame& picture = *decoded[n];
        const media::RowBand written = media::WrittenRows(
            picture.format, picture.height, DrawnRows(static_cast<int>(n), picture.height));
        const AVPixFmtDescriptor* d =
            av_pix_fmt_desc_get(static_cast<AVPixelFormat>(picture.format));
        for (int plane = 0; plane < 4 && picture.data[plane]; ++plane) {
            const int shift = (plane == 1 || plane == 2) ? d->log2_chroma_h : 0;
            for (int row = 0; row < AV_CEIL_RSHIFT(picture.height, shift); ++row) {
                const bool inside = !written.Empty() && row >= (written.Top >> shift) &&
                                    row < AV_CEIL_RSHIFT(written.Bottom, shift);
                if (!inside && !SameRows(*whole[n], picture, plane, row)) roundTripShows = true;
                ASSERT_TRUE(SameRows(*rows[n], inside ? *whole[n] : picture, plane, row))
                    << "picture " << n << " plane " << plane << " row " << row
                    << (inside ? " inside" : " outside");
            }
        }
    }
    EXPECT_TRUE(roundTripShows);
}

INSTANTIATE_TEST_SUITE_P(Clips, EncoderRowsOnly, ::testing::ValuesIn(kPathRows),
                         [](const auto& info) { return std::string(info.param.name); });

// A video whose pictures change size part-way: the hook is handed every picture at the size
// the video was opened with, the later ones scaled into it.
TEST(EncoderPicturePathChange, HookGetsEveryPictureAtTheFirstSizeAcrossASizeChange) {
    const QString first = test_clips::MadeWithTool(
        QStringLiteral("change_first.ts"),
        QStringLiteral("-f lavfi -i testsrc=size=64x48:rate=25:duration=1 -c:v mpeg2video"));
    const QString second = test_clips::MadeWithTool(
        QStringLiteral("change_second.ts"),
        QStringLiteral("-f lavfi -i testsrc=size=48x32:rate=25:duration=1 -c:v mpeg2video "
                       "-output_ts_offset 1"));
    ASSERT_FALSE(first.isEmpty() || second.isEmpty());
    QFile a(first);
    QFile b(second);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    const QString input =
        test_clips::WriteFile(QStringLiteral("change.ts"), a.readAll() + b.readAll());

    media::Encoder encoder;
    std::vector<QSize> sizes;
    encoder.SetVideoInputHook(
        [&sizes](QImage& image, int64_t, int) { sizes.push_back(image.size()); });
    QString message;
    ASSERT_TRUE(EncodeOne(encoder, input,
                          QDir(test_clips::Folder()).filePath(QStringLiteral("change.avi")),
                          QStringLiteral(" -c:v mpeg4"), message))
        << message.toStdString();

    std::vector<QSize> own;
    for (const media::FramePtr& picture : DecodeAll(input))
        own.emplace_back(picture->width, picture->height);
    ASSERT_FALSE(own.empty());
    ASSERT_EQ(own.front(), QSize(64, 48));
    ASSERT_EQ(own.back(), QSize(48, 32));
    EXPECT_EQ(sizes, std::vector<QSize>(own.size(), QSize(64, 48)));
}

// Pooled frames are laid out as the library lays out frames of its own, and their buffers come
// back for the next picture.
struct PoolRow {
    const char* name;
    AVPixelFormat format;
    int width;
    int height;
    int align;
};

const PoolRow kPoolRows[] = {
    {"yuv420p_odd_size", AV_PIX_FMT_YUV420P, 641, 359, 0},
    {"nv12_hd", AV_PIX_FMT_NV12, 1920, 1080, 0},
    {"yuv420p10_odd_height", AV_PIX_FMT_YUV420P10LE, 1280, 719, 0},
    {"yuv444p", AV_PIX_FMT_YUV444P, 853, 481, 0},
    {"rgb32_rows_of_64", AV_PIX_FMT_RGB32, 641, 359, media::PictureConverter::kRowAlignment},
};

class PooledFramesLayout : public ::testing::TestWithParam<PoolRow> {};

TEST_P(PooledFramesLayout, MatchesTheLibraryAndReusesReleasedBuffers) {
    const PoolRow& row = GetParam();
    media::FramePtr model(av_frame_alloc());
    model->format = row.format;
    model->width = row.width;
    model->height = row.height;
    ASSERT_GE(av_frame_get_buffer(model.get(), row.align), 0);

    media::PooledFrames pool;
    media::FramePtr frame = pool.Get(row.format, row.width, row.height, row.align);
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->format, row.format);
    EXPECT_EQ(frame->width, row.width);
    EXPECT_EQ(frame->height, row.height);
    ASSERT_TRUE(frame->buf[0]);
    EXPECT_EQ(frame->buf[0]->size, model->buf[0]->size);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(frame->linesize[i], model->linesize[i]) << "plane " << i;
        EXPECT_EQ(frame->data[i] == nullptr, model->data[i] == nullptr) << "plane " << i;
        if (frame->data[i]) {
            EXPECT_EQ(frame->data[i] - frame->buf[0]->data, model->data[i] - model->buf[0]->data)
                << "plane " << i;
        }
    }
    EXPECT_EQ(av_frame_is_writable(frame.get()), 1);

    const uint8_t* pixels = frame->data[0];
    frame.reset();
    const media::FramePtr again = pool.Get(row.format, row.width, row.height, row.align);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->data[0], pixels);
    const media::FramePtr second = pool.Get(row.format, row.width, row.height, row.align);
    ASSERT_TRUE(second);
    EXPECT_NE(second->data[0], again->data[0]);
}

INSTANTIATE_TEST_SUITE_P(Formats, PooledFramesLayout, ::testing::ValuesIn(kPoolRows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PooledFrames, FramesHandedOutStayValidWhenTheSizeChanges) {
    media::PooledFrames pool;
    media::FramePtr large = pool.Get(AV_PIX_FMT_YUV420P, 64, 48);
    ASSERT_TRUE(large);
    std::memset(large->data[0], 0x5a, large->linesize[0] * 48);
    const media::FramePtr small = pool.Get(AV_PIX_FMT_YUV420P, 48, 32);
    ASSERT_TRUE(small);
    EXPECT_EQ(small->width, 48);
    EXPECT_EQ(small->height, 32);
    EXPECT_EQ(large->data[0][large->linesize[0] * 47 + 63], 0x5a);
    large.reset();
    const media::FramePtr largeAgain = pool.Get(AV_PIX_FMT_YUV420P, 64, 48);
    ASSERT_TRUE(largeAgain);
    EXPECT_EQ(largeAgain->width, 64);
}

TEST(DescriptionOf, KeepsWhatTheWayBackNeedsWithoutThePixels) {
    media::FramePtr decoded(av_frame_alloc());
    decoded->format = AV_PIX_FMT_YUVJ422P;
    decoded->width = 320;
    decoded->height = 240;
    ASSERT_GE(av_frame_get_buffer(decoded.get(), 0), 0);
    decoded->pts = 1234;
    decoded->colorspace = AVCOL_SPC_BT709;
    decoded->color_range = AVCOL_RANGE_JPEG;
    decoded->color_primaries = AVCOL_PRI_BT709;
    decoded->sample_aspect_ratio = AVRational{4, 3};

    const media::FramePtr description = media::DescriptionOf(*decoded);
    ASSERT_TRUE(description);
    EXPECT_EQ(description->format, decoded->format);
    EXPECT_EQ(description->width, 320);
    EXPECT_EQ(description->height, 240);
    EXPECT_EQ(description->pts, 1234);
    EXPECT_EQ(description->colorspace, AVCOL_SPC_BT709);
    EXPECT_EQ(description->color_range, AVCOL_RANGE_JPEG);
    EXPECT_EQ(description->color_primaries, AVCOL_PRI_BT709);
    EXPECT_EQ(av_cmp_q(description->sample_aspect_ratio, AVRational{4, 3}), 0);
    EXPECT_EQ(description->buf[0], nullptr);
    EXPECT_EQ(description->data[0], nullptr);
}

}  // namespace
