/*
 * Checks which paths an uninstall keeps, climbs to or removes, by asking a RemovalScope about one
 * path at a time. The scratch tests each build their own ScopeTree, pass its user folders and an
 * installation folder to the scope, and compare the answer with a table row or a literal. Admitted
 * paths come back as real paths, so expected values are resolved through ScopeTree::Real first.
 * Menu lines need one more step: ForLog has to see the log, since the scope learns from it which
 * menu folder belongs to the installation.
 */
#include "uninstall/removal_scope.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "support/table_rows.h"

namespace {

using uninstall::LogLineKind;

// A user's folders in a scratch tree R: home R/home with Desktop, Documents and the other
// standard folders, menu launchers in R/data/applications, and an installation
// R/home/Apps/Tessalon.
class ScopeTree {
public:
    // QTemporaryDir swaps the XXXXXX for a unique suffix, so several trees can exist at once. Only
    // these folders and their parents are made. Others that Folders() or the rows name, such as
    // home/Downloads or home/.config, are absent, so the scope is also asked about folders that
    // are not on disk.
    ScopeTree() : m_root(QDir::homePath() + "/scope-XXXXXX") {
        for (const char* folder : {"home/Desktop", "home/Documents", "data/applications",
                                   "home/Apps/Tessalon", "outside"})
            QDir().mkpath(Path(folder));
    }
    // A plain join with no special case: Path("") gives R with a trailing slash, and Path(".")
    // gives "R/.", which Real turns into R itself.
    QString Path(const QString& relative) const { return m_root.path() + "/" + relative; }
    // `relative` as a real path; "/..." stays as it is.
    QString Real(const QString& relative) const {
        // The existence check is needed because canonicalPath() returns an empty string for a
        // missing folder. A folder that is not there therefore comes back as written, without its
        // links resolved.
        const QString folder = relative.startsWith('/') ? relative : Path(relative);
        // The scope works on real paths; the scratch tree may lie behind a symlink.
        return QDir(folder).exists() ? QDir(folder).canonicalPath() : folder;
    }
    // The paths are handed over as joined, not resolved, so the scope has to find the real ones
    // itself when the tree lies behind a link.
    uninstall::UserFolders Folders() const {
        QStringList others;
        for (const char* folder :
             {"Downloads", "Videos", "Pictures", "Music", "Templates", "Public"})
            others.append(Path("home/") + folder);
        // The fields are filled by position: home, desktop, documents, applications menu, then the
        // other standard folders. All are strings up to the last, so two swapped entries would
        // still compile.
        return {Path("home"), Path("home/Desktop"), Path("home/Documents"),
                Path("data/applications"), others};
    }

private:
    // Deletes the whole tree when the ScopeTree goes out of scope, so a test must keep the object
    // alive for as long as it asks about its paths.
    QTemporaryDir m_root;
};

struct ProtectedRow {
    std::string name;
    QString folder;  // relative to the tree, or absolute when it starts with '/'
    // The answer expected for exactly this folder; it says nothing about what lies in it.
    // home/.local/share is protected, for example, while home/.local/share/Tessalon is not.
    bool isProtected;
};

class RemovalScopeProtectedTest : public ::testing::TestWithParam<ProtectedRow> {};

TEST_P(RemovalScopeProtectedTest, KeepsTheUsersFoldersAndEverythingAboveThem) {
    const ProtectedRow& row = GetParam();
    ScopeTree tree;
    // The trailing slash is part of how an installation folder is passed to the scope throughout
    // these tests.
    const uninstall::RemovalScope scope(tree.Path("home/Apps/Tessalon/"), tree.Folders());
    EXPECT_EQ(scope.IsProtected(tree.Real(row.folder)), row.isProtected);
}

// Protection covers a user folder and each folder above it, so "data" is kept because it holds the
// menu root. It does not spread downwards: /home/someone-else is protected, but Apps inside it is
// not. The installation folder and its parent have to stay unprotected, or an emptied installation
// could not be cleared. /opt is unprotected too; the climbing test below refuses it by a separate
// rule.
INSTANTIATE_TEST_SUITE_P(
    Folders, RemovalScopeProtectedTest,
    ::testing::Values(
        ProtectedRow{"Home", "home", true}, ProtectedRow{"AboveHome", ".", true},
        ProtectedRow{"Desktop", "home/Desktop", true},
        ProtectedRow{"Documents", "home/Documents", true},
        ProtectedRow{"ApplicationsMenu", "data/applications", true},
        ProtectedRow{"AboveTheMenu", "data", true}, ProtectedRow{"FileSystemRoot", "/", true},
        ProtectedRow{"Downloads", "home/Downloads", true},
        ProtectedRow{"Videos", "home/Videos", true},
        ProtectedRow{"Pictures", "home/Pictures", true}, ProtectedRow{"Music", "home/Music", true},
        ProtectedRow{"Templates", "home/Templates", true},
        ProtectedRow{"Public", "home/Public", true}, ProtectedRow{"Config", "home/.config", true},
        ProtectedRow{"Local", "home/.local", true},
        ProtectedRow{"LocalShare", "home/.local/share", true},
        ProtectedRow{"LocalBin", "home/.local/bin", true},
        ProtectedRow{"AnotherUsersHome", "/home/someone-else", true},
        ProtectedRow{"InsideLocalShare", "home/.local/share/Tessalon", false},
        ProtectedRow{"TopLevel", "/opt", false},
        ProtectedRow{"InstallationFolder", "home/Apps/Tessalon", false},
        ProtectedRow{"ItsParent", "home/Apps", false},
        ProtectedRow{"InsideTheMenu", "data/applications/Tessalon", false},
        ProtectedRow{"OutsideEverything", "outside", false},
        ProtectedRow{"BelowAHome", "/home/someone-else/Apps", false}),
    RowName());

// Uses the folders of the account that runs the test instead of a scratch tree, to check that
// UserFolders::Current() really supplies them to the scope.
TEST(RemovalScopeTest, TheRunningUsersStandardFoldersAreProtected) {
    const uninstall::RemovalScope scope(QDir::homePath() + "/Apps/Tessalon/",
                                        uninstall::UserFolders::Current());
    for (const QStandardPaths::StandardLocation location :
         {QStandardPaths::DownloadLocation, QStandardPaths::MoviesLocation,
          QStandardPaths::PicturesLocation, QStandardPaths::MusicLocation,
          QStandardPaths::TemplatesLocation, QStandardPaths::PublicShareLocation}) {
        const QString folder = QStandardPaths::writableLocation(location);
        // Without this a folder missing from the account would have an empty canonicalPath(), and
        // the check would ask about an empty string instead of the folder.
        QDir().mkpath(folder);
        EXPECT_TRUE(scope.IsProtected(QDir(folder).canonicalPath())) << qPrintable(folder);
    }
}

// MayClimbTo is stricter than IsProtected: /opt counts as unprotected in the table above, yet a
// walk may not enter it because it lies directly below the root.
TEST(RemovalScopeTest, AWalkUpNeverEntersATopLevelOrProtectedFolder) {
    ScopeTree tree;
    const uninstall::RemovalScope scope(tree.Path("home/Apps/Tessalon/"), tree.Folders());
    EXPECT_TRUE(scope.MayClimbTo(tree.Real("home/Apps")));
    for (const char* folder : {"/", "/opt", "/usr", "/home"})
        EXPECT_FALSE(scope.MayClimbTo(folder)) << folder;
    // Together with the first check this fixes the stopping point: from home/Apps/Tessalon a walk
    // may go on to home/Apps but not to home.
    EXPECT_FALSE(scope.MayClimbTo(tree.Real("home")));
}

// What one log line may act on, with the installation R/home/Apps/Tessalon. `real` is the
// expected real path relative to the tree, empty when the line must be refused.
struct AdmitRow {
    std::string name;
    LogLineKind kind;
    QString path;  // "{R}" stands for the tree
    QString real;
    // Set for a chain inside the menu, where the admitted path must carry the menu root as its
    // walk limit. Rows that leave it out expect an empty limit.
    bool limitedToTheMenu = false;
};

class RemovalScopeAdmitTest : public ::testing::TestWithParam<AdmitRow> {};

TEST_P(RemovalScopeAdmitTest, AdmitsOnlyWhatTheInstallerMakes) {
    const AdmitRow& row = GetParam();
    ScopeTree tree;
    // The log made its menu entries in "Tools".
    const uninstall::RemovalScope scope =
        uninstall::RemovalScope(tree.Path("home/Apps/Tessalon/"), tree.Folders())
            .ForLog({"Tessalon Uninstall", "<SDIR>" + tree.Path("home/Apps/Tessalon/"),
                     "<SDIR>" + tree.Path("data/applications/Tools/")});
    // Path("") ends with a slash and the rows write "{R}/...", so the last character is cut off.
    // Otherwise the result would hold "R//home", and a double slash is itself a reason for
    // refusal, as the DoubleSlash row shows. The row is constant and replace() edits in place,
    // hence the copy.
    const QString path = QString(row.path).replace("{R}", tree.Path("").chopped(1));

    const std::optional<uninstall::AdmittedPath> admitted = scope.Admit(row.kind, path);

    if (row.real.isEmpty()) {
        // Reading admitted->real here is fine although the optional should be empty: the message
        // is built only when the expectation fails, and then there is a value.
        EXPECT_FALSE(admitted) << qPrintable(admitted->real);
        return;
    }
    // An assertion rather than an expectation, because the lines below dereference the optional.
    ASSERT_TRUE(admitted);
    // The existing part is compared as a real path, the rest as written.
    const QString base = tree.Real(".");
    // For NotYetThere, New/Deeper/file does not exist, so only the tree's root is resolved and the
    // rest is appended unchanged.
    EXPECT_EQ(admitted->real, base + "/" + row.real);
    EXPECT_EQ(admitted->walkLimit,
              row.limitedToTheMenu ? tree.Real("data/applications") : QString());
}

constexpr LogLineKind kFile = LogLineKind::File;
constexpr LogLineKind kFolder = LogLineKind::Folder;
constexpr LogLineKind kChain = LogLineKind::FolderChain;

// Inside the installation any plain path passes, whether it exists or not. On the desktop it is
// Tessalon.desktop directly in that folder; in the log's own menu folder it is four launcher
// names, matched with their case, and the folder's chain line. Spelling counts as well as
// destination: "/./" is refused although it leads to an installed file. TessalonX shows that the
// folder has to match as a whole part, not as a text prefix.
INSTANTIATE_TEST_SUITE_P(
    Lines, RemovalScopeAdmitTest,
    ::testing::Values(
        AdmitRow{"InstalledFile", kFile, "{R}/home/Apps/Tessalon/Pictor",
                 "home/Apps/Tessalon/Pictor"},
        AdmitRow{"InstallationChain", kChain, "{R}/home/Apps/Tessalon/", "home/Apps/Tessalon"},
        AdmitRow{"InstallationFolder", kFolder, "{R}/home/Apps/Tessalon/Data",
                 "home/Apps/Tessalon/Data"},
        AdmitRow{"NotYetThere", kFile, "{R}/home/Apps/Tessalon/New/Deeper/file",
                 "home/Apps/Tessalon/New/Deeper/file"},
        AdmitRow{"DesktopLauncher", kFile, "{R}/home/Desktop/Tessalon.desktop",
                 "home/Desktop/Tessalon.desktop"},
        AdmitRow{"MenuLauncher", kFile, "{R}/data/applications/Tools/Help.desktop",
                 "data/applications/Tools/Help.desktop"},
        AdmitRow{"MenuProgramLauncher", kFile, "{R}/data/applications/Tools/Tessalon.desktop",
                 "data/applications/Tools/Tessalon.desktop"},
        AdmitRow{"MenuUninstallLauncher", kFile, "{R}/data/applications/Tools/Uninstall.desktop",
                 "data/applications/Tools/Uninstall.desktop"},
        AdmitRow{"MenuWebLauncher", kFile,
                 "{R}/data/applications/Tools/Tessalon on the web.desktop",
                 "data/applications/Tools/Tessalon on the web.desktop"},
        AdmitRow{"MenuChain", kChain, "{R}/data/applications/Tools/", "data/applications/Tools",
                 true},
        AdmitRow{"LauncherOfAnotherMenuFolder", kFile, "{R}/data/applications/A/B/Help.desktop",
                 ""},
        AdmitRow{"OtherLauncherInTheMenuFolder", kFile, "{R}/data/applications/Tools/acme.desktop",
                 ""},
        AdmitRow{"LauncherNameInAnotherCase", kFile, "{R}/data/applications/Tools/help.desktop",
                 ""},
        AdmitRow{"LauncherBelowTheMenuFolder", kFile,
                 "{R}/data/applications/Tools/Sub/Help.desktop", ""},
        AdmitRow{"ChainOfAnotherMenuFolder", kChain, "{R}/data/applications/Acme/", ""},
        AdmitRow{"ChainBelowTheMenuFolder", kChain, "{R}/data/applications/Tools/Sub/", ""},
        AdmitRow{"OtherDesktopFile", kFile, "{R}/home/Desktop/notes.txt", ""},
        AdmitRow{"OtherDesktopLauncher", kFile, "{R}/home/Desktop/Mail.desktop", ""},
        AdmitRow{"DesktopSubfolderLauncher", kFile, "{R}/home/Desktop/Sub/Tessalon.desktop", ""},
        AdmitRow{"DesktopLauncherAsFolder", kChain, "{R}/home/Desktop/Tessalon.desktop", ""},
        AdmitRow{"DesktopChain", kChain, "{R}/home/Desktop/", ""},
        AdmitRow{"DesktopFolderLine", kFolder, "{R}/home/Desktop/Sub", ""},
        AdmitRow{"LauncherInTheMenuRoot", kFile, "{R}/data/applications/Mail.desktop", ""},
        AdmitRow{"MenuFileNotALauncher", kFile, "{R}/data/applications/Tools/data.txt", ""},
        AdmitRow{"MenuSuffixOnly", kFile, "{R}/data/applications/Tools/.desktop", ""},
        AdmitRow{"MenuRootChain", kChain, "{R}/data/applications/", ""},
        AdmitRow{"MenuFolderLine", kFolder, "{R}/data/applications/Tools", ""},
        AdmitRow{"DotDot", kFile, "{R}/home/Apps/Tessalon/../Other", ""},
        AdmitRow{"Dot", kFile, "{R}/home/Apps/Tessalon/./Pictor", ""},
        AdmitRow{"DoubleSlash", kFile, "{R}/home/Apps/Tessalon//Pictor", ""},
        AdmitRow{"Relative", kFile, "home/Apps/Tessalon/Pictor", ""},
        AdmitRow{"LookAlikeFolder", kFile, "{R}/home/Apps/TessalonX/Pictor", ""},
        AdmitRow{"Documents", kFile, "{R}/home/Documents/notes.txt", ""},
        AdmitRow{"Root", kChain, "/", ""}, AdmitRow{"Empty", kFile, "", ""}),
    RowName());

TEST(RemovalScopeTest, AnInstallationFolderThatIsAUserFolderAdmitsNothingOfIt) {
    ScopeTree tree;
    // The empty string stands for the tree's root, above home. home/Apps is not a protected folder
    // by the first table, but it is refused all the same; it does not carry the name the next test
    // asks for.
    for (const char* folder : {"home/", "home/Documents/", "", "home/Apps/"}) {
        const uninstall::RemovalScope scope(tree.Path(folder), tree.Folders());
        EXPECT_FALSE(scope.Admit(kFile, tree.Path(QString(folder) + "notes.txt"))) << folder;
        // The desktop launcher is judged by the desktop folder alone, so it stays removable even
        // when the installation folder is rejected.
        EXPECT_TRUE(scope.Admit(kFile, tree.Path("home/Desktop/Tessalon.desktop"))) << folder;
    }
}

TEST(RemovalScopeTest, AnInstallationFolderNotNamedTessalonAdmitsNothingOfIt) {
    ScopeTree tree;
    // The last part of the path has to be exactly Tessalon: another name, another case and a
    // longer name all fail.
    for (const char* folder : {"home/Apps/Other/", "home/Apps/tessalon/", "home/Apps/Tessalon2/"}) {
        // The folders are made first, so that the refusal can not come from their being absent.
        QDir().mkpath(tree.Path(folder));
        const uninstall::RemovalScope scope(tree.Path(folder), tree.Folders());
        EXPECT_FALSE(scope.Admit(kFile, tree.Path(QString(folder) + "Pictor"))) << folder;
        // The chain line for the folder itself is refused as well; otherwise the walk could start
        // from a folder that was rejected.
        EXPECT_FALSE(scope.Admit(kChain, tree.Path(folder))) << folder;
    }
}

// A desktop or menu folder set to a folder that covers the user's files: xdg-user-dirs writes
// "$HOME/" for a missing desktop. Every row names lines that must all be refused.
struct WideFolderRow {
    std::string name;
    QString desktop;  // relative to the tree, or absolute
    QString menu;
    QStringList lines;  // "<kind letter>:<path relative to the tree>"
};

class RemovalScopeWideFolderTest : public ::testing::TestWithParam<WideFolderRow> {};

TEST_P(RemovalScopeWideFolderTest, AdmitsNothingThere) {
    const WideFolderRow& row = GetParam();
    ScopeTree tree;
    uninstall::UserFolders folders = tree.Folders();
    // Lets a row give "/" for the file system root, which Path() would turn into a folder inside
    // the tree.
    const auto place = [&](const QString& folder) {
        return folder.startsWith('/') ? folder : tree.Path(folder);
    };
    folders.desktop = place(row.desktop);
    folders.applicationsMenu = place(row.menu);
    const uninstall::RemovalScope scope(tree.Path("home/Apps/Tessalon/"), folders);

    for (const QString& line : row.lines) {
        // Anything that does not start with "F:" is taken as a chain; the rows write "S:". mid(2)
        // then drops the letter and the colon, so "S:home/Sub/" asks about home/Sub/ in the tree.
        const LogLineKind kind = line.startsWith("F:") ? kFile : kChain;
        EXPECT_FALSE(scope.Admit(kind, tree.Path(line.mid(2)))) << qPrintable(line);
    }
    // The installation itself is still removed.
    EXPECT_TRUE(scope.Admit(kFile, tree.Path("home/Apps/Tessalon/Pictor")));
}

// DesktopIsHome offers home/Tessalon.desktop, the launcher name that is admitted on an ordinary
// desktop, so its refusal comes from the width of the folder and not from the file's name.
INSTANTIATE_TEST_SUITE_P(
    Folders, RemovalScopeWideFolderTest,
    ::testing::Values(
        WideFolderRow{"DesktopIsHome",
                      "home",
                      "data/applications",
                      {"F:home/Tessalon.desktop", "F:home/notes.txt"}},
        WideFolderRow{"DesktopIsRoot",
                      "/",
                      "data/applications",
                      {"F:outside/Tessalon.desktop", "F:home/notes.txt"}},
        WideFolderRow{"DesktopAboveHome", ".", "data/applications", {"F:Tessalon.desktop"}},
        WideFolderRow{"DesktopIsDocuments",
                      "home/Documents",
                      "data/applications",
                      {"F:home/Documents/Tessalon.desktop"}},
        WideFolderRow{"DesktopIsLocalShare",
                      "home/.local/share",
                      "data/applications",
                      {"F:home/.local/share/Tessalon.desktop"}},
        WideFolderRow{"MenuIsHome",
                      "home/Desktop",
                      "home",
                      {"F:home/Sub/Mail.desktop", "S:home/Sub/", "S:home/Desktop/"}},
        WideFolderRow{
            "MenuIsRoot", "home/Desktop", "/", {"F:outside/Sub/Mail.desktop", "S:outside/Sub/"}},
        WideFolderRow{"MenuIsDocuments",
                      "home/Desktop",
                      "home/Documents",
                      {"F:home/Documents/Sub/Mail.desktop", "S:home/Documents/Sub/"}},
        WideFolderRow{"MenuIsDownloads",
                      "home/Desktop",
                      "home/Downloads",
                      {"F:home/Downloads/Sub/Mail.desktop", "S:home/Downloads/Sub/"}}),
    RowName());

TEST(RemovalScopeTest, ASymlinkedParentIsJudgedByWhereItLeads) {
    ScopeTree tree;
    // QFile::link takes the target first and the new link second, and fails when the link's name
    // is taken. ScopeTree therefore leaves Data, Linked and Tools unmade.
    ASSERT_TRUE(QFile::link(tree.Path("outside"), tree.Path("home/Apps/Tessalon/Data")));
    ASSERT_TRUE(QFile::link(tree.Path("home/Apps/Tessalon"), tree.Path("home/Desktop/Linked")));
    ASSERT_TRUE(QFile::link(tree.Path("outside"), tree.Path("data/applications/Tools")));
    const uninstall::RemovalScope scope(tree.Path("home/Apps/Tessalon/"), tree.Folders());

    EXPECT_FALSE(scope.Admit(kFile, tree.Path("home/Apps/Tessalon/Data/secret.txt")));
    EXPECT_FALSE(scope.Admit(kFile, tree.Path("data/applications/Tools/Mail.desktop")));
    // The link itself lies inside; removing it leaves its target alone.
    EXPECT_TRUE(scope.Admit(kFile, tree.Path("home/Apps/Tessalon/Data")));
    // A way in through a link that leads into the installation is as good as the direct one.
    const std::optional<uninstall::AdmittedPath> linked =
        scope.Admit(kFile, tree.Path("home/Desktop/Linked/Pictor"));
    ASSERT_TRUE(linked);
    // The answer is the resolved path, not the one in the line: home/Desktop/Linked/Pictor comes
    // back as Pictor in the real installation folder.
    EXPECT_EQ(linked->real, tree.Real("home/Apps/Tessalon") + "/Pictor");
}

// Which menu folder a log names as its own, with the installation R/home/Apps/Tessalon.
struct MenuFolderRow {
    std::string name;
    QStringList chains;  // the log's "<SDIR>" folders, relative to the tree, in log order
    // Compared as text with the folders the test loops over, so it has to be spelled as one of
    // them or be empty.
    QString ownFolder;   // the folder whose launchers and chain count; empty for none
};

class RemovalScopeMenuFolderTest : public ::testing::TestWithParam<MenuFolderRow> {};

TEST_P(RemovalScopeMenuFolderTest, OnlyTheLogsOwnMenuFolderCounts) {
    const MenuFolderRow& row = GetParam();
    ScopeTree tree;
    // The link below needs a real folder behind it, so that the ALinkToAnotherFolder row tests a
    // link that resolves to a different menu folder.
    QDir().mkpath(tree.Path("data/applications/Acme"));
    ASSERT_TRUE(
        QFile::link(tree.Path("data/applications/Acme"), tree.Path("data/applications/Linked")));
    QStringList log{"Tessalon Uninstall"};
    for (const QString& chain : row.chains) log.append("<SDIR>" + tree.Path(chain) + "/");
    const uninstall::RemovalScope scope =
        uninstall::RemovalScope(tree.Path("home/Apps/Tessalon/"), tree.Folders()).ForLog(log);

    for (const char* folder : {"data/applications/Tools", "data/applications/A/B",
                               "data/applications/Acme", "data/applications/Linked"}) {
        // Each log is checked against all four folders, so a row proves both that its own folder
        // counts and that the other three do not.
        const bool own = row.ownFolder == QLatin1String(folder);
        // Help.desktop is one of the launcher names admitted in a menu folder, which leaves the
        // folder as the one thing that decides.
        const QString launcher = tree.Path(folder) + "/Help.desktop";
        EXPECT_EQ(scope.Admit(kFile, launcher).has_value(), own) << folder;
        EXPECT_EQ(scope.Admit(kChain, tree.Path(folder) + "/").has_value(), own) << folder;
    }
}

// Depth does not matter, as A/B shows, but the menu root can not be a log's own folder. With the
// linked folder neither the link nor Acme behind it is accepted.
INSTANTIATE_TEST_SUITE_P(
    Logs, RemovalScopeMenuFolderTest,
    ::testing::Values(MenuFolderRow{"Nested",
                                    {"home/Apps/Tessalon", "data/applications/A/B"},
                                    "data/applications/A/B"},
                      // The installer writes its menu line last; an earlier one is not its own.
                      MenuFolderRow{"TheLastOne",
                                    {"data/applications/Acme", "data/applications/Tools"},
                                    "data/applications/Tools"},
                      MenuFolderRow{"NoMenuLine", {"home/Apps/Tessalon"}, ""},
                      MenuFolderRow{"TheMenuRootItself", {"data/applications"}, ""},
                      MenuFolderRow{"ALinkToAnotherFolder", {"data/applications/Linked"}, ""}),
    RowName());

TEST(RemovalScopeTest, WithoutItsLogNoMenuEntryIsAdmitted) {
    ScopeTree tree;
    const uninstall::RemovalScope scope(tree.Path("home/Apps/Tessalon/"), tree.Folders());
    EXPECT_FALSE(scope.Admit(kFile, tree.Path("data/applications/Tools/Help.desktop")));
    EXPECT_FALSE(scope.Admit(kChain, tree.Path("data/applications/Tools/")));
    // Desktop launchers do not depend on the log, so this one is admitted by the same scope that
    // refuses the menu lines.
    EXPECT_TRUE(scope.Admit(kFile, tree.Path("home/Desktop/Tessalon.desktop")));
}

}  // namespace
