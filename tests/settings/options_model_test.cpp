/*
 * Checks that the options model loads its values from the ini, writes each stored setting as soon
 * as it is set, and holds the job count between 1 and 16. The after-done choice is the exception:
 * it lives in the model and falls back to its default in a new one. Failed writes are provoked by
 * placing the ini in a folder that does not exist.
 */
#include "settings/options_model.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTemporaryDir>

#include "support/table_rows.h"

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
    EXPECT_EQ(model.JobsAtOnce(), 1);
}

TEST(OptionsModelTest, StoredValuesReachTheFileAtOnceButTheAfterDoneChoiceDoesNot) {
    QTemporaryDir dir;
    SetupIni ini(dir.path());
    OptionsModel model{ini};
    // The spy must be connected before the setter runs, or the signal would be missed.
    QSignalSpy afterDone(&model, &OptionsModel::AfterDoneChanged);
    model.SetAfterDone(settings::kShutDown);
    model.SetThreadMode(0);
    model.SetSound(false);
    model.SetSoundFile("/sounds/done.wav");
    model.SetAutoUpdate(false);
    model.SetUpdateInterval(2);
    model.SetJobsAtOnce(4);

    // This one is fatal because the next line reads the first recorded signal, which must exist.
    ASSERT_EQ(afterDone.count(), 1);
    EXPECT_EQ(afterDone.at(0).at(0).toInt(), settings::kShutDown);
    EXPECT_EQ(ini.ThreadMode(), 0);
    EXPECT_FALSE(ini.Sound());
    EXPECT_EQ(ini.SoundFile(), "/sounds/done.wav");
    EXPECT_FALSE(ini.Updata());
    EXPECT_EQ(ini.Autoupdata(), 2);
    EXPECT_EQ(ini.JobsAtOnce(), 4);

    // A second model on the same ini stands for the next program start. The shutdown choice set
    // above must not survive into it, while thread mode 0 must.
    OptionsModel reloaded{ini};
    reloaded.Load();
    EXPECT_EQ(reloaded.AfterDone(), settings::kOpenDestinationFolder);
    EXPECT_EQ(reloaded.ThreadMode(), 0);
    EXPECT_EQ(reloaded.UpdateInterval(), 2);
    EXPECT_EQ(reloaded.JobsAtOnce(), 4);
}

// One case of the limit: `kept` is `asked` moved into 1 to 16, so 17 gives 16, and both 0 and -3
// give 1.
struct JobsAtOnceRow {
    const char* name;
    int asked;
    int kept;
};

class OptionsModelJobsAtOnceTest : public ::testing::TestWithParam<JobsAtOnceRow> {};

TEST_P(OptionsModelJobsAtOnceTest, KeepsToOneToSixteenWhenSetAndWhenLoaded) {
    const JobsAtOnceRow& row = GetParam();
    QTemporaryDir dir;
    SetupIni ini(dir.path());
    OptionsModel model{ini};
    model.SetJobsAtOnce(row.asked);
    EXPECT_EQ(model.JobsAtOnce(), row.kept);
    EXPECT_EQ(ini.JobsAtOnce(), row.kept);

    // A hand-edited Setup.ini is read the same way.
    ini.SetJobsAtOnce(row.asked);
    // The number went in through the ini, past the model's setter, so the limit must also be
    // applied on the Load path.
    OptionsModel reloaded{ini};
    reloaded.Load();
    EXPECT_EQ(reloaded.JobsAtOnce(), row.kept);
}

INSTANTIATE_TEST_SUITE_P(Counts, OptionsModelJobsAtOnceTest,
                         ::testing::Values(JobsAtOnceRow{"Two", 2, 2},
                                           JobsAtOnceRow{"Sixteen", 16, 16},
                                           JobsAtOnceRow{"Seventeen", 17, 16},
                                           JobsAtOnceRow{"Zero", 0, 1},
                                           JobsAtOnceRow{"Negative", -3, 1}),
                         RowName());

// The write has to succeed before the model changes its value or emits Changed. Otherwise the
// screen would show 4 while the file holds nothing. The 1 is the value the model has without Load.
TEST(OptionsModelTest, ARefusedJobsAtOnceWriteKeepsTheCount) {
    QTemporaryDir dir;
    OptionsModel model{SetupIni(dir.path() + "/no-such-folder")};
    QSignalSpy changed(&model, &OptionsModel::Changed);
    EXPECT_THROW(model.SetJobsAtOnce(4), settings::SettingsWriteError);
    EXPECT_EQ(model.JobsAtOnce(), 1);
    EXPECT_EQ(changed.count(), 0);
}

// Thread mode stays at 3, its value before any Load, because the exception leaves the setter
// before the new value is taken.
TEST(OptionsModelTest, ARefusedWriteKeepsTheValue) {
    QTemporaryDir dir;
    OptionsModel model{SetupIni(dir.path() + "/no-such-folder")};
    EXPECT_THROW(model.SetThreadMode(1), settings::SettingsWriteError);
    EXPECT_EQ(model.ThreadMode(), 3);
}

}  // namespace
