#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>
#include <functional>

class QLabel;
class QSpinBox;

namespace dialogs {
class ImageButton;
}

// Makers of the small controls the editors place at fixed pixels in their windows.
namespace editors {

// A picture button with a caption drawn in the window's style.
dialogs::ImageButton* MakeCaptionButton(QWidget* parent, const char* name, const QString& caption,
                                        const QRect& place);

// A caption in the editors' small type; `name` is optional.
QLabel* MakeCaption(QWidget* parent, const QString& text, const QRect& place,
                    const char* name = nullptr,
                    Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter);

QSpinBox* MakeSpin(QWidget* parent, const char* name, const QRect& place, int low, int high,
                   int start);
// Shows the number `text` in a value box without reporting it as typed.
void ShowValue(QSpinBox* box, const QString& text);

// The nine position presets, `PicButton1` (top left) to `PicButton9` (bottom right), in
// three rows of three from `origin`; a click calls `clicked` with the preset's index 0 .. 8.
void MakePresetButtons(QWidget* parent, QPoint origin, QSize size, int step,
                       const std::function<void(int)>& clicked);

// Names a control and puts it at its place.
template <typename Widget>
Widget* Place(Widget* widget, const char* name, const QRect& place) {
    widget->setObjectName(QLatin1String(name));
    widget->setGeometry(place);
    return widget;
}

}  // namespace editors
