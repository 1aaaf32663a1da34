/*
 * Drives the jobs panel through its public commands and through mouse clicks, and counts the
 * signals it sends. Jobs enter through ProbeAndAdd over the fake prober, and each test then
 * compares signal counts and the selected index with what it expects. Adding jobs sends signals
 * too, so tests that count signals clear the spies between set-up and the command under test.
 */
#include "app/jobs_panel.h"

#include <QSignalSpy>
#include <QTest>
#include <vector>

#include "app/job_list_view.h"
#include "app/main_artwork.h"
#include "main_window_fixture.h"
#include "support/table_rows.h"

namespace {

// The jobs panel on its own, over the fake probe: no main window around it.
class JobsPanelTest : public ::testing::Test {
protected:
    JobsPanel panel{{dialogs, prober}, main_artwork::Background()};
    // The spies are declared after the panel because each one connects to it on construction.
    QSignalSpy added{&panel, &JobsPanel::JobsAdded};
    QSignalSpy removed{&panel, &JobsPanel::JobRemoved};
    QSignalSpy cleared{&panel, &JobsPanel::Cleared};
    QSignalSpy selected{&panel, &JobsPanel::JobSelected};
    QSignalSpy information{&panel, &JobsPanel::InformationRequested};

    // Names run from v0 to v(count-1) and end in ".mp4", which is what the fake prober accepts.
    QStringList Videos(int count) const {
        QStringList names;
        for (int i = 0; i < count; ++i) names.append(QString("/videos/v%1.mp4").arg(i));
        return names;
    }
    // How many times each signal came, in the order added, removed, cleared, selected.
    std::vector<qsizetype> Signals() const {
        // InformationRequested is left out of this list, so tests check its spy separately.
        return {added.count(), removed.count(), cleared.count(), selected.count()};
    }
    void ClearSpies() {
        for (QSignalSpy* spy : {&added, &removed, &cleared, &selected, &information}) spy->clear();
    }

    ScriptedDialogs dialogs;
    FakeProber prober;
};

struct RemovalRow {
    const char* name;
    int jobs;
    int selectedBefore;
    int selectedAfter;  // -1: none left
};

class JobsPanelRemoval : public JobsPanelTest, public ::testing::WithParamInterface<RemovalRow> {};

TEST_P(JobsPanelRemoval, TheSelectionMovesToTheJobNowAtItsPlaceOrTheNewLast) {
    const RemovalRow& row = GetParam();
    panel.ProbeAndAdd(Videos(row.jobs));
    panel.SelectJob(row.selectedBefore);
    // Taken before the removal, since afterwards this index belongs to another job or to none.
    const QString removedName = panel.Jobs().At(row.selectedBefore).FileName;
    ClearSpies();

    panel.RemoveSelectedJob();
    // Only JobRemoved is sent: the move of the selection that follows a removal isn't announced by
    // JobSelected.
    EXPECT_EQ(Signals(), (std::vector<qsizetype>{0, 1, 0, 0}));
    ASSERT_EQ(panel.Jobs().Count(), row.jobs - 1);
    EXPECT_FALSE(panel.Jobs().Contains(removedName));
    EXPECT_EQ(panel.Jobs().SelectedJob(), row.selectedAfter);
    if (row.selectedAfter >= 0) {
        EXPECT_TRUE(panel.Jobs().At(row.selectedAfter).Selected);
    }
}

// With three jobs, removing index 1 leaves 1 selected, now the former third job. Removing index 2
// leaves two jobs, so the selection falls back to 1.
INSTANTIATE_TEST_SUITE_P(Places, JobsPanelRemoval,
                         ::testing::Values(RemovalRow{"First", 3, 0, 0},
                                           RemovalRow{"Middle", 3, 1, 1},
                                           RemovalRow{"Last", 3, 2, 1},
                                           RemovalRow{"Only", 1, 0, -1}),
                         RowName());

// Which signal each command of the panel sends, and when it sends none.
struct SignalRow {
    const char* name;
    int jobsBefore;
    // Takes the panel as an argument because the rows are built before a fixture, and so a panel,
    // exists.
    std::function<void(JobsPanel&)> command;
    std::vector<qsizetype> signalsSent;  // added, removed, cleared, selected
    int selectedAfter;
};

class JobsPanelSignals : public JobsPanelTest, public ::testing::WithParamInterface<SignalRow> {};

TEST_P(JobsPanelSignals, EachCommandTellsWhatChanged) {
    const SignalRow& row = GetParam();
    // Adding selects the last job, so a row with three jobs starts at index 2. That is why
    // SelectJob(2) below sends nothing.
    if (row.jobsBefore > 0) panel.ProbeAndAdd(Videos(row.jobsBefore));
    ClearSpies();
    row.command(panel);
    EXPECT_EQ(Signals(), row.signalsSent);
    EXPECT_EQ(panel.Jobs().SelectedJob(), row.selectedAfter);
    EXPECT_EQ(information.count(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, JobsPanelSignals,
    ::testing::Values(
        SignalRow{"AddingSelectsTheLast",
                  1,
                  [](JobsPanel& p) {
                      // Two files in one call give one JobsAdded, not two, and the new selection
                      // at 1 + 2 - 1 = 2 sends no JobSelected.
                      p.ProbeAndAdd({"/videos/new.mp4", "/videos/newer.mp4"});
                  },
                  {1, 0, 0, 0},
                  2},
        SignalRow{"AddingOnlyDuplicatesStillSelectsTheLast",
                  2,
                  [](JobsPanel& p) {
                      // This call accounts for the one JobSelected in the row. Adding the
                      // duplicate then moves the selection from 0 back to 1, the last of the two
                      // jobs, and is told by JobsAdded alone.
                      p.SelectJob(0);
                      p.ProbeAndAdd({"/videos/v0.mp4"});
                  },
                  {1, 0, 0, 1},
                  1},
        SignalRow{"NothingReadableIntoAnEmptyList",
                  0,
                  [](JobsPanel& p) { p.ProbeAndAdd({"/videos/notes.txt"}); },
                  {0, 0, 0, 0},
                  -1},
        SignalRow{"SelectingAnotherJob", 3, [](JobsPanel& p) { p.SelectJob(0); }, {0, 0, 0, 1}, 0},
        SignalRow{
            "SelectingTheSelectedJob", 3, [](JobsPanel& p) { p.SelectJob(2); }, {0, 0, 0, 0}, 2},
        SignalRow{"SelectingPastTheList", 3, [](JobsPanel& p) { p.SelectJob(3); }, {0, 0, 0, 0}, 2},
        SignalRow{"RemovingFromAnEmptyList",
                  0,
                  [](JobsPanel& p) { p.RemoveSelectedJob(); },
                  {0, 0, 0, 0},
                  -1},
        SignalRow{"Clearing", 3, [](JobsPanel& p) { p.ClearJobs(); }, {0, 0, 1, 0}, -1}),
    RowName());

TEST_F(JobsPanelTest, ARowPressSelectsAndTheMoreLinkAsksForInformation) {
    panel.ProbeAndAdd(Videos(3));
    ClearSpies();
    auto* view = panel.findChild<JobListView*>("PaintBox1");
    ASSERT_NE(view, nullptr);
    // Rows are 81 pixels high, so this point lies 63 pixels down in the second row.
    const QPoint more(370, 81 + 63);  // "More..." of the second row
    ASSERT_TRUE(view->OverMoreLink(more));
    QTest::mouseClick(view, Qt::LeftButton, {}, more);
    EXPECT_EQ(panel.Jobs().SelectedJob(), 1);
    EXPECT_EQ(selected.count(), 1);
    EXPECT_EQ(information.count(), 1);
}

TEST_F(JobsPanelTest, ScrollingStaysWithinTheRows) {
    panel.ProbeAndAdd(Videos(10));  // 810 pixels of rows in a 408-pixel list
    struct Step {
        int pixels;
        int position;
    };
    // The steps add up: 30, then 30 - 60 held at 0, then 1000 held at the largest position, 402,
    // then 402 - 30 = 372.
    for (const Step step : {Step{30, 30}, Step{-60, 0}, Step{1000, 810 - 408}, Step{-30, 372}}) {
        panel.ScrollBy(step.pixels);
        EXPECT_EQ(panel.ScrollPosition(), step.position) << step.pixels;
    }
}

}  // namespace
