#include <QApplication>

#include "dialogs/artwork_theme.h"
#include "dialogs/program_theme.h"
#include "option_window_fixture.h"

namespace {

// The window in the program's theme with the defaults and an installed program's sound file.
// Set TESSALON_SCREENSHOT to a file name to keep the picture.
TEST_F(OptionWindowTest, Screenshot) {
    ApplyTheme(*qApp);
    model.SetSoundFile("/opt/tessalon/Complete.wav");
    MakeWindow([](QWidget*) {});
    Show();

    const QImage shot = window->grab().toImage();
    ASSERT_EQ(shot.size(), window->size());
    // The window colour around the framed groups, the priority radios over it.
    EXPECT_EQ(shot.pixel(2, 2), dialogs::theme::kWindow);
    EXPECT_EQ(shot.pixel(2, shot.height() - 2), dialogs::theme::kWindow);
    if (const QByteArray target = qgetenv("TESSALON_SCREENSHOT"); !target.isEmpty()) {
        EXPECT_TRUE(shot.save(QString::fromLocal8Bit(target)));
    }
}

}  // namespace
