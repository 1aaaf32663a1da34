/*
 * Checks saving the preview picture to a file and the menu items that go with it. The tests play a
 * real clip, pause it on a known picture and click the snap button, then look at the file written
 * or at the message shown. A fixed clock makes the file names predictable, and the settings are
 * read and written through fresh `SetupIni` objects on the program folder, as the window's own
 * choices end up there.
 */
#include <QAction>
#include <QDir>
#include <QFile>
#include <QImageReader>

#include "preview_fixture.h"
#include "support/table_rows.h"

namespace {

using test_clips::Clip;

// Finds a menu item by its object name and gives null when there is none, so a caller unsure of
// the name has to check before using it.
QAction* Item(TForm1& window, const char* name) {
    return window.findChild<QAction*>(QLatin1String(name));
}

// A paused preview of a real clip, snapped at a fixed moment.
class SnapshotTest : public PreviewFixture {
protected:
    void SetUp() override {
        PreviewFixture::SetUp();
        // The time becomes part of each file name, here "(2011-03-05 14.07.09)", with dots between
        // hours, minutes and seconds.
        clock.Set(QDateTime(QDate(2011, 3, 5), QTime(14, 7, 9)));
        ASSERT_TRUE(snapFolder.isValid());
    }

    // Plays `file` as the only job, pauses and shows a known picture.
    void ShowPausedPicture(const QString& file) {
        window->ProbeAndAdd({file});
        PlayUntilShown(1);
        PauseAndWait();
        ShowPictureAt(1'000'000, 40'000);
        // Keeps the picture as the player holds it, for comparing with the saved file.
        ASSERT_TRUE(Player().CurrentFrame(picture));
    }

    // Removes itself with its files when the test ends.
    QTemporaryDir snapFolder;
    QImage picture;
};

// `menuItem` is the object name of the action that picks the format, `readFormat` the name Qt's
// reader reports for the file's contents.
struct FormatRow {
    const char* name;
    const char* menuItem;
    QString extension;
    QByteArray readFormat;
    bool exact;  // lossless: the file holds the shown picture pixel for pixel
};

class SnapshotFormat : public SnapshotTest, public ::testing::WithParamInterface<FormatRow> {};

TEST_P(SnapshotFormat, SavesTheShownPictureUnderTheJobsNameAndTime) {
    const FormatRow& row = GetParam();
    // The choice has to reach the settings at once, before anything is played or saved.
    Item(*window, row.menuItem)->trigger();
    EXPECT_EQ(settings::SetupIni(folder).Snap(), row.menuItem == QString("Jpeg1") ? "JPEG" : "BMP");
    // Without a trailing slash the file still lands inside the folder.
    settings::SetupIni(folder).SetSnapDir(snapFolder.path());
    ShowPausedPicture(JobFile(Clip::GreyRamp, "clip.mp4"));

    Click("snap_button");
    const QString expected = snapFolder.path() + "/clip(2011-03-05 14.07.09)" + row.extension;
    ASSERT_TRUE(QFile::exists(expected)) << expected.toStdString();
    EXPECT_TRUE(dialogs.messages.isEmpty());
    QImageReader reader(expected);
    EXPECT_EQ(reader.format(), row.readFormat);
    const QImage saved = reader.read();
    ASSERT_EQ(saved.size(), picture.size());
    // JPEG loses detail, so for it only the format and the size are compared. For BMP both
    // pictures are brought to one pixel format first, as differing formats never compare as equal.
    if (row.exact) {
        EXPECT_EQ(saved.convertToFormat(QImage::Format_RGB888),
                  picture.convertToFormat(QImage::Format_RGB888));
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, SnapshotFormat,
                         ::testing::Values(FormatRow{"Jpeg", "Jpeg1", ".JPG", "jpeg", false},
                                           FormatRow{"Bmp", "Bmp1", ".BMP", "bmp", true}),
                         RowName());

TEST_F(SnapshotTest, AShortenedDisplayNameGivesOnlyTheFileName) {
    // The folded path goes through "Holiday/..", which some systems resolve only if that folder
    // exists.
    ASSERT_TRUE(QDir(test_clips::Folder()).mkpath("Holiday"));
    const QString copy = JobFile(Clip::GreyRamp, "my.clip.mp4");
    // The job list shows long paths folded with "..".
    const QString folded = QFileInfo(copy).absolutePath() + "/Holiday/../my.clip.mp4";
    settings::SetupIni(folder).SetSnapDir(snapFolder.path() + "/");
    ShowPausedPicture(folded);
    // Makes sure that the name the snapshot is built from really contains the folded folders.
    ASSERT_EQ(window->Jobs().At(0).DisplayName, folded);

    Click("snap_button");
    // Only the last extension is dropped, so "my.clip.mp4" gives "my.clip". No format was picked
    // here, and JPEG is what comes out.
    EXPECT_TRUE(QFile::exists(snapFolder.path() + "/my.clip(2011-03-05 14.07.09).JPG"));
}

TEST_F(SnapshotTest, AFolderThatCanNotBeWrittenShowsTheMessage) {
    // A file where the folder should be: no user, root included, can write below it.
    const QString notAFolder = snapFolder.path() + "/plain";
    QFile file(notAFolder);
    // Opening for writing creates the empty file, which is all that is needed.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    settings::SetupIni(folder).SetSnapDir(notAFolder);
    ShowPausedPicture(JobFile(Clip::GreyRamp, "clip.mp4"));

    Click("snap_button");
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].caption, "Tips");
    EXPECT_EQ(dialogs.messages[0].text, "Error, picture has not been saved.");
    // The failed attempt must leave nothing behind beside the blocking file.
    EXPECT_EQ(QDir(snapFolder.path()).entryList(QDir::Files), QStringList{"plain"});
}

TEST_F(SnapshotTest, SnapIsDisabledUntilThePlayerPlays) {
    window->ProbeAndAdd({JobFile(Clip::GreyRamp, "clip.mp4")});
    EXPECT_FALSE(Control("snap_button")->isEnabled());
    Click("snap_button");
    // With no snapshot folder set, a picture would land in the program folder, so that is where to
    // look for one.
    EXPECT_TRUE(QDir(folder).entryList({"*.JPG"}, QDir::Files).isEmpty());
}

struct FolderRow {
    const char* name;
    QString choice;  // empty: the user cancels
    bool chosen;
};

class SnapshotFolderChoice : public SnapshotTest,
                             public ::testing::WithParamInterface<FolderRow> {};

TEST_P(SnapshotFolderChoice, SelectOutputFolderWritesTheChoiceOrKeepsTheStart) {
    const FolderRow& row = GetParam();
    // Queues the answer the folder dialog will give when the menu item opens it.
    dialogs.folderChoices.push_back(row.choice);
    Item(*window, "Selectoutputfolder1")->trigger();
    // One recorded title means that the user was asked exactly once, also when cancelling.
    ASSERT_EQ(dialogs.folderTitles.size(), 1);
    // No "OutputPicture" folder: the default is the program folder.
    EXPECT_EQ(settings::SetupIni(folder).SnapDir(), row.chosen ? row.choice : folder);
}

INSTANTIATE_TEST_SUITE_P(Answers, SnapshotFolderChoice,
                         ::testing::Values(FolderRow{"Chosen", "/tmp/pictures", true},
                                           FolderRow{"Cancelled", "", false}),
                         RowName());

TEST_F(SnapshotTest, MenuCaptionsAndOpenOutputFolder) {
    const std::pair<const char*, const char*> captions[] = {
        {"Jpeg1", "JPEG"},
        {"Bmp1", "BMP"},
        {"Selectoutputfolder1", "Select output folder"},
        {"Openoutputfolder1", "Open output folder"},
    };
    for (const auto& [name, caption] : captions) {
        ASSERT_NE(Item(*window, name), nullptr) << name;
        EXPECT_EQ(Item(*window, name)->text(), caption);
    }
    settings::SetupIni(folder).SetSnapDir(snapFolder.path());
    Item(*window, "Openoutputfolder1")->trigger();
    EXPECT_EQ(shell.paths, QStringList{snapFolder.path()});
}

}  // namespace
