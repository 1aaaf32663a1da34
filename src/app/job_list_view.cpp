#include "app/job_list_view.h"

#include <QMouseEvent>
#include <QPainter>

namespace {
constexpr int kRowHeight = 81;
}  // namespace

JobListView::JobListView(const JobList& jobs, const QImage& windowBackground, QWidget* parent)
    : QWidget(parent),
      m_jobs(jobs),
      m_background(windowBackground.copy(0, 82, 434, 408).scaled(435, 408)) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void JobListView::SetScrollOffset(int offset) {
    if (offset == m_scrollOffset) return;
    m_scrollOffset = offset;
    update();
}

void JobListView::paintEvent(QPaintEvent*) {
    if (m_closing) return;
    QPainter painter(this);
    painter.drawImage(0, 0, m_background);
}

void JobListView::mousePressEvent(QMouseEvent* event) {
    const int row = (event->position().toPoint().y() + m_scrollOffset) / kRowHeight;
    if (row < m_jobs.Count()) emit RowPressed(row);
}
