/*
 * Checks a download that is written to a part file beside its final name and takes that name only
 * on Commit. Until then an older file of that name stays readable; Discard, destruction or a
 * failed Commit removes the part file. Each test works in a fresh scratch folder and compares
 * directory listings to show that no part file is left.
 */
#include "update/partial_download.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

// The marker text keeps a missing file from looking like an empty one.
QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// Hidden and system entries are included so that a leftover part file shows up whatever its name.
// QDir sorts by name, which the expected lists rely on.
QStringList Entries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                  QDir::NoDotAndDotDot);
}

// A scratch folder with an older download "lib.so1" and a link "link.so1" to a file outside.
struct Folder {
    Folder() {
        // Resolves links in the temporary path itself, so that paths can be compared as plain
        // text.
        path = QDir(scratch.path()).canonicalPath() + "/";
        QDir(path).mkpath("app");
        app = path + "app/";
        QFile older(app + "lib.so1");
        EXPECT_TRUE(older.open(QIODevice::WriteOnly));
        older.write("older download");
        older.close();
        QFile outside(path + "outside.txt");
        EXPECT_TRUE(outside.open(QIODevice::WriteOnly));
        outside.write("outside");
        outside.close();
        EXPECT_TRUE(QFile::link(path + "outside.txt", app + "link.so1"));
    }
    // Owns everything below it on disk and deletes it when the test ends.
    QTemporaryDir scratch;
    QString path;
    QString app;
};

TEST(PartialDownload, IsWrittenBesideItsNameAndTakesItOnlyOnCommit) {
    Folder folder;
    update::PartialDownload download;
    QString error;
    ASSERT_TRUE(download.Create(folder.app, "lib.so1", &error)) << error.toStdString();
    // Being in the same folder keeps the part file on the same file system, where it can take the
    // final name by a rename.
    EXPECT_EQ(QFileInfo(download.PartPath()).absolutePath() + "/", folder.app);
    EXPECT_NE(download.PartPath(), folder.app + "lib.so1");
    ASSERT_EQ(download.File().write("new body"), 8);
    // Reads the content through the download while it is still uncommitted, so it can be checked
    // before it replaces anything.
    EXPECT_EQ(download.ReadBack(), "new body");
    // Until the commit the download name still holds the older file.
    EXPECT_EQ(ReadAll(folder.app + "lib.so1"), "older download");

    ASSERT_TRUE(download.Commit(&error)) << error.toStdString();
    EXPECT_EQ(ReadAll(folder.app + "lib.so1"), "new body");
    EXPECT_EQ(Entries(folder.app), QStringList({"lib.so1", "link.so1"}));
}

// Writing through the link would have changed the file outside the folder. Commit replaces the
// link itself with a regular file.
TEST(PartialDownload, ReplacesALinkOfItsNameNotWhatItPointsTo) {
    Folder folder;
    update::PartialDownload download;
    ASSERT_TRUE(download.Create(folder.app, "link.so1", nullptr));
    download.File().write("new body");
    ASSERT_TRUE(download.Commit(nullptr));
    EXPECT_FALSE(QFileInfo(folder.app + "link.so1").isSymLink());
    EXPECT_EQ(ReadAll(folder.app + "link.so1"), "new body");
    EXPECT_EQ(ReadAll(folder.path + "outside.txt"), "outside");
}

TEST(PartialDownload, NotCommittedIsDeleted) {
    Folder folder;
    const QStringList before = Entries(folder.app);
    {
        update::PartialDownload discarded;
        ASSERT_TRUE(discarded.Create(folder.app, "lib.so1", nullptr));
        discarded.File().write("unchecked");
        discarded.Discard();
        EXPECT_EQ(Entries(folder.app), before);

        // Going out of scope deletes it too.
        update::PartialDownload dropped;
        // "new.so1" has no older file, so a leftover would appear in the listing under either
        // name.
        ASSERT_TRUE(dropped.Create(folder.app, "new.so1", nullptr));
        dropped.File().write("unchecked");
    }
    EXPECT_EQ(Entries(folder.app), before);
    EXPECT_EQ(ReadAll(folder.app + "lib.so1"), "older download");
}

TEST(PartialDownload, FolderThatIsMissingSaysWhichFile) {
    Folder folder;
    update::PartialDownload download;
    QString error;
    EXPECT_FALSE(download.Create(folder.app + "Missing/", "a.so1", &error));
    // The message names the final path, not that of the part file.
    EXPECT_TRUE(error.contains(folder.app + "Missing/a.so1")) << error.toStdString();
    EXPECT_FALSE(download.IsOpen());
}

TEST(PartialDownload, CommitThatCanNotReplaceLeavesNothingBehind) {
    Folder folder;
    // A folder with the download name can not be replaced by a file.
    QDir(folder.app).mkpath("busy.so1/inside");
    update::PartialDownload download;
    ASSERT_TRUE(download.Create(folder.app, "busy.so1", nullptr));
    download.File().write("new body");
    QString error;
    EXPECT_FALSE(download.Commit(&error));
    EXPECT_TRUE(error.contains(folder.app + "busy.so1")) << error.toStdString();
    // `download` is still in scope here, so it is the failed Commit that removed the part file,
    // not the destructor.
    EXPECT_EQ(Entries(folder.app), QStringList({"busy.so1", "lib.so1", "link.so1"}));
}

}  // namespace
