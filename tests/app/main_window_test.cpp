/*
 * Checks the main window from outside. A case prepares the folder or the stored settings, builds a
 * window with MakeWindow, and acts on it through public methods, child widgets and actions looked
 * up by object name, or events sent to it. The outcome is read from the job list, from the
 * widgets' states, or from what the fixture's dialogs, shell and prober recorded. Whatever has to
 * be on disk for a case, such as a missing Data folder or a stored snapshot format, is put there
 * before the window is built. Many cases never show the window, so they ask isHidden about a
 * control instead of isVisible.
 */
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <cstdlib>

#include "app/jobs_panel.h"
#include "app/preview_panel.h"
#include "dialogs/image_button.h"
#include "dialogs/log_window.h"
#include "dialogs/window_placement.h"
#include "main_window_fixture.h"
#include "support/table_rows.h"

namespace {

using MainWindowTest = MainWindowFixture;

// The folder is joined on directly, so it has to end in a slash. With ".mp4" and a count of 2 this
// gives clip0.mp4 and clip1.mp4. The suffix decides the outcome in the tests below: .mp4 files
// become jobs, .txt files are refused.
QStringList Names(const QString& folder, int count, const QString& suffix) {
    QStringList names;
    for (int i = 0; i < count; ++i) names.append(folder + QString("clip%1%2").arg(i).arg(suffix));
    return names;
}

// Searches all descendants by object name and gives null when there is none. Callers that use the
// result unchecked rely on the name existing.
QWidget* Control(TForm1& window, const char* name) {
    return window.findChild<QWidget*>(QLatin1String(name));
}

// Menu commands are QActions rather than widgets, so Control cannot find them.
QAction* Item(TForm1& window, const char* name) {
    return window.findChild<QAction*>(QLatin1String(name));
}

// Delivers a drop on the main window the way the desktop does: enter, then drop.
void Drop(TForm1& window, const QMimeData& data) {
    QDragEnterEvent enter(QPoint(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &enter);
    // An ASSERT in a helper leaves only the helper: if the window refuses the enter event, no drop
    // is sent and the calling test runs on to its own checks.
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &drop);
}

TEST_F(MainWindowTest, MissingDataFolderShowsTheMessageOnceAndBuildsNoWindow) {
    // The folder has to go before the window is built, because the message is already expected
    // when MakeWindow returns.
    ASSERT_TRUE(QDir(folder + "Data").removeRecursively());
    auto window = MakeWindow();
    EXPECT_FALSE(window->RequiredFilesFound());
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].caption, "Tips");
    EXPECT_EQ(dialogs.messages[0].text, "Can not find required files, please reinstall!");
    // A null result shows that the controls were not created at all, which a hidden window alone
    // would not tell.
    EXPECT_EQ(Control(*window, "RUN_Button"), nullptr);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(MainWindowTest, ControlsSitAtTheirPlaces) {
    auto window = MakeWindow();
    EXPECT_EQ(window->size(), QSize(837, 520));
    EXPECT_EQ(window->windowTitle(), "Tessalon");
    struct Place {
        const char* name;
        QRect rect;  // an empty size means only the corner is fixed
    };
    // Play and pause have the same corner, as do sound and mute, so both members of a pair must be
    // placed alike. A size of 0 x 0 marks a control whose corner alone is checked.
    const Place places[] = {
        {"MAIN_BACK", {0, 0, 837, 520}},       {"ADD_Button", {36, 30, 43, 43}},
        {"DELETE_Button", {100, 30, 43, 43}},  {"PaintBox1", {1, 81, 434, 408}},
        {"ScrollBox1", {417, 83, 17, 408}},    {"Display", {436, 47, 400, 300}},
        {"JD_WIDTH", {446, 357, 0, 0}},        {"JD_Button", {445, 357, 0, 0}},
        {"Play_Button", {448, 377, 0, 0}},     {"Pause_Button", {448, 377, 0, 0}},
        {"Stop_Button", {481, 377, 0, 0}},     {"snap_button", {524, 377, 0, 0}},
        {"snot_button", {550, 377, 0, 0}},     {"EFFECT_BUTTON", {585, 377, 0, 0}},
        {"SOUND_button", {742, 377, 0, 0}},    {"Mute_button", {742, 377, 0, 0}},
        {"AUDIO_WIDTH", {772, 384, 0, 0}},     {"AUDIO_JD", {812, 383, 0, 0}},
        {"ADD_TEXT_BUTTON", {449, 425, 0, 0}}, {"ADD_IMAGE_BUTTON", {545, 425, 0, 0}},
        {"ADD_SIGN_BUTTON", {641, 425, 0, 0}}, {"RUN_Button", {745, 433, 82, 82}},
        {"PicButton1", {346, 498, 0, 0}},      {"PicButton2", {32, 498, 0, 0}},
        {"PicButton3", {119, 498, 0, 0}},      {"bsSkinMainMenuBar1", {0, 0, 837, 22}},
    };
    for (const Place& place : places) {
        QWidget* control = Control(*window, place.name);
        ASSERT_NE(control, nullptr) << place.name;
        EXPECT_EQ(ClientPlace(control), place.rect.topLeft()) << place.name;
        // QSize::isEmpty is true when either side is 0 or less, so {446, 357, 0, 0} skips the size
        // check.
        if (!place.rect.size().isEmpty()) {
            EXPECT_EQ(control->size(), place.rect.size()) << place.name;
        }
    }
    // The table cannot state this, as a zero size there means "not checked". The width is 0 while
    // nothing has played.
    EXPECT_EQ(Control(*window, "JD_WIDTH")->width(), 0);
}

TEST_F(MainWindowTest, MenuHasEveryItemWithItsCaption) {
    auto window = MakeWindow();
    // The object names do not always match the captions: Close1 is the Add Files command and
    // Close2 is the one that closes. The comparison is exact, so an ampersand for a mnemonic in
    // one of these captions would fail it.
    const std::pair<const char*, const char*> items[] = {
        {"Close1", "Add Files"},
        {"AddFolder1", "Add Folder"},
        {"FileInformation1", "File Information"},
        {"StartWatermarking1", "Start Watermarking"},
        {"Close2", "Close"},
        {"Remove1", "Remove"},
        {"Clear1", "Clear"},
        {"AddText1", "Add Text"},
        {"AddImage1", "Add Image"},
        {"AddShape1", "Add Shape"},
        {"Option1", "Option"},
        {"AfterDone1", "After Done"},
        {"NoActions1", "No Actions"},
        {"Exit1", "Exit"},
        {"OpenDestinationFolder1", "Open Destination Folder"},
        {"ExitandOpenDestinationFolder1", "Exit and Open Destination Folder"},
        {"RestartComputer1", "Restart Computer"},
        {"ShutDown1", "Shut Down"},
        {"HelpContent1", "Help Content"},
        {"Support1", "Support"},
        {"ProductPage1", "Product Info"},
        {"CheckforUpgrades1", "Check Update"},
        {"About1", "About"},
        {"Log1", "Log"},
        {"Jpeg1", "JPEG"},
        {"Bmp1", "BMP"},
    };
    for (const auto& [name, caption] : items) {
        QAction* item = Item(*window, name);
        ASSERT_NE(item, nullptr) << name;
        EXPECT_EQ(item->text(), caption) << name;
    }
    EXPECT_EQ(Item(*window, "CheckforUpgrades1")->data().toInt(), 99);
    EXPECT_TRUE(Item(*window, "OpenDestinationFolder1")->isChecked());
}

// On a screen smaller than the window (the test screen is 800 pixels wide; 1366 x 768 at 150 %
// holds 910 x 512) the window is made to fit and scrolls to what is out of view; it never grows
// past its own size.
TEST_F(MainWindowTest, OnASmallScreenTheWindowFitsAndScrollsToItsBottomRow) {
    auto window = MakeWindow();
    const QRect free = window->screen()->availableGeometry();
    // On a wider screen the window would fit anyway and the checks below would prove nothing, so
    // the test stops here.
    ASSERT_GT(837, free.width()) << "the test wants a screen narrower than the window";
    dialogs::CentreOnScreen(*window);
    window->show();
    // The frame's margins come from the window system, so frameGeometry is dependable only once
    // the window is on the screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    EXPECT_TRUE(free.contains(window->frameGeometry()));
    EXPECT_LE(window->maximumWidth(), 837 + 30);
    EXPECT_LE(window->maximumHeight(), 520 + 30);
    auto* page = window->findChild<QScrollArea*>("ScrollablePage");
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->horizontalScrollBar()->isVisible());
    // The bottom row's buttons can be brought into view.
    QWidget* run = window->findChild<QWidget*>("RUN_Button");
    ASSERT_NE(run, nullptr);
    // Both ensureWidgetVisible and mapTo need the button to be a descendant of the scrolled area;
    // mapTo requires its target to be an ancestor of the widget.
    ASSERT_TRUE(page->viewport()->isAncestorOf(run));
    page->ensureWidgetVisible(run);
    // The button's rectangle in viewport coordinates, taken after scrolling. If the viewport
    // contains it, the whole button is in view and not just a corner.
    const QRect shown = QRect(run->mapTo(page->viewport(), QPoint(0, 0)), run->size());
    EXPECT_TRUE(page->viewport()->rect().contains(shown));
    // The menu stays at the top whatever is scrolled.
    EXPECT_EQ(window->findChild<QMenuBar*>()->parentWidget(), window.get());
}

// Alt and a letter open each menu; the common commands have the desktop's keys.
TEST_F(MainWindowTest, MenusHaveMnemonicsAndTheCommonCommandsKeys) {
    auto window = MakeWindow();
    QStringList titles;
    // The menu bar's actions come in display order, so this also fixes the order of the menus.
    for (QAction* menu : window->findChild<QMenuBar*>()->actions()) titles << menu->text();
    EXPECT_EQ(titles, (QStringList{"&File", "&Edit", "&View", "&Tools", "&Help"}));
    // Close1 has the Open key because it adds files, and Close2 has Ctrl+Q because it closes the
    // window.
    const std::pair<const char*, QKeySequence> keys[] = {
        {"Close1", QKeySequence(Qt::CTRL | Qt::Key_O)},
        {"OpenWatermark1", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O)},
        {"SaveWatermarkAs1", QKeySequence(Qt::CTRL | Qt::Key_S)},
        {"StartWatermarking1", QKeySequence(Qt::CTRL | Qt::Key_R)},
        {"Remove1", QKeySequence(Qt::Key_Delete)},
        {"Log1", QKeySequence(Qt::CTRL | Qt::Key_L)},
        {"Close2", QKeySequence(Qt::CTRL | Qt::Key_Q)},
        {"HelpContent1", QKeySequence(Qt::Key_F1)},
    };
    for (const auto& [name, key] : keys) EXPECT_EQ(Item(*window, name)->shortcut(), key) << name;
}

// What the user sees of the commands the enabling rules govern.
struct Seen {
    // The order of these 13 flags matters: Look and the expected rows in the test fill them by
    // position, and the printout follows the same order. A flag added in the middle must be added
    // at the same place in each of them.
    bool deleteOn, removeOn, fileInfoOn, clearOn, runOn, startOn, playOn, playShown, pauseShown,
        stopOn, effectOn, editorsOn, snapOn;
    bool operator==(const Seen&) const = default;
};

// Lets a failed comparison print the flags as a row of digits. The state at start reads
// 0000000100000, where the single 1 in eighth place is playShown.
std::ostream& operator<<(std::ostream& out, const Seen& s) {
    return out << s.deleteOn << s.removeOn << s.fileInfoOn << s.clearOn << s.runOn << s.startOn
               << s.playOn << s.playShown << s.pauseShown << s.stopOn << s.effectOn << s.editorsOn
               << s.snapOn;
}

Seen Look(TForm1& w) {
    auto on = [&](const char* name) { return Control(w, name)->isEnabled(); };
    auto item = [&](const char* name) { return Item(w, name)->isEnabled(); };
    // Three buttons and three menu items open the editors, and Seen holds one flag for all six. It
    // is true only when every one of them is enabled.
    const bool editors = on("ADD_TEXT_BUTTON") && on("ADD_IMAGE_BUTTON") && on("ADD_SIGN_BUTTON") &&
                         item("AddText1") && item("AddImage1") && item("AddShape1");
    const bool anyEditor = on("ADD_TEXT_BUTTON") || on("ADD_IMAGE_BUTTON") ||
                           on("ADD_SIGN_BUTTON") || item("AddText1") || item("AddImage1") ||
                           item("AddShape1");
    // "All" and "any" are equal only when the six agree. If just one is enabled, editors is false
    // and anyEditor true, which is reported here instead of being lost in the single flag.
    EXPECT_EQ(editors, anyEditor) << "editor commands disagree";
    // Play and pause are read with isHidden, the widget's own state. isVisible would be false for
    // both as long as the window itself has not been shown.
    return {on("DELETE_Button"),
            item("Remove1"),
            item("FileInformation1"),
            item("Clear1"),
            on("RUN_Button"),
            item("StartWatermarking1"),
            on("Play_Button"),
            !Control(w, "Play_Button")->isHidden(),
            !Control(w, "Pause_Button")->isHidden(),
            on("Stop_Button"),
            on("EFFECT_BUTTON"),
            editors,
            on("snap_button")};
}

TEST_F(MainWindowTest, CommandsFollowTheEnablingTable) {
    auto window = MakeWindow();
    const Seen atStart{false, false, false, false, false, false, false,
                       true,  false, false, false, false, false};
    const Seen afterAdding{true, true,  true,  true, true, true, true,
                           true, false, false, true, true, false};
    // Removing the last job brings back the same state as at start.
    const Seen afterLastRemoved{false, false, false, false, false, false, false,
                                true,  false, false, false, false, false};
    // Clearing differs from removing the last job in one flag, the seventh: the play button stays
    // enabled although no job is left.
    const Seen afterClear{false, false, false, false, false, false, true,
                          true,  false, false, false, false, false};
    for (const char* always : {"ADD_Button"}) EXPECT_TRUE(Control(*window, always)->isEnabled());
    EXPECT_TRUE(Item(*window, "Close1")->isEnabled());
    EXPECT_TRUE(Item(*window, "AddFolder1")->isEnabled());

    EXPECT_EQ(Look(*window), atStart);
    window->ProbeAndAdd(Names(folder, 2, ".mp4"));
    EXPECT_EQ(Look(*window), afterAdding);
    // Two jobs were added, so the first removal leaves one and the commands stay as they were.
    // Only the second empties the list.
    window->RemoveSelectedJob();
    EXPECT_EQ(Look(*window), afterAdding) << "one job is left";
    window->RemoveSelectedJob();
    EXPECT_EQ(Look(*window), afterLastRemoved);
    EXPECT_TRUE(Control(*window, "Display")->isHidden());

    window->ProbeAndAdd(Names(folder, 3, ".mp4"));
    window->ClearJobs();
    EXPECT_EQ(Look(*window), afterClear);
    // An index of -1 means that no job is selected.
    EXPECT_EQ(window->Jobs().SelectedJob(), -1);
}

TEST_F(MainWindowTest, StartWatermarkingStaysDisabledWhileOnlyUnreadableFilesWereOffered) {
    auto window = MakeWindow();
    // Refused files make no job, so the commands stay off until the .mp4 below is accepted.
    window->ProbeAndAdd(Names(folder, 2, ".txt"));
    EXPECT_FALSE(Item(*window, "StartWatermarking1")->isEnabled());
    EXPECT_FALSE(Control(*window, "RUN_Button")->isEnabled());
    window->ProbeAndAdd(Names(folder, 1, ".mp4"));
    EXPECT_TRUE(Item(*window, "StartWatermarking1")->isEnabled());
}

TEST_F(MainWindowTest, SelectingAJobLeavesInformationClearAndRunAlone) {
    auto window = MakeWindow();
    // Selecting enables the player and editor commands only.
    const MainCommands selected = MainCommands::AtStart().AfterJobSelected();
    EXPECT_FALSE(selected.fileInfoEnabled || selected.clearEnabled || selected.runEnabled);
    EXPECT_TRUE(selected.deleteEnabled && selected.editorsEnabled && selected.effectEnabled);

    window->ProbeAndAdd(Names(folder, 3, ".mp4"));
    // Created after the files are added, so that stops caused by the adding are not counted.
    QSignalSpy stops(window.get(), &TForm1::StopPlayerRequested);
    // Adding leaves the last job, index 2, selected, so going to 0 is a real change.
    window->SelectJob(0);
    EXPECT_EQ(window->Jobs().SelectedJob(), 0);
    EXPECT_TRUE(window->Jobs().At(0).Selected);
    EXPECT_FALSE(window->Jobs().At(2).Selected);
    EXPECT_TRUE(Control(*window, "Display")->isHidden());
    EXPECT_EQ(stops.count(), 1);
    window->SelectJob(0);
    EXPECT_EQ(stops.count(), 1) << "selecting the selected job again does nothing";
    // The valid indices are 0 to 2.
    window->SelectJob(7);
    EXPECT_EQ(window->Jobs().SelectedJob(), 0) << "a row below the list keeps the selection";
}

// The preview learns the selected job from the window, whatever changed the job list.
struct TellingRow {
    const char* name;
    // Run on a window that already holds three jobs with the last one selected.
    std::function<void(TForm1&, const QString& folder)> change;
    int index;  // of the job the preview is told of; -1 for none
    int count;
};

// The fixture is already a gtest Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class PreviewIsToldTheJob : public MainWindowFixture,
                            public ::testing::WithParamInterface<TellingRow> {};

TEST_P(PreviewIsToldTheJob, AfterEveryChangeOfTheList) {
    const TellingRow& row = GetParam();
    auto window = MakeWindow();
    window->ProbeAndAdd(Names(folder, 3, ".mp4"));
    QSignalSpy stops(window.get(), &TForm1::StopPlayerRequested);
    row.change(*window, folder);
    const PreviewJob& told = window->PreviewPane().Job();
    // The preview is compared first with what the job list yields now, then with the row's literal
    // numbers, so a mistake shared by the preview and SelectedOf still fails.
    EXPECT_EQ(told, PreviewJob::SelectedOf(window->Jobs()));
    EXPECT_EQ(told.index, row.index);
    EXPECT_EQ(told.count, row.count);
    // For an emptied list the index is -1, which must not be passed to At.
    if (row.index >= 0) {
        EXPECT_EQ(told.fileName, window->Jobs().At(row.index).FileName);
    }
    EXPECT_EQ(stops.count(), 1) << "and the player is stopped once";
}

// Each case starts with jobs 0 to 2 and job 2 selected. Adding one selects the new job, index 3 of
// 4. Removing the selected one moves the selection to index 1 of the remaining 2. Clearing leaves
// index -1 and a count of 0.
INSTANTIATE_TEST_SUITE_P(
    Changes, PreviewIsToldTheJob,
    ::testing::Values(
        TellingRow{"Added", [](TForm1& w, const QString& f) { w.ProbeAndAdd({f + "more.mp4"}); }, 3,
                   4},
        TellingRow{"RowPressed",
                   [](TForm1& w, const QString&) {
                       // Rows are 81 pixels high and three of them need no scrolling, so y = 40
                       // falls in row 0.
                       QTest::mouseClick(w.findChild<QWidget*>("PaintBox1"), Qt::LeftButton, {},
                                         QPoint(200, 40));
                   },
                   0, 3},
        TellingRow{"Removed", [](TForm1& w, const QString&) { w.RemoveSelectedJob(); }, 1, 2},
        TellingRow{"Cleared", [](TForm1& w, const QString&) { w.ClearJobs(); }, -1, 0}),
    RowName());

TEST_F(MainWindowTest, WheelMovesTheListThirtyPixelsPerNotchInItsDirection) {
    auto window = MakeWindow();
    window->ProbeAndAdd(Names(folder, 10, ".mp4"));  // 810 pixels of rows
    auto wheel = [&](int delta) {
        // The pixel delta is left null and only the angle delta is given, as from an ordinary
        // mouse wheel. 120 units are one notch.
        QWheelEvent event(QPointF(200, 200), QPointF(200, 200), QPoint(), QPoint(0, delta),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(window.get(), &event);
    };
    auto* scroll = window->findChild<QScrollBar*>("ScrollBox1");
    // Ten rows need 810 pixels and the list has 408, so there is something to scroll.
    ASSERT_FALSE(scroll->isHidden());
    // Adding files may have scrolled to the selected last row, so the count starts from a known
    // position.
    scroll->setValue(0);
    wheel(-120);  // towards the user: down the list
    EXPECT_EQ(window->JobsPane().ScrollPosition(), 30);
    wheel(-120);
    EXPECT_EQ(window->JobsPane().ScrollPosition(), 60);
    wheel(120);
    EXPECT_EQ(window->JobsPane().ScrollPosition(), 30);
    wheel(60);  // half a notch waits for the other half
    EXPECT_EQ(window->JobsPane().ScrollPosition(), 30);
    // The two halves add up to 120 units and move the list one whole step, from 30 back to 0.
    // Dropping the first half instead of keeping it would leave the position at 30.
    wheel(60);
    EXPECT_EQ(window->JobsPane().ScrollPosition(), 0);
}

TEST_F(MainWindowTest, ScrollBarShowsOnlyWhenRowsOutgrowTheList) {
    auto window = MakeWindow();
    auto* scroll = window->findChild<QScrollBar*>("ScrollBox1");
    window->ProbeAndAdd(Names(folder, 5, ".mp4"));  // 405 < 408
    EXPECT_TRUE(scroll->isHidden());
    window->ProbeAndAdd({folder + "sixth.mp4"});  // 486
    EXPECT_FALSE(scroll->isHidden());
    // The range is 78 pixels, just enough to bring the bottom of the sixth row to the bottom of
    // the list.
    EXPECT_EQ(scroll->maximum(), 486 - 408);
}

TEST_F(MainWindowTest, DroppedFilesAreAddedInTheOrderDelivered) {
    auto window = MakeWindow();
    QStringList names;
    // Deliberately out of alphabetical order, so that sorting anywhere on the way would show.
    for (const char* name : {"e.mp4", "b.mp4", "d.mp4", "a.mp4", "c.mp4"})
        names.append(folder + name);
    QList<QUrl> urls;
    for (const QString& name : names) urls.append(QUrl::fromLocalFile(name));
    QMimeData data;
    data.setUrls(urls);
    Drop(*window, data);

    // The prober's record shows the order in which the files were examined, and the loop below the
    // order in which they became jobs.
    EXPECT_EQ(prober.probed, names);
    ASSERT_EQ(window->Jobs().Count(), 5);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(window->Jobs().At(i).FileName, names[i]);
    // After a drop of several files the last one is selected.
    EXPECT_EQ(window->Jobs().SelectedJob(), 4);
}

TEST_F(MainWindowTest, AVideoTooLargeIsNamedWithWhatIsTooLarge) {
    auto window = MakeWindow();
    const QString huge = folder + "wide.huge.mkv";
    const QString other = folder + "notes.txt";
    window->ProbeAndAdd({huge, other});
    ASSERT_EQ(dialogs.messages.size(), 1);
    // Both files are in one message and both are counted. Only the one that is too large has a
    // reason in brackets after its name; the text file is named alone.
    EXPECT_EQ(dialogs.messages[0].text, "Tessalon does not recognizing files (2):\n\n" + huge +
                                            " (" + FakeProber::kTooLarge + ")\n" + other + "\n");
}

TEST_F(MainWindowTest, DroppedFolderCountsAsUnrecognised) {
    auto window = MakeWindow();
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(folder + "Data")});
    Drop(*window, data);
    ASSERT_EQ(dialogs.messages.size(), 1);
    // A single file has its own wording, "file: 1", where several read "files (2):". The folder is
    // reported like a file that cannot be read.
    EXPECT_EQ(dialogs.messages[0].text,
              "Tessalon does not recognizing file: 1\n\n" + folder + "Data\n");
    EXPECT_EQ(window->Jobs().Count(), 0);
}

TEST_F(MainWindowTest, AddMessagesNameNineFilesThenDots) {
    auto window = MakeWindow();
    const QStringList unreadable = Names(folder, 12, ".txt");
    window->ProbeAndAdd(unreadable);
    ASSERT_EQ(dialogs.messages.size(), 1);
    // The heading gives the full number, 12, although only nine names follow. The last three are
    // replaced by one line of dots with no line break after it.
    QString expected = "Tessalon does not recognizing files (12):\n\n";
    for (int i = 0; i < 9; ++i) expected += unreadable[i] + "\n";
    expected += "......";
    EXPECT_EQ(dialogs.messages[0].text, expected);
    EXPECT_EQ(dialogs.messages[0].caption, "Tips");
}

TEST_F(MainWindowTest, AddingTheSameFileTwiceReportsItAndSelectsTheLastJob) {
    auto window = MakeWindow();
    const QString first = folder + "one.mp4";
    window->ProbeAndAdd({first, folder + "two.mp4"});
    // Moves the selection off the last job. Otherwise the check for index 1 below would hold even
    // if adding a duplicate left the selection alone.
    window->SelectJob(0);
    window->ProbeAndAdd({first});
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(
        dialogs.messages[0].text,
        "Below file has been added to list, please don't repeat the adding.\n\n" + first + "\n");
    EXPECT_EQ(window->Jobs().Count(), 2);
    EXPECT_EQ(window->Jobs().SelectedJob(), 1);

    dialogs.messages.clear();
    // One call with two duplicates and one unreadable file gives two separate messages, the
    // unrecognised file first and the duplicates second.
    window->ProbeAndAdd({first, folder + "two.mp4", folder + "x.txt"});
    ASSERT_EQ(dialogs.messages.size(), 2);
    EXPECT_TRUE(dialogs.messages[0].text.startsWith("Tessalon does not recognizing file: 1"));
    EXPECT_TRUE(dialogs.messages[1].text.startsWith(
        "Below files have been added to list, please don't repeat the adding. (2):\n\n"));
}

TEST_F(MainWindowTest, AddFilesOffersTheVideoFiltersWithTheVideoTypesSelected) {
    auto window = MakeWindow();
    // Queues the answer the file dialog will give, so it must come before AddFiles asks.
    dialogs.fileChoices.push_back({folder + "a.mp4"});
    window->AddFiles();
    ASSERT_EQ(dialogs.fileRequests.size(), 1);
    const auto& request = dialogs.fileRequests[0];
    ASSERT_EQ(request.filters.size(), 11);
    EXPECT_TRUE(request.filters[0].startsWith("AVI *.avi;*.avm;*.avs"));
    EXPECT_TRUE(request.filters[10].startsWith("All Files *.*"));
    // Names keep their case on this system, so each type matches in both cases.
    EXPECT_TRUE(request.filters[9].contains("(*.avi ") && request.filters[9].contains(" *.AVI "));
    // The preselected filter is the second to last, which covers the video types; "All Files"
    // comes after it at index 10.
    EXPECT_EQ(request.selectedFilter, 9);
    EXPECT_EQ(window->Jobs().Count(), 1);
}

TEST_F(MainWindowTest, AddFolderProbesKnownExtensionsOnlyAndSkipsSubfolders) {
    const QString videos = folder + "videos/";
    ASSERT_TRUE(QDir().mkpath(videos + "sub"));
    // Five files for the different outcomes: a.mp4 is probed, notes.txt and README are reported by
    // extension without being probed, and the hidden file and the one in the subfolder are passed
    // over without a word.
    for (const QString& name : {videos + "a.mp4", videos + "notes.txt", videos + "sub/b.mp4",
                                videos + "README", videos + ".hidden.mp4"}) {
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    auto window = MakeWindow();
    dialogs.folderChoices.push_back(videos);
    window->AddFolder();
    EXPECT_EQ(dialogs.folderTitles, QStringList{"Please Select Folder..."});
    EXPECT_EQ(prober.probed, QStringList{videos + "a.mp4"});
    ASSERT_EQ(window->Jobs().Count(), 1);
    ASSERT_EQ(dialogs.messages.size(), 1);
    // The names come sorted, README before notes.txt, and not in the order in which the files were
    // created.
    EXPECT_EQ(dialogs.messages[0].text, "Tessalon does not recognizing files (2):\n\n" + videos +
                                            "README\n" + videos + "notes.txt\n");
}

// Runs in a process of its own: ending the application's event loop ends it for good.
using MainWindowDeathTest = MainWindowFixture;

TEST_F(MainWindowDeathTest, ClosingEndsTheProgramWhileTheLogWindowIsOpen) {
    // In this style gtest starts the test program afresh for the child process instead of carrying
    // on from a fork, which matters when the parent may already have threads running.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The close is queued with a zero timer so that it happens inside the event loop. By default
    // Qt quits when the last window closes, and the open log window would prevent that. Exit code
    // 0 therefore shows that closing the main window was enough; if it is not, the ten-second
    // timer exits with 3 and the expectation fails.
    EXPECT_EXIT(
        {
            auto window = MakeWindow();
            dialogs::TForm_log log;
            window->EndProgramOnClose();
            window->show();
            log.show();
            QTimer::singleShot(0, window.get(), [&window] { window->close(); });
            // Still running with only the log window open: give up with another code.
            QTimer::singleShot(10000, &log, [] { QCoreApplication::exit(3); });
            std::exit(QCoreApplication::exec());
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(MainWindowTest, FirstShowRunsTheDayCounterOnce) {
    int checks = 0;
    auto window = MakeWindow();
    options->SetUpdateInterval(0);  // every day: the very first start checks
    // Replaced before the first show, so that the check is counted here.
    window->quietUpdateCheck = [&] { ++checks; };
    window->show();
    QApplication::processEvents();
    // Showing the window a second time must not count as another start.
    window->hide();
    window->show();
    EXPECT_EQ(checks, 1);
    // A new reader on the same folder sees what was written to disk, not what the window holds in
    // memory.
    settings::SetupIni ini(folder);
    EXPECT_EQ(ini.Date(), "2026-12-17");
    EXPECT_EQ(ini.DateCount(), 0);
}

TEST_F(MainWindowTest, AfterDoneMenuAndOptionsAgree) {
    auto window = MakeWindow();
    Item(*window, "ShutDown1")->trigger();
    EXPECT_EQ(options->AfterDone(), settings::kShutDown);
    // Now the other way round: a change in the options has to tick the matching menu item and
    // untick the previous one.
    options->SetAfterDone(settings::kExit);
    EXPECT_TRUE(Item(*window, "Exit1")->isChecked());
    EXPECT_FALSE(Item(*window, "ShutDown1")->isChecked());
}

TEST_F(MainWindowTest, WebPagesOpenOnTheProductSite) {
    auto window = MakeWindow();
    Item(*window, "HelpContent1")->trigger();
    Item(*window, "Support1")->trigger();
    Item(*window, "ProductPage1")->trigger();
    QTest::mouseClick(Control(*window, "PicButton3"), Qt::LeftButton);
    ASSERT_EQ(shell.urls.size(), 4);
    EXPECT_EQ(shell.urls[0].path(), "/Tessalon/index.html");
    EXPECT_EQ(shell.urls[1].path(), "/support");
    EXPECT_EQ(shell.urls[2].path(), "/Tessalon/index.html");
    EXPECT_EQ(shell.urls[3].path(), "/Tessalon/upgrade.txt");
    // Only the equality of the hosts is checked, so the site itself can change without touching
    // this test.
    for (const QUrl& url : shell.urls) EXPECT_EQ(url.host(), shell.urls[0].host());
}

TEST_F(MainWindowTest, DestinationButtonOpensTheOutputFolder) {
    // Made before the window is built. The button passes the path on with a slash at its end.
    ASSERT_TRUE(QDir(folder).mkdir("OutputVideo"));
    auto window = MakeWindow();
    QTest::mouseClick(Control(*window, "PicButton2"), Qt::LeftButton);
    EXPECT_EQ(shell.paths, QStringList{folder + "OutputVideo/"});
}

TEST_F(MainWindowTest, SnapshotFormatComesFromTheExactJpegText) {
    // The match is case-sensitive: "jpeg" in small letters is not taken for JPEG, and BMP is
    // ticked instead.
    const std::pair<const char*, bool> cases[] = {{"JPEG", true}, {"jpeg", false}, {"BMP", false}};
    for (const auto& [stored, jpeg] : cases) {
        settings::SetupIni(folder).SetSnap(stored);
        auto window = MakeWindow();
        EXPECT_EQ(Item(*window, "Jpeg1")->isChecked(), jpeg) << stored;
        EXPECT_EQ(Item(*window, "Bmp1")->isChecked(), !jpeg) << stored;
    }
    auto window = MakeWindow();
    Item(*window, "Jpeg1")->trigger();
    // Read through a new SetupIni, so the choice must have been stored at once and not only when
    // the window closes.
    EXPECT_EQ(settings::SetupIni(folder).Snap(), "JPEG");
    Item(*window, "Bmp1")->trigger();
    EXPECT_EQ(settings::SetupIni(folder).Snap(), "BMP");
}

TEST_F(MainWindowTest, EditorOpensModallyWithTheMainWindowHidden) {
    auto window = MakeWindow();
    window->show();
    window->ProbeAndAdd({folder + "a.mp4"});
    QDialog editor;
    bool mainHiddenWhileOpen = false;
    QObject::connect(&editor, &QDialog::finished, [] {});
    // The click below does not return while the dialog is open, so the look at the main window and
    // the accept are queued beforehand and run in the dialog's own event loop. Without the accept
    // the test would hang.
    QTimer::singleShot(0, &editor, [&] {
        mainHiddenWhileOpen = window->isHidden();
        editor.accept();
    });
    QSignalSpy stops(window.get(), &TForm1::StopPlayerRequested);
    // Slot 0 is the editor that the add-text button and its menu item open.
    window->SetEditorWindow(0, &editor);
    QTest::mouseClick(Control(*window, "ADD_TEXT_BUTTON"), Qt::LeftButton);
    EXPECT_TRUE(mainHiddenWhileOpen);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(stops.count(), 1);

    // Once the window is closing the editor buttons do nothing.
    window->close();
    // If the editor did open again, nothing would be left to close it. The unchanged stop count
    // shows that the command ended before it reached the player.
    Item(*window, "AddText1")->trigger();
    EXPECT_EQ(stops.count(), 1);
}

}  // namespace
