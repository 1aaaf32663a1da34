/*
 * Checks the named settings on top of the ini file: where the file lies, what each setting returns
 * while nothing is stored, and the key each one is stored under. Defaults for paths are built from
 * the program folder, and those for the two output folders also depend on which subfolders exist
 * at the moment of reading. A stored value takes precedence over them.
 */
#include "settings/setup_ini.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using settings::SetupIni;

namespace {

class SetupIniTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // Holds the slash that the ini must add by itself, since the ini is built from the path
    // without one.
    QString folder = dir.path() + "/";
    SetupIni ini{dir.path()};
};

TEST_F(SetupIniTest, LivesInTheProgramFolder) {
    EXPECT_EQ(ini.ProgramFolder(), folder);
    EXPECT_EQ(ini.Path(), folder + "Setup.ini");
}

TEST_F(SetupIniTest, EveryKeyHasItsDefaultWithoutAFile) {
    EXPECT_EQ(ini.OutputDir(), folder);
    EXPECT_EQ(ini.SnapDir(), folder);
    EXPECT_EQ(ini.Snap(), "JPEG");
    EXPECT_EQ(ini.Logo(), "");
    EXPECT_EQ(ini.ScrollTip(), "0");
    EXPECT_EQ(ini.SoundFile(), folder + "Complete.wav");
    EXPECT_EQ(ini.ThreadMode(), 3);
    EXPECT_TRUE(ini.Sound());
    EXPECT_TRUE(ini.Updata());
    EXPECT_EQ(ini.Autoupdata(), 1);
    EXPECT_EQ(ini.Date(), "2010-02-02");
    EXPECT_EQ(ini.DateCount(), 0);
    EXPECT_EQ(ini.JobsAtOnce(), 1);
    // Comes last on purpose: none of the reads above may write its default back to disk.
    EXPECT_FALSE(QFile::exists(ini.Path()));
}

TEST_F(SetupIniTest, FolderDefaultsFollowTheDiskAtEachRead) {
    // With the subfolder present the default is that subfolder plus a slash; without it, the
    // program folder. Removing OutputVideo below must change just the output default, so neither
    // answer may be cached.
    ASSERT_TRUE(QDir(folder).mkdir("OutputVideo"));
    ASSERT_TRUE(QDir(folder).mkdir("OutputPicture"));
    EXPECT_EQ(ini.OutputDir(), folder + "OutputVideo/");
    EXPECT_EQ(ini.SnapDir(), folder + "OutputPicture/");

    ASSERT_TRUE(QDir(folder + "OutputVideo").removeRecursively());
    EXPECT_EQ(ini.OutputDir(), folder);
    EXPECT_EQ(ini.SnapDir(), folder + "OutputPicture/");

    // A stored folder wins over the default, whatever exists on disk.
    ini.SetOutputDir("/media/videos");
    // A stored folder comes back exactly as written, with no slash added.
    EXPECT_EQ(ini.OutputDir(), "/media/videos");
}

TEST_F(SetupIniTest, EveryKeyRoundTripsUnderItsOwnName) {
    ini.SetOutputDir("/out");
    ini.SetSnapDir("/snaps/");
    ini.SetSnap("BMP");
    ini.SetLogo("/pic.png");
    ini.SetScrollTip("1");
    ini.SetSoundFile("/ding.wav");
    ini.SetThreadMode(5);
    ini.SetSound(false);
    ini.SetUpdata(false);
    ini.SetAutoupdata(2);
    ini.SetDate("2026-12-17");
    ini.SetDateCount(4);
    ini.SetJobsAtOnce(3);

    QFile file(ini.Path());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Comparing the whole file fixes the spelling of each key, such as the lower-case logo and
    // Date_count, and shows that new keys are appended in the order they were set. Renaming a key
    // would make existing files lose that setting.
    EXPECT_EQ(file.readAll(),
              QByteArray("[Setup]\r\nOutputDIR=/out\r\nSnapDIR=/snaps/\r\nSnap=BMP\r\n"
                         "logo=/pic.png\r\nScrollTip=1\r\nSoundFile=/ding.wav\r\n"
                         "ThreadMode=5\r\nSound=0\r\nUpdata=0\r\nAutoupdata=2\r\n"
                         "Date=2026-12-17\r\nDate_count=4\r\nJobsAtOnce=3\r\n"));

    // A fresh object has to get these values from the file, not from anything the first one
    // remembers.
    SetupIni again(dir.path());
    EXPECT_EQ(again.OutputDir(), "/out");
    EXPECT_EQ(again.SnapDir(), "/snaps/");
    EXPECT_EQ(again.Snap(), "BMP");
    EXPECT_EQ(again.Logo(), "/pic.png");
    EXPECT_EQ(again.ScrollTip(), "1");
    EXPECT_EQ(again.SoundFile(), "/ding.wav");
    EXPECT_EQ(again.ThreadMode(), 5);
    EXPECT_FALSE(again.Sound());
    EXPECT_FALSE(again.Updata());
    EXPECT_EQ(again.Autoupdata(), 2);
    EXPECT_EQ(again.Date(), "2026-12-17");
    EXPECT_EQ(again.DateCount(), 4);
    EXPECT_EQ(again.JobsAtOnce(), 3);
}

TEST_F(SetupIniTest, FolderWithoutTrailingSlashGetsOne) {
    // The sub folder is not created: working out the path does not need it to exist.
    SetupIni bare(dir.path() + "/sub");
    EXPECT_EQ(bare.Path(), dir.path() + "/sub/Setup.ini");
}

}  // namespace
