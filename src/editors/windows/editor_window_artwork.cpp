#include "editors/windows/editor_window_artwork.h"

#include <QLinearGradient>
#include <QPainter>

#include "dialogs/artwork_theme.h"
#include "dialogs/button_strip.h"
#include "dialogs/slider_artwork.h"
#include "editors/model/knob_arithmetic.h"
#include "editors/model/seek_slider.h"
#include "editors/windows/editor_window_layout.h"

namespace editors {
namespace {

namespace layout = editor_window_layout;
namespace theme = dialogs::theme;

}  // namespace

QImage EditorWindowBackground() {
    QImage image(layout::kClientWidth, layout::kClientHeight, QImage::Format_RGB32);
    image.fill(QColor(theme::kWindow));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The buttons' pictures are opaque on the window colour, so nothing else goes under them.
    dialogs::PaintGroove(p, kSeekTrackLeft - 1, layout::kSeekTrackRight, layout::kSeekTop,
                         layout::kKnobSize.height());
    dialogs::PaintGroove(p, kKnobLeftMin - 1, layout::kValueTrackRight, layout::kOpacityTop,
                         layout::kKnobSize.height());
    dialogs::PaintGroove(p, kKnobLeftMin - 1, layout::kValueTrackRight, layout::kRotateTop,
                         layout::kKnobSize.height());
    return image;
}

QImage ScaleSwitchStrip(QSize stateSize, ScaleLever lever) {
    return dialogs::MakeFourStateStrip(stateSize, [lever](QPainter& p, const QRectF& box) {
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF slot = box.adjusted(4, box.height() / 2 - 4, -4, -(box.height() / 2 - 4));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x12, 0x16, 0x1c));
        p.drawRoundedRect(slot, 4, 4);
        const double d = slot.height() + 4;
        const double x = lever == ScaleLever::Minutes ? slot.left() - 2 : slot.right() - d + 2;
        p.setBrush(QColor(theme::kAccent));
        p.drawEllipse(QRectF(x, slot.center().y() - d / 2, d, d));
    });
}

}  // namespace editors
