#pragma once

#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QSize>

class QLabel;
class QWidget;

namespace dialogs {

class ImageButton;
enum class ButtonGlyph;

// The seek and value sliders of the windows that show video: a sunken groove the knob runs
// along, and the warm fill that grows behind the seek knob.

// A sunken groove from `left` to `right`, centred on a row of knobs `knobHeight` high whose
// top is at `knobTop`.
void PaintGroove(QPainter& p, int left, int right, int knobTop, int knobHeight);

// The seek groove's filled part, stretched to the wanted width.
QImage SeekTrackFill(QSize size);

// A picture button showing `glyph` at `place`.
ImageButton* MakeGlyphButton(QWidget* parent, const char* name, ButtonGlyph glyph, QSize size,
                             QPoint place);

// Where the seek slider and the play, pause and stop buttons go.
struct PlayControlPlaces {
    int fillLeft;  // the seek groove's left end, where the fill starts
    int seekTop;
    QSize knobSize;
    int knobRest;  // the seek knob's left edge at the start
    QSize buttonSize;
    QPoint play;  // pause shares the place
    QPoint stop;
};

// JD_WIDTH, JD_Button, Play_Button, Pause_Button (hidden) and Stop_Button.
struct PlayControls {
    QLabel* seekFill = nullptr;
    ImageButton* seekKnob = nullptr;
    ImageButton* play = nullptr;
    ImageButton* pause = nullptr;
    ImageButton* stop = nullptr;
};

PlayControls MakePlayControls(QWidget* window, const PlayControlPlaces& places);

}  // namespace dialogs
