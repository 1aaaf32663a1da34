#include "setup/wizard/launcher.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "desktop_entry.h"
#include "setup/wizard/install_paths.h"
#include "support/table_rows.h"

namespace {

using namespace setup;

struct PathRow {
    const char* name;
    const char* destination;
    const char* folder;
};

class InstallFolders : public ::testing::TestWithParam<PathRow> {};

TEST_P(InstallFolders, AddTheProductFolderWithOneSlash) {
    EXPECT_EQ(InstallFolder(GetParam().destination), GetParam().folder);
}

INSTANTIATE_TEST_SUITE_P(
    Setup, InstallFolders,
    ::testing::Values(PathRow{"Default", "/opt/Tessalon", "/opt/Tessalon/Tessalon/"},
                      PathRow{"EndsInSlash", "/srv/apps/", "/srv/apps/Tessalon/"},
                      PathRow{"Root", "/", "/Tessalon/"}),
    RowName());

struct MenuRow {
    const char* name;
    const char* typed;
    std::optional<QString> folder;
};

class MenuFolders : public ::testing::TestWithParam<MenuRow> {};

TEST_P(MenuFolders, LieInsideTheMenuRoot) {
    EXPECT_EQ(MenuFolder("/home/u/.local/share/applications", GetParam().typed), GetParam().folder);
}

INSTANTIATE_TEST_SUITE_P(
    Setup, MenuFolders,
    ::testing::Values(
        MenuRow{"Plain", "Tools", "/home/u/.local/share/applications/Tools/"},
        MenuRow{"LeadingSlash", "/Tools", "/home/u/.local/share/applications/Tools/"},
        MenuRow{"LeadingBackslash", "\\Tools", "/home/u/.local/share/applications/Tools/"},
        MenuRow{"OnlyOneLeadingSlashGoes", "//Tools", "/home/u/.local/share/applications//Tools/"},
        MenuRow{"TrailingSlashKept", "Tools/", "/home/u/.local/share/applications/Tools/"},
        MenuRow{"Nested", "Accessories/Tessalon",
                "/home/u/.local/share/applications/Accessories/Tessalon/"},
        MenuRow{"Empty", "", std::nullopt}, MenuRow{"SlashOnly", "/", std::nullopt}),
    RowName());

TEST(Launchers, AnApplicationLauncherQuotesItsProgramAndStartsInItsFolder) {
    const DesktopEntry entry =
        ParseDesktopEntry(LauncherText(ProgramLauncher("/opt/T $x/Tessalon/")));
    EXPECT_EQ(entry.group, "[Desktop Entry]");
    EXPECT_EQ(entry.values.value("Type"), "Application");
    EXPECT_EQ(entry.values.value("Name"), "Tessalon");
    // '$' is escaped inside the quotes; the string escaping doubles that backslash.
    EXPECT_EQ(entry.values.value("Exec"), "\"/opt/T \\\\$x/Tessalon/Pictor\"");
    EXPECT_EQ(entry.values.value("Path"), "/opt/T $x/Tessalon");
    EXPECT_FALSE(entry.values.value("Icon").isEmpty());
    EXPECT_FALSE(entry.values.contains("URL"));

    const DesktopEntry uninstall = ParseDesktopEntry(LauncherText(UninstallLauncher("/opt/T/")));
    EXPECT_EQ(uninstall.values.value("Exec"), "\"/opt/T/purge00000\"");
    EXPECT_EQ(uninstall.values.value("Name"), "Uninstall");
}

TEST(Launchers, LinkLaunchersOpenTheWebPage) {
    for (const Launcher& launcher : {HelpLauncher(), WebLauncher()}) {
        const DesktopEntry entry = ParseDesktopEntry(LauncherText(launcher));
        EXPECT_EQ(entry.values.value("Type"), "Link");
        EXPECT_EQ(entry.values.value("URL"), WebPage());
        EXPECT_EQ(entry.values.value("Name"), launcher.name);
        EXPECT_FALSE(entry.values.contains("Exec"));
    }
    EXPECT_TRUE(WebPage().startsWith("https://"));
}

TEST(Launchers, OnlyDesktopFilesAreMadeAndTheyAreExecutable) {
    QTemporaryDir scratch(QDir::homePath() + "/launch-XXXXXX");
    EXPECT_EQ(CreateLauncher(scratch.path() + "/Help.lnk", HelpLauncher()),
              "EXT name only is 'DESKTOP'!");
    EXPECT_FALSE(QFile::exists(scratch.path() + "/Help.lnk"));
    const QString path = scratch.path() + "/Help.DESKTOP";
    EXPECT_EQ(CreateLauncher(path, HelpLauncher()), "");
    EXPECT_TRUE(QFileInfo(path).isExecutable());
    EXPECT_NE(CreateLauncher(scratch.path() + "/missing/Help.desktop", HelpLauncher()), "");
}

TEST(Launchers, TheDesktopLauncherIsSavedThenRenamedOverAnOldOne) {
    QTemporaryDir scratch(QDir::homePath() + "/launch-XXXXXX");
    QFile old(scratch.path() + "/Tessalon.desktop");
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    const QString path = CreateDesktopLauncher(scratch.path(), ProgramLauncher("/opt/T/"));
    EXPECT_EQ(path, scratch.path() + "/Tessalon.desktop");
    EXPECT_FALSE(QFile::exists(scratch.path() + "/Tessalon"));
    QFile made(path);
    ASSERT_TRUE(made.open(QIODevice::ReadOnly));
    EXPECT_EQ(made.readAll(), LauncherText(ProgramLauncher("/opt/T/")));
    EXPECT_TRUE(QFileInfo(path).isExecutable());
    // A missing desktop is no error; the path is still the one to log.
    EXPECT_EQ(CreateDesktopLauncher(scratch.path() + "/none", ProgramLauncher("/opt/T/")),
              scratch.path() + "/none/Tessalon.desktop");
}

}  // namespace
