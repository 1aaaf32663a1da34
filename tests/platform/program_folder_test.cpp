/*
 * Checks that the program's folder comes from the executable and not from the working folder, and
 * that it ends in exactly one slash.
 */
#include "platform/program_folder.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

namespace {

TEST(ProgramFolderTest, IsTheExecutablesFolderWhateverTheWorkingFolder) {
    QTemporaryDir other;
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(other.path()));
    const QString folder = platform::ProgramFolder();
    // The working folder belongs to the whole process, so it is put back before the checks and
    // before the temporary folder is deleted.
    QDir::setCurrent(before);

    EXPECT_EQ(folder, QDir(QCoreApplication::applicationDirPath()).canonicalPath() + "/");
    EXPECT_EQ(platform::ExecutablePath(),
              QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath());
}

TEST(ProgramFolderTest, TrailingSlashIsAddedOnce) {
    EXPECT_EQ(platform::WithTrailingSlash("/opt/tessalon"), "/opt/tessalon/");
    EXPECT_EQ(platform::WithTrailingSlash("/opt/tessalon/"), "/opt/tessalon/");
}

}  // namespace
