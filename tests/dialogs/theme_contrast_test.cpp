/*
 * Checks that the theme can be read, by contrast ratio, at three depths. The ratio function is
 * first pinned to known values, then the theme's colour constants are compared pair by pair, and
 * last the palette and the drawn controls are measured. The later checks rest on the first, since
 * they use the same function. The drawn checks look at pixels because a style may paint a control
 * in other colours than the palette names.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QRadioButton>
#include <QStyleOptionButton>

#include "dialogs/artwork_theme.h"
#include "dialogs/button_strip.h"
#include "dialogs/contrast.h"
#include "dialogs/program_theme.h"
#include "support/table_rows.h"

namespace {

namespace theme = dialogs::theme;

TEST(Contrast, FollowsTheDefinitionOfWcag) {
    // White has luminance 1 and black 0, so the ratio is (1 + 0.05) / (0 + 0.05) = 21, the largest
    // there is. Equal colours give 1, the smallest.
    EXPECT_DOUBLE_EQ(dialogs::ContrastRatio(qRgb(0, 0, 0), qRgb(255, 255, 255)), 21.0);
    EXPECT_DOUBLE_EQ(dialogs::ContrastRatio(qRgb(90, 90, 90), qRgb(90, 90, 90)), 1.0);
    // The grey that passes 4.5:1 on white by a hair.
    EXPECT_NEAR(dialogs::ContrastRatio(qRgb(0x76, 0x76, 0x76), qRgb(255, 255, 255)), 4.54, 0.01);
}

struct ColourPair {
    const char* name;
    QRgb front;
    QRgb back;
    double least;  // 4.5 for text, 3 for the edges and states of controls
};

class ThemeContrast : public ::testing::TestWithParam<ColourPair> {};

TEST_P(ThemeContrast, ReachesTheLeastRatio) {
    const ColourPair& pair = GetParam();
    EXPECT_GE(dialogs::ContrastRatio(pair.front, pair.back), pair.least);
}

const ColourPair kThemePairs[] = {
    {"text_on_window", theme::kInk, theme::kWindow, 4.5},
    {"dim_text_on_window", theme::kInkDim, theme::kWindow, 4.5},
    {"headings_on_window", theme::kAccent, theme::kWindow, 4.5},
    {"caption_on_plate", theme::kInk, theme::kPlateTop, 4.5},
    {"caption_on_plate_bottom", theme::kInk, theme::kPlateBottom, 4.5},
    {"typed_text", theme::kInk, theme::kBase, 4.5},
    {"text_on_accent", theme::kInkOnAccent, theme::kAccent, 4.5},
    {"control_edge_on_window", theme::kControlEdge, theme::kWindow, 3},
    {"control_edge_on_base", theme::kControlEdge, theme::kBase, 3},
    {"control_edge_on_list", theme::kControlEdge, theme::kPlateBottom, 3},
    {"chosen_on_window", theme::kAccent, theme::kWindow, 3},
    {"focus_ring_on_window", theme::kAccentLight, theme::kWindow, 3},
};

INSTANTIATE_TEST_SUITE_P(Theme, ThemeContrast, ::testing::ValuesIn(kThemePairs), RowName());

// What the application's palette pairs, once the theme is set.
TEST(ThemePalette, EveryTextRoleReadsOnItsBackground) {
    // Sets the theme on the one application object, so the palette must be read after it. A
    // QApplication has to exist before this test runs.
    ApplyTheme(*qApp);
    const QPalette palette = QApplication::palette();
    const std::pair<QPalette::ColorRole, QPalette::ColorRole> roles[] = {
        {QPalette::WindowText, QPalette::Window},
        {QPalette::Text, QPalette::Base},
        {QPalette::ButtonText, QPalette::Button},
        {QPalette::HighlightedText, QPalette::Highlight},
        {QPalette::ToolTipText, QPalette::ToolTipBase},
    };
    // rgb() leaves out any transparency, so the ratio is that of the two colours at full opacity.
    for (const auto& [text, back] : roles)
        EXPECT_GE(dialogs::ContrastRatio(palette.color(text).rgb(), palette.color(back).rgb()), 4.5)
            << text;
}

// The most any pixel of `area` of `image` stands out from `back`.
double MostContrast(const QImage& image, const QRect& area, QRgb back) {
    // Starts at the lowest possible ratio, so an empty area gives 1 and fails a check for 3.
    double most = 1;
    // bottom() and right() of a QRect are the last row and column inside it, hence <= in both
    // loops.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            most = std::max(most, dialogs::ContrastRatio(image.pixel(x, y), back));
    return most;
}

// Check boxes and radio buttons as they are drawn: the box shows on the window, and ticking it
// shows in its middle.
TEST(ThemePalette, TickBoxesShowTheirEdgeAndTheirState) {
    ApplyTheme(*qApp);
    for (const bool radio : {false, true}) {
        QCheckBox checkBox;
        QRadioButton radioButton;
        QAbstractButton& button = radio ? static_cast<QAbstractButton&>(radioButton)
                                        : static_cast<QAbstractButton&>(checkBox);
        button.setText(QStringLiteral("Loop"));
        button.resize(button.sizeHint());
        // The option carries the button's size and state to the style, which needs them to place
        // the indicator. It is filled after the resize, as the indicator's place depends on the
        // size.
        QStyleOptionButton option;
        option.initFrom(&button);
        const QRect box = button.style()->subElementRect(
            radio ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator, &option,
            &button);
        // grab() draws the button without showing it. The box is in widget coordinates and is used
        // on the picture as it is, which fits a device pixel ratio of 1.
        const QImage off = button.grab().toImage();
        button.setChecked(true);
        const QImage on = button.grab().toImage();
        EXPECT_GE(MostContrast(off, box, theme::kWindow), 3.0) << radio;
        // Compares the two pictures pixel by pixel at the same place. If ticking changed nothing,
        // this would stay at 1; one pixel that differs by 3:1 is enough to pass.
        double change = 1;
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x)
                change = std::max(change, dialogs::ContrastRatio(on.pixel(x, y), off.pixel(x, y)));
        EXPECT_GE(change, 3.0) << radio;
    }
}

// A caption button has an edge: it reads as a button, not as a label.
TEST(ThemePalette, CaptionButtonsHaveAnEdge) {
    const QImage strip = dialogs::CaptionButtonStrip(QSize(80, 26), QStringLiteral("Close"), 9);
    // Covers x 0 to 3 and y 8 to 17: the left side of a button 26 pixels high, away from its
    // corners.
    const QRect leftEdge(0, 8, 4, 10);
    EXPECT_GE(MostContrast(strip, leftEdge, theme::kWindow), 3.0);
}

}  // namespace
