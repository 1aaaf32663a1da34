/*
 * Draws the slider groove and its fill, and assembles the seek slider with the play, pause and
 * stop buttons. The groove is painted straight onto a caller's painter, while the fill is a
 * separate picture in a label, so it can change width without repainting the groove. The groove
 * and the fill use one height and are both centred on the knob, which keeps them lined up.
 */
#include "dialogs/slider_artwork.h"

#include <QLabel>
#include <QLinearGradient>

#include "dialogs/artwork_theme.h"
#include "dialogs/button_artwork.h"
#include "dialogs/image_button.h"

namespace dialogs {
namespace {

constexpr int kGrooveHeight = 6;

}  // namespace

void PaintGroove(QPainter& p, int left, int right, int knobTop, int knobHeight) {
    // Centres the groove on the knobs: with knobs 20 high, (20 - 6) / 2 puts it 7 pixels below
    // knobTop.
    const int top = knobTop + (knobHeight - kGrooveHeight) / 2;
    // The half-pixel inset puts the one-pixel outline on pixel centres, so it stays sharp under
    // antialiasing.
    const QRectF groove(left + 0.5, top + 0.5, right - left - 1, kGrooveHeight - 1);
    p.setPen(QColor(theme::kPlateEdge));
    p.setBrush(QColor(0x12, 0x16, 0x1c));
    p.drawRoundedRect(groove, 3, 3);
}

QImage SeekTrackFill(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(theme::kWindow));
    QPainter p(&image);
    const int top = (size.height() - kGrooveHeight) / 2;
    // The gradient runs only downwards, so stretching the picture sideways does not change its
    // look.
    QLinearGradient fill(0, top, 0, top + kGrooveHeight);
    fill.setColorAt(0, QColor(theme::kAccentLight));
    fill.setColorAt(1, QColor(theme::kAccentDeep));
    p.fillRect(QRect(0, top, size.width(), kGrooveHeight), fill);
    return image;
}

ImageButton* MakeGlyphButton(QWidget* parent, const char* name, ButtonGlyph glyph, QSize size,
                             QPoint place) {
    return MakeImageButton(parent, name, MakeButtonStrip(size, glyph), place);
}

PlayControls MakePlayControls(QWidget* window, const PlayControlPlaces& places) {
    PlayControls controls;
    controls.seekFill = new QLabel(window);
    controls.seekFill->setObjectName(QStringLiteral("JD_WIDTH"));
    controls.seekFill->setScaledContents(true);
    controls.seekFill->setPixmap(QPixmap::fromImage(SeekTrackFill(places.knobSize)));
    // The width starts at 0, so nothing is filled until the label is widened.
    controls.seekFill->setGeometry(places.fillLeft, places.seekTop, 0, places.knobSize.height());
    controls.seekKnob = MakeGlyphButton(window, "JD_Button", ButtonGlyph::Knob, places.knobSize,
                                        {places.knobRest, places.seekTop});
    controls.play =
        MakeGlyphButton(window, "Play_Button", ButtonGlyph::Play, places.buttonSize, places.play);
    controls.pause =
        MakeGlyphButton(window, "Pause_Button", ButtonGlyph::Pause, places.buttonSize, places.play);
    // Pause lies exactly over play, so one of the two has to be hidden.
    controls.pause->hide();
    controls.stop =
        MakeGlyphButton(window, "Stop_Button", ButtonGlyph::Stop, places.buttonSize, places.stop);
    return controls;
}

}  // namespace dialogs
