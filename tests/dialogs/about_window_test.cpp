/*
 * The tests show the About window with a recording shell in place of the desktop, click its labels
 * and buttons by object name, and read what the shell was asked to open. The window must be
 * exposed before the clicks are sent. The second test opens the licence window and searches its
 * text for each library and licence.
 */
#include "dialogs/about_window.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>

#include "dialogs/third_party_notices.h"
#include "support/recording_shell.h"

namespace {

TEST(AboutWindow, ShowsTheVersionAndOpensTheAddressesThroughTheShell) {
    RecordingShell shell;
    dialogs::TABOUT_Form about(shell,
                               {QStringLiteral("1.2.3"), QStringLiteral("help@tessalon.example"),
                                QStringLiteral("https://tessalon.example/")});
    about.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
    EXPECT_EQ(about.windowTitle(), "About");
    EXPECT_EQ(about.findChild<QLabel*>("ver")->text(), "1.2.3");
    QTest::mouseClick(about.findChild<QLabel*>("Label5"), Qt::LeftButton);
    QTest::mouseClick(about.findChild<QLabel*>("Label4"), Qt::LeftButton);
    // The right button opens nothing.
    QTest::mouseClick(about.findChild<QLabel*>("Label4"), Qt::RightButton);
    // Three clicks leave two addresses, in click order: Label5 gives the mail address, Label4 the
    // web page. The size is asserted first because the lines below index the list.
    ASSERT_EQ(shell.urls.size(), 2);
    EXPECT_EQ(shell.urls[0], QUrl("mailto:help@tessalon.example"));
    EXPECT_EQ(shell.urls[1], QUrl("https://tessalon.example/"));
    // Saves a picture of the window only when the variable names a file; otherwise this step is
    // skipped.
    if (const QByteArray target = qgetenv("TESSALON_SCREENSHOT"); !target.isEmpty()) {
        EXPECT_TRUE(about.grab().save(QString::fromLocal8Bit(target)));
    }
    QTest::mouseClick(about.findChild<QWidget*>("ok_BUTTON"), Qt::LeftButton);
    EXPECT_FALSE(about.isVisible());
}

// "Licences..." shows the libraries the program is built on, each with its licence.
TEST(AboutWindow, TheLicencesButtonListsEveryLibraryWithItsLicence) {
    RecordingShell shell;
    dialogs::TABOUT_Form about(shell, {QStringLiteral("1.2.3"), QString(), QString()});
    about.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
    QTest::mouseClick(about.findChild<QWidget*>("licences_BUTTON"), Qt::LeftButton);
    // The licence window is reached through the form, and it is dereferenced below, so a null
    // pointer has to stop the test here.
    ASSERT_NE(about.Licences(), nullptr);
    EXPECT_TRUE(about.Licences()->isVisible());
    const QString text = about.Licences()->findChild<QPlainTextEdit*>("LicenceText")->toPlainText();
    for (const QString& library : {"Qt 6", "FFmpeg", "SDL 2", "GIFLIB", "libsodium", "x264"})
        EXPECT_TRUE(text.contains(library)) << library.toStdString();
    // The expected licences come from the same list the program offers, so a notice added there is
    // checked without a change here.
    for (const dialogs::ThirdPartyNotice& notice : dialogs::ThirdPartyNotices())
        EXPECT_TRUE(text.contains(notice.Licence)) << notice.Name.toStdString();
    EXPECT_TRUE(text.contains("/usr/share/doc/"));
}

}  // namespace
