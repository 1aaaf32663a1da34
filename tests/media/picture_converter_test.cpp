/*
 * Compares media::PictureConverter and media::PictureRestorer, run with one, three and four
 * threads, byte for byte with each other and with a plain sws_scale call over the whole picture.
 * Frames of reproducible noise are made for each row, converted to RGB32 or back, and compared
 * over their visible bytes only. The plain calls are the yardstick: without them all thread counts
 * could agree on the same wrong picture. A last test sends frames of every kind through the same
 * two converters to show that no setup from an earlier picture is left behind.
 */
#include "media/picture_converter.h"

#include <gtest/gtest.h>

#include <QImage>
#include <cctype>
#include <cstring>
#include <random>
#include <string>
#include <vector>

extern "C" {
#include <libavutil/imgutils.h>
#include <libavutil/pixdesc.h>
}

namespace {

struct PictureRow {
    const char* name;
    int width;
    int height;
    AVPixelFormat format;
    AVColorSpace space;
    AVColorRange range;
};

// The sizes are chosen so that the work does not always split evenly: 359, 577, 481 and 719 rows
// are odd, and with 4:2:0 the colour planes then need a rounded-up row count. The formats cover
// separate and interleaved colour planes, both value ranges and samples wider than a byte.
const PictureRow kPictureRows[] = {
    {"hd 4:2:0 bt709", 1920, 1080, AV_PIX_FMT_YUV420P, AVCOL_SPC_BT709, AVCOL_RANGE_MPEG},
    {"odd size 4:2:0", 641, 359, AV_PIX_FMT_YUV420P, AVCOL_SPC_UNSPECIFIED, AVCOL_RANGE_MPEG},
    {"full range j 4:2:0", 720, 577, AV_PIX_FMT_YUVJ420P, AVCOL_SPC_BT470BG, AVCOL_RANGE_JPEG},
    {"4:2:2 bt2020", 1280, 720, AV_PIX_FMT_YUV422P, AVCOL_SPC_BT2020_NCL, AVCOL_RANGE_MPEG},
    {"4:4:4 full range", 853, 481, AV_PIX_FMT_YUV444P, AVCOL_SPC_SMPTE170M, AVCOL_RANGE_JPEG},
    {"nv12", 1920, 1080, AV_PIX_FMT_NV12, AVCOL_SPC_BT709, AVCOL_RANGE_MPEG},
    {"10 bit 4:2:0", 1280, 719, AV_PIX_FMT_YUV420P10LE, AVCOL_SPC_BT709, AVCOL_RANGE_MPEG},
};

// Bytes of each plane's visible rows, and how many rows each plane has.
void PlaneSizes(const AVFrame& frame, int widths[4], int heights[4]) {
    const auto format = static_cast<AVPixelFormat>(frame.format);
    const AVPixFmtDescriptor* desc = av_pix_fmt_desc_get(format);
    // Worked out from the picture width, not taken from frame.linesize, which may include padding
    // at the end of each row.
    av_image_fill_linesizes(widths, format, frame.width);
    for (int plane = 0; plane < 4; ++plane) {
        const bool chroma = plane == 1 || plane == 2;
        // Rounded up so the last colour row of an odd height is not lost: 359 rows at half height
        // give 180, where a plain shift would give 179.
        heights[plane] = chroma ? AV_CEIL_RSHIFT(frame.height, desc->log2_chroma_h) : frame.height;
        // A width of 0 marks a missing plane. The loops in NoiseFrame and SamePixels stop at the
        // first one, so NV12 ends after its interleaved colour plane.
        if (!frame.data[plane]) widths[plane] = 0;
    }
}

// A frame of `row`'s kind full of noise, so every filter tap counts.
media::FramePtr NoiseFrame(const PictureRow& row, AVPixelFormat format, unsigned seed) {
    media::FramePtr frame(av_frame_alloc());
    frame->format = format;
    frame->width = row.width;
    frame->height = row.height;
    frame->colorspace = row.space;
    frame->color_range = row.range;
    // The format and size must be set before this call, because the library works out the plane
    // layout from them. Callers have to check for the null frame returned on failure.
    if (av_frame_get_buffer(frame.get(), 0) < 0) return nullptr;
    // A generator with a fixed seed gives the same noise in every run, so a mismatch can be
    // repeated.
    std::mt19937 noise(seed);
    const int depth = av_pix_fmt_desc_get(format)->comp[0].depth;
    int widths[4];
    int heights[4];
    PlaneSizes(*frame, widths, heights);
    for (int plane = 0; plane < 4 && widths[plane] > 0; ++plane) {
        for (int y = 0; y < heights[plane]; ++y) {
            // Rows are stepped by linesize, which may be larger than the visible width.
            uint8_t* line = frame->data[plane] + y * frame->linesize[plane];
            if (depth > 8) {
                auto* words = reinterpret_cast<uint16_t*>(line);
                // Ten-bit samples sit in 16-bit words, so the row has half as many samples as
                // bytes, and the mask 1023 keeps each one within the range of the format.
                for (int x = 0; x < widths[plane] / 2; ++x) words[x] = noise() & ((1 << depth) - 1);
            } else if (format == AV_PIX_FMT_RGB32) {
                auto* words = reinterpret_cast<uint32_t*>(line);
                // The top byte of each pixel is set to 0xff, and the noise fills the three colour
                // bytes.
                for (int x = 0; x < widths[plane] / 4; ++x) words[x] = 0xff000000U | noise();
            } else {
                for (int x = 0; x < widths[plane]; ++x) line[x] = static_cast<uint8_t>(noise());
            }
        }
    }
    return frame;
}

bool SamePixels(const AVFrame& a, const AVFrame& b) {
    if (a.format != b.format || a.width != b.width || a.height != b.height) return false;
    int widths[4];
    int heights[4];
    PlaneSizes(a, widths, heights);
    for (int plane = 0; plane < 4 && widths[plane] > 0; ++plane) {
        for (int y = 0; y < heights[plane]; ++y) {
            // Only the visible part of a row is compared. The two frames may have different
            // strides, and whatever lies in the padding says nothing about the picture.
            if (std::memcmp(a.data[plane] + y * a.linesize[plane],
                            b.data[plane] + y * b.linesize[plane], widths[plane]) != 0) {
                return false;
            }
        }
    }
    return true;
}

bool SamePixels(const QImage& a, const QImage& b) {
    if (a.size() != b.size() || a.format() != b.format()) return false;
    // Four bytes per pixel is assumed, which fits the RGB32 images compared here. constScanLine
    // reads without making the image copy its shared data.
    for (int y = 0; y < a.height(); ++y) {
        if (std::memcmp(a.constScanLine(y), b.constScanLine(y), a.width() * 4) != 0) return false;
    }
    return true;
}

// The conversion as a single whole-picture sws_scale call on a context without threads.
QImage OneCallToRgb32(const AVFrame& frame, const PictureRow& row) {
    const bool fullRange = row.range == AVCOL_RANGE_JPEG;
    // The YUVJ420P layout is the same as YUV420P; it differs only in implying full range. That
    // range is handed over separately in sws_setColorspaceDetails below, so the plain format is
    // enough.
    const AVPixelFormat plain = row.format == AV_PIX_FMT_YUVJ420P ? AV_PIX_FMT_YUV420P : row.format;
    media::SwsContextPtr context(sws_getContext(row.width, row.height, plain, row.width, row.height,
                                                AV_PIX_FMT_RGB32, SWS_BILINEAR, nullptr, nullptr,
                                                nullptr));
    // Rows with another or an unspecified colour space fall back to the library's default
    // coefficients.
    const int space = row.space == AVCOL_SPC_BT709        ? SWS_CS_ITU709
                      : row.space == AVCOL_SPC_BT2020_NCL ? SWS_CS_BT2020
                                                          : SWS_CS_DEFAULT;
    // The source takes the coefficients and range of the row, and the RGB side is always full
    // range. Brightness is left at 0; contrast and saturation are 16.16 fixed-point numbers, so 1
    // << 16 means a factor of 1.
    sws_setColorspaceDetails(context.get(), sws_getCoefficients(space), fullRange ? 1 : 0,
                             sws_getCoefficients(SWS_CS_DEFAULT), 1, 0, 1 << 16, 1 << 16);
    QImage image(row.width, row.height, QImage::Format_RGB32);
    // RGB32 keeps all its channels in one plane, so the other pointers and strides stay empty.
    uint8_t* planes[4] = {image.bits(), nullptr, nullptr, nullptr};
    const int strides[4] = {static_cast<int>(image.bytesPerLine()), 0, 0, 0};
    sws_scale(context.get(), frame.data, frame.linesize, 0, row.height, planes, strides);
    return image;
}

// The way back as a single whole-picture sws_scale call on a context without threads.
media::FramePtr OneCallFromRgb32(const AVFrame& rgb, const AVFrame& decoded) {
    const auto format = static_cast<AVPixelFormat>(decoded.format);
    media::SwsContextPtr context(sws_getContext(rgb.width, rgb.height, AV_PIX_FMT_RGB32,
                                                decoded.width, decoded.height, format, SWS_BILINEAR,
                                                nullptr, nullptr, nullptr));
    // A YUVJ420P frame counts as full range even when its range field does not say so.
    const bool fullRange = decoded.color_range == AVCOL_RANGE_JPEG || format == AV_PIX_FMT_YUVJ420P;
    const int* coefficients = sws_getCoefficients(decoded.colorspace);
    // The direction is reversed here: the RGB source is full range, and the range of the decoded
    // picture applies to the destination.
    sws_setColorspaceDetails(context.get(), coefficients, 1, coefficients, fullRange ? 1 : 0, 0,
                             1 << 16, 1 << 16);
    media::FramePtr back(av_frame_alloc());
    back->format = format;
    back->width = decoded.width;
    back->height = decoded.height;
    if (av_frame_get_buffer(back.get(), 0) < 0) return nullptr;
    sws_scale(context.get(), rgb.data, rgb.linesize, 0, rgb.height, back->data, back->linesize);
    return back;
}

class PictureConverterTest : public ::testing::TestWithParam<PictureRow> {};

TEST_P(PictureConverterTest, ThreadedToRgb32MatchesOneThreadByteForByte) {
    const PictureRow& row = GetParam();
    // The converters live across the three pictures, so the later rounds also check reuse after a
    // first conversion. Three threads are tried besides four because they divide the rows
    // differently.
    media::PictureConverter single(1);
    media::PictureConverter threaded(4);
    media::PictureConverter odd(3);
    for (unsigned seed = 1; seed <= 3; ++seed) {
        const media::FramePtr frame = NoiseFrame(row, row.format, seed);
        ASSERT_TRUE(frame);
        QImage one;
        QImage four;
        QImage three;
        ASSERT_TRUE(single.ToRgb32(*frame, one));
        ASSERT_TRUE(threaded.ToRgb32(*frame, four));
        ASSERT_TRUE(odd.ToRgb32(*frame, three));
        EXPECT_TRUE(SamePixels(one, four)) << "picture " << seed;
        EXPECT_TRUE(SamePixels(one, three)) << "picture " << seed;
        // Thread counts agreeing with each other is not enough; this ties the shared result to the
        // library's own.
        EXPECT_TRUE(SamePixels(one, OneCallToRgb32(*frame, row))) << "picture " << seed;
    }
}

TEST_P(PictureConverterTest, ThreadedFromRgb32MatchesOneThreadByteForByte) {
    const PictureRow& row = GetParam();
    media::PictureRestorer single(1);
    media::PictureRestorer threaded(4);
    media::PictureRestorer odd(3);
    // One decoded frame serves for all rounds as the pattern for format, size, colour space and
    // range. Its pixels do not matter to the yardstick, which reads only those fields.
    const media::FramePtr decoded = NoiseFrame(row, row.format, 7);
    ASSERT_TRUE(decoded);
    for (unsigned seed = 1; seed <= 3; ++seed) {
        const media::FramePtr rgb = NoiseFrame(row, AV_PIX_FMT_RGB32, seed);
        ASSERT_TRUE(rgb);
        const media::FramePtr one = single.FromRgb32(*rgb, *decoded);
        const media::FramePtr four = threaded.FromRgb32(*rgb, *decoded);
        const media::FramePtr three = odd.FromRgb32(*rgb, *decoded);
        // Checked before use, since the comparisons below dereference all three results.
        ASSERT_TRUE(one && four && three);
        EXPECT_TRUE(SamePixels(*one, *four)) << "picture " << seed;
        EXPECT_TRUE(SamePixels(*one, *three)) << "picture " << seed;
        const media::FramePtr reference = OneCallFromRgb32(*rgb, *decoded);
        ASSERT_TRUE(reference);
        EXPECT_TRUE(SamePixels(*one, *reference)) << "picture " << seed;
        // The restored frame must also carry the colour description, or whoever reads it next
        // would interpret correct bytes wrongly.
        EXPECT_EQ(four->colorspace, decoded->colorspace);
        EXPECT_EQ(four->color_range, decoded->color_range);
    }
}

INSTANTIATE_TEST_SUITE_P(Media, PictureConverterTest, ::testing::ValuesIn(kPictureRows),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so hd
                             // 4:2:0 bt709 becomes hd_4_2_0_bt709. The cast is needed because
                             // std::isalnum is undefined for negative char values.
                             std::string name = info.param.name;
                             for (char& c : name) {
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             }
                             return name;
                         });

TEST(PictureConverterTest, OneConverterFollowsChangingSizesAndFormats) {
    media::PictureConverter single(1);
    media::PictureConverter threaded(4);
    // The second round adds the step from the last kind back to the first, from a 10-bit picture
    // of 719 rows to an 8-bit one of 1080, and meets every kind again after others have been in
    // between.
    for (int round = 0; round < 2; ++round) {
        for (const PictureRow& row : kPictureRows) {
            const media::FramePtr frame = NoiseFrame(row, row.format, 11);
            ASSERT_TRUE(frame);
            QImage one;
            QImage four;
            ASSERT_TRUE(single.ToRgb32(*frame, one));
            ASSERT_TRUE(threaded.ToRgb32(*frame, four));
            EXPECT_TRUE(SamePixels(one, four)) << row.name;
        }
    }
}

}  // namespace
