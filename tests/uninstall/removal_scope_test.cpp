#include "uninstall/removal_scope.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "support/table_rows.h"

namespace {

// A user's folders in a scratch tree R: home R/home with Desktop and Documents, menu
// launchers in R/data/applications, and an installation R/home/Apps/Tessalon.
class ScopeTree {
public:
    ScopeTree() : m_root(QDir::homePath() + "/scope-XXXXXX") {
        for (const char* folder : {"home/Desktop", "home/Documents", "data/applications",
                                   "home/Apps/Tessalon", "outside"})
            QDir().mkpath(Path(folder));
    }
    QString Path(const QString& relative) const { return m_root.path() + "/" + relative; }
    uninstall::UserFolders Folders() const {
        return {Path("home"), Path("home/Desktop"), Path("home/Documents"),
                Path("data/applications")};
    }

private:
    QTemporaryDir m_root;
};

struct ProtectedRow {
    std::string name;
    QString folder;  // relative to the tree; "/" stands for the file system's root
    bool isProtected;
};

class RemovalScopeProtectedTest : public ::testing::TestWithParam<ProtectedRow> {};

TEST_P(RemovalScopeProtectedTest, KeepsTheUsersFoldersAndEverythingAboveThem) {
    const ProtectedRow& row = GetParam();
    ScopeTree tree;
    const uninstall::RemovalScope scope(tree.Path("home/Apps/Tessalon/"), tree.Folders());
    const QString folder = row.folder.startsWith('/') ? row.folder : tree.Path(row.folder);
    // The scope works on real paths; the scratch tree may lie behind a symlink.
    const QString real = QDir(folder).exists() ? QDir(folder).canonicalPath() : folder;
    EXPECT_EQ(scope.IsProtected(real), row.isProtected);
}

INSTANTIATE_TEST_SUITE_P(
    Folders, RemovalScopeProtectedTest,
    ::testing::Values(ProtectedRow{"Home", "home", true}, ProtectedRow{"AboveHome", ".", true},
                      ProtectedRow{"Desktop", "home/Desktop", true},
                      ProtectedRow{"Documents", "home/Documents", true},
                      ProtectedRow{"ApplicationsMenu", "data/applications", true},
                      ProtectedRow{"AboveTheMenu", "data", true},
                      ProtectedRow{"FileSystemRoot", "/", true},
                      ProtectedRow{"TopLevel", "/opt", false},
                      ProtectedRow{"InstallationFolder", "home/Apps/Tessalon", false},
                      ProtectedRow{"ItsParent", "home/Apps", false},
                      ProtectedRow{"InsideTheMenu", "data/applications/Tessalon", false},
                      ProtectedRow{"OutsideEverything", "outside", false}),
    RowName());

TEST(RemovalScopeTest, AWalkUpNeverEntersATopLevelOrProtectedFolder) {
    ScopeTree tree;
    const uninstall::RemovalScope scope(tree.Path("home/Apps/Tessalon/"), tree.Folders());
    EXPECT_TRUE(scope.MayClimbTo(QDir(tree.Path("home/Apps")).canonicalPath()));
    for (const char* folder : {"/", "/opt", "/usr"})
        EXPECT_FALSE(scope.MayClimbTo(folder)) << folder;
    EXPECT_FALSE(scope.MayClimbTo(QDir(tree.Path("home")).canonicalPath()));
}

TEST(RemovalScopeTest, AdmitsOnlyCleanAbsolutePathsInsideItsThreeFolders) {
    ScopeTree tree;
    const uninstall::RemovalScope scope(tree.Path("home/Apps/Tessalon/"), tree.Folders());
    const QString install = QDir(tree.Path("home/Apps/Tessalon")).canonicalPath();

    EXPECT_EQ(scope.Admit(tree.Path("home/Apps/Tessalon/Pictor")), install + "/Pictor");
    EXPECT_EQ(scope.Admit(tree.Path("home/Apps/Tessalon/")), install);
    EXPECT_EQ(scope.Admit(tree.Path("home/Apps/Tessalon/New/Deeper/file")),
              install + "/New/Deeper/file");
    EXPECT_TRUE(scope.Admit(tree.Path("home/Desktop/Tessalon.desktop")));
    EXPECT_TRUE(scope.Admit(tree.Path("data/applications/Tessalon/")));

    EXPECT_FALSE(scope.Admit(tree.Path("home/Apps/Tessalon/../Other")));
    EXPECT_FALSE(scope.Admit(tree.Path("home/Apps/Tessalon/./Pictor")));
    EXPECT_FALSE(scope.Admit(tree.Path("home/Apps/Tessalon//Pictor")));
    EXPECT_FALSE(scope.Admit("home/Apps/Tessalon/Pictor"));
    EXPECT_FALSE(scope.Admit(tree.Path("home/Apps/TessalonX/Pictor")));
    EXPECT_FALSE(scope.Admit(tree.Path("home/Documents/notes.txt")));
    EXPECT_FALSE(scope.Admit("/"));
    EXPECT_FALSE(scope.Admit(""));
}

TEST(RemovalScopeTest, AnInstallationFolderThatIsAUserFolderAdmitsNothingOfIt) {
    ScopeTree tree;
    for (const char* folder : {"home/", "home/Documents/", ""}) {
        const uninstall::RemovalScope scope(tree.Path(folder), tree.Folders());
        EXPECT_FALSE(scope.Admit(tree.Path(QString(folder) + "notes.txt"))) << folder;
        EXPECT_TRUE(scope.Admit(tree.Path("home/Desktop/Tessalon.desktop"))) << folder;
    }
}

TEST(RemovalScopeTest, ASymlinkedParentIsJudgedByWhereItLeads) {
    ScopeTree tree;
    ASSERT_TRUE(QFile::link(tree.Path("outside"), tree.Path("home/Apps/Tessalon/Data")));
    ASSERT_TRUE(QFile::link(tree.Path("home/Apps/Tessalon"), tree.Path("home/Desktop/Linked")));
    const uninstall::RemovalScope scope(tree.Path("home/Apps/Tessalon/"), tree.Folders());

    EXPECT_FALSE(scope.Admit(tree.Path("home/Apps/Tessalon/Data/secret.txt")));
    // The link itself lies inside; removing it leaves its target alone.
    EXPECT_TRUE(scope.Admit(tree.Path("home/Apps/Tessalon/Data")));
    // A way in through a link that leads into the installation is as good as the direct one.
    EXPECT_EQ(scope.Admit(tree.Path("home/Desktop/Linked/Pictor")),
              QDir(tree.Path("home/Apps/Tessalon")).canonicalPath() + "/Pictor");
}

}  // namespace
