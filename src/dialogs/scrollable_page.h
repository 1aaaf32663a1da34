#pragma once

#include <QList>
#include <QSize>

class QScrollArea;
class QWidget;

namespace dialogs {

// Moves every child widget of `window`, but those in `keep`, onto a page of `page` size that a
// scroll area filling the window shows, each at the place it had. The window starts at the
// page's size and can be made smaller, down to what a small screen at a large scale holds:
// scroll bars then reach what is out of view. It can not be made larger than the page and a
// scroll bar.
QScrollArea* PutOnScrollablePage(QWidget& window, QSize page, const QList<QWidget*>& keep = {});

}  // namespace dialogs
