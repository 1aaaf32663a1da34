/*
 * Runs whole removals on scratch files and then looks at the disk, the registry and the report to
 * see what went and what stayed. Each test lays out files and links first, then passes a log, an
 * installation folder and the user folders to RunRemoval, mostly through the Remove helper. Lines
 * outside the scope are expected back in report.skipped, while admitted lines that turn out
 * harmless are not listed there. Two tests use the running user's own folders; the rest describe a
 * user inside a temporary tree.
 */
#include "uninstall/removal.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "fake_installation.h"
#include "platform/registry.h"
#include "platform/user_folders.h"
#include "support/table_rows.h"
#include "uninstall/removal_scope.h"
#include "uninstall/uninstall_texts.h"

namespace {

// Records what the removal shows, in order, and never sleeps.
class RecordingView final : public uninstall::RemovalView {
public:
    void SetProgressRange(int minimum, int maximum) override {
        events.append(QString("range %1 %2").arg(minimum).arg(maximum));
    }
    void SetProgress(int value) override { events.append(QString("progress %1").arg(value)); }
    void ShowFile(const QString& path) override { events.append("file " + path); }
    void Pause(int milliseconds) override { events.append(QString("pause %1").arg(milliseconds)); }

    // One list for all four kinds of call, so that a test can compare their order among each other
    // and not just within one kind.
    QStringList events;
};

// Hides the view from tests that care about files alone. The scope goes in without a call to
// ForLog, yet the full run below expects the menu folder to disappear, so a caller need not
// prepare the scope with the log beforehand.
uninstall::RemovalReport Remove(const QStringList& log, const QString& installFolder,
                                const uninstall::UserFolders& folders,
                                platform::Registry& registry) {
    RecordingView view;
    return uninstall::RunRemoval(log, uninstall::RemovalScope(installFolder, folders), registry,
                                 view);
}

TEST(RemovalTest, RemovesTheInstallationButKeepsWhatTheUserMadeAndTheUsersFolders) {
    // The last folder has to be named Tessalon and the path has to end with a slash, or the scope
    // would admit nothing of the installation.
    const QString folder = QDir::homePath() + "/FullRun/Tessalon/";
    const FakeInstallation installation = MakeFakeInstallation(folder);
    // These two files are not in the log. They stand for the user's own work, and they also keep
    // Example/User and OutputVideo from being empty.
    WriteFile(folder + "Example/User/mine.png");
    WriteFile(folder + "OutputVideo/holiday_(new).mp4");
    // The account running the test may have no Documents folder; it has to exist before the run
    // for the check that it was kept to mean anything.
    QDir().mkpath(platform::DocumentsFolder());
    platform::Registry registry;
    WriteUninstallEntry(registry, folder);
    // A second key, to show that the removal deletes its own entry and leaves the rest of the
    // registry alone.
    registry.SetValue("Software\\Other", "Kept", "yes");

    // The running user's folders are needed here because MakeFakeInstallation puts its launchers
    // on that user's desktop and menu.
    const uninstall::RemovalReport report =
        Remove(installation.log, folder, uninstall::UserFolders::Current(), registry);

    EXPECT_TRUE(report.skipped.isEmpty()) << report.skipped.join('\n').toStdString();
    for (const QString& file : installation.files) EXPECT_FALSE(Exists(file)) << qPrintable(file);
    // These folders hold nothing the log does not name, so they go, while Example and OutputVideo
    // stay for the user's files in them.
    for (const char* gone : {"Data", "OutputPicture", "Example/Animated", "Example/Protection"})
        EXPECT_FALSE(Exists(folder + gone)) << qPrintable(gone);
    EXPECT_TRUE(Exists(folder + "Example/User/mine.png"));
    EXPECT_TRUE(Exists(folder + "OutputVideo/holiday_(new).mp4"));
    EXPECT_FALSE(Exists(installation.menuFolder));
    // The desktop and the menu root lose their launchers in this run but must survive, even if
    // that leaves them empty.
    for (const QString& kept : {platform::DesktopFolder(), platform::ApplicationsMenuFolder(),
                                platform::DocumentsFolder(), platform::HomeFolder()})
        EXPECT_TRUE(QDir(kept).exists()) << qPrintable(kept);
    EXPECT_FALSE(registry.KeyExists(uninstall::kUninstallKey));
    EXPECT_EQ(registry.Value("Software\\Other", "Kept"), "yes");
}

TEST(RemovalTest, ShowsEachFileMovesTheBarAndWaitsAsItGoes) {
    const QString folder = QDir::homePath() + "/Steps/Tessalon/";
    // The test puts none of these paths on disk, so the sequence of events must not depend on
    // whether a file was there to delete.
    const QStringList log = {"Tessalon Uninstall", folder + "Pictor", "<DIR>" + folder + "Data",
                             "<SDIR>" + folder, folder + "Setup.ini"};
    platform::Registry registry;
    WriteUninstallEntry(registry, folder);
    RecordingView view;

    uninstall::RunRemoval(log, uninstall::RemovalScope(folder, uninstall::UserFolders::Current()),
                          registry, view);

    // The title line is not counted, so five log lines give the range 1 to 4. A file line shows
    // its path, moves the bar and pauses 10 ms; the folder line moves the bar without showing a
    // path. The long pause falls between steps 2 and 3. Setup.ini comes after the chain line and
    // is still handled as step 4.
    EXPECT_EQ(view.events,
              QStringList({"range 1 4", "progress 0", "pause 200", "file " + folder + "Pictor",
                           "progress 1", "pause 10", "progress 2", "pause 1000", "progress 3",
                           "file " + folder + "Setup.ini", "progress 4", "pause 10"}));
    EXPECT_FALSE(registry.KeyExists(uninstall::kUninstallKey));
}

// The folder chain in a scratch tree R whose user folders are R/home (Desktop, Documents) and
// R/data/applications: the walk removes emptied folders and stops below them.
struct ChainRow {
    std::string name;
    QString chainFolder;    // relative to R; the log names one file in it, then "<SDIR>" it
    QStringList leftovers;  // files the log does not name
    QStringList removed;    // folders gone afterwards
    QStringList kept;       // folders still there
};

class FolderChainTest : public ::testing::TestWithParam<ChainRow> {};

TEST_P(FolderChainTest, RemovesEmptiedFoldersUpToTheUsersFolders) {
    const ChainRow& row = GetParam();
    QTemporaryDir root(QDir::homePath() + "/chain-XXXXXX");
    const auto path = [&](const QString& relative) { return root.path() + "/" + relative; };
    // Downloads and Music are named here but not created. They appear on disk when a row places
    // its installation inside them.
    const uninstall::UserFolders folders{path("home"),
                                         path("home/Desktop"),
                                         path("home/Documents"),
                                         path("data/applications"),
                                         {path("home/Downloads"), path("home/Music")}};
    // Made up front so that home and the menu root exist even for rows that put nothing directly
    // into them.
    QDir().mkpath(path("home"));
    QDir().mkpath(path("data/applications"));
    const QString chain = path(row.chainFolder) + "/";
    // Creates the whole chain of folders on the way to the file, which is what the walk later has
    // to clear.
    WriteFile(chain + "Pictor");
    for (const QString& leftover : row.leftovers) WriteFile(path(leftover));
    platform::Registry registry;

    // The same folder serves as the installation and as the chain. The file line comes first
    // because a folder can be removed only once it is empty.
    Remove({"Tessalon Uninstall", chain + "Pictor", "<SDIR>" + chain}, chain, folders, registry);

    for (const QString& gone : row.removed) EXPECT_FALSE(Exists(path(gone))) << qPrintable(gone);
    // Asks for a folder, not just for something of that name, so a kept folder replaced by a file
    // would fail.
    for (const QString& kept : row.kept) EXPECT_TRUE(QDir(path(kept)).exists()) << qPrintable(kept);
}

// The walk goes up one emptied folder at a time. From home/a/b/c/Tessalon it clears Tessalon, c, b
// and a and stops at home, so checking that home/a is gone covers the whole chain. A file left in
// Tessalon stops it at the first step; a file in Apps/Other lets Tessalon go and keeps Apps.
// home/.local/bin and home/.config are not in the user folders passed in, but stay because they
// are protected below any home.
INSTANTIATE_TEST_SUITE_P(
    Layouts, FolderChainTest,
    ::testing::Values(
        ChainRow{"EmptiedParentGoesHomeStays",
                 "home/Apps/Tessalon",
                 {},
                 {"home/Apps/Tessalon", "home/Apps"},
                 {"home"}},
        ChainRow{"DeepChainStopsBelowHome", "home/a/b/c/Tessalon", {}, {"home/a"}, {"home"}},
        ChainRow{"DocumentsStay",
                 "home/Documents/Tessalon",
                 {},
                 {"home/Documents/Tessalon"},
                 {"home/Documents", "home"}},
        ChainRow{"DesktopStays",
                 "home/Desktop/Tessalon",
                 {},
                 {"home/Desktop/Tessalon"},
                 {"home/Desktop"}},
        ChainRow{"MenuFolderStays",
                 "data/applications/Tessalon",
                 {},
                 {"data/applications/Tessalon"},
                 {"data/applications", "data"}},
        ChainRow{"DownloadsStay",
                 "home/Downloads/Tessalon",
                 {},
                 {"home/Downloads/Tessalon"},
                 {"home/Downloads"}},
        ChainRow{"MusicStays", "home/Music/a/Tessalon", {}, {"home/Music/a"}, {"home/Music"}},
        ChainRow{"LocalBinStays",
                 "home/.local/bin/Tessalon",
                 {},
                 {"home/.local/bin/Tessalon"},
                 {"home/.local/bin", "home/.local"}},
        ChainRow{"ConfigStays",
                 "home/.config/Tessalon",
                 {},
                 {"home/.config/Tessalon"},
                 {"home/.config"}},
        ChainRow{"LeftoverKeepsTheFolder",
                 "home/Apps/Tessalon",
                 {"home/Apps/Tessalon/notes.txt"},
                 {},
                 {"home/Apps/Tessalon", "home/Apps"}},
        ChainRow{"SiblingKeepsTheParent",
                 "home/Apps/Tessalon",
                 {"home/Apps/Other/file"},
                 {"home/Apps/Tessalon"},
                 {"home/Apps"}}),
    RowName());

// Hostile lines, each in a log of its own, in a scratch tree R with the installation
// R/home/Apps/Tessalon. Placeholders: {R} the tree, {I} the installation folder.
struct HostileRow {
    std::string name;
    QString line;
    // Whatever the line is aimed at, or the link or file it names; it must still exist after the
    // run.
    QString survivor;  // relative to R
    bool skipped;      // outside the scope; otherwise admitted but harmless
};

class HostileLogTest : public ::testing::TestWithParam<HostileRow> {};

TEST_P(HostileLogTest, RemovesNothingOutside) {
    const HostileRow& row = GetParam();
    QTemporaryDir root(QDir::homePath() + "/hostile-XXXXXX");
    const auto path = [&](const QString& relative) { return root.path() + "/" + relative; };
    const uninstall::UserFolders folders{
        path("home"), path("home/Desktop"), path("home/Documents"), path("data/applications"), {}};
    // Kept without a trailing slash because the rows write "{I}/..."; the slash is added where the
    // folder is passed to Remove.
    const QString install = path("home/Apps/Tessalon");
    // outside/empty and data/applications/Empty hold nothing, so even a plain removal of an empty
    // folder would succeed on them. Their survival therefore shows that the line was refused, not
    // that the folder was too full.
    for (const char* folder : {"home/Desktop", "home/Documents", "data/applications/Empty",
                               "outside/empty", "home/Apps/Tessalon/Full"})
        QDir().mkpath(path(folder));
    for (const char* file : {"home/secret.txt", "outside/secret.txt", "home/Apps/Tessalon/Pictor",
                             "home/Apps/Tessalon/Full/keep.txt", "home/Desktop/notes.txt",
                             "home/Desktop/Mail.desktop", "home/Desktop/Sub/Tessalon.desktop",
                             "data/applications/Mail.desktop", "data/applications/Tools/data.txt"})
        WriteFile(path(file));
    // Four links for four cases: to a folder with content, to a file, to an empty folder and to a
    // target that does not exist, since outside/gone is not created.
    ASSERT_TRUE(QFile::link(path("outside"), install + "/Data"));
    ASSERT_TRUE(QFile::link(path("outside/secret.txt"), install + "/OutLink"));
    ASSERT_TRUE(QFile::link(path("outside/empty"), install + "/EmptyLink"));
    ASSERT_TRUE(QFile::link(path("outside/gone"), install + "/Nowhere"));
    // A relative line would be taken from the working folder.
    const QString previousFolder = QDir::currentPath();
    // With the installation as the working folder, the row "Pictor" would reach a real file if
    // relative lines were followed.
    QDir::setCurrent(path("home/Apps/Tessalon"));

    QString line = row.line;
    line.replace("{R}", root.path()).replace("{I}", install);
    platform::Registry registry;
    const uninstall::RemovalReport report =
        Remove({"Tessalon Uninstall", line}, install + "/", folders, registry);
    // The working folder belongs to the whole process, so it is put back before the checks and
    // before the temporary tree is deleted.
    QDir::setCurrent(previousFolder);

    EXPECT_TRUE(Exists(path(row.survivor))) << qPrintable(row.survivor);
    // Checked for every row, since Data and OutLink both lead to this file from inside the
    // installation.
    EXPECT_TRUE(Exists(path("outside/secret.txt")));
    EXPECT_TRUE(QDir(path("outside/empty")).exists());
    // The report has to hold the line exactly as it stood in the log, after the placeholders are
    // filled in. For EmptyLine that means a list with one empty string, which is not the same as
    // an empty list.
    EXPECT_EQ(report.skipped, row.skipped ? QStringList{line} : QStringList{});
}

// Three rows are admitted and still do no harm: removing OutLink leaves its target, a folder line
// leaves EmptyLink in place, and a file line naming the folder Full keeps its content. Dotted
// paths are skipped even when they lead back inside, as in DotDotBackIn. DotDotEscape climbs from
// Tessalon over Apps and home to R and then enters outside. The Nowhere row needs Exists to count
// a link whose target is missing.
INSTANTIATE_TEST_SUITE_P(
    Lines, HostileLogTest,
    ::testing::Values(
        HostileRow{"FileOutside", "{R}/outside/secret.txt", "outside/secret.txt", true},
        HostileRow{"FileInHomeOutsideTheFolders", "{R}/home/secret.txt", "home/secret.txt", true},
        HostileRow{"DotDotEscape", "{I}/../../../outside/secret.txt", "outside/secret.txt", true},
        HostileRow{"DotDotBackIn", "{I}/../Tessalon/Pictor", "home/Apps/Tessalon/Pictor", true},
        HostileRow{"DotPart", "{I}/./Pictor", "home/Apps/Tessalon/Pictor", true},
        HostileRow{"Relative", "Pictor", "home/Apps/Tessalon/Pictor", true},
        HostileRow{"RelativeEscape", "../../secret.txt", "home/secret.txt", true},
        HostileRow{"SymlinkedParent", "{I}/Data/secret.txt", "outside/secret.txt", true},
        HostileRow{"ThroughALinkToNowhere", "<SDIR>{I}/Nowhere/sub/", "home/Apps/Tessalon/Nowhere",
                   true},
        HostileRow{"SymlinkToAFile", "{I}/OutLink", "outside/secret.txt", false},
        HostileRow{"FolderOutside", "<DIR>{R}/outside/empty", "outside/empty", true},
        HostileRow{"FolderSymlink", "<DIR>{I}/EmptyLink", "home/Apps/Tessalon/EmptyLink", false},
        HostileRow{"ChainEscape", "<SDIR>{I}/../../../outside/empty/", "outside/empty", true},
        HostileRow{"ChainThroughSymlink", "<SDIR>{I}/Data/empty/", "outside/empty", true},
        HostileRow{"FolderNamedAsAFile", "{I}/Full", "home/Apps/Tessalon/Full/keep.txt", false},
        HostileRow{"ChainOfTheDesktop", "<SDIR>{R}/home/Desktop/", "home/Desktop", true},
        HostileRow{"TheMenuFolder", "<DIR>{R}/data/applications", "data/applications", true},
        HostileRow{"OtherFileOnTheDesktop", "{R}/home/Desktop/notes.txt", "home/Desktop/notes.txt",
                   true},
        HostileRow{"OtherLauncherOnTheDesktop", "{R}/home/Desktop/Mail.desktop",
                   "home/Desktop/Mail.desktop", true},
        HostileRow{"LauncherInADesktopFolder", "{R}/home/Desktop/Sub/Tessalon.desktop",
                   "home/Desktop/Sub/Tessalon.desktop", true},
        HostileRow{"LauncherInTheMenuRoot", "{R}/data/applications/Mail.desktop",
                   "data/applications/Mail.desktop", true},
        HostileRow{"NoLauncherInAMenuFolder", "{R}/data/applications/Tools/data.txt",
                   "data/applications/Tools/data.txt", true},
        HostileRow{"FolderLineInTheMenu", "<DIR>{R}/data/applications/Empty",
                   "data/applications/Empty", true},
        HostileRow{"HomeFolder", "<DIR>{R}/home", "home", true},
        HostileRow{"WindowsPath", "C:\\Program Files\\Tessalon\\Pictor.exe",
                   "home/Apps/Tessalon/Pictor", true},
        HostileRow{"EmptyLine", "", "home/Apps/Tessalon/Pictor", true}),
    RowName());

// A log planted beside the uninstaller that names another program's menu entries, in a
// scratch tree R with the installation R/home/Apps/Tessalon and the menu R/data/applications,
// where "Acme" keeps its launchers in "Acme" and "Acme/Tools" and Tessalon its own in
// "Tessalon". Placeholders: {M} the menu folder.
struct PlantedRow {
    std::string name;
    QStringList lines;
};

class PlantedLogTest : public ::testing::TestWithParam<PlantedRow> {};

TEST_P(PlantedLogTest, RemovesNothingOfAnotherProgram) {
    QTemporaryDir root(QDir::homePath() + "/planted-XXXXXX");
    const auto path = [&](const QString& relative) { return root.path() + "/" + relative; };
    const uninstall::UserFolders folders{
        path("home"), path("home/Desktop"), path("home/Documents"), path("data/applications"), {}};
    const QString install = path("home/Apps/Tessalon/");
    // Both names differ from the launcher names the scope knows, so they are refused even when a
    // log claims Acme as its own menu folder.
    const QStringList theirs = {"data/applications/Acme/acme-editor.desktop",
                                "data/applications/Acme/Tools/acme-tools.desktop"};
    for (const QString& file : theirs) WriteFile(path(file));
    WriteFile(path("data/applications/Tessalon/Help.desktop"));
    WriteFile(install + "Pictor");
    // The log opens like a genuine one, with a file and the chain of the installation, and the
    // planted lines of the row follow.
    QStringList log{"Tessalon Uninstall", install + "Pictor", "<SDIR>" + install};
    // Taken by value because replace() changes the string in place and the row is constant.
    for (QString line : GetParam().lines)
        log.append(line.replace("{M}", path("data/applications")));
    platform::Registry registry;

    Remove(log, install, folders, registry);

    for (const QString& file : theirs) EXPECT_TRUE(Exists(path(file))) << qPrintable(file);
    EXPECT_TRUE(QDir(path("data/applications/Acme/Tools")).exists());
    // Shows that the removal did run; without it a run that deleted nothing at all would pass.
    EXPECT_FALSE(Exists(install + "Pictor"));
}

// In TheirLauncherAndFolder the last menu chain is Acme, so Acme counts as the log's own folder.
// The launcher's name is still refused, the folder is then not empty, and the chain line can not
// remove it. In AmongOurLaunchers and TheirFolderFirst the last chain is Tessalon, which leaves
// the Acme lines outside the scope.
INSTANTIATE_TEST_SUITE_P(
    Logs, PlantedLogTest,
    ::testing::Values(PlantedRow{"TheirLauncherAndFolder",
                                 {"{M}/Acme/acme-editor.desktop", "<SDIR>{M}/Acme/"}},
                      PlantedRow{"TheirNestedFolder",
                                 {"{M}/Acme/Tools/acme-tools.desktop", "<SDIR>{M}/Acme/Tools/"}},
                      // Their launchers among ours, with our menu folder as the log's own.
                      PlantedRow{"AmongOurLaunchers",
                                 {"{M}/Tessalon/Help.desktop", "{M}/Acme/acme-editor.desktop",
                                  "{M}/Acme/Tools/acme-tools.desktop", "<SDIR>{M}/Tessalon/"}},
                      // Their folders named before our menu folder's line.
                      PlantedRow{"TheirFolderFirst",
                                 {"{M}/Acme/Tools/acme-tools.desktop", "<SDIR>{M}/Acme/Tools/",
                                  "{M}/Tessalon/Help.desktop", "<SDIR>{M}/Tessalon/"}}),
    RowName());

// The home folder itself is passed as the installation folder, as if the uninstaller lay there.
// Nothing in it may count as installed, however the log names it.
TEST(RemovalTest, AnUninstallerLeftInTheHomeFolderRemovesOnlyItsLaunchers) {
    QTemporaryDir root(QDir::homePath() + "/at-home-XXXXXX");
    const QString home = root.path() + "/home";
    const uninstall::UserFolders folders{
        home, home + "/Desktop", home + "/Documents", root.path() + "/data/applications", {}};
    WriteFile(home + "/notes.txt");
    WriteFile(home + "/Desktop/Tessalon.desktop");
    platform::Registry registry;

    const uninstall::RemovalReport report =
        Remove({"Tessalon Uninstall", home + "/notes.txt", home + "/Desktop/Tessalon.desktop",
                "<SDIR>" + home + "/"},
               home + "/", folders, registry);

    EXPECT_TRUE(Exists(home + "/notes.txt"));
    EXPECT_FALSE(Exists(home + "/Desktop/Tessalon.desktop"));
    // The desktop is empty once its launcher is gone, but a file line must not take the folder
    // along.
    EXPECT_TRUE(QDir(home + "/Desktop").exists());
    // Both refused lines appear in log order. The title line and the removed launcher are not
    // reported.
    EXPECT_EQ(report.skipped, QStringList({home + "/notes.txt", "<SDIR>" + home + "/"}));
}

// xdg-user-dirs names the home folder as the desktop when ~/Desktop is missing.
TEST(RemovalTest, ADesktopFolderSetToTheHomeFolderLosesNothingThere) {
    QTemporaryDir root(QDir::homePath() + "/desktop-home-XXXXXX");
    const QString home = root.path() + "/home";
    // The second entry is the desktop, set here to the same path as home.
    const uninstall::UserFolders folders{
        home, home, home + "/Documents", root.path() + "/data/applications", {}};
    const QString install = home + "/Apps/Tessalon/";
    // home/Tessalon.desktop carries the one name that an ordinary desktop folder would give up, so
    // it tests the folder rule and not the name rule.
    for (const QString& file :
         {home + "/notes.txt", home + "/Tessalon.desktop", install + "Pictor"})
        WriteFile(file);
    platform::Registry registry;

    const uninstall::RemovalReport report =
        Remove({"Tessalon Uninstall", install + "Pictor", home + "/notes.txt",
                home + "/Tessalon.desktop", "<SDIR>" + install},
               install, folders, registry);

    EXPECT_FALSE(Exists(install + "Pictor"));
    EXPECT_TRUE(Exists(home + "/notes.txt"));
    EXPECT_TRUE(Exists(home + "/Tessalon.desktop"));
    // The chain line is missing from this list because the installation is a proper one: its
    // folder may be cleared, and the walk ends below home.
    EXPECT_EQ(report.skipped, QStringList({home + "/notes.txt", home + "/Tessalon.desktop"}));
}

}  // namespace
