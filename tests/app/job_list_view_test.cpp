/*
 * Drives the job list's view inside a main window with mouse clicks, scrolling and off-screen
 * rendering. Rows are 81 pixels high, so a point plus the scroll position gives the row and the
 * place within it. Clicks change the window's job list, which is where the tests read the
 * selection back.
 */
#include "app/job_list_view.h"

#include <QCursor>
#include <QDialog>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include "main_window_fixture.h"

namespace {

using JobListViewTest = MainWindowFixture;

QStringList Videos(const QString& folder, int count) {
    QStringList names;
    for (int i = 0; i < count; ++i) names.append(folder + QString("v%1.mp4").arg(i));
    return names;
}

JobListView* View(TForm1& window) {
    return window.findChild<JobListView*>("PaintBox1");
}

TEST_F(JobListViewTest, ClickBelowTheLastRowKeepsTheSelection) {
    auto window = MakeWindow();
    window->ProbeAndAdd(Videos(folder, 3));
    // y = 121 falls in the second row, 81 to 161, hence index 1; the later click at y = 263 is
    // below the third row, which ends at 242.
    QTest::mouseClick(View(*window), Qt::LeftButton, {}, QPoint(200, 81 + 40));
    EXPECT_EQ(window->Jobs().SelectedJob(), 1);
    QTest::mouseClick(View(*window), Qt::LeftButton, {}, QPoint(200, 3 * 81 + 20));
    EXPECT_EQ(window->Jobs().SelectedJob(), 1);
}

TEST_F(JobListViewTest, ClickOnMoreOfAnotherRowSelectsItThenOpensItsInformation) {
    auto window = MakeWindow();
    window->ProbeAndAdd(Videos(folder, 3));
    QDialog info;
    // Neither a row index nor the -1 of an empty selection, so it shows if the dialog was never
    // run.
    int selectedWhenShown = -2;
    window->SetModalWindow("FileInformation1", &info);
    // Fires inside the dialog's own event loop, during the click. It reads the selection while the
    // dialog is up and then closes it; otherwise the click would not return.
    QTimer::singleShot(0, &info, [&] {
        selectedWhenShown = window->Jobs().SelectedJob();
        info.accept();
    });
    const QPoint more(370, 81 + 63);  // "More..." of the second row
    EXPECT_TRUE(View(*window)->OverMoreLink(more));
    QTest::mouseClick(View(*window), Qt::LeftButton, {}, more);
    EXPECT_EQ(selectedWhenShown, 1);
}

TEST_F(JobListViewTest, MoreLinkAreaFollowsTheScrollPosition) {
    auto window = MakeWindow();
    window->ProbeAndAdd(Videos(folder, 10));
    JobListView* view = View(*window);
    struct Case {
        int scroll;
        QPoint point;
        bool over;
    };
    // The link covers x from 351 and y from 57 within a row, with 390 and 71 already outside.
    // Scrolled by 40, y = 63 becomes 103, which is only 22 into the second row, while y = 23
    // becomes 63 and hits.
    const Case cases[] = {
        {0, {370, 63}, true},  {0, {351, 57}, true},
        {0, {350, 63}, false}, {0, {390, 63}, false},
        {0, {370, 56}, false}, {0, {370, 71}, false},
        {81, {370, 63}, true}, {40, {370, 63}, false},
        {40, {370, 23}, true}, {0, {370, 10 * 81 + 63}, false},  // beyond the rows
    };
    for (const Case& c : cases) {
        window->findChild<QScrollBar*>("ScrollBox1")->setValue(c.scroll);
        EXPECT_EQ(view->OverMoreLink(c.point), c.over) << c.scroll << " " << c.point.y();
    }
}

TEST_F(JobListViewTest, PaintsRowsShadedAndTheEmptyListPlain) {
    auto window = MakeWindow();
    const QImage empty = View(*window)->Render();
    EXPECT_EQ(empty.size(), QSize(435, 408));
    window->ProbeAndAdd(Videos(folder, 2));
    const QImage rows = View(*window)->Render();
    // Inside the first row's card the picture changed; below the rows only the shading did.
    EXPECT_NE(rows.pixel(200, 40), empty.pixel(200, 40));
    const QRgb plain = empty.pixel(200, 300);
    const QRgb shaded = rows.pixel(200, 300);
    // The shading scales by 255/256 and rounds down, so a channel of 200 becomes 199 and 0 stays
    // 0.
    EXPECT_EQ(qRed(shaded), (qRed(plain) * 255) >> 8);
    EXPECT_EQ(qBlue(shaded), (qBlue(plain) * 255) >> 8);
}

}  // namespace
