/*
 * Drives the options window with simulated clicks and keys and checks the outcome in up to three
 * places: the controls, the live model, and Setup.ini as a fresh reader sees it. The fixture loads
 * a model from a temporary folder and builds the window over it; tests that need other starting
 * values change the file or model first. Controls write their value as soon as it changes, so
 * cancelling has to write the earlier values back. After-done is the exception: it lives in the
 * model alone, and a fresh load gives kOpenDestinationFolder whatever was chosen.
 */
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QSignalSpy>
#include <functional>

#include "option_window_fixture.h"
#include "options/option_texts.h"
#include "settings/settings_file.h"
#include "support/table_rows.h"

namespace {

using options::OptionValues;

// Opens the file anew on each call, so it sees what has been written and not what the model holds.
// The fallback "(absent)" tells a missing key from an empty value.
QString StoredText(const QString& setupPath, const char* key) {
    return settings::SettingsFile(setupPath).ReadString(QLatin1String(key), "(absent)");
}

// ---- what the window shows ---------------------------------------------------------------

TEST_F(OptionWindowTest, ShowsItsCaptionListsAndTexts) {
    EXPECT_EQ(window->windowTitle(), "Option");
    // Equal minimum and maximum sizes mean that the user cannot resize the window.
    EXPECT_EQ(window->minimumSize(), window->maximumSize());

    auto entries = [](QComboBox* list) {
        QStringList texts;
        for (int i = 0; i < list->count(); ++i) texts << list->itemText(i);
        return texts;
    };
    EXPECT_EQ(entries(List("ComboBox1")),
              (QStringList{"No Action", "Exit", "Open Destination Folder",
                           "Exit and Open Destinaltion Folder", "Restart Computer", "Shut Down"}));
    EXPECT_EQ(entries(List("ComboBox3")), (QStringList{"Every Day", "Every Week", "Every Month"}));

    QStringList priorities;
    for (QRadioButton* radio : PriorityRadios()) {
        priorities << radio->text();
        // PriorityRadios sorts by x alone, so "left to right" gives a reliable order only while
        // the radios share one y. The position in that order is the thread mode: 0 is Idle, 3 is
        // Normal, 5 is Highest.
        EXPECT_EQ(radio->y(), PriorityRadio(0)->y()) << "one row";
    }
    EXPECT_EQ(priorities, (QStringList{"Idle", "Lowest", "Lower", "Normal", "Higher", "Highest"}));

    EXPECT_EQ(Switch("Sound_complete")->text(), "Play sound then the conversion finished.");
    EXPECT_EQ(Switch("update_check")->text(), "Check for updates automatically:");
    EXPECT_TRUE(SoundField()->isReadOnly());

    auto* jobsLabel = Control<QLabel>("JobsAtOnceLabel");
    EXPECT_EQ(jobsLabel->text(), "Jobs at once:");
    EXPECT_EQ(jobsLabel->buddy(), JobsAtOnce());
    EXPECT_EQ(JobsAtOnce()->minimum(), 1);
    EXPECT_EQ(JobsAtOnce()->maximum(), 16);
}

TEST_F(OptionWindowTest, StartsWithTheDefaults) {
    EXPECT_EQ(List("ComboBox1")->currentText(), "Open Destination Folder");
    EXPECT_TRUE(PriorityRadio(3)->isChecked());
    EXPECT_EQ(SoundField()->text(), Folder() + "Complete.wav");
    EXPECT_TRUE(Switch("Sound_complete")->isChecked());
    EXPECT_TRUE(Switch("update_check")->isChecked());
    EXPECT_EQ(List("ComboBox3")->currentText(), "Every Week");
    EXPECT_EQ(JobsAtOnce()->value(), 1);
}

TEST_F(OptionWindowTest, ShowsTheValuesStoredBeforeItWasMade) {
    settings::SetupIni ini(Folder());
    ini.SetThreadMode(5);
    ini.SetSoundFile("/sounds/bell.wav");
    ini.SetSound(false);
    ini.SetUpdata(false);
    ini.SetAutoupdata(2);
    ini.SetJobsAtOnce(6);
    // SetUp has already loaded the model and built a window from the defaults. The new file values
    // reach the screen only through this order: write, load again, build again.
    model.Load();
    MakeWindow();

    EXPECT_TRUE(PriorityRadio(5)->isChecked());
    EXPECT_EQ(JobsAtOnce()->value(), 6);
    EXPECT_EQ(SoundField()->text(), "/sounds/bell.wav");
    EXPECT_FALSE(Switch("Sound_complete")->isChecked());
    EXPECT_FALSE(SoundField()->isEnabled());
    EXPECT_FALSE(Switch("update_check")->isChecked());
    EXPECT_FALSE(List("ComboBox3")->isEnabled());
    EXPECT_EQ(List("ComboBox3")->currentText(), "Every Month");
}

// The choices run from 0 to 5 for the priority and from 0 to 2 for the interval. A stored 9 or 7
// is neither moved to the nearest choice nor replaced by the default: no radio is ticked and the
// list has no current entry.
TEST_F(OptionWindowTest, HandEditedValuesOutsideTheChoicesTickNothing) {
    settings::SetupIni ini(Folder());
    ini.SetThreadMode(9);
    ini.SetAutoupdata(7);
    model.Load();
    MakeWindow();
    for (QRadioButton* radio : PriorityRadios())
        EXPECT_FALSE(radio->isChecked()) << radio->text().toStdString();
    EXPECT_EQ(List("ComboBox3")->currentIndex(), -1);
}

TEST_F(OptionWindowTest, AHandEditedJobsAtOnceShowsTheNearestCountOffered) {
    settings::SetupIni(Folder()).SetJobsAtOnce(40);
    model.Load();
    MakeWindow();
    // The spin box ends at 16, so 40 is shown as 16. The limiting must not count as a change by
    // the user, or merely opening the window would overwrite the file.
    EXPECT_EQ(JobsAtOnce()->value(), 16);
    // Showing it stores nothing.
    EXPECT_EQ(StoredText(SetupPath(), "JobsAtOnce"), "40");
}

// ---- every control stores its value at once ---------------------------------------------

struct StoreRow {
    const char* name;
    std::function<void(OptionWindowTest&)> change;
    const char* key;
    QString storedText;
    std::function<void(OptionValues&)> expect;
};

class OptionWindowStoreTest : public OptionWindowTest,
                              public ::testing::WithParamInterface<StoreRow> {};

TEST_P(OptionWindowStoreTest, WritesItsKeyAtOnceForTheNextReader) {
    const StoreRow& row = GetParam();
    Show();
    // The values are taken before the change and altered in one field, so comparing the whole set
    // also proves that the control left the other six alone.
    OptionValues expected = options::TakeValues(model);
    row.expect(expected);

    row.change(*this);

    EXPECT_TRUE(window->isVisible()) << "stored before the window closes";
    EXPECT_EQ(StoredText(SetupPath(), row.key), row.storedText);
    EXPECT_EQ(options::TakeValues(model), expected);
    // StoredValues loads a second model from the folder, which shows that the next reader gets the
    // value while this window is still open.
    EXPECT_EQ(StoredValues(), expected);
}

const QString kChosenSound = QStringLiteral("/sounds/chime.wav");

INSTANTIATE_TEST_SUITE_P(
    Controls, OptionWindowStoreTest,
    ::testing::Values(
        StoreRow{"PriorityIdle", [](auto& t) { t.Tick(t.PriorityRadio(0)); }, "ThreadMode", "0",
                 [](OptionValues& v) { v.threadMode = 0; }},
        StoreRow{"PriorityHighest", [](auto& t) { t.Tick(t.PriorityRadio(5)); }, "ThreadMode", "5",
                 [](OptionValues& v) { v.threadMode = 5; }},
        StoreRow{"SoundSwitchOff", [](auto& t) { t.Tick(t.Switch("Sound_complete")); }, "Sound",
                 "0", [](OptionValues& v) { v.sound = false; }},
        StoreRow{"SoundFileChosen",
                 [](auto& t) {
                     // The answer must be queued before the click, because the click opens the
                     // dialog and takes its reply from this list.
                     t.dialogs.fileChoices.push_back({kChosenSound});
                     t.Click("openfolderbutton");
                 },
                 "SoundFile", kChosenSound, [](OptionValues& v) { v.soundFile = kChosenSound; }},
        StoreRow{"UpdateSwitchOff", [](auto& t) { t.Tick(t.Switch("update_check")); }, "Updata",
                 "0", [](OptionValues& v) { v.autoUpdate = false; }},
        StoreRow{"IntervalEveryDay", [](auto& t) { t.Choose(t.List("ComboBox3"), 0); },
                 "Autoupdata", "0", [](OptionValues& v) { v.updateInterval = 0; }},
        StoreRow{"IntervalEveryMonth", [](auto& t) { t.Choose(t.List("ComboBox3"), 2); },
                 "Autoupdata", "2", [](OptionValues& v) { v.updateInterval = 2; }},
        StoreRow{"JobsAtOnceStepUp", [](auto& t) { QTest::keyClick(t.JobsAtOnce(), Qt::Key_Up); },
                 "JobsAtOnce", "2", [](OptionValues& v) { v.jobsAtOnce = 2; }},
        StoreRow{"JobsAtOnceTyped", [](auto& t) { t.Type(t.JobsAtOnce(), 12); }, "JobsAtOnce", "12",
                 [](OptionValues& v) { v.jobsAtOnce = 12; }},
        // The box takes no digit that would pass 16.
        StoreRow{"JobsAtOnceTypedPastTheTop", [](auto& t) { t.Type(t.JobsAtOnce(), 99); },
                 "JobsAtOnce", "9", [](OptionValues& v) { v.jobsAtOnce = 9; }}),
    RowName());

TEST_F(OptionWindowTest, TheAfterDoneChoiceIsNotStored) {
    Show();
    Choose(List("ComboBox1"), settings::kShutDown);
    EXPECT_EQ(model.AfterDone(), settings::kShutDown);
    // No other value has been changed, so the file must not even exist: loading the defaults and
    // showing the window write nothing either.
    EXPECT_FALSE(QFile::exists(SetupPath()));
    EXPECT_EQ(StoredValues().afterDone, settings::kOpenDestinationFolder);
}

TEST_F(OptionWindowTest, ASoundFileDialogAsksForWaveFilesAndACancelChangesNothing) {
    Show();
    // No file choice is queued here, so the scripted dialog answers as if it had been cancelled,
    // yet still records what it was asked.
    Click("openfolderbutton");
    ASSERT_EQ(dialogs.fileRequests.size(), 1);
    EXPECT_EQ(dialogs.fileRequests.at(0).filters, QStringList{"Wave File (*.wav)"});
    EXPECT_EQ(SoundField()->text(), Folder() + "Complete.wav");
    EXPECT_EQ(model.SoundFile(), Folder() + "Complete.wav");
    EXPECT_FALSE(QFile::exists(SetupPath()));
}

TEST_F(OptionWindowTest, ARefusedWriteIsReportedAndTheControlShowsTheStoredValue) {
    // A program folder that is not there can not take Setup.ini.
    settings::OptionsModel homeless{settings::SetupIni(Folder() + "gone/")};
    homeless.Load();
    window = std::make_unique<options::Toption_form>(homeless, dialogs, sound);
    Show();
    Tick(PriorityRadio(0));
    // One message also shows that setting the radio back to the stored value does not start a
    // second write, which would fail and be reported again.
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages.at(0).text, "Unable to write to " + Folder() + "gone/Setup.ini");
    // The model must keep 3, the default it was loaded with, because the refused write comes
    // before the value counts as changed.
    EXPECT_EQ(homeless.ThreadMode(), 3);
    EXPECT_TRUE(PriorityRadio(3)->isChecked());
    EXPECT_FALSE(PriorityRadio(0)->isChecked());
}

// ---- the switches grey what they govern ------------------------------------------------

struct SwitchRow {
    const char* name;
    const char* switchName;
    std::vector<const char*> governed;
    const char* key;
};

class OptionWindowSwitchTest : public OptionWindowTest,
                               public ::testing::WithParamInterface<SwitchRow> {};

TEST_P(OptionWindowSwitchTest, GreysItsControlsWhenOffAndStoresAtOnce) {
    const SwitchRow& row = GetParam();
    Show();
    QAbstractButton* onOff = Switch(row.switchName);
    // Both switches are on by default, so the first tick turns the switch off and the second turns
    // it on again. The order of the two values has to match that start.
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on ? "on again" : "off");
        Tick(onOff);
        EXPECT_EQ(onOff->isChecked(), on);
        for (const char* name : row.governed)
            EXPECT_EQ(Control<QWidget>(name)->isEnabled(), on) << name;
        EXPECT_EQ(StoredText(SetupPath(), row.key), on ? "1" : "0");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Switches, OptionWindowSwitchTest,
    ::testing::Values(SwitchRow{"Sound",
                                "Sound_complete",
                                {"Edit3", "openfolderbutton", "playsoundbutton"},
                                "Sound"},
                      SwitchRow{"Update", "update_check", {"ComboBox3"}, "Updata"}),
    RowName());

// ---- after done: list and model agree both ways -------------------------------------------

TEST_F(OptionWindowTest, TheAfterDoneListAndTheModelFollowEachOther) {
    Show();
    QComboBox* list = List("ComboBox1");
    QSignalSpy menuSide(&model, &settings::OptionsModel::AfterDoneChanged);
    const QStringList entries = options::AfterDoneEntries();
    // Goes through each action in both directions, by way of a neighbour: for action 5 the other
    // one is (5 + 1) % 6 = 0. Without that detour the entry could be current already, and setting
    // it again would prove nothing.
    for (int action = 0; action < entries.size(); ++action) {
        SCOPED_TRACE(entries.at(action).toStdString());
        // The list, as the user picks from it.
        const int other = (action + 1) % entries.size();
        Choose(list, other);
        EXPECT_EQ(model.AfterDone(), other);
        Choose(list, action);
        EXPECT_EQ(model.AfterDone(), action);
        ASSERT_FALSE(menuSide.isEmpty());
        // Looks at the last signal because Choose presses Home and then Down step by step, so the
        // entries on the way may be announced as well.
        EXPECT_EQ(menuSide.last().at(0).toInt(), action);
        // The model, as the main window's After Done menu sets it.
        model.SetAfterDone(other);
        EXPECT_EQ(list->currentIndex(), other);
        model.SetAfterDone(action);
        EXPECT_EQ(list->currentText(), entries.at(action));
    }
}

// ---- reset, cancel, OK ----------------------------------------------------------------------

const OptionValues kEarlier{
    settings::kRestartComputer, 1, "/sounds/earlier.wav", false, false, 0, 3};

TEST_F(OptionWindowTest, ResetSetsTheFiveValuesAndLeavesTheUpdateChoice) {
    options::RestoreValues(model, kEarlier);
    Show();
    Click("RESETALL_BUTTON");

    // The last three numbers of interest are the update switch, still off, the interval, still 0,
    // and the job count, back from 3 to 1. After-done goes to kNoAction and not to the value a
    // load gives.
    const OptionValues reset{settings::kNoAction, 3, Folder() + "Complete.wav", true, false, 0, 1};
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(options::TakeValues(model), reset);
    OptionValues stored = reset;
    stored.afterDone = settings::kOpenDestinationFolder;
    EXPECT_EQ(StoredValues(), stored);
    EXPECT_EQ(List("ComboBox1")->currentText(), "No Action");
    EXPECT_TRUE(PriorityRadio(3)->isChecked());
    EXPECT_EQ(SoundField()->text(), Folder() + "Complete.wav");
    EXPECT_TRUE(Switch("Sound_complete")->isChecked());
    EXPECT_TRUE(SoundField()->isEnabled());
    EXPECT_FALSE(Switch("update_check")->isChecked());
    EXPECT_EQ(List("ComboBox3")->currentText(), "Every Day");
    EXPECT_EQ(JobsAtOnce()->value(), 1);
}

// A way of changing the window's values, which cancelling must then undo.
struct CancelRow {
    const char* name;
    std::function<void(OptionWindowTest&)> change;
};

class OptionWindowCancelTest : public OptionWindowTest,
                               public ::testing::WithParamInterface<CancelRow> {};

TEST_P(OptionWindowCancelTest, PutsBackTheSevenValuesOfTheActivationStoredValuesIncluded) {
    // Must come before Show: the window remembers the values when it is activated, and those are
    // what cancelling returns to.
    options::RestoreValues(model, kEarlier);
    Show();
    GetParam().change(*this);
    // Guards against a change that did nothing, in which case the checks after the cancel would
    // pass without proving anything.
    ASSERT_NE(options::TakeValues(model), kEarlier);

    Click("CANCEL_BUTTON");

    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->result(), QDialog::Rejected);
    EXPECT_EQ(options::TakeValues(model), kEarlier);
    OptionValues stored = kEarlier;
    stored.afterDone = settings::kOpenDestinationFolder;
    EXPECT_EQ(StoredValues(), stored);
    // The controls are checked too, since the model could be restored while the hidden window went
    // on showing the discarded choices.
    EXPECT_EQ(List("ComboBox1")->currentIndex(), kEarlier.afterDone);
    EXPECT_TRUE(PriorityRadio(kEarlier.threadMode)->isChecked());
    EXPECT_EQ(SoundField()->text(), kEarlier.soundFile);
    EXPECT_FALSE(Switch("Sound_complete")->isChecked());
    EXPECT_FALSE(Switch("update_check")->isChecked());
    EXPECT_EQ(List("ComboBox3")->currentIndex(), kEarlier.updateInterval);
    EXPECT_EQ(JobsAtOnce()->value(), kEarlier.jobsAtOnce);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, OptionWindowCancelTest,
    ::testing::Values(CancelRow{"IntervalEveryMonth",
                                [](auto& t) {
                                    // kEarlier has the update check off, which greys the interval
                                    // list, and a disabled widget takes no keys. The tick has to
                                    // come first.
                                    t.Tick(t.Switch("update_check"));
                                    t.Choose(t.List("ComboBox3"), 2);
                                }},
                      CancelRow{"ResetAll", [](auto& t) { t.Click("RESETALL_BUTTON"); }},
                      CancelRow{"JobsAtOnceTyped", [](auto& t) { t.Type(t.JobsAtOnce(), 8); }},
                      CancelRow{"EveryControl",
                                [](auto& t) {
                                    t.Choose(t.List("ComboBox1"), settings::kShutDown);
                                    t.Tick(t.PriorityRadio(5));
                                    // Turns the sound on, which enables the file button clicked
                                    // two steps later. In the same way the update switch is ticked
                                    // before its list is used.
                                    t.Tick(t.Switch("Sound_complete"));
                                    t.dialogs.fileChoices.push_back({"/sounds/later.wav"});
                                    t.Click("openfolderbutton");
                                    t.Tick(t.Switch("update_check"));
                                    t.Choose(t.List("ComboBox3"), 1);
                                    t.Type(t.JobsAtOnce(), 9);
                                }}),
    RowName());

// Follows the interval through two activations. It starts at 1, is set to 2, and the second
// activation remembers that 2. After a change to 0, cancelling returns to 2 and not to the 1 of
// the first activation.
TEST_F(OptionWindowTest, EachActivationTakesTheValuesAfresh) {
    Show();
    Choose(List("ComboBox3"), 2);
    // A window of the program shown over this one, such as the update window, and closed.
    QDialog over(window.get());
    over.show();
    // Activation arrives through the event loop, so the test waits until the other dialog really
    // is active. Without this the options window might not lose and regain activation, and would
    // keep its first set of values.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &over; }));
    over.close();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == window.get(); }));
    EXPECT_EQ(window->RememberedValues().updateInterval, 2);

    Choose(List("ComboBox3"), 0);
    Click("CANCEL_BUTTON");
    EXPECT_EQ(model.UpdateInterval(), 2);
    EXPECT_EQ(StoredText(SetupPath(), "Autoupdata"), "2");
}

TEST_F(OptionWindowTest, OkClosesWithTheValuesAlreadyStored) {
    Show();
    Tick(PriorityRadio(1));
    Click("OK_BUTTON");
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->result(), QDialog::Accepted);
    // The tick has already stored the 1; closing with OK must simply leave it there, where
    // cancelling would put the 3 back.
    EXPECT_EQ(StoredValues().threadMode, 1);
}

// ---- hearing the sound and checking for updates --------------------------------------------

TEST_F(OptionWindowTest, TheListenButtonPlaysTheChosenSound) {
    Show();
    dialogs.fileChoices.push_back({"/sounds/chime.wav"});
    Click("openfolderbutton");
    Click("playsoundbutton");
    // Chosen in the dialog and played without closing the window, so the button must use the
    // current file and not the one the window opened with.
    EXPECT_EQ(sound.played, QStringList{"/sounds/chime.wav"});
}

TEST_F(OptionWindowTest, CheckNowStaysDisabledUntilTheCheckIsHandedIn) {
    Show();
    EXPECT_FALSE(Button("Button_now")->isEnabled());
    // The click goes to a disabled button and must have no effect, not even a message.
    Click("Button_now");
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(OptionWindowTest, CheckNowStartsTheHandedInCheckOverTheWindow) {
    QList<QWidget*> owners;
    // The check is handed over when the window is built, so the one made by SetUp has to be
    // replaced. The callback notes the widget it is given, which must be the options window
    // itself, and the single entry shows that one click starts one check.
    MakeWindow([&](QWidget* owner) { owners.append(owner); });
    Show();
    ASSERT_TRUE(Button("Button_now")->isEnabled());
    Click("Button_now");
    EXPECT_EQ(owners, QList<QWidget*>{window.get()});
}

}  // namespace
