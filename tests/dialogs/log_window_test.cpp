/*
 * Tests the window that collects error lines in one read-only text box. Lines are appended at the
 * end while work runs, and a summary is later inserted above them, which also moves the caret to
 * it. The tests compare the joined text and the number of text blocks, because a stray empty line
 * shows up in both. Scrolling is a separate step that follows wherever the caret stands.
 */
#include "dialogs/log_window.h"

#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>

namespace dialogs {
namespace {

const QString kSummary = QStringLiteral("Please note: there is 1 file conversion failed.");

TEST(LogWindowTest, IsAResizableLogWindowThatStaysOnTop) {
    TForm_log window;
    EXPECT_EQ(window.windowTitle(), "Log window");
    EXPECT_EQ(window.size(), QSize(577, 391));
    EXPECT_TRUE(window.isWindow());
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));

    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Equal minimum and maximum sizes would mean a fixed window, so the difference shows that a
    // user can resize it.
    EXPECT_NE(window.minimumSize(), window.maximumSize());
    window.resize(700, 500);
    EXPECT_EQ(window.size(), QSize(700, 500));
}

TEST(LogWindowTest, OneReadOnlyMemoFillsTheWindow) {
    TForm_log window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    auto* memo = window.findChild<QPlainTextEdit*>("Memo1");
    ASSERT_NE(memo, nullptr);
    EXPECT_EQ(memo, window.Memo());
    EXPECT_TRUE(memo->isReadOnly());
    EXPECT_EQ(memo->geometry(), window.rect());
    EXPECT_EQ(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);

    window.resize(640, 480);
    // Pending layout events are delivered first, so that the memo has had the chance to follow the
    // new size.
    QCoreApplication::processEvents();
    EXPECT_EQ(memo->geometry(), window.rect());
}

TEST(LogWindowTest, TypingChangesNothing) {
    TForm_log window;
    window.AppendLine("first error");
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTest::keyClicks(window.Memo(), "typed");
    QTest::keyClick(window.Memo(), Qt::Key_Backspace);
    EXPECT_EQ(window.Text(), "first error");
}

TEST(LogWindowTest, LinesAreAppendedInOrder) {
    TForm_log window;
    EXPECT_EQ(window.Text(), "");
    window.AppendLine("Error while decoding stream #0:0");
    window.AppendLine("");
    window.AppendLine("Invalid data found when processing input");
    // The empty line is kept as a block of its own, which gives two line breaks in a row and three
    // blocks.
    EXPECT_EQ(window.Text(),
              "Error while decoding stream #0:0\n\nInvalid data found when processing input");
    EXPECT_EQ(window.Memo()->document()->blockCount(), 3);
}

TEST(LogWindowTest, AnEmptyFirstLineIsKept) {
    TForm_log window;
    window.AppendLine("");
    window.AppendLine("second");
    // The leading break separates the empty first line from the second. Treating an empty document
    // as having no lines yet would lose it.
    EXPECT_EQ(window.Text(), "\nsecond");
}

TEST(LogWindowTest, InsertedLinesComeFirstInTheirOrder) {
    TForm_log window;
    window.AppendLine("error one");
    window.AppendLine("error two");
    window.InsertLinesAtTop({"", kSummary});
    EXPECT_EQ(window.Text(), "\n" + kSummary + "\nerror one\nerror two");
    // Two inserted lines and two old ones make four blocks. Block 0 is the empty line, so the
    // summary is block 1.
    EXPECT_EQ(window.Memo()->document()->blockCount(), 4);
    EXPECT_EQ(window.Memo()->document()->findBlockByNumber(1).text(), kSummary);
}

TEST(LogWindowTest, InsertingIntoAnEmptyLogLeavesNoTrailingLine) {
    TForm_log window;
    window.InsertLinesAtTop({"", kSummary});
    EXPECT_EQ(window.Text(), "\n" + kSummary);
    // An empty text document already holds one block. The insertion must use it up, or a third,
    // empty block would follow the summary.
    EXPECT_EQ(window.Memo()->document()->blockCount(), 2);
}

TEST(LogWindowTest, ClearEmptiesTheLog) {
    TForm_log window;
    window.AppendLine("old batch");
    window.InsertLinesAtTop({"", kSummary});
    window.Clear();
    EXPECT_EQ(window.Text(), "");
    window.AppendLine("new batch");
    EXPECT_EQ(window.Text(), "new batch");
}

TEST(LogWindowTest, ScrollingToTheCaretBringsTheSummaryIntoView) {
    TForm_log window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    for (int i = 0; i < 300; ++i) window.AppendLine(QStringLiteral("error line %1").arg(i));
    window.ScrollToCaret();
    QScrollBar* bar = window.Memo()->verticalScrollBar();
    // The 300 lines must overflow the box. Otherwise value and maximum would both be 0 and the
    // next check would prove nothing.
    ASSERT_GT(bar->maximum(), 0);
    EXPECT_EQ(bar->value(), bar->maximum());

    window.InsertLinesAtTop({"", kSummary});
    // The insertion leaves the caret on block 1, the summary, so the next scroll goes up to it
    // instead of staying at the last error.
    EXPECT_EQ(window.Memo()->textCursor().blockNumber(), 1);
    window.ScrollToCaret();
    // The scroll bar of a plain text box counts lines: the summary line is the first shown
    // or below it.
    EXPECT_LE(bar->value(), 1);
    QPlainTextEdit* memo = window.Memo();
    EXPECT_TRUE(memo->viewport()->rect().contains(memo->cursorRect().center()));
}

}  // namespace
}  // namespace dialogs
