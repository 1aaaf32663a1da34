/*
 * Checks that the seven option values can be taken from a model, restored and reset as a group.
 * Tests that look at storage load a second model from the same temporary folder, since the first
 * would also show values that were not written.
 */
#include "options/option_values.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "option_values_printer.h"
#include "settings/options_model.h"

namespace options {
namespace {

using settings::OptionsModel;
using settings::SetupIni;

// Differs from the loaded defaults in all seven fields, so a field that is skipped on restore
// shows up.
const OptionValues kChanged{settings::kShutDown, 0, "/sounds/done.wav", false, false, 2, 4};

TEST(OptionValuesTest, TakesTheModelsSevenValues) {
    QTemporaryDir dir;
    OptionsModel model{SetupIni(dir.path())};
    model.Load();
    EXPECT_EQ(TakeValues(model), (OptionValues{settings::kOpenDestinationFolder, 3,
                                               dir.path() + "/Complete.wav", true, true, 1, 1}));
}

TEST(OptionValuesTest, RestoringPutsEveryValueBackAndStoresIt) {
    QTemporaryDir dir;
    OptionsModel model{SetupIni(dir.path())};
    model.Load();
    RestoreValues(model, kChanged);
    EXPECT_EQ(TakeValues(model), kChanged);

    OptionsModel reloaded{SetupIni(dir.path())};
    reloaded.Load();
    OptionValues stored = kChanged;
    stored.afterDone = settings::kOpenDestinationFolder;  // never stored
    EXPECT_EQ(TakeValues(reloaded), stored);
}

// The switch stays off and the interval stays 2 from kChanged. After-done becomes kNoAction, which
// is not the kOpenDestinationFolder a fresh load gives.
TEST(OptionValuesTest, ResettingLeavesTheUpdateSwitchAndInterval) {
    QTemporaryDir dir;
    OptionsModel model{SetupIni(dir.path())};
    model.Load();
    RestoreValues(model, kChanged);
    ResetValues(model);
    EXPECT_EQ(TakeValues(model), (OptionValues{settings::kNoAction, 3, dir.path() + "/Complete.wav",
                                               true, false, 2, 1}));
}

TEST(OptionValuesTest, ARefusedWriteStopsTheRestore) {
    QTemporaryDir dir;
    OptionsModel model{SetupIni(dir.path() + "/no-such-folder")};
    const OptionValues before = TakeValues(model);
    // The expected state below holds only while after-done is restored ahead of the first value
    // that needs the file.
    EXPECT_THROW(RestoreValues(model, kChanged), settings::SettingsWriteError);
    OptionValues expected = before;
    expected.afterDone = kChanged.afterDone;  // the one value that needs no file
    EXPECT_EQ(TakeValues(model), expected);
}

}  // namespace
}  // namespace options
