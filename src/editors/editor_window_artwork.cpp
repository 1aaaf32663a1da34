/*
 * Draws the editor window's fixed artwork in code: the background with its three grooves, the warm
 * fill of the seek groove and the lever of the scale switch. The grooves and the fill share one
 * height and one way of centring, so a fill as high as the knob lies exactly in its groove when
 * put at the knob's top. The pictures have no transparency and therefore start from the window
 * colour.
 */
#include "editors/editor_window_artwork.h"

#include <QLinearGradient>
#include <QPainter>

#include "dialogs/artwork_theme.h"
#include "dialogs/button_strip.h"
#include "editors/editor_window_layout.h"
#include "editors/knob_arithmetic.h"
#include "editors/seek_slider.h"

namespace editors {
namespace {

namespace layout = editor_window_layout;
namespace theme = dialogs::theme;

constexpr int kGrooveHeight = 6;

// A sunken groove centred on a knob row from `left` to `right`.
void PaintGroove(QPainter& p, int left, int right, int knobTop) {
    // Half the spare height goes above the groove: a knob 20 high leaves 14, so the groove starts
    // 7 below the knob's top.
    const int top = knobTop + (layout::kKnobSize.height() - kGrooveHeight) / 2;
    // The half pixel puts the one pixel outline on whole pixels. From 10 to 174 the outline runs
    // from 10.5 to 173.5 and covers columns 10 to 173, so `right` itself stays free.
    const QRectF groove(left + 0.5, top + 0.5, right - left - 1, kGrooveHeight - 1);
    p.setPen(QColor(theme::kPlateEdge));
    p.setBrush(QColor(0x12, 0x16, 0x1c));
    p.drawRoundedRect(groove, 3, 3);
}

}  // namespace

QImage EditorWindowBackground() {
    QImage image(layout::kClientWidth, layout::kClientHeight, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so it has to be filled before anything is painted.
    image.fill(QColor(theme::kWindow));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The buttons' pictures are opaque on the window colour, so nothing else goes under them.
    PaintGroove(p, kSeekTrackLeft - 1, layout::kSeekTrackRight, layout::kSeekTop);
    PaintGroove(p, kKnobLeftMin - 1, layout::kValueTrackRight, layout::kOpacityTop);
    PaintGroove(p, kKnobLeftMin - 1, layout::kValueTrackRight, layout::kRotateTop);
    return image;
}

QImage SeekTrackFill(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(theme::kWindow));
    QPainter p(&image);
    const int top = (size.height() - kGrooveHeight) / 2;
    QLinearGradient fill(0, top, 0, top + kGrooveHeight);
    fill.setColorAt(0, QColor(theme::kAccentLight));
    fill.setColorAt(1, QColor(theme::kAccentDeep));
    p.fillRect(QRect(0, top, size.width(), kGrooveHeight), fill);
    return image;
}

QImage ScaleSwitchStrip(QSize stateSize, ScaleLever lever) {
    return dialogs::MakeFourStateStrip(stateSize, [lever](QPainter& p, const QRectF& box) {
        p.setRenderHint(QPainter::Antialiasing);
        // Leaves a slot 8 high whatever the box: at a height of 24, 8 come off the top and 8 off
        // the bottom.
        const QRectF slot = box.adjusted(4, box.height() / 2 - 4, -4, -(box.height() / 2 - 4));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x12, 0x16, 0x1c));
        p.drawRoundedRect(slot, 4, 4);
        const double d = slot.height() + 4;
        // The lever is 12 across, 4 more than the slot is high, and stands out 2 beyond the slot's
        // end on either side: left for minutes, right otherwise.
        const double x = lever == ScaleLever::Minutes ? slot.left() - 2 : slot.right() - d + 2;
        p.setBrush(QColor(theme::kAccent));
        p.drawEllipse(QRectF(x, slot.center().y() - d / 2, d, d));
    });
}

}  // namespace editors
