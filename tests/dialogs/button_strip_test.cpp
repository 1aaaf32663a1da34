#include "dialogs/button_strip.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "dialogs/artwork_theme.h"

namespace dialogs {
namespace {

// An orange square from (6, 6) to (13, 13) in a 20 x 20 state.
const QRgb kOrange = qRgb(224, 123, 57);
const GlyphPainter kSquare = [](QPainter& p, const QRectF&) {
    p.fillRect(QRect(6, 6, 8, 8), QColor::fromRgb(kOrange));
};

QRgb At(const QImage& strip, int state, int x, int y) {
    return strip.pixel(state * 20 + x, y) & 0xffffff;
}

int Grey(QRgb c) {
    return (qRed(c) + qGreen(c) + qBlue(c)) / 3;
}

int Saturation(QRgb c) {
    return std::max({qRed(c), qGreen(c), qBlue(c)}) - std::min({qRed(c), qGreen(c), qBlue(c)});
}

TEST(FourStateStrip, IsAnOpaque24BitStripOfFourStates) {
    const QImage strip = MakeFourStateStrip({20, 20}, kSquare);
    EXPECT_EQ(strip.size(), QSize(80, 20));
    EXPECT_EQ(strip.format(), QImage::Format_RGB888);
    EXPECT_FALSE(strip.hasAlphaChannel());
}

TEST(FourStateStrip, EachStateChangesTheGlyphItsOwnWay) {
    const QImage strip = MakeFourStateStrip({20, 20}, kSquare);
    const QRgb window = theme::kWindow & 0xffffff;
    const QRgb normalCentre = At(strip, 0, 10, 10);
    ASSERT_EQ(normalCentre, kOrange & 0xffffff);
    ASSERT_EQ(At(strip, 0, 6, 6), normalCentre);
    ASSERT_EQ(At(strip, 0, 0, 19), window);

    // Hot: lighter.
    EXPECT_GT(Grey(At(strip, 1, 10, 10)), Grey(normalCentre));
    // Pressed: darker and one pixel down and right, so the square's first corner is empty.
    EXPECT_LT(Grey(At(strip, 2, 10, 10)), Grey(normalCentre));
    EXPECT_EQ(At(strip, 2, 14, 14), At(strip, 2, 10, 10));
    EXPECT_NE(At(strip, 2, 6, 6), At(strip, 2, 10, 10));
    // Disabled: without the colour, between the glyph and the window in brightness.
    const QRgb disabled = At(strip, 3, 10, 10);
    EXPECT_LE(Saturation(disabled), Saturation(window));
    EXPECT_LT(Saturation(disabled), Saturation(normalCentre));
    EXPECT_LT(Grey(disabled), Grey(normalCentre));
    EXPECT_GT(Grey(disabled), Grey(window));
}

TEST(FourStateStrip, HotStateGlowsAroundTheGlyph) {
    const QImage strip = MakeFourStateStrip({20, 20}, kSquare);
    // Just outside the square: window colour at rest, tinted by the accent when hot.
    EXPECT_EQ(At(strip, 0, 5, 10), theme::kWindow & 0xffffff);
    const QRgb glow = At(strip, 1, 5, 10);
    EXPECT_GT(qRed(glow), qRed(theme::kWindow));
    EXPECT_GT(qRed(glow) - qRed(theme::kWindow), qBlue(glow) - qBlue(theme::kWindow));
}

TEST(FourStateStrip, PainterGetsTheStateLessAOnePixelMargin) {
    QRectF seen;
    MakeFourStateStrip({30, 17}, [&seen](QPainter&, const QRectF& box) { seen = box; });
    EXPECT_EQ(seen, QRectF(1, 1, 28, 15));
}

TEST(FourStateStrip, EmptySizeGivesAnEmptyStrip) {
    bool painted = false;
    const QImage strip =
        MakeFourStateStrip({0, 10}, [&painted](QPainter&, const QRectF&) { painted = true; });
    EXPECT_EQ(strip.width(), 0);
    EXPECT_FALSE(painted);
}

}  // namespace
}  // namespace dialogs
