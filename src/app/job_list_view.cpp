/*
 * Paints the rows in view into an image, darkens it with a shading picture and copies it to the
 * widget, and turns mouse positions into row and link signals. The link's bounds in the hit test
 * repeat the place where PaintRow draws it, so the two must change together. The jobs are read by
 * reference at each paint, so whoever changes them has to ask for a repaint.
 */
#include "app/job_list_view.h"

#include <QMouseEvent>
#include <QPainter>

#include "app/card_name.h"
#include "app/main_artwork.h"

namespace {
// The background is cut 434 wide and stretched to this size. Shade walks its picture by the same
// coordinates, so that picture must not be smaller.
const QSize kPaintSize(435, 408);
}  // namespace

JobListView::JobListView(const JobList& jobs, const QImage& windowBackground, QWidget* parent)
    : QWidget(parent),
      m_jobs(jobs),
      m_background(windowBackground.copy(0, 82, 434, 408)
                       .scaled(kPaintSize)
                       .convertToFormat(QImage::Format_RGB32)),
      m_rowNormal(main_artwork::RowNormal()),
      m_rowSelected(main_artwork::RowSelected()),
      m_shade(main_artwork::ListShade().convertToFormat(QImage::Format_RGB32)) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without tracking, moves arrive only while a button is held and the cursor would not change
    // over the link.
    setMouseTracking(true);
}

void JobListView::SetScrollOffset(int offset) {
    if (offset == m_scrollOffset) return;
    m_scrollOffset = offset;
    update();
}

QImage JobListView::Render() const {
    QImage image = m_background;
    if (m_jobs.IsEmpty()) return image;
    QPainter painter(&image);
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSize(9);
    painter.setFont(font);
    // An offset of 100 starts with row 1 at y = -19.
    const int first = m_scrollOffset / kRowHeight;
    int y = -(m_scrollOffset % kRowHeight);
    // At a remainder of 80 the rows start at -80, 1 and so on up to 406, so the seventh still
    // shows two pixels.
    for (int i = first; i < m_jobs.Count() && i < first + kVisibleRows; ++i, y += kRowHeight)
        PaintRow(painter, m_jobs.At(i), y);
    // Shade writes the pixels directly, so the painter has to finish first.
    painter.end();
    Shade(image);
    return image;
}

void JobListView::PaintRow(QPainter& painter, const TList_item& job, int y) const {
    painter.drawImage(0, y, job.Selected ? m_rowSelected : m_rowNormal);
    painter.setPen(job.Selected ? QColor(Qt::black) : QColor(80, 80, 80));
    painter.drawImage(11, y + 11, job.Thumbnail);
    const QRect nameBox(110, y + 10, 280, 18);
    // The file's name always shows; its folder gives way.
    const QString name = CardName(job.FileName, painter.fontMetrics(), nameBox.width());
    const auto text = [&](int x, int top, const QString& value) {
        painter.drawText(QRect(x, top, 300, 18), Qt::AlignLeft | Qt::AlignTop, value);
    };
    painter.drawText(nameBox, Qt::AlignLeft | Qt::AlignTop, name);
    text(110, y + 25, QStringLiteral("File Size: ") + job.FileSizeText);
    text(110, y + 40, QStringLiteral("Resolution: %1x%2").arg(job.Width).arg(job.Height));
    text(110, y + 55, QStringLiteral("Duration: ") + job.DurationText);
    QFont link = painter.font();
    link.setUnderline(true);
    painter.setFont(link);
    text(350, y + 55, QStringLiteral("More..."));
    // The rows share one painter, so the underline must not reach the next row.
    link.setUnderline(false);
    painter.setFont(link);
}

void JobListView::Shade(QImage& image) const {
    // Every channel is multiplied by the shading picture's channel, scaled by 1/256.
    for (int y = 0; y < image.height(); ++y) {
        auto* pixels = reinterpret_cast<QRgb*>(image.scanLine(y));
        const auto* shade = reinterpret_cast<const QRgb*>(m_shade.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = pixels[x];
            const QRgb s = shade[x];
            // 200 shaded by 128 gives 100; 255 by 255 gives 254, so even white darkens a little.
            pixels[x] = qRgb((qRed(p) * qRed(s)) >> 8, (qGreen(p) * qGreen(s)) >> 8,
                             (qBlue(p) * qBlue(s)) >> 8);
        }
    }
}

void JobListView::paintEvent(QPaintEvent*) {
    if (m_closing) return;
    QPainter painter(this);
    painter.drawImage(0, 0, Render());
}

bool JobListView::OverMoreLink(QPoint point) const {
    const int y = point.y() + m_scrollOffset;
    // With an offset of 81, a point at y = 60 becomes 141 in row 1, inside that row's band between
    // 137 and 152.
    const int row = y / kRowHeight;
    return y <= m_jobs.Count() * kRowHeight && point.x() > 350 && point.x() < 390 &&
           y > row * kRowHeight + 56 && y < row * kRowHeight + 71;
}

void JobListView::mousePressEvent(QMouseEvent* event) {
    const int row = (event->position().toPoint().y() + m_scrollOffset) / kRowHeight;
    if (row < m_jobs.Count()) emit RowPressed(row);
}

void JobListView::mouseMoveEvent(QMouseEvent* event) {
    setCursor(OverMoreLink(event->position().toPoint()) ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void JobListView::mouseReleaseEvent(QMouseEvent* event) {
    // A press on the row has already sent RowPressed with its index, so this signal carries none.
    if (m_jobs.SelectedJob() != -1 && OverMoreLink(event->position().toPoint()))
        emit MoreReleased();
}
