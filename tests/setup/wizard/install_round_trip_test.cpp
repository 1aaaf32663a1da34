// The installer's own log, fed to the uninstaller's core, removes everything it installed.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include "platform/registry.h"
#include "platform/user_folders.h"
#include "support/table_rows.h"
#include "uninstall/install_log.h"
#include "uninstall/removal.h"
#include "uninstall/removal_scope.h"
#include "wizard_fixture.h"

namespace {

// Drops all progress output; the test judges the removal by its report and by what is left on
// disk.
class SilentView final : public uninstall::RemovalView {
public:
    void SetProgressRange(int, int) override {}
    void SetProgress(int) override {}
    void ShowFile(const QString&) override {}
    // Returns at once, so the removal doesn't wait during the test.
    void Pause(int) override {}
};

struct TripRow {
    const char* name;
    // "{H}" stands for a folder of this row in the home folder.
    const char* destination;
    // Where the product lands, relative to that folder.
    const char* installFolder;
    const char* menuName;
    // Relative to the menu root.
    const char* menuFolder;
};

class RoundTrip : public WizardTest, public ::testing::WithParamInterface<TripRow> {};

// Installs through the wizard, reads the log back, runs the removal on it and then looks at what
// remains. The rows spell the same kind of destination in awkward ways, and the log must hold the
// cleaned paths whatever was typed.
TEST_P(RoundTrip, TheUninstallerRemovesEveryFileAndLauncherTheInstallerLogged) {
    const TripRow& row = GetParam();
    // The user's real folders in the scratch home, as the uninstaller sees them.
    m_services.desktopFolder = platform::DesktopFolder();
    m_services.menuRoot = platform::ApplicationsMenuFolder();
    QDir().mkpath(m_services.desktopFolder);
    QDir().mkpath(m_services.menuRoot);
    // A folder per row, so that no row finds files of another.
    const QString base = QDir::homePath() + "/RoundTrip/" + row.name;
    // Made only after the folders are set and exist.
    MakeWizard();
    InstallWith({QString(row.destination).replace("{H}", base), true, false, row.menuName});
    ASSERT_EQ(Wizard().CurrentPage(), setup::kFinishPage);

    // installFolder ends in a slash, so names are appended to this path directly.
    const QString folder = base + "/" + row.installFolder;
    const QString menuFolder = m_services.menuRoot + "/" + row.menuFolder;
    const std::optional<QStringList> log = uninstall::ReadInstallLog(folder + "Uninstall.txt");
    ASSERT_TRUE(log);
    EXPECT_EQ(*log,
              ExpectedLog(folder, m_services.desktopFolder + "/Tessalon.desktop", menuFolder));
    QStringList files;
    // Skips the title line, and below it the folder lines, so that only file paths remain.
    for (const QString& line : log->mid(1)) {
        if (!line.contains("DIR>")) files.append(line);
    }
    // Without this, the check after the removal would also pass for files that were never
    // installed.
    for (const QString& file : files) ASSERT_TRUE(QFileInfo::exists(file)) << qPrintable(file);

    // The same registry file the installation used, so its uninstall key can be seen to go.
    platform::Registry registry(m_services.registryFile);
    SilentView view;
    // UserFolders::Current looks up the user's folders itself. That is why the services above were
    // pointed at the real desktop and menu folders: launchers elsewhere could fall outside the
    // scope.
    const uninstall::RemovalReport report = uninstall::RunRemoval(
        *log, uninstall::RemovalScope(folder, uninstall::UserFolders::Current()), registry, view);

    EXPECT_TRUE(report.skipped.isEmpty()) << qPrintable(report.skipped.join('\n'));
    for (const QString& file : files) EXPECT_FALSE(QFileInfo::exists(file)) << qPrintable(file);
    EXPECT_FALSE(QFileInfo::exists(menuFolder));
    EXPECT_FALSE(QFileInfo::exists(folder + "Data"));
    // The user's own pictures folder keeps the installation folder.
    EXPECT_TRUE(QFileInfo(folder + "Example/User").isDir());
    // The desktop and the menu root belong to the user and must outlive the launchers removed from
    // them.
    EXPECT_TRUE(QFileInfo(m_services.desktopFolder).isDir());
    EXPECT_TRUE(QFileInfo(m_services.menuRoot).isDir());
    EXPECT_FALSE(registry.KeyExists(kUninstallKey));
}

// "{H}/x/../Apps" has to lose both x and the dots, and the menu name "A//B" becomes "A/B/". The
// last row mixes all of these and starts its menu name with a backslash.
INSTANTIATE_TEST_SUITE_P(
    Wizard, RoundTrip,
    ::testing::Values(TripRow{"Plain", "{H}/Apps", "Apps/Tessalon/", "Tessalon", "Tessalon/"},
                      TripRow{"TwoSlashes", "{H}//Apps", "Apps/Tessalon/", "//Tools", "Tools/"},
                      TripRow{"EndsInTwoSlashes", "{H}/Apps//", "Apps/Tessalon/", "Tools//",
                              "Tools/"},
                      TripRow{"DotPart", "{H}/./Apps/.", "Apps/Tessalon/", "Tessalon", "Tessalon/"},
                      TripRow{"DotDotPart", "{H}/x/../Apps", "Apps/Tessalon/", "A//B", "A/B/"},
                      TripRow{"Everything", "{H}//x/./../Apps/./", "Apps/Tessalon/",
                              "\\Accessories/Tessalon", "Accessories/Tessalon/"}),
    RowName());

}  // namespace
