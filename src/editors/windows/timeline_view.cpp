/*
 * Paints a scrolled timeline in layers and passes the mouse on as signals. The setters store the
 * cursor place, the key marks and a paintable flag, and paintEvent reads them later. Painting runs
 * from black ground to ruler, cursor and marks, so each layer covers the one before. The ruler is
 * first drawn into a strip image kept between paints, then copied to the place worked out from the
 * scroll position.
 */
#include "editors/windows/timeline_view.h"

#include <QMouseEvent>
#include <QPainter>

#include "editors/model/ruler_strip.h"
#include "editors/model/timeline_geometry.h"

namespace editors {
namespace {

const QColor kFrameGreen{0, 100, 0};
const QColor kCursorRed{255, 0, 0};
const QColor kHeadPen{180, 180, 180};
const QColor kHeadShade{100, 100, 100};
const QColor kKeyGreen{0, 255, 0};
constexpr int kLabelPixelSize = 11;

QFont TimelineFont() {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(kLabelPixelSize);
    return font;
}

}  // namespace

TimelineView::TimelineView(QWidget* parent)
    : QWidget(parent), m_strip(kRulerStripWidth, kTimelineHeight, QImage::Format_RGB32) {
    setObjectName(QStringLiteral("TimeLine"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without tracking, Qt sends moves only while a button is held; with it, moved is emitted for
    // a plain hover too.
    setMouseTracking(true);
    setFont(TimelineFont());
    resize(kTimelineViewWidth, kTimelineHeight);
}

void TimelineView::SetCursorAt(int32_t cursorX, int32_t cursorY) {
    m_cursorX = cursorX;
    m_cursorY = cursorY;
    update();
}

void TimelineView::SetMarks(std::vector<KeyMark> marks) {
    m_marks = std::move(marks);
    update();
}

void TimelineView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
    // The black fill has already run, so an unpaintable timeline shows plain black and no stale
    // pixels.
    if (!m_paintable) return;
    PaintRuler(p);
    PaintCursor(p);
    PaintMarks(p);
}

void TimelineView::PaintRuler(QPainter& p) {
    // The paint box sits at a negative x inside the scroll box while it is scrolled.
    const int32_t left = x();
    // With the view at x = -300 the scroll is 300.
    const int32_t scroll = -left;
    const RulerPlacement place = PlaceRuler(scroll, left);

    m_strip.fill(Qt::black);
    {
        // The inner block ends this painter before the strip is drawn as an image further down.
        QPainter s(&m_strip);
        s.setFont(font());
        for (int32_t i = 0; i < kRulerSegmentCount; ++i) {
            const int32_t start = kRulerSegmentWidth * i;
            for (const RulerStroke& stroke : RulerSegmentStrokes(start)) {
                s.setPen(stroke.Pen);
                s.drawLine(stroke.Line);
            }
            // The probe serves only to measure a width for placing the label; the text drawn comes
            // from label.Number.
            const QString probe = QString::number(place.FirstNumber + i);
            const RulerLabel label =
                RulerLabelOf(i, place.FirstNumber, s.fontMetrics().horizontalAdvance(probe));
            s.setPen(kRulerLabelColour);
            const QString text = QString::number(label.Number);
            // drawText takes the baseline, so the ascent is added to make kRulerLabelTop the top
            // of the text.
            s.drawText(label.Left, kRulerLabelTop + s.fontMetrics().ascent(), text);
        }
    }

    const int32_t w = width();
    const int32_t h = height();
    p.fillRect(0, 0, kTimelineMargin, h, Qt::black);
    p.drawImage(place.StripX, 0, m_strip);
    // Filled after the strip, so any part of it that reaches into the right margin is hidden.
    p.fillRect(w - kTimelineMargin, 0, kTimelineMargin, h, Qt::black);
    p.setPen(kFrameGreen);
    p.drawLine(kTimelineMargin, 0, kTimelineMargin, h);
    p.drawLine(w - 11, 0, w - 11, h);
}

void TimelineView::PaintCursor(QPainter& p) {
    const int32_t x = m_cursorX;
    const int32_t y = m_cursorY;
    p.setPen(kCursorRed);
    p.drawLine(x, y, x, height());
    p.setPen(kHeadPen);
    p.setBrush(Qt::black);
    // The head is two mirrored halves sharing the edge on the cursor line. For a cursor at (10, 3)
    // this half has the corners (10, 3), (15, 0) and (10, 13).
    const QPoint right[] = {{x, y}, {x + 5, y - 3}, {x, y + 10}};
    p.drawPolygon(right, 3);
    p.setBrush(kHeadShade);
    const QPoint left[] = {{x, y}, {x - 5, y - 3}, {x, y + 10}};
    p.drawPolygon(left, 3);
}

void TimelineView::PaintMarks(QPainter& p) {
    p.setPen(kHeadPen);
    for (const KeyMark& mark : m_marks) {
        p.setBrush(mark.Selected ? QColor(Qt::white) : kKeyGreen);
        const auto diamond = KeyDiamond(mark.Offset);
        p.drawPolygon(diamond.data(), static_cast<int>(diamond.size()));
    }
}

void TimelineView::mousePressEvent(QMouseEvent* event) {
    // Positions are in the widget's own coordinates; since scrolling moves the whole widget, they
    // count from the timeline's start, not from the visible edge.
    emit pressed(event->position().toPoint(), event->button(),
                 event->modifiers().testFlag(Qt::ShiftModifier));
}

void TimelineView::mouseMoveEvent(QMouseEvent* event) {
    emit moved(event->position().toPoint());
}

void TimelineView::mouseReleaseEvent(QMouseEvent* event) {
    emit released(event->position().toPoint(), event->button());
}

}  // namespace editors
