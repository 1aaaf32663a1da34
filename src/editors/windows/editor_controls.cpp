/*
 * Builds the small controls the editor windows share: caption buttons, labels, spin boxes and the
 * three-by-three grid of preset buttons. The widgets are created under the given parent and placed
 * at fixed positions.
 */
#include "editors/windows/editor_controls.h"

#include <QLabel>
#include <QSignalBlocker>
#include <QSpinBox>

#include "dialogs/button_strip.h"
#include "dialogs/image_button.h"

namespace editors {
namespace {

// The presets' marks: where on the picture each one puts the layer.
const char* const kPresetMarks[] = {"\u2196", "\u2191", "\u2197", "\u2190", "\u25cf",
                                    "\u2192", "\u2199", "\u2193", "\u2198"};

}  // namespace

dialogs::ImageButton* MakeCaptionButton(QWidget* parent, const char* name, const QString& caption,
                                        const QRect& place) {
    return dialogs::MakeImageButton(
        parent, name, dialogs::CaptionButtonStrip(place.size(), caption, 8), place.topLeft());
}

QLabel* MakeCaption(QWidget* parent, const QString& text, const QRect& place, const char* name,
                    Qt::Alignment align) {
    auto* label = new QLabel(text, parent);
    if (name != nullptr) label->setObjectName(QLatin1String(name));
    QFont font = label->font();
    font.setPointSize(8);
    label->setFont(font);
    label->setAlignment(align);
    label->setGeometry(place);
    return label;
}

// Signals are blocked so that showing a value does not run the box's change handlers. Text that is
// no integer counts as 0, and the box then limits the value to its range.
void ShowValue(QSpinBox* box, const QString& text) {
    const QSignalBlocker quiet(box);
    box->setValue(text.toInt());
}

QSpinBox* MakeSpin(QWidget* parent, const char* name, const QRect& place, int low, int high,
                   int start) {
    auto* box = Place(new QSpinBox(parent), name, place);
    // The range comes first because setValue limits to the current one: a new QSpinBox ends at 99,
    // so a start of 500 would be cut.
    box->setRange(low, high);
    box->setValue(start);
    return box;
}

void MakePresetButtons(QWidget* parent, QPoint origin, QSize size, int step,
                       const std::function<void(int)>& clicked) {
    for (int index = 0; index < 9; ++index) {
        const QByteArray name = "PicButton" + QByteArray::number(index + 1);
        // Index 5 lands in column 2, row 1, and is named PicButton6, while its click passes the
        // zero-based 5.
        const QPoint at = origin + QPoint(index % 3, index / 3) * step;
        auto* preset = MakeCaptionButton(parent, name.constData(),
                                         QString::fromUtf8(kPresetMarks[index]), QRect(at, size));
        // The lambda holds its own copy of the callback, which therefore outlives this call; the
        // connection ends with parent.
        QObject::connect(preset, &dialogs::ImageButton::clicked, parent,
                         [clicked, index] { clicked(index); });
    }
}

}  // namespace editors
