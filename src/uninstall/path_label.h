#pragma once

#include <QString>
#include <QWidget>

namespace uninstall {

// One line of text that folds its middle into "…" when it is wider than the label, so a long
// path never runs out of the window; the whole path is its tool tip.
class PathLabel final : public QWidget {
    Q_OBJECT
public:
    explicit PathLabel(QWidget* parent = nullptr);

    void SetText(const QString& text);
    const QString& Text() const { return m_text; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
};

}  // namespace uninstall
