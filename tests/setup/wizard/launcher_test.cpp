/*
 * Covers the path rules and the file writers of the setup wizard. Tables check how typed texts
 * become an installation folder and a menu folder. Launcher texts are parsed back with
 * ParseDesktopEntry and compared key by key. The remaining tests write into scratch folders under
 * the home folder and check that files are replaced whole, that links are not followed and that a
 * failure leaves nothing extra behind.
 */
#include "setup/wizard/launcher.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>

#include "desktop_entry.h"
#include "setup/wizard/install_log.h"
#include "setup/wizard/install_paths.h"
#include "setup/wizard/replace_file.h"
#include "support/table_rows.h"

namespace {

using namespace setup;

// Replaces earlier contents, as WriteOnly alone truncates.
void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

// An unreadable file also gives an empty array, so it is compared only with contents that aren't
// empty.
QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct PathRow {
    const char* name;
    const char* destination;
    // Nothing means that the destination is refused.
    std::optional<QString> folder;
};

class InstallFolders : public ::testing::TestWithParam<PathRow> {};

TEST_P(InstallFolders, AreCleanAndAddTheProductFolderWithOneSlash) {
    EXPECT_EQ(InstallFolder(GetParam().destination), GetParam().folder);
}

// The product folder is added even if the typed path already ends in that name. Dots and double
// slashes are folded first: "/a/../b" gives "/b/", and ".." above the root stays at the root. A
// path that doesn't start with a slash is refused, and "~" is not expanded.
INSTANTIATE_TEST_SUITE_P(
    Setup, InstallFolders,
    ::testing::Values(
        PathRow{"Default", "/opt/Tessalon", "/opt/Tessalon/Tessalon/"},
        PathRow{"EndsInSlash", "/srv/apps/", "/srv/apps/Tessalon/"},
        PathRow{"Root", "/", "/Tessalon/"}, PathRow{"DoubleSlash", "/opt//x", "/opt/x/Tessalon/"},
        PathRow{"EndsInTwoSlashes", "/srv/apps//", "/srv/apps/Tessalon/"},
        PathRow{"DotPart", "/opt/x/.", "/opt/x/Tessalon/"},
        PathRow{"DotDotPart", "/a/../b", "/b/Tessalon/"},
        PathRow{"DotDotAboveTheRoot", "/../opt", "/opt/Tessalon/"},
        PathRow{"Relative", "apps", std::nullopt}, PathRow{"HomeShorthand", "~/apps", std::nullopt},
        PathRow{"DotRelative", "./apps", std::nullopt}, PathRow{"Empty", "", std::nullopt}),
    RowName());

struct MenuRow {
    const char* name;
    const char* typed;
    // None is for an empty text, Invalid for a text that names no acceptable folder.
    MenuFolderChoice::Kind kind;
    // Relative to the menu root, for a folder.
    QString folder;
};

class MenuFolders : public ::testing::TestWithParam<MenuRow> {};

TEST_P(MenuFolders, LieStrictlyInsideTheMenuRoot) {
    const QString root = "/home/u/.local/share/applications";
    const MenuRow& row = GetParam();
    // Rows without a folder expect an empty path, not the bare menu root.
    const QString folder = row.folder.isEmpty() ? QString() : root + "/" + row.folder;
    EXPECT_EQ(MenuFolder(root, row.typed), (MenuFolderChoice{row.kind, folder}));
    // A slash at the end of the root must make no difference.
    EXPECT_EQ(MenuFolder(root + "/", row.typed), (MenuFolderChoice{row.kind, folder}));
}

constexpr MenuFolderChoice::Kind kFolder = MenuFolderChoice::Kind::Folder;
constexpr MenuFolderChoice::Kind kInvalid = MenuFolderChoice::Kind::Invalid;

// Leading separators of both kinds are dropped, so "/Tools" is not an absolute path here. Unlike
// in the installation folder, dot parts are refused and not folded: "Tools/../Games" would end up
// inside the root and is still invalid. An empty text is None, but "/" is Invalid.
INSTANTIATE_TEST_SUITE_P(
    Setup, MenuFolders,
    ::testing::Values(
        MenuRow{"Plain", "Tools", kFolder, "Tools/"},
        MenuRow{"LeadingSlash", "/Tools", kFolder, "Tools/"},
        MenuRow{"LeadingBackslash", "\\Tools", kFolder, "Tools/"},
        MenuRow{"EveryLeadingSeparatorGoes", "//\\/Tools", kFolder, "Tools/"},
        MenuRow{"TrailingSlashKept", "Tools/", kFolder, "Tools/"},
        MenuRow{"Nested", "Accessories/Tessalon", kFolder, "Accessories/Tessalon/"},
        MenuRow{"InnerDoubleSlash", "Accessories//Tessalon/", kFolder, "Accessories/Tessalon/"},
        MenuRow{"Empty", "", MenuFolderChoice::Kind::None, ""},
        MenuRow{"SlashOnly", "/", kInvalid, ""}, MenuRow{"SlashesOnly", "///", kInvalid, ""},
        MenuRow{"Dot", ".", kInvalid, ""}, MenuRow{"DotFirst", "./Tools", kInvalid, ""},
        MenuRow{"UpAndOut", "../../../Documents", kInvalid, ""},
        MenuRow{"UpAndBackIn", "Tools/../Games", kInvalid, ""},
        MenuRow{"UpAtTheEnd", "Tools/..", kInvalid, ""}),
    RowName());

TEST(Launchers, AnApplicationLauncherQuotesItsProgramAndStartsInItsFolder) {
    const DesktopEntry entry =
        ParseDesktopEntry(LauncherText(ProgramLauncher("/opt/T $x/Tessalon/")));
    EXPECT_EQ(entry.group, "[Desktop Entry]");
    EXPECT_EQ(entry.values.value("Type"), "Application");
    EXPECT_EQ(entry.values.value("Name"), "Tessalon");
    // '$' is escaped inside the quotes; the string escaping doubles that backslash.
    EXPECT_EQ(entry.values.value("Exec"), "\"/opt/T \\\\$x/Tessalon/Pictor\"");
    // Path is written without quotes, without escapes and without the slash at the end.
    EXPECT_EQ(entry.values.value("Path"), "/opt/T $x/Tessalon");
    EXPECT_FALSE(entry.values.value("Icon").isEmpty());
    EXPECT_FALSE(entry.values.contains("URL"));

    const DesktopEntry uninstall = ParseDesktopEntry(LauncherText(UninstallLauncher("/opt/T/")));
    // A path without special characters is still quoted.
    EXPECT_EQ(uninstall.values.value("Exec"), "\"/opt/T/purge00000\"");
    EXPECT_EQ(uninstall.values.value("Name"), "Uninstall");
}

TEST(Launchers, LinkLaunchersOpenTheWebPage) {
    // The two launchers may differ in name but must share type and address.
    for (const Launcher& launcher : {HelpLauncher(), WebLauncher()}) {
        const DesktopEntry entry = ParseDesktopEntry(LauncherText(launcher));
        EXPECT_EQ(entry.values.value("Type"), "Link");
        EXPECT_EQ(entry.values.value("URL"), WebPage());
        EXPECT_EQ(entry.values.value("Name"), launcher.name);
        EXPECT_FALSE(entry.values.contains("Exec"));
    }
    // The comparison above would also hold for two empty texts; this rules that out.
    EXPECT_TRUE(WebPage().startsWith("https://"));
}

TEST(Launchers, OnlyDesktopFilesAreMadeAndTheyAreExecutable) {
    QTemporaryDir scratch(QDir::homePath() + "/launch-XXXXXX");
    // The result is the error message, and an empty one means success. The extension is checked
    // before anything is written, so no file may appear.
    EXPECT_EQ(CreateLauncher(scratch.path() + "/Help.lnk", HelpLauncher()),
              "EXT name only is 'DESKTOP'!");
    EXPECT_FALSE(QFile::exists(scratch.path() + "/Help.lnk"));
    // Upper case, since the extension is compared without regard to case.
    const QString path = scratch.path() + "/Help.DESKTOP";
    EXPECT_EQ(CreateLauncher(path, HelpLauncher()), "");
    EXPECT_TRUE(QFileInfo(path).isExecutable());
    // The missing parent folder is an error here, unlike for the desktop launcher below.
    EXPECT_NE(CreateLauncher(scratch.path() + "/missing/Help.desktop", HelpLauncher()), "");
}

TEST(Launchers, TheDesktopLauncherReplacesAnOldOneAndLeavesAFileNamedTessalonAlone) {
    QTemporaryDir scratch(QDir::homePath() + "/launch-XXXXXX");
    WriteBytes(scratch.path() + "/Tessalon.desktop", "old");
    // The launcher's name without its extension; writing the launcher must not touch this file.
    WriteBytes(scratch.path() + "/Tessalon", "the user's own file");
    bool written = false;
    const QString path =
        CreateDesktopLauncher(scratch.path(), ProgramLauncher("/opt/T/"), &written);
    EXPECT_EQ(path, scratch.path() + "/Tessalon.desktop");
    EXPECT_TRUE(written);
    EXPECT_EQ(ReadBytes(path), LauncherText(ProgramLauncher("/opt/T/")));
    EXPECT_TRUE(QFileInfo(path).isExecutable());
    EXPECT_EQ(ReadBytes(scratch.path() + "/Tessalon"), "the user's own file");
    // The launcher and the user's file, so no temporary file is left, hidden or not.
    EXPECT_EQ(QDir(scratch.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
    // A missing desktop is no error; the path is still the one to log.
    EXPECT_EQ(CreateDesktopLauncher(scratch.path() + "/none", ProgramLauncher("/opt/T/"), &written),
              scratch.path() + "/none/Tessalon.desktop");
    // The flag was true from the first call, so the function has to set it to false itself.
    EXPECT_FALSE(written);
}

// Each writer of Setup, pointed at a path where a symlink to the user's file was planted.
struct LinkRow {
    const char* name;
    const char* fileName;
    // Runs one writer in the given folder and tells whether it reported success.
    std::function<bool(const QString& folder)> write;
    QByteArray expected;
    bool executable;
};

class PlantedLinks : public ::testing::TestWithParam<LinkRow> {};

// Writing through the link would overwrite the user's file. The writer has to put a new file in
// place of the link, and the checks look at both ends: the target keeps its contents and
// permissions, and the path becomes a regular file.
TEST_P(PlantedLinks, AreReplacedAndTheirTargetsStayUntouched) {
    const LinkRow& row = GetParam();
    QTemporaryDir scratch(QDir::homePath() + "/links-XXXXXX");
    // Separate from the target file, so that the count at the end sees only what the writer left.
    const QString folder = scratch.path() + "/target";
    QDir().mkpath(folder);
    const QString victim = scratch.path() + "/victim.txt";
    WriteBytes(victim, "the user's data");
    // Not executable to begin with, so that permissions set through the link would show.
    QFile::setPermissions(victim, QFile::ReadOwner | QFile::WriteOwner);
    const QString path = folder + "/" + row.fileName;
    // The second argument is the link, the first the file it points to.
    ASSERT_TRUE(QFile::link(victim, path));

    EXPECT_TRUE(row.write(folder));

    EXPECT_EQ(ReadBytes(victim), "the user's data");
    EXPECT_FALSE(QFileInfo(victim).isExecutable());
    EXPECT_FALSE(QFileInfo(path).isSymLink());
    EXPECT_EQ(ReadBytes(path), row.expected);
    EXPECT_EQ(QFileInfo(path).isExecutable(), row.executable);
    // No temporary file stays behind.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System).size(), 1);
}

// The writers report success in different ways, and each lambda turns that into a bool. Program
// and launchers must be executable, the log must not.
INSTANTIATE_TEST_SUITE_P(
    Setup, PlantedLinks,
    ::testing::Values(
        LinkRow{"PayloadFile", "Pictor",
                [](const QString& folder) {
                    return ReplaceFile(folder + "/Pictor", "program",
                                       QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
                },
                "program", true},
        LinkRow{"MenuLauncher", "Help.desktop",
                [](const QString& folder) {
                    // An empty error message is success.
                    return CreateLauncher(folder + "/Help.desktop", HelpLauncher()).isEmpty();
                },
                LauncherText(HelpLauncher()), true},
        LinkRow{"DesktopLauncher", "Tessalon.desktop",
                [](const QString& folder) {
                    // The function returns the path even when it wrote nothing, so only the flag
                    // can tell.
                    bool written = false;
                    CreateDesktopLauncher(folder, ProgramLauncher("/opt/T/"), &written);
                    return written;
                },
                LauncherText(ProgramLauncher("/opt/T/")), true},
        LinkRow{"InstallLog", "Uninstall.txt",
                [](const QString& folder) {
                    // The line is passed without an end; the writer adds "\r\n".
                    return SaveInstallLog(folder + "/Uninstall.txt", {"Tessalon Uninstall"});
                },
                "Tessalon Uninstall\r\n", false}),
    RowName());

TEST(Launchers, AFileThatCanNotBeWrittenLeavesNothingBehind) {
    QTemporaryDir scratch(QDir::homePath() + "/launch-XXXXXX");
    // A folder stands where the file would go: the rename over it fails.
    QDir().mkpath(scratch.path() + "/Help.desktop/inside");
    EXPECT_NE(CreateLauncher(scratch.path() + "/Help.desktop", HelpLauncher()), "");
    EXPECT_FALSE(ReplaceFile(scratch.path() + "/missing/file", "x", QFile::ReadOwner));
    // Only the blocking folder may be listed: no temporary file from the failed rename, and no
    // "missing" folder made along the way.
    EXPECT_EQ(
        QDir(scratch.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        QStringList{"Help.desktop"});
}

}  // namespace
