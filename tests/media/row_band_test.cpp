/*
 * Checks that converting only a band of picture rows to RGB, painting on it and converting it back
 * gives the same bytes as sending the whole picture through that path. Noise makes a repeatable
 * source frame, Paint draws the same pixels on either image, and FrameOf presents the painted
 * image as a frame for the return conversion. The band's rows are then copied into a duplicate of
 * the source and compared row by row with SameRows. A second test pins how bands are widened and
 * which formats and heights are accepted.
 */
#include <gtest/gtest.h>

extern "C" {
#include <libavutil/frame.h>
#include <libavutil/imgutils.h>
#include <libavutil/pixdesc.h>
}

#include <QImage>
#include <cstring>
#include <random>
#include <string>

#include "media/picture_converter.h"
#include "media/row_band.h"

namespace {

using media::FramePtr;
using media::RowBand;

// A picture of `format` filled with noise, so every conversion shows in its pixels.
FramePtr Noise(AVPixelFormat format, int width, int height, AVColorRange range) {
    FramePtr frame(av_frame_alloc());
    frame->format = format;
    frame->width = width;
    frame->height = height;
    frame->color_range = range;
    frame->colorspace = AVCOL_SPC_BT709;
    // EXPECT rather than ASSERT, because ASSERT returns without a value and this function returns
    // a frame. Alignment 0 lets libavutil choose, so linesize can exceed the bytes a row uses.
    EXPECT_GE(av_frame_get_buffer(frame.get(), 0), 0);
    // The fixed seed gives the same noise on each run, so a failing row can be reproduced.
    std::mt19937 random(7);
    for (int i = 0; i < 4 && frame->data[i]; ++i) {
        const int rows =
            i == 0 ? height : AV_CEIL_RSHIFT(height, av_pix_fmt_desc_get(format)->log2_chroma_h);
        const int bytes = av_image_get_linesize(format, width, i);
        for (int y = 0; y < rows; ++y)
            for (int x = 0; x < bytes; ++x)
                frame->data[i][y * frame->linesize[i] + x] = random() & 0xff;
    }
    // Ten-bit samples must stay within their range.
    if (av_pix_fmt_desc_get(format)->comp[0].depth > 8) {
        for (int i = 0; i < 3; ++i) {
            const int rows =
                i == 0 ? height
                       : AV_CEIL_RSHIFT(height, av_pix_fmt_desc_get(format)->log2_chroma_h);
            // Samples take two bytes each here, so the byte count is halved. The mask keeps the
            // low ten bits: 0xffff becomes 0x3ff, or 1023.
            const int samples = av_image_get_linesize(format, width, i) / 2;
            for (int y = 0; y < rows; ++y) {
                auto* row = reinterpret_cast<uint16_t*>(frame->data[i] + y * frame->linesize[i]);
                for (int x = 0; x < samples; ++x) row[x] &= 0x3ff;
            }
        }
    }
    return frame;
}

// What a layer does: paints rows [top, bottom) of the RGB picture, all but its picture's
// first and last row of the band partly.
void Paint(QImage& image, int top, int bottom, int offset) {
    // The offset is the picture row held in the image's row 0: with 96, picture row 101 lands in
    // image row 5. The colour uses the picture row y, not the image row, so the whole image and
    // the band image get identical paint. Stepping x by 2 leaves untouched pixels between painted
    // ones, so both are converted back.
    for (int y = top; y < bottom; ++y)
        for (int x = 3; x < image.width() - 3; x += 2)
            image.setPixel(x, y - offset, qRgb((x * 7) & 0xff, y & 0xff, 200));
}

// An RGB32 frame showing an image's pixels.
FramePtr FrameOf(QImage& image) {
    // The frame borrows the image's pixels and holds no buffer reference, so the image must
    // outlive it and keep its storage.
    FramePtr frame(av_frame_alloc());
    frame->format = AV_PIX_FMT_RGB32;
    frame->width = image.width();
    frame->height = image.height();
    frame->data[0] = image.bits();
    frame->linesize[0] = static_cast<int>(image.bytesPerLine());
    return frame;
}

// Compares only the bytes that carry pixels. Padding after them is undefined, and the two frames
// may have different line sizes.
bool SameRows(const AVFrame& a, const AVFrame& b, int plane, int row) {
    const int bytes = av_image_get_linesize(static_cast<AVPixelFormat>(a.format), a.width, plane);
    return std::memcmp(a.data[plane] + row * a.linesize[plane],
                       b.data[plane] + row * b.linesize[plane], bytes) == 0;
}

struct Case {
    AVPixelFormat format;
    AVColorRange range;
    int width, height;
    // Half-open, like Paint's rows: {17, 18} is the single row 17.
    RowBand drawn;
};

// The bands include one touching the top edge, one touching the bottom edge, odd starts and a
// single row, across planar, semi-planar, packed and ten-bit layouts.
const Case kCases[] = {
    {AV_PIX_FMT_YUV420P, AVCOL_RANGE_MPEG, 320, 240, {101, 163}},
    {AV_PIX_FMT_YUV420P, AVCOL_RANGE_MPEG, 320, 240, {0, 9}},
    {AV_PIX_FMT_YUV420P, AVCOL_RANGE_MPEG, 320, 240, {200, 240}},
    {AV_PIX_FMT_YUVJ420P, AVCOL_RANGE_JPEG, 322, 180, {40, 60}},
    {AV_PIX_FMT_YUV422P, AVCOL_RANGE_MPEG, 320, 240, {77, 80}},
    {AV_PIX_FMT_YUV444P, AVCOL_RANGE_MPEG, 320, 240, {5, 150}},
    {AV_PIX_FMT_NV12, AVCOL_RANGE_MPEG, 320, 240, {64, 130}},
    {AV_PIX_FMT_YUV420P10LE, AVCOL_RANGE_MPEG, 320, 240, {33, 99}},
    {AV_PIX_FMT_YUYV422, AVCOL_RANGE_MPEG, 320, 240, {17, 18}},
};

TEST(RowBand, TheBandPathEqualsTheWholePictureInsideAndLeavesTheRestUntouched) {
    for (const Case& c : kCases) {
        const std::string name = av_get_pix_fmt_name(c.format) + std::string(" ") +
                                 std::to_string(c.height) + " rows " + std::to_string(c.drawn.Top) +
                                 ".." + std::to_string(c.drawn.Bottom);
        ASSERT_TRUE(media::BandsSupported(c.format, c.height)) << name;
        const FramePtr decoded = Noise(c.format, c.width, c.height, c.range);

        // The whole picture through RGB and back.
        media::PictureConverter toRgb;
        media::PictureRestorer fromRgb(1);
        QImage whole;
        ASSERT_TRUE(toRgb.ToRgb32(*decoded, whole)) << name;
        Paint(whole, c.drawn.Top, c.drawn.Bottom, 0);
        const FramePtr wholeRgb = FrameOf(whole);
        const FramePtr wholeBack = fromRgb.FromRgb32(*wholeRgb, *decoded);
        ASSERT_TRUE(wholeBack) << name;

        // Only the band.
        const RowBand written = media::WrittenRows(c.format, c.height, c.drawn);
        // Converted rows must contain the written ones, as the two assertions below check. Extra
        // rows serve the conversion only and are not copied into the result.
        const RowBand converted = media::ConvertedRows(c.height, written);
        ASSERT_LE(converted.Top, written.Top) << name;
        ASSERT_GE(converted.Bottom, written.Bottom) << name;
        media::BandConverters band(1);
        const FramePtr view = media::RowsView(*decoded, converted);
        QImage rows;
        ASSERT_TRUE(band.ToRgb(converted.Height()).ToRgb32(*view, rows)) << name;
        // Row 0 of this image is picture row converted.Top, hence the offset; without it the paint
        // would land on the wrong rows.
        Paint(rows, c.drawn.Top, c.drawn.Bottom, converted.Top);
        const FramePtr rowsRgb = FrameOf(rows);
        const FramePtr rowsBack = band.FromRgb(converted.Height()).FromRgb32(*rowsRgb, *view);
        ASSERT_TRUE(rowsBack) << name;
        // A clone shares its buffers with the source, so making it writable gives it its own copy.
        // Otherwise CopyRows would also change decoded, which is the expected picture outside the
        // band.
        FramePtr result(av_frame_clone(decoded.get()));
        ASSERT_EQ(av_frame_make_writable(result.get()), 0);
        media::CopyRows(*rowsBack, converted, *result, written);

        const AVPixFmtDescriptor* d = av_pix_fmt_desc_get(c.format);
        for (int plane = 0; plane < 4 && decoded->data[plane]; ++plane) {
            const int shift = (plane == 1 || plane == 2) ? d->log2_chroma_h : 0;
            for (int row = 0; row < AV_CEIL_RSHIFT(c.height, shift); ++row) {
                // Picture rows become plane rows here. With written rows 100 to 164 and a shift of
                // 1, chroma rows 50 up to but not including 82 count as inside.
                const bool inside =
                    row >= (written.Top >> shift) && row < AV_CEIL_RSHIFT(written.Bottom, shift);
                const AVFrame& expected = inside ? *wholeBack : *decoded;
                ASSERT_TRUE(SameRows(*result, expected, plane, row))
                    << name << " plane " << plane << " row " << row
                    << (inside ? " inside" : " outside");
            }
        }
    }
}

// With 4:2:0 one chroma row serves two picture rows, so 101..163 widens to the even bounds
// 100..164. With 4:4:4 each row has its own chroma and the band stays as it is.
TEST(RowBand, WrittenRowsTakeWholeChromaRowsAndOddHeightsTakeWholePictures) {
    EXPECT_EQ(media::WrittenRows(AV_PIX_FMT_YUV420P, 240, {101, 163}), (RowBand{100, 164}));
    EXPECT_EQ(media::WrittenRows(AV_PIX_FMT_YUV444P, 240, {101, 163}), (RowBand{101, 163}));
    EXPECT_FALSE(media::BandsSupported(AV_PIX_FMT_PAL8, 240));
    EXPECT_FALSE(media::BandsSupported(AV_PIX_FMT_YUV410P, 240));
    // An odd height leaves a chroma row serving one row, which only whole pictures reproduce.
    EXPECT_FALSE(media::BandsSupported(AV_PIX_FMT_YUV420P, 241));
    // No chroma row is shared between rows in 4:4:4, so an odd height is accepted.
    EXPECT_TRUE(media::BandsSupported(AV_PIX_FMT_YUV444P, 241));
}

}  // namespace
