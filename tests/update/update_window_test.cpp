/*
 * Drives the update window through real downloads from a local server into a scratch program
 * folder. On success each file is fetched and its signature checked, then Update.dat is written,
 * then the applier is started, and last the window asks the program to end; a failure at one step
 * keeps the later ones from happening. A failed or cancelled download must leave no file of the
 * update behind, so those tests look at the folder and at the server's request log besides the
 * message. ThreeFiles supplies the shared update, which the failure table spoils in one point per
 * row.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QLabel>
#include <QProgressBar>
#include <QSignalSpy>
#include <functional>

#include "settings/setup_ini.h"
#include "support/table_rows.h"
#include "update_world.h"

namespace {

using platform::MessageAnswer;
using namespace std::chrono_literals;

// Three files of an update: the program, a library in "Data" and a second one there, each
// published under its name plus one character, with its signature.
struct ThreeFiles {
    // "Data" has to exist first, because a missing target folder gets the download refused. The
    // member initialisers below have already run, so `paths` and `bodies` are filled here; `world`
    // is kept by reference and must outlive this object.
    explicit ThreeFiles(UpdateWorld& world) : world(world) {
        QDir(world.Folder()).mkpath("Data");
        for (int i = 0; i < 3; ++i) world.Publish(paths[i], bodies[i]);
    }

    // Built anew from `paths` at each call, so a path that a test changes before Run is the one
    // requested.
    QStringList Addresses() const {
        QStringList addresses;
        for (const QString& path : paths) addresses.append(world.server.Address(path));
        return addresses;
    }
    void Run() { world.Download(Addresses(), folders); }

    // The download names of the three files in the program folder.
    QStringList Targets() const {
        return {world.Folder() + "Pictor1", world.Folder() + "Data/libavcodec.so.59x",
                world.Folder() + "Data/OldFilm.Datx"};
    }

    UpdateWorld& world;
    // A folder beside the program folder that no update may write into.
    QTemporaryDir outside;
    // Dropping the last character gives the file to be replaced: "Pictor1" is the download of
    // "Pictor".
    QStringList paths{"/files/Pictor1", "/files/libavcodec.so.59x", "/files/OldFilm.Datx"};
    // The three sizes differ, so the progress bar's maximum tells which file is being loaded:
    // 5000, 2048 or 10.
    QList<QByteArray> bodies{QByteArray(5000, 'p'), QByteArray(2048, 'c'), QByteArray(10, 'f')};
    // The first eight characters are not part of the folder. What follows is relative to the
    // program folder: nothing means the folder itself, and "\Data" and "Data\" both mean "Data".
    QStringList folders{"12345678", "12345678\\Data", "12345678Data\\"};
};

// Every file below `folder`, hidden ones included.
QStringList FilesBelow(const QString& folder) {
    QStringList files;
    // Lists files and no folders, so an empty "Data" does not count. Linked folders are not
    // entered, since FollowSymlinks is not set; a target behind a link needs a look of its own.
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) files.append(QDir(folder).relativeFilePath(it.next()));
    files.sort();
    return files;
}

QStringList ReadLines(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray text = file.readAll();
    EXPECT_TRUE(text.endsWith("\r\n"));
    QStringList lines = QString::fromUtf8(text).split("\r\n");
    // The text ends in a line end, so split() yields an empty last entry: "a\r\nb\r\n" gives "a",
    // "b" and "".
    lines.removeLast();
    return lines;
}

TEST(UpdateWindow, LooksLikeTheProgramsUpdateWindow) {
    UpdateWorld world;
    EXPECT_EQ(world.window.windowTitle(), "Update");
    EXPECT_EQ(world.window.findChild<QLabel*>("Label1")->text(), "Updating ...");
    EXPECT_EQ(world.window.findChild<QProgressBar*>("ProgressBar1")->text(), "0 %");
    auto* downloadNow = world.window.findChild<QWidget*>("DownloadNow");
    ASSERT_NE(downloadNow, nullptr);
    // isHidden() is true for a control that was hidden itself. The window is not shown yet, so
    // isVisible() would be false for every control and tell nothing.
    EXPECT_TRUE(downloadNow->isHidden());
    // Every control lies inside the window and none covers another.
    QList<QWidget*> controls;
    // geometry() is relative to the parent, so just direct children can be compared with the
    // window's rectangle and with one another.
    for (auto* child : world.window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        controls.append(child);
    for (qsizetype i = 0; i < controls.size(); ++i) {
        EXPECT_TRUE(world.window.rect().contains(controls[i]->geometry()))
            << controls[i]->objectName().toStdString();
        for (qsizetype j = i + 1; j < controls.size(); ++j)
            EXPECT_FALSE(controls[i]->geometry().intersects(controls[j]->geometry()))
                << controls[i]->objectName().toStdString() << " "
                << controls[j]->objectName().toStdString();
    }
}

TEST(UpdateWindow, ThreeFilesAreListedInUpdateDatAndTheApplierStarts) {
    UpdateWorld world;
    settings::SetupIni ini(world.Folder());
    ini.SetDateCount(5);
    ThreeFiles files(world);
    QSignalSpy endRequests(&world.window, &update::TUpdata_form::EndProgramRequested);
    world.window.ShowAndDownload(world.Source(), files.Addresses(), files.folders);
    EXPECT_EQ(world.window.findChild<QLabel*>("CountLabel")->text(), "[1/3]");
    // ShowAndDownload returns at once and the rest runs in the event loop; the window hides itself
    // when it is done.
    ASSERT_TRUE(WaitUntil([&] { return !world.window.isVisible(); }));

    EXPECT_EQ(world.MessageTexts(), QStringList({UpdateWorld::kFinished}));
    const QString folder = world.Folder();
    const QStringList targets{folder + "Pictor1", folder + "Data/libavcodec.so.59x",
                              folder + "Data/OldFilm.Datx"};
    // The first line is the program's name, the others are the full paths of the downloads with
    // their extra character, in the order of the address list: four lines for three files.
    EXPECT_EQ(ReadLines(folder + "Update.dat"), QStringList{"Pictor"} + targets);
    for (int i = 0; i < 3; ++i) {
        QFile file(targets[i]);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), files.bodies[i]);
    }
    ASSERT_EQ(world.shell.startedPrograms.size(), 1);
    EXPECT_EQ(world.shell.startedPrograms[0].first, folder + "Upgrade");
    EXPECT_EQ(world.shell.startedPrograms[0].second, folder);
    EXPECT_EQ(endRequests.size(), 1);
    EXPECT_EQ(ini.DateCount(), 0);
    EXPECT_EQ(ini.Date(), "2026-12-18");
    // The last file's progress stays on the bar.
    auto* bar = world.window.findChild<QProgressBar*>("ProgressBar1");
    // The third file has 10 bytes, so the bar ends at 10 of 10 and not at a total for all files.
    EXPECT_EQ(bar->maximum(), 10);
    EXPECT_EQ(bar->value(), 10);
    EXPECT_EQ(bar->text(), "100 %");
    EXPECT_EQ(world.window.findChild<QLabel*>("CountLabel")->text(), "[3/3]");
    EXPECT_TRUE(world.window.findChild<QWidget*>("DownloadNow")->isEnabled());
}

TEST(UpdateWindow, ApplierThatDoesNotStartLeavesTheProgramRunning) {
    UpdateWorld world;
    world.shell.startSucceeds = false;
    ThreeFiles files(world);
    QSignalSpy endRequests(&world.window, &update::TUpdata_form::EndProgramRequested);
    files.Run();
    EXPECT_EQ(world.MessageTexts(),
              QStringList({UpdateWorld::kFinished,
                           "Restart failed, please close other programs and try again."}));
    // The list stays although the applier did not start, unlike after a failed download, and no
    // end of the program is requested.
    EXPECT_TRUE(world.UpdateListWritten());
    EXPECT_EQ(endRequests.size(), 0);
}

// One fault in an otherwise good update and how the download must end. `failing` counts from 0, so
// a 0 needs `fetchesSomething` to tell a failure at the first file from a refused list.
struct FailureRow {
    const char* name;
    // Spoils one thing of the three files before the download.
    std::function<void(ThreeFiles&)> spoil;
    QString message;
    // Whether any request may reach the server: not when the list is refused up front.
    bool fetchesSomething;
    // The file that fails: the ones before it had arrived and verified. 0 when the list is
    // refused up front. None of the update's files stays on disk, not even in part.
    int failing;
};

class DownloadFailureTest : public ::testing::TestWithParam<FailureRow> {};

TEST_P(DownloadFailureTest, EndsWithItsMessageAndNoUpdateList) {
    const FailureRow& row = GetParam();
    UpdateWorld world;
    // Keeps the stalled rows short. It has to come before `spoil`, since the trickle row raises it
    // to 15 seconds.
    world.timeout = 300ms;
    ThreeFiles files(world);
    QSignalSpy endRequests(&world.window, &update::TUpdata_form::EndProgramRequested);
    row.spoil(files);
    files.Run();
    EXPECT_EQ(world.MessageTexts(), QStringList({row.message}));
    EXPECT_FALSE(world.UpdateListWritten());
    EXPECT_TRUE(world.shell.startedPrograms.isEmpty());
    EXPECT_EQ(endRequests.size(), 0);
    EXPECT_EQ(world.server.Requests().isEmpty(), !row.fetchesSomething);
    // The files before the failing one were fetched whole and checked, and then taken back.
    for (int i = 0; i < row.failing; ++i)
        EXPECT_TRUE(world.server.Requests().contains(files.paths[i] + ".sig")) << i;
    EXPECT_EQ(FilesBelow(world.Folder()), QStringList());
    EXPECT_TRUE(FilesBelow(files.outside.path()).isEmpty());
}

LocalHttpServer::Reply Reply(const QByteArray& body) {
    return LocalHttpServer::Reply{body};
}

// The rows with false and 0 are faults that show in the list or its target folders and must be
// found before any request. In the others the number is the index of the spoiled file.
INSTANTIATE_TEST_SUITE_P(
    Failures, DownloadFailureTest,
    ::testing::Values(
        FailureRow{"short_body",
                   [](ThreeFiles& files) {
                       auto reply = Reply(files.bodies[1]);
                       // Announces 2148 bytes and sends 2048.
                       reply.announcedLength = files.bodies[1].size() + 100;
                       files.world.server.Set(files.paths[1], reply);
                   },
                   UpdateWorld::kDownloadError, true, 1},
        FailureRow{"connection_lost",
                   [](ThreeFiles& files) {
                       auto reply = Reply(files.bodies[0]);
                       // 1500 of 5000 bytes arrive and the connection ends, which is a download
                       // error. In the stalled body below it stays open, so the time-out strikes
                       // and the message is the one for a missing connection.
                       reply.sentBytes = 1500;
                       files.world.server.Set(files.paths[0], reply);
                   },
                   UpdateWorld::kDownloadError, true, 0},
        // The body runs on past the size first announced.
        FailureRow{"longer_body",
                   [](ThreeFiles& files) {
                       // 5010 bytes come where 10 were announced, so the size learnt first has to
                       // limit what is accepted.
                       auto reply = Reply(files.bodies[2] + QByteArray(5000, '+'));
                       reply.announcedLength = files.bodies[2].size();
                       reply.announceOnlyFirst = true;
                       files.world.server.Set(files.paths[2], reply);
                   },
                   UpdateWorld::kDownloadError, true, 2},
        FailureRow{"missing_size",
                   [](ThreeFiles& files) {
                       auto reply = Reply(files.bodies[0]);
                       // Without a size the download is given up, with the same message as for a
                       // manifest without one.
                       reply.announceLength = false;
                       files.world.server.Set(files.paths[0], reply);
                   },
                   UpdateWorld::kNoConnection, true, 0},
        FailureRow{"stalled_server",
                   [](ThreeFiles& files) {
                       auto reply = Reply(files.bodies[2]);
                       reply.silent = true;
                       files.world.server.Set(files.paths[2], reply);
                   },
                   UpdateWorld::kNoConnection, true, 2},
        FailureRow{"stalled_body",
                   [](ThreeFiles& files) {
                       auto reply = Reply(files.bodies[1]);
                       reply.sentBytes = 1000;
                       reply.holdOpen = true;
                       files.world.server.Set(files.paths[1], reply);
                   },
                   UpdateWorld::kNoConnection, true, 1},
        FailureRow{"bad_file_signature",
                   [](ThreeFiles& files) {
                       // Replaces the body alone; the signature of the original 2048 bytes stays
                       // and no longer fits.
                       files.world.server.Set(files.paths[1], "not what was signed");
                   },
                   UpdateWorld::kDownloadError, true, 1},
        FailureRow{"missing_file_signature",
                   [](ThreeFiles& files) { files.world.server.Remove(files.paths[2] + ".sig"); },
                   UpdateWorld::kDownloadError, true, 2},
        FailureRow{"trickled_body",
                   [](ThreeFiles& files) {
                       // Never quiet for the idle time-out, but far below the least rate.
                       files.world.timeout = 15s;
                       files.world.pace = UpdateWorld::kQuickPace;
                       auto reply = Reply(files.bodies[1]);
                       // At two bytes a second, 2048 bytes would take about 17 minutes.
                       reply.trickleMs = 500;
                       files.world.server.Set(files.paths[1], reply);
                   },
                   UpdateWorld::kDownloadError, true, 1},
        FailureRow{"same_file_twice",
                   [](ThreeFiles& files) {
                       files.paths[2] = files.paths[0];
                       files.folders[2] = files.folders[0];
                   },
                   UpdateWorld::kDownloadError, false, 0},
        // "Data" and "Data\" are one folder.
        FailureRow{"same_file_by_another_folder_line",
                   [](ThreeFiles& files) {
                       files.paths[2] = files.paths[1];
                       files.folders[2] = "12345678\\Data\\";
                   },
                   UpdateWorld::kDownloadError, false, 0},
        // "Pictor1" and "Pictor2" would both replace "Pictor".
        FailureRow{"two_files_for_one_target",
                   [](ThreeFiles& files) {
                       files.world.Publish("/files/Pictor2", "other");
                       files.paths[2] = "/files/Pictor2";
                       files.folders[2] = "12345678";
                   },
                   UpdateWorld::kDownloadError, false, 0},
        // The one a file's download name is another's target.
        FailureRow{"download_name_is_another_target",
                   [](ThreeFiles& files) {
                       // "Pictor11" without its last character is "Pictor1", the name under which
                       // the first file waits for the applier. Replacing it would destroy that
                       // download.
                       files.world.Publish("/files/Pictor11", "other");
                       files.paths[2] = "/files/Pictor11";
                       files.folders[2] = "12345678";
                   },
                   UpdateWorld::kDownloadError, false, 0},
        FailureRow{"the_update_list",
                   [](ThreeFiles& files) {
                       // Without its last character this is "Update.dat", the list the applier
                       // works from.
                       files.world.Publish("/files/Update.datx", "list");
                       files.paths[2] = "/files/Update.datx";
                       files.folders[2] = "12345678";
                   },
                   UpdateWorld::kDownloadError, false, 0},
        FailureRow{"parent_folder", [](ThreeFiles& files) { files.folders[2] = "12345678../"; },
                   UpdateWorld::kDownloadError, false, 0},
        FailureRow{"absolute_folder",
                   [](ThreeFiles& files) { files.folders[1] = "12345678C:\\Windows\\System32"; },
                   UpdateWorld::kDownloadError, false, 0},
        FailureRow{"separator_in_name",
                   [](ThreeFiles& files) { files.paths[2] = "/files/..\\..\\evil1"; },
                   UpdateWorld::kDownloadError, false, 0},
        // "Data" is a link that leads out of the program folder.
        FailureRow{"data_links_outside",
                   [](ThreeFiles& files) {
                       const QString data = files.world.Folder() + "Data";
                       // The real folder has to go first, as a link cannot be made over an
                       // existing name. In link() the target comes first and the new name second.
                       ASSERT_TRUE(QDir(data).removeRecursively());
                       ASSERT_TRUE(QFile::link(files.outside.path(), data));
                   },
                   UpdateWorld::kDownloadError, false, 0}),
    RowName());

TEST(UpdateWindow, PartialUpdateLeavesNoFileOfIt) {
    UpdateWorld world;
    ThreeFiles files(world);
    // As long as the real file, so the size fits and it is the signature that fails.
    world.server.Set(files.paths[1], QByteArray(2048, 'X'));
    files.Run();
    // The first file was whole and verified before the second failed its signature.
    EXPECT_TRUE(world.server.Requests().contains(files.paths[0] + ".sig"));
    EXPECT_FALSE(QFile::exists(world.Folder() + "Pictor1"));
    EXPECT_FALSE(QFile::exists(world.Folder() + "Data/libavcodec.so.59x"));
    // The download stops at the first failure and does not go on to the third file.
    EXPECT_FALSE(world.server.Requests().contains(files.paths[2]));
    EXPECT_EQ(FilesBelow(world.Folder()), QStringList());
}

TEST(UpdateWindow, UpdateListThatCannotBeWrittenTakesTheFilesBack) {
    UpdateWorld world;
    ThreeFiles files(world);
    // A folder in the list's place: the list can not be saved.
    ASSERT_TRUE(QDir(world.Folder()).mkpath("Update.dat"));
    files.Run();
    ASSERT_EQ(world.dialogs.messages.size(), 2);
    EXPECT_TRUE(world.dialogs.messages[1].text.startsWith("Unable to write to "));
    EXPECT_TRUE(world.shell.startedPrograms.isEmpty());
    // FilesBelow counts files, so the folder that sits in the list's place does not show up here.
    EXPECT_EQ(FilesBelow(world.Folder()), QStringList());
}

TEST(UpdateWindow, PlainHttpFileAwayFromThisMachineIsRefused) {
    UpdateWorld world;
    world.Download({"http://update.example.com/files/Pictor1"}, {"12345678"});
    EXPECT_EQ(world.MessageTexts(), QStringList({UpdateWorld::kDownloadError}));
    EXPECT_FALSE(world.UpdateListWritten());
}

// The first of three files arrives in part and then the server holds on.
void HoldFirstFile(ThreeFiles& files) {
    auto reply = Reply(files.bodies[0]);
    reply.sentBytes = 1500;
    // An open connection without further bytes keeps the download in progress, so the test can
    // close the window in the middle of it.
    reply.holdOpen = true;
    files.world.server.Set(files.paths[0], reply);
}

TEST(UpdateWindow, CancelDuringTheFirstFileAsksThenStops) {
    UpdateWorld world;
    ThreeFiles files(world);
    HoldFirstFile(files);
    auto* bar = world.window.findChild<QProgressBar*>("ProgressBar1");
    world.window.ShowAndDownload(world.Source(), files.Addresses(), files.folders);
    // Waits for bytes on the bar, because closing asks its question once something has arrived.
    ASSERT_TRUE(WaitUntil([&] { return bar->value() == 1500; }));
    EXPECT_EQ(bar->maximum(), 5000);
    EXPECT_EQ(bar->text(), "30 %");

    // Cancel keeps the download going; OK ends it.
    world.dialogs.answers = {MessageAnswer::Cancel, MessageAnswer::Ok};
    world.window.close();
    EXPECT_TRUE(world.window.isVisible());
    EXPECT_TRUE(world.window.Downloading());
    world.window.close();
    EXPECT_FALSE(world.window.isVisible());
    // The window is gone at once, but the download is wound up later in the event loop, so the
    // folder is looked at after this wait.
    ASSERT_TRUE(WaitUntil([&] { return !world.window.Downloading(); }));

    EXPECT_EQ(world.MessageTexts(), QStringList(2, "In updating process, are you sure to exit?"));
    EXPECT_FALSE(world.UpdateListWritten());
    EXPECT_TRUE(world.shell.startedPrograms.isEmpty());
    // What arrived was never checked, so it is gone; nothing else was asked for.
    EXPECT_TRUE(FilesBelow(world.Folder()).isEmpty());
    // The path of the first file twice and no ".sig": the download ended before its signature was
    // asked for.
    EXPECT_EQ(world.server.Requests(), QStringList(2, files.paths[0]));
}

TEST(UpdateWindow, CancelBeforeAnythingArrivedNeedsNoQuestion) {
    UpdateWorld world;
    ThreeFiles files(world);
    world.window.ShowAndDownload(world.Source(), files.Addresses(), files.folders);
    // Closes before the event loop has run, so no request has reached the server. Nothing is lost,
    // no question is asked, and Downloading() is false without a wait.
    world.window.close();
    EXPECT_FALSE(world.window.isVisible());
    EXPECT_FALSE(world.window.Downloading());
    EXPECT_TRUE(world.dialogs.messages.isEmpty());
    EXPECT_TRUE(world.server.Requests().isEmpty());
}

}  // namespace

namespace {

TEST(UpdateWindow, MissingTargetFolderIsReportedWithItsPath) {
    UpdateWorld world;
    world.Publish("/files/a.so1", "library");
    world.Download({world.server.Address("/files/a.so1")}, {"12345678Missing"});
    ASSERT_EQ(world.dialogs.messages.size(), 1);
    EXPECT_TRUE(world.dialogs.messages[0].text.contains(world.Folder() + "Missing/a.so1"));
    EXPECT_FALSE(world.UpdateListWritten());
    // Found out before anything is fetched.
    EXPECT_TRUE(world.server.Requests().isEmpty());
}

TEST(UpdateWindow, EachNewFileStartsItsBarAtZero) {
    UpdateWorld world;
    ThreeFiles files(world);
    // The second file sends nothing yet.
    auto reply = Reply(files.bodies[1]);
    // The size is announced but no byte follows: the maximum changes to 2048 while the value has
    // to fall back from the 5000 of the first file to 0.
    reply.sentBytes = 0;
    reply.holdOpen = true;
    world.server.Set(files.paths[1], reply);
    auto* bar = world.window.findChild<QProgressBar*>("ProgressBar1");
    auto* counter = world.window.findChild<QLabel*>("CountLabel");
    world.window.ShowAndDownload(world.Source(), files.Addresses(), files.folders);
    ASSERT_TRUE(WaitUntil([&] { return counter->text() == "[2/3]"; }));
    EXPECT_EQ(bar->maximum(), files.bodies[1].size());
    EXPECT_EQ(bar->value(), 0);
    EXPECT_EQ(bar->text(), "0 %");
    world.window.close();
    ASSERT_TRUE(WaitUntil([&] { return !world.window.Downloading(); }));
    // The first file was whole and checked, but an update cancelled is no update.
    EXPECT_EQ(FilesBelow(world.Folder()), QStringList());
}

TEST(UpdateWindow, ServerThatCompressesWhenAllowedStillGivesEveryFile) {
    UpdateWorld world;
    world.server.SetCompressing(true);
    ThreeFiles files(world);
    files.Run();
    EXPECT_EQ(world.MessageTexts(), QStringList({UpdateWorld::kFinished}));
    EXPECT_TRUE(world.UpdateListWritten());
    // Three files with three requests each: the file's path twice and then its signature.
    EXPECT_EQ(world.server.Requests().size(), 9);
    // No request may allow compression, since sizes and signatures are those of the plain file.
    EXPECT_TRUE(world.server.CompressibleRequests().isEmpty());
}

}  // namespace
