/*
 * Compares fast imaging paths with simpler ones on random pictures made from fixed seeds, so that
 * a failure repeats. Blends are run on a 24-bit image and on 32-bit frames holding the same
 * colours, then compared pixel by pixel, alpha included. The row splitter beneath the banded work
 * is tested for coverage and for the priority its threads run at. Tiled sources are sampled beside
 * a canvas that was really built, and the two results must agree byte for byte.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QImage>
#include <atomic>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

#include "imaging/mask_blend.h"
#include "imaging/parallel_rows.h"
#include "imaging/rotate_sample.h"
#include "imaging/sampled_sources.h"

// The blends on 32-bit video frames, the banded work on several threads, and the tiled canvas
// that is read without being built: each must give exactly what the plain 24-bit forms give.

namespace {

using imaging::Image24;

// Fills 3 * width bytes per row and leaves the padding at the row end alone, so comparisons must
// stop there too. The generator is passed by reference and moves on, which makes successive
// pictures differ.
Image24 RandomImage(int width, int height, std::mt19937& random) {
    Image24 image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < 3 * width; ++x) image.Row(y)[x] = static_cast<uint8_t>(random());
    return image;
}

// The format must be a 32-bit one, since pixels are stored as whole QRgb words. The given alpha
// goes into each pixel, so that a later check can tell whether a blend disturbed it.
QImage ToFrame(const Image24& image, QImage::Format format, uint8_t alpha) {
    QImage frame(image.Width(), image.Height(), format);
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x) {
            const QRgb rgb = image.PixelRgb(x, y);
            reinterpret_cast<QRgb*>(frame.scanLine(y))[x] =
                qRgba(qRed(rgb), qGreen(rgb), qBlue(rgb), alpha);
        }
    return frame;
}

// An assertion that fails in here leaves this helper only; the calling test carries on with its
// next case.
void ExpectSameColours(const QImage& frame, const Image24& image, uint8_t alpha) {
    ASSERT_EQ(frame.size(), QSize(image.Width(), image.Height()));
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x) {
            const QRgb pixel = reinterpret_cast<const QRgb*>(frame.constScanLine(y))[x];
            ASSERT_EQ(pixel, (image.PixelRgb(x, y) & 0x00FFFFFFu) | (uint32_t{alpha} << 24))
                << x << "," << y;
        }
}

// The blend written out per pixel and channel, for frames too large to check by hand.
void ReferenceBlend(Image24& frame, const Image24& colour, const Image24& mask, int px, int py,
                    int opacity) {
    for (int y = 0; y < colour.Height(); ++y)
        for (int x = 0; x < colour.Width(); ++x) {
            const int fx = px + x;
            const int fy = py + y;
            // Parts of the picture beyond the frame are skipped, which is how negative and far
            // positions are clipped.
            if (fx < 0 || fy < 0 || fx >= frame.Width() || fy >= frame.Height()) continue;
            for (int c = 0; c < 3; ++c) {
                // Opacity is subtracted from the mask rather than multiplied: mask 200 at opacity
                // 180 gives 125, and mask 70 gives 0.
                const int a = std::max(0, mask.Pixel(x, y)[c] + opacity - 255);
                uint8_t& f = frame.Pixel(fx, fy)[c];
                // With a = 125, frame 100 and colour 200 give 100 + (12500 >> 8) = 148. For colour
                // 0 the shift rounds down, -12500 >> 8 = -49, giving 51. Dividing by 256 would
                // round towards zero and give 52, so the shift has to be kept.
                f = static_cast<uint8_t>(f + ((a * (colour.Pixel(x, y)[c] - f)) >> 8));
            }
        }
}

TEST(FrameBlendTest, MaskBlendOnVideoFramesMatchesTheWrittenOutRule) {
    std::mt19937 random(7);
    struct Case {
        int frameWidth, frameHeight, width, height, px, py, opacity;
    };
    // Small and large (shared between threads), inside, across edges, and off the frame.
    const Case cases[] = {{40, 30, 16, 12, 5, 4, 255},
                          {40, 30, 16, 12, -6, 25, 200},
                          {900, 700, 900, 700, 0, 0, 180},
                          {900, 700, 500, 400, 600, -100, 255},
                          {40, 30, 16, 12, 50, 0, 255}};
    for (const Case& c : cases) {
        const Image24 start = RandomImage(c.frameWidth, c.frameHeight, random);
        const Image24 colour = RandomImage(c.width, c.height, random);
        const Image24 mask = RandomImage(c.width, c.height, random);
        Image24 expected = start;
        ReferenceBlend(expected, colour, mask, c.px, c.py, c.opacity);

        Image24 image = start;
        imaging::MaskBlend(image, colour, mask, c.px, c.py, static_cast<uint8_t>(c.opacity));
        // Only the pixel bytes are compared; the padding behind them has no defined content here.
        for (int y = 0; y < c.frameHeight; ++y)
            ASSERT_EQ(0, std::memcmp(image.Row(y), expected.Row(y), 3 * c.frameWidth));

        for (auto [format, alpha] : {std::pair{QImage::Format_RGB32, uint8_t{255}},
                                     std::pair{QImage::Format_ARGB32, uint8_t{77}}}) {
            // Alpha 77 on the ARGB32 frame shows that the blend leaves the frame's alpha as it
            // was.
            QImage frame = ToFrame(start, format, alpha);
            imaging::MaskBlend(frame, colour, mask, c.px, c.py, static_cast<uint8_t>(c.opacity));
            ExpectSameColours(frame, expected, alpha);
        }
    }
}

TEST(FrameBlendTest, RotatedBlendOnVideoFramesMatchesThe24BitForm) {
    std::mt19937 random(11);
    for (QSize size : {QSize(60, 40), QSize(800, 500)}) {
        const Image24 start = RandomImage(size.width(), size.height(), random);
        const Image24 colour = RandomImage(size.width() / 2, size.height() / 3, random);
        const Image24 mask = RandomImage(size.width() / 2, size.height() / 3, random);
        Image24 expected = start;
        // The 24-bit form serves as the reference here, so this test shows that the two forms
        // agree, not that the rotation itself is right.
        imaging::RotateMaskBlend(expected, colour, mask, size.width() / 3, size.height() / 2, 33,
                                 230);
        QImage frame = ToFrame(start, QImage::Format_RGB32, 255);
        imaging::RotateMaskBlend(frame, colour, mask, size.width() / 3, size.height() / 2, 33, 230);
        ExpectSameColours(frame, expected, 255);
    }
}

TEST(FrameBlendTest, RowBandsVisitEveryRowOnce) {
    for (int rows : {1, 7, 1080, 4001}) {
        for (int64_t pixels : {int64_t{10}, imaging::kParallelPixels * 4}) {
            // The counters are atomic because bands may run at the same time, and a row handed out
            // twice must be counted as 2 rather than lost in a race.
            std::vector<std::atomic<int>> visits(static_cast<std::size_t>(rows));
            imaging::ForRowBands(rows, pixels, [&](int begin, int end) {
                for (int row = begin; row < end; ++row) ++visits[static_cast<std::size_t>(row)];
            });
            for (int row = 0; row < rows; ++row) ASSERT_EQ(visits[row], 1) << rows << " " << row;
        }
    }
}

int NiceOfThisThread() {
    // On Linux the nice value belongs to a thread, so the kernel's thread id is passed; the
    // process id would give the main thread's value.
    return getpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)));
}

TEST(FrameBlendTest, RowBandsRunAtTheCallersPriority) {
    // A batch at a low priority must not hand its pixel work to threads of normal priority.
    auto nicesOfBands = [](int nice) {
        std::vector<int> seen;
        std::mutex lock;
        // A fresh thread takes on the low priority, because an ordinary process may not be able to
        // raise its priority again and the test's own thread would stay slow.
        std::thread caller([&] {
            setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), nice);
            imaging::ForRowBands(64, imaging::kParallelPixels * 4, [&](int, int) {
                // Bands call this from several threads at once, so the shared list needs the lock.
                std::lock_guard guard(lock);
                seen.push_back(NiceOfThisThread());
            });
        });
        caller.join();
        return seen;
    };
    const int normal = NiceOfThisThread();
    for (int nice : {19, 10}) {
        // An unprivileged process can only raise its nice value. If the tests already run at 15,
        // asking for 10 would fail, so 15 is used and expected instead.
        const std::vector<int> seen = nicesOfBands(std::max(nice, normal));
        // With a single band the caller might have done the work itself, and the priorities of
        // other threads would go untested.
        ASSERT_GT(seen.size(), 1u);
        for (int band : seen) EXPECT_EQ(band, std::max(nice, normal)) << nice;
    }
    // The pool of the normal priority is not lowered by the others.
    const std::vector<int> seen = nicesOfBands(normal);
    for (int band : seen) EXPECT_EQ(band, normal);
}

TEST(TiledSourceTest, ReadsAsTheTiledCanvas) {
    std::mt19937 random(3);
    const Image24 tile = RandomImage(23, 11, random);
    const Image24 tileMask = RandomImage(23, 11, random);
    // Gap 0 makes the tiles touch; gap 5 repeats them every 28 x 16 pixels. Neither period divides
    // 150 x 97, so the last tiles are cut off in both cases.
    for (int gap : {0, 5}) {
        Image24 canvas(150, 97);
        canvas.Tile(tile, gap);
        Image24 canvasMask(150, 97);
        canvasMask.Tile(tileMask, gap);
        const imaging::TiledPairSource tiled(tile, tileMask, gap, 150, 97);
        const imaging::ImagePairSource built(canvas, canvasMask);

        // A window that reaches past the canvas on every side.
        Image24 a, aMask, b, bMask;
        // The window runs from -10 to 159 across and from -7 to 112 down, so both sources must
        // treat the area outside the canvas alike.
        imaging::SampleWindow(tiled, -10, -7, 170, 120, a, aMask);
        imaging::SampleWindow(built, -10, -7, 170, 120, b, bMask);
        for (int y = 0; y < 120; ++y) {
            ASSERT_EQ(0, std::memcmp(a.Row(y), b.Row(y), 3 * 170)) << gap << " " << y;
            ASSERT_EQ(0, std::memcmp(aMask.Row(y), bMask.Row(y), 3 * 170)) << gap << " " << y;
        }
        // The outputs still hold the larger window from before, so this also covers reusing them
        // for a smaller size.
        imaging::RotateSample(tiled, 90, 60, 45, 30, 21, a, aMask);
        imaging::RotateSample(built, 90, 60, 45, 30, 21, b, bMask);
        for (int y = 0; y < 60; ++y) {
            ASSERT_EQ(0, std::memcmp(a.Row(y), b.Row(y), 3 * 90)) << gap << " " << y;
            ASSERT_EQ(0, std::memcmp(aMask.Row(y), bMask.Row(y), 3 * 90)) << gap << " " << y;
        }
    }
}

TEST(TiledSourceTest, TurnedCanvasTwiceTheWidthCoversALandscapeFrame) {
    // Any turn of a canvas of 2W x 2W about the centre of a W x H frame with H <= W covers
    // every pixel: the frame's half diagonal is below W.
    const Image24 white(8, 8, qRgb(255, 255, 255));
    // In numbers: the half diagonal is sqrt(96 * 96 + 54 * 54), about 110, well inside the 192
    // from the canvas centre to its nearest edge.
    const imaging::TiledPairSource canvas(white, white, 0, 2 * 192, 2 * 192);
    for (double angle : {1.0, 45.0, 89.0, 135.0}) {
        Image24 colour, mask;
        imaging::RotateSample(canvas, 192, 108, 96, 54, angle, colour, mask);
        for (int y = 0; y < 108; ++y)
            for (int x = 0; x < 192; ++x)
                ASSERT_EQ(mask.PixelRgb(x, y), qRgb(255, 255, 255))
                    << angle << " " << x << "," << y;
    }
}

}  // namespace
