/*
 * Keeps a text box that grows at either end, with m_hasLines telling whether a break is needed
 * between old and new text. Edits go through document cursors, which work although the box is
 * read-only to the user, and each edit places the caret that ScrollToCaret later brings into view.
 */
#include "dialogs/log_window.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QVBoxLayout>

namespace dialogs {

namespace {

constexpr int kWidth = 577;
constexpr int kHeight = 391;

}  // namespace

TForm_log::TForm_log(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint), m_memo(new QPlainTextEdit(this)) {
    setObjectName(QStringLiteral("Form_log"));
    setWindowTitle(QStringLiteral("Log window"));
    resize(kWidth, kHeight);

    m_memo->setObjectName(QStringLiteral("Memo1"));
    m_memo->setReadOnly(true);
    // Long engine messages scroll sideways rather than wrap, so each stays one line.
    m_memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_memo);
}

void TForm_log::Clear() {
    m_memo->clear();
    // Without this reset the next line would land below an empty one.
    m_hasLines = false;
}

void TForm_log::AppendLine(const QString& line) {
    QTextCursor cursor(m_memo->document());
    cursor.movePosition(QTextCursor::End);
    // The break goes before the new line, so the text never ends in a spare one.
    if (m_hasLines) cursor.insertBlock();
    cursor.insertText(line);
    m_hasLines = true;
    m_memo->setTextCursor(cursor);
}

void TForm_log::InsertLinesAtTop(const QStringList& lines) {
    if (lines.isEmpty()) return;
    QTextCursor cursor(m_memo->document());
    cursor.movePosition(QTextCursor::Start);
    cursor.insertText(lines.join(QLatin1Char('\n')));
    // The cursor now stands behind the new lines, so this parts them from the old first line.
    if (m_hasLines) cursor.insertBlock();
    m_hasLines = true;

    const QTextBlock first = m_memo->document()->begin();
    QTextCursor caret(first.next().isValid() ? first.next() : first);
    // A single line in an otherwise empty log has no next block, so the caret goes to its end.
    if (!first.next().isValid()) caret.movePosition(QTextCursor::EndOfBlock);
    m_memo->setTextCursor(caret);
}

void TForm_log::ScrollToCaret() {
    m_memo->ensureCursorVisible();
}

QString TForm_log::Text() const {
    return m_memo->toPlainText();
}

}  // namespace dialogs
