/*
 * Writes 4 x 4 GIFs to a temporary folder, loads them into GifAnimation and reads pixels of the
 * composed picture after each step. Frames are drawn over what earlier steps left, so the checks
 * depend on the order of the Step calls. Files without control blocks load but refuse to step, and
 * files that fail to load leave nothing to step through.
 */
#include "library/gif_animation.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "test_pictures.h"

namespace {

using library::GifAnimation;
using test_pictures::GifFrame;
using test_pictures::kPalette;

constexpr QRgb kWhite = kPalette[0], kRed = kPalette[1], kGreen = kPalette[2], kBlue = kPalette[3];

class GifAnimationTest : public ::testing::Test {
protected:
    QString Write(const std::vector<GifFrame>& frames, bool controlBlocks = true) {
        const QString path = dir.filePath("a.gif");
        EXPECT_TRUE(test_pictures::WriteGif(path, QSize(4, 4), frames, controlBlocks));
        return path;
    }
    QRgb At(int x, int y) const { return animation.FramePicture().PixelRgb(x, y); }

    QTemporaryDir dir;
    GifAnimation animation;
};

// Red all over; then green in the middle after a restore-to-background wipe; then a blue
// corner whose transparent index is drawn all the same.
const std::vector<GifFrame> kThreeFrames = {
    {QRect(0, 0, 4, 4), 1, 0, -1},
    {QRect(1, 1, 2, 2), 2, 2, -1},
    {QRect(0, 0, 2, 2), 3, 1, 3},
};

TEST_F(GifAnimationTest, StepsDrawFramesWholeAndWrapAround) {
    ASSERT_TRUE(animation.Load(Write(kThreeFrames)));
    EXPECT_EQ(animation.FrameCount(), 3);
    EXPECT_EQ(animation.FramePicture().Width(), 4);

    ASSERT_TRUE(animation.Step());
    EXPECT_EQ(At(0, 0), kRed);
    EXPECT_EQ(At(3, 3), kRed);
    // The counter is the index of the frame the next step draws: 1 after the first step, and back
    // to 0 after the third.
    EXPECT_EQ(animation.Counter(), 1);

    // The wipe comes from this frame's own disposal value, 2, and clears the red before the green
    // square is drawn.
    ASSERT_TRUE(animation.Step());
    EXPECT_EQ(At(0, 0), kWhite) << "restore-to-background wipes before drawing";
    EXPECT_EQ(At(1, 1), kGreen);
    EXPECT_EQ(At(2, 2), kGreen);

    ASSERT_TRUE(animation.Step());
    EXPECT_EQ(At(0, 0), kBlue) << "the transparent index is drawn in its colour";
    EXPECT_EQ(At(1, 1), kBlue);
    EXPECT_EQ(At(2, 2), kGreen) << "the rest of the picture stays";
    EXPECT_EQ(At(3, 3), kWhite);
    EXPECT_EQ(animation.Counter(), 0);

    // The first frame covers the whole picture, so the green left at (2, 2) is overwritten without
    // a wipe.
    ASSERT_TRUE(animation.Step());
    EXPECT_EQ(At(2, 2), kRed);
}

TEST_F(GifAnimationTest, FramesWithoutControlBlocksDoNotAnimate) {
    ASSERT_TRUE(animation.Load(Write(kThreeFrames, false)));
    EXPECT_EQ(animation.FrameCount(), 3);
    EXPECT_FALSE(animation.Step());
    EXPECT_FALSE(animation.Step());
    EXPECT_EQ(animation.Counter(), 0);
    // No frame was drawn, not even the first, so the picture is still white where that frame is
    // red.
    EXPECT_EQ(At(0, 0), kWhite);
}

TEST_F(GifAnimationTest, OnlyGifFilesLoad) {
    const QString png = dir.filePath("a.png");
    ASSERT_TRUE(test_pictures::WriteFlat(png, QSize(4, 4), Qt::red));
    const QString broken = dir.filePath("b.gif");
    // The signature is right, but the data end inside the header.
    ASSERT_TRUE(test_pictures::WriteBytes(broken, "GIF89a\x04\x00"));
    // One object serves all three files, so each failed load must leave it unloaded again.
    for (const QString& path : {png, broken, dir.filePath("missing.gif")}) {
        EXPECT_FALSE(animation.Load(path)) << path.toStdString();
        EXPECT_FALSE(animation.IsLoaded());
        EXPECT_FALSE(animation.Step());
    }
}

}  // namespace
