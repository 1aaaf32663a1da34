#pragma once

#include <QImage>
#include <QWidget>

#include "app/job_list.h"

// The painted job list: the background strip of the main window with one 81-pixel row per
// job, scrolled by the main window's scroll bar.
class JobListView : public QWidget {
    Q_OBJECT
public:
    JobListView(const JobList& jobs, const QImage& windowBackground, QWidget* parent = nullptr);

    // Pixels the rows are scrolled up by.
    void SetScrollOffset(int offset);
    // While the main window closes nothing is painted.
    void SetClosing(bool closing) { m_closing = closing; }

signals:
    // A press on the row of job `index`.
    void RowPressed(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    const JobList& m_jobs;
    QImage m_background;  // 435 x 408 strip of the window background
    int m_scrollOffset = 0;
    bool m_closing = false;
};
