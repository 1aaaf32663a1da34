/*
 * Runs the info window against an in-memory source, so no media file is needed. The source hands
 * over fixed values or nothing and counts the calls to Open and Close. One test shows the window
 * and closes it by hand; the other lets it close itself when there are no values. The window works
 * on the test's own source object, so the source is declared first and outlives it.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTimer>

#include "dialogs/info_source.h"
#include "dialogs/info_window.h"

namespace dialogs {
namespace {

// Hands the window fixed values and counts how often it was asked to open and to let go.
class RecordingSource : public InfoSource {
public:
    // Stays empty unless a test fills it; an empty result stands for a file that can not be
    // opened.
    std::optional<InfoFields> values;
    int opens = 0;
    int closes = 0;

    std::optional<InfoFields> Open() override {
        ++opens;
        return values;
    }
    void Close() override { ++closes; }
};

InfoFields TwelveValues() {
    return {"clip.mp4",
            "00:01:23.45",
            "800 kbps",
            "14.31 MB",
            "2011-03-05,14:07:09",
            "h264",
            "640 X 360 pixels",
            "29.97 fps",
            "aac",
            "128 kbps",
            "48000 Hz",
            "2"};
}

TEST(InfoWindowSourceTest, ShowsEachValueInItsFieldAndLetsGoOfTheFileWhenClosed) {
    RecordingSource source;
    source.values = TwelveValues();
    TINFO_form window(source);
    window.show();
    EXPECT_EQ(source.opens, 1);
    EXPECT_EQ(source.closes, 0);

    const std::pair<const char*, const char*> expected[] = {
        {"Edit1", "clip.mp4"},         {"Edit2", "00:01:23.45"},         {"Edit3", "800 kbps"},
        {"edit5", "14.31 MB"},         {"edit6", "2011-03-05,14:07:09"}, {"edit7", "h264"},
        {"edit8", "640 X 360 pixels"}, {"edit9", "29.97 fps"},           {"edit10", "aac"},
        {"edit11", "128 kbps"},        {"edit12", "48000 Hz"},           {"edit13", "2"},
    };
    for (const auto& [name, text] : expected) {
        QLineEdit* field = window.Field(name);
        ASSERT_NE(field, nullptr) << name;
        EXPECT_EQ(field->text(), text) << name;
        EXPECT_TRUE(field->isReadOnly()) << name;
        // With the cursor at 0, a text too long for its field shows its start, not its end.
        EXPECT_EQ(field->cursorPosition(), 0) << name;
    }

    window.accept();
    EXPECT_EQ(source.closes, 1);
}

TEST(InfoWindowSourceTest, AFileTheSourceCanNotOpenClosesTheWindowAndLetsGoOfIt) {
    RecordingSource source;
    TINFO_form window(source);
    // The window closes itself; a guard ends the test should it not.
    QTimer guard;
    guard.setSingleShot(true);
    bool guardFired = false;
    QObject::connect(&guard, &QTimer::timeout, [&] {
        guardFired = true;
        window.accept();
    });
    guard.start(10000);
    // The guard's accept() would make exec() return Accepted, so Rejected also shows that the
    // window ended itself.
    EXPECT_EQ(window.exec(), QDialog::Rejected);
    EXPECT_FALSE(guardFired);
    EXPECT_EQ(source.opens, 1);
    // How often Close is called on this path is left open; at least once is what counts.
    EXPECT_GE(source.closes, 1);
    EXPECT_TRUE(window.Field("Edit1")->text().isEmpty());
}

}  // namespace
}  // namespace dialogs
