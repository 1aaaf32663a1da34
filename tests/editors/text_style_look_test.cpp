/*
 * Checks the geometry of the font window against its layout table while the program's theme is
 * applied. The fixture themes the application, builds the window and loads a layer with many
 * options on; then one test per table entry looks at that control's place, text width and overlap
 * with the others. A last test grabs the window as a picture.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPixmap>
#include <ostream>
#include <string_view>

#include "dialogs/program_theme.h"
#include "support/table_rows.h"
#include "text_style_window_fixture.h"

namespace editors::text_style_layout {
// gtest finds this by argument-dependent lookup, so it must stay in the namespace of Place.
// Failures then print the object name.
void PrintTo(const Place& place, std::ostream* out) {
    *out << place.objectName;
}
}  // namespace editors::text_style_layout

namespace {

namespace layout = editors::text_style_layout;

// Shown in the program's theme with a layer that uses most of the window.
class TextStyleLookTest : public TextStyleWindowTest {
public:
    void SetUp() override {
        // The theme goes first because the base SetUp builds and shows the window, and size hints
        // depend on the style in force.
        ApplyTheme(*qApp);
        TextStyleWindowTest::SetUp();
        layers::TMyTEXT_LAYER& s = layer.Settings;
        s.Bold = true;
        s.AlignLeft = false;
        s.AlignCenter = true;
        s.Shadow = true;
        s.Stroke = true;
        s.StrokeFill = true;
        s.StrokeWidth = 3;
        s.ScaleX = 120;
        s.LineSpacing = -10000;
        // The base SetUp loaded the window before these changes, so the settings have to be shown
        // again.
        window->ShowSettings(s);
    }
};

TEST_F(TextStyleLookTest, IsTheFixedFontWindowOnTop) {
    EXPECT_EQ(window->windowTitle(), "Font");
    EXPECT_EQ(window->size(), QSize(layout::kClientWidth, layout::kClientHeight));
    // Equal minimum and maximum sizes keep the user from resizing the window.
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

class ControlPlace : public TextStyleLookTest,
                     public ::testing::WithParamInterface<layout::Place> {};

TEST_P(ControlPlace, SitsAtItsPlaceInsideTheWindowWithRoomForItsText) {
    const layout::Place& place = GetParam();
    QWidget* control = Find(place.objectName);
    ASSERT_NE(control, nullptr);
    EXPECT_TRUE(control->isVisible());
    EXPECT_EQ(control->geometry(), place.rect);
    EXPECT_TRUE(window->rect().contains(place.rect));
    // Spin boxes and editable lists answer with their inner text field.
    QWidget* hit = window->childAt(place.rect.center());
    EXPECT_TRUE(hit == control || control->isAncestorOf(hit));
    if (qobject_cast<QAbstractButton*>(control) || qobject_cast<QLabel*>(control)) {
        EXPECT_LE(control->sizeHint().width(), place.rect.width());
    }
    for (const layout::Place& other : layout::kPlaces) {
        // string_view compares the characters; == on two char pointers would compare addresses.
        if (std::string_view(other.objectName) == place.objectName) continue;
        // Rectangles that merely touch share no pixel and pass.
        EXPECT_FALSE(place.rect.intersects(other.rect)) << "overlaps " << other.objectName;
    }
}

// gtest accepts only letters, digits and underscores in these names and needs them unique, which
// binds the object names in kPlaces.
INSTANTIATE_TEST_SUITE_P(Controls, ControlPlace, ::testing::ValuesIn(layout::kPlaces),
                         [](const auto& info) { return std::string(info.param.objectName); });

// The picture of the window for the documentation: written when TESSALON_SCREENSHOT_DIR names
// a folder.
TEST_F(TextStyleLookTest, GrabsTheWholeWindow) {
    const QPixmap shot = window->grab();
    // A pixmap's size counts device pixels, so this expects a device pixel ratio of 1.
    EXPECT_EQ(shot.size(), QSize(layout::kClientWidth, layout::kClientHeight));
    const QString folder = qEnvironmentVariable("TESSALON_SCREENSHOT_DIR");
    if (!folder.isEmpty()) {
        // save() creates no folder, so a missing one fails the test.
        EXPECT_TRUE(shot.save(QDir(folder).filePath("font_window.png")));
    }
}

}  // namespace
