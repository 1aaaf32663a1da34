#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

class QPlainTextEdit;

namespace dialogs {

// "Log window": a resizable window above the others holding one read-only text box (Memo1)
// with both scroll bars. The batch run clears it when a batch starts, appends the engine's
// error-level lines, and after failed files puts a summary on top and shows it without
// blocking. Its text stays until the next batch clears it.
class TForm_log : public QWidget {
    Q_OBJECT
public:
    explicit TForm_log(QWidget* parent = nullptr);

    QPlainTextEdit* Memo() const { return m_memo; }

    void Clear();
    // Adds one line at the end; the caret follows it.
    void AppendLine(const QString& line);
    // Puts `lines` before the first line, in their order. The caret ends behind the first of
    // them, where inserting them one by one at the top, last first, would leave it.
    void InsertLinesAtTop(const QStringList& lines);
    // Scrolls the text box until the caret is in view.
    void ScrollToCaret();
    // The lines joined by "\n".
    QString Text() const;

private:
    QPlainTextEdit* m_memo;
    // An empty text box and one holding a single empty line look alike to the document.
    bool m_hasLines = false;
};

}  // namespace dialogs
