/*
 * Checks path comparison and the test for a taken name in a temporary folder, because links have
 * to exist on disk to be followed.
 */
#include "output/output_name.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

TEST(OutputNameTest, SpellingsOfOnePlaceCompareEqual) {
    QTemporaryDir scratch;
    const QString real = scratch.filePath("real");
    // The folder must exist before the link and the `..` spelling can be resolved to it.
    ASSERT_TRUE(QDir().mkpath(real));
    ASSERT_TRUE(QFile::link(real, scratch.filePath("linked")));
    const QString plain = output::ComparablePath(real + "/a_(new).mp4");
    EXPECT_EQ(output::ComparablePath(real + "/./a_(new).mp4"), plain);
    EXPECT_EQ(output::ComparablePath(scratch.filePath("linked") + "/a_(new).mp4"), plain);
    EXPECT_EQ(output::ComparablePath(real + "/../real/a_(new).mp4"), plain);
    EXPECT_NE(output::ComparablePath(real + "/b_(new).mp4"), plain);
    // A folder that is not there yet is only cleaned.
    EXPECT_EQ(output::ComparablePath("/no/such/./folder/x.avi"), "/no/such/folder/x.avi");
}

TEST(OutputNameTest, ALinkLeadingNowhereTakesTheName) {
    QTemporaryDir scratch;
    const QString name = scratch.filePath("clip_(new).mp4");
    ASSERT_TRUE(QFile::link(scratch.filePath("gone/target.mp4"), name));
    // `QFile::exists` follows links and would report false here, so the link itself has to count
    // as taking the name.
    EXPECT_TRUE(output::ExistsOnDisk(name));
    EXPECT_FALSE(output::ExistsOnDisk(scratch.filePath("other_(new).mp4")));
}

}  // namespace
