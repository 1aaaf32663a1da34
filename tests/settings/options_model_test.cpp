#include "settings/options_model.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTemporaryDir>

using settings::OptionsModel;
using settings::SetupIni;

namespace {

TEST(OptionsModelTest, StartsWithOpenDestinationFolderAndStoredDefaults) {
    QTemporaryDir dir;
    OptionsModel model{SetupIni(dir.path())};
    model.Load();
    EXPECT_EQ(model.AfterDone(), settings::kOpenDestinationFolder);
    EXPECT_EQ(model.ThreadMode(), 3);
    EXPECT_EQ(model.SoundFile(), dir.path() + "/Complete.wav");
    EXPECT_TRUE(model.Sound());
    EXPECT_TRUE(model.AutoUpdate());
    EXPECT_EQ(model.UpdateInterval(), 1);
}

TEST(OptionsModelTest, StoredValuesReachTheFileAtOnceButTheAfterDoneChoiceDoesNot) {
    QTemporaryDir dir;
    SetupIni ini(dir.path());
    OptionsModel model{ini};
    QSignalSpy afterDone(&model, &OptionsModel::AfterDoneChanged);
    model.SetAfterDone(settings::kShutDown);
    model.SetThreadMode(0);
    model.SetSound(false);
    model.SetSoundFile("/sounds/done.wav");
    model.SetAutoUpdate(false);
    model.SetUpdateInterval(2);

    ASSERT_EQ(afterDone.count(), 1);
    EXPECT_EQ(afterDone.at(0).at(0).toInt(), settings::kShutDown);
    EXPECT_EQ(ini.ThreadMode(), 0);
    EXPECT_FALSE(ini.Sound());
    EXPECT_EQ(ini.SoundFile(), "/sounds/done.wav");
    EXPECT_FALSE(ini.Updata());
    EXPECT_EQ(ini.Autoupdata(), 2);

    OptionsModel reloaded{ini};
    reloaded.Load();
    EXPECT_EQ(reloaded.AfterDone(), settings::kOpenDestinationFolder);
    EXPECT_EQ(reloaded.ThreadMode(), 0);
    EXPECT_EQ(reloaded.UpdateInterval(), 2);
}

TEST(OptionsModelTest, ARefusedWriteKeepsTheValue) {
    QTemporaryDir dir;
    OptionsModel model{SetupIni(dir.path() + "/no-such-folder")};
    EXPECT_THROW(model.SetThreadMode(1), settings::SettingsWriteError);
    EXPECT_EQ(model.ThreadMode(), 3);
}

}  // namespace
