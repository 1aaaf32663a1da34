#include "dialogs/scrollable_page.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>
#include <QWidget>
#include <algorithm>

namespace dialogs {
namespace {

// Small enough for a 1366 x 768 screen at 150 % with a title bar, large enough to work in.
constexpr QSize kSmallest(480, 320);

}  // namespace

QScrollArea* PutOnScrollablePage(QWidget& window, QSize page, const QList<QWidget*>& keep) {
    // Moving a widget to another parent takes it out of the Tab order: it is set again after.
    QList<QWidget*> tabOrder;
    for (QWidget* next = window.nextInFocusChain(); next && next != &window;
         next = next->nextInFocusChain())
        tabOrder << next;
    auto* area = new QScrollArea(&window);
    area->setObjectName(QStringLiteral("ScrollablePage"));
    area->setFocusPolicy(Qt::NoFocus);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(false);
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("Page"));
    content->setFixedSize(page);
    const QObjectList children = window.children();  // a copy: moving changes the list
    for (QObject* child : children) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (!widget || widget == area || widget->isWindow() || keep.contains(widget)) continue;
        const QRect place = widget->geometry();
        const bool shown = !widget->isHidden();
        widget->setParent(content);
        widget->setGeometry(place);
        widget->setVisible(shown);
    }
    area->setWidget(content);
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(area);
    // First among the window's children: under the kept widgets, and looked through before
    // the windows it owns when a control is sought by its name.
    area->lower();
    for (QWidget* kept : keep) kept->raise();
    for (qsizetype i = 1; i < tabOrder.size(); ++i)
        QWidget::setTabOrder(tabOrder[i - 1], tabOrder[i]);
    window.setMinimumSize(kSmallest.boundedTo(page));
    // Room for the scroll bar of a cut side, so the other side is not cut by it too; the
    // theme's style sheet may make the bars wider than the style says.
    const int bar = std::max(area->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, area),
                             area->verticalScrollBar()->sizeHint().width());
    window.setMaximumSize(page + QSize(bar, bar));
    window.resize(page);
    return area;
}

}  // namespace dialogs
