/*
 * Runs the info window on real clips through a real decoder. Showing the window opens the decoder
 * on the path that the source's callback returns, and closing it must release the decoder again. A
 * file that can't be opened must end the dialog as rejected, with no decoder left open.
 */
#include "dialogs/info_window.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTimer>

#include "app/decoder_info_source.h"
#include "media/decoder.h"
#include "support/test_clips.h"

namespace {

TEST(InfoWindowTest, ShowsTheSelectedFileAndClosesTheDecoderAfterwards) {
    const QString clip = test_clips::CopyAs(test_clips::Clip::Ntsc, "holiday clip.mp4");
    ASSERT_FALSE(clip.isEmpty());
    media::Decoder decoder;
    DecoderInfoSource source(decoder, [&] { return clip; });
    dialogs::TINFO_form window(source);
    EXPECT_EQ(window.windowTitle(), "Video Info");

    window.show();
    EXPECT_TRUE(decoder.IsOpen());
    window.accept();
    EXPECT_FALSE(decoder.IsOpen());

    // Read after accept(), so the texts must outlast the closed decoder.
    const std::pair<const char*, QString> expected[] = {
        {"Edit1", "holiday clip.mp4"},
        {"Edit2", "00:00:00.50"},
        {"edit7", "h264"},
        {"edit8", "64 X 48 pixels"},
        {"edit9", "29.97 fps"},
        {"edit10", ""},
        {"edit11", ""},
        {"edit12", ""},
        {"edit13", ""},
    };
    for (const auto& [name, text] : expected) {
        ASSERT_NE(window.Field(name), nullptr) << name;
        EXPECT_EQ(window.Field(name)->text(), text) << name;
        EXPECT_TRUE(window.Field(name)->isReadOnly());
    }
    // Size and date depend on the copied clip, so only the unit and the length of the date format
    // are checked.
    EXPECT_TRUE(window.Field("edit5")->text().endsWith(" KB"));
    EXPECT_EQ(window.Field("edit6")->text().size(), QString("2026-12-17,10:00:00").size());
}

TEST(InfoWindowTest, AFileThatCanNotBeOpenedClosesTheWindowSilently) {
    media::Decoder decoder;
    DecoderInfoSource source(decoder, [&] { return test_clips::Folder() + "/gone.mp4"; });
    dialogs::TINFO_form window(source);
    // The window closes itself; a guard ends the test should it not.
    QTimer guard;
    guard.setSingleShot(true);
    bool guardFired = false;
    QObject::connect(&guard, &QTimer::timeout, [&] {
        guardFired = true;
        window.accept();
    });
    // Must start before exec(), which blocks until the window closes.
    guard.start(10000);
    EXPECT_EQ(window.exec(), QDialog::Rejected);
    EXPECT_FALSE(guardFired);
    EXPECT_FALSE(decoder.IsOpen());
}

}  // namespace
