#pragma once

#include <QImage>
#include <QWidget>

#include "batch/job_list.h"

// The painted job list: the background strip of the main window with one 81-pixel row per
// job, scrolled by the main window's scroll bar. At most seven rows are painted, whatever
// the number of jobs.
class JobListView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kRowHeight = 81;
    static constexpr int kVisibleRows = 7;

    JobListView(const JobList& jobs, const QImage& windowBackground, QWidget* parent = nullptr);

    // Pixels the rows are scrolled up by (the scroll bar's position).
    void SetScrollOffset(int offset);
    // While the main window closes nothing is painted.
    void SetClosing(bool closing) { m_closing = closing; }
    // The picture a paint shows, 435 x 408.
    QImage Render() const;
    // Whether the point, in the list's pixels, is on a row's "More..." link.
    bool OverMoreLink(QPoint point) const;

signals:
    // A press on the row of job `index`.
    void RowPressed(int index);
    // A release on the "More..." link.
    void MoreReleased();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void PaintRow(QPainter& painter, const TList_item& job, int y) const;
    void Shade(QImage& image) const;

    const JobList& m_jobs;
    QImage m_background;  // strip of the window background behind the list
    QImage m_rowNormal;
    QImage m_rowSelected;
    QImage m_shade;
    int m_scrollOffset = 0;
    bool m_closing = false;
};
