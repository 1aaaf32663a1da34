/*
 * Small factories for the editors' buttons, captions and number boxes, which place each control by
 * a fixed rectangle and give it to its parent to own.
 */
#include "editors/editor_controls.h"

#include <QLabel>
#include <QSpinBox>

#include "dialogs/button_strip.h"
#include "dialogs/image_button.h"

namespace editors {

dialogs::ImageButton* MakeCaptionButton(QWidget* parent, const char* name, const QString& caption,
                                        const QRect& place) {
    return dialogs::MakeImageButton(
        parent, name, dialogs::CaptionButtonStrip(place.size(), caption, 8), place.topLeft());
}

QLabel* MakeCaption(QWidget* parent, const QString& text, const QRect& place, const char* name) {
    auto* label = new QLabel(text, parent);
    if (name != nullptr) label->setObjectName(QLatin1String(name));
    QFont font = label->font();
    font.setPointSize(8);
    label->setFont(font);
    label->setGeometry(place);
    return label;
}

QSpinBox* MakeSpin(QWidget* parent, const char* name, const QRect& place, int low, int high,
                   int start) {
    auto* box = Place(new QSpinBox(parent), name, place);
    // The range must be set first: a new spin box holds 0 to 99, so a start of 200 set before it
    // would be cut to 99.
    box->setRange(low, high);
    box->setValue(start);
    return box;
}

}  // namespace editors
