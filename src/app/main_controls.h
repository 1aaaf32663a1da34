#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>

class QLabel;
class QWidget;

namespace dialogs {
class ImageButton;
}

// The main window's pictures and picture buttons, made the same way by the window and by
// each of its panels.

// A picture stretched over `place` of `parent`.
QLabel* MakePicture(QWidget* parent, const char* name, const QImage& image, const QRect& place);

// The picture button of the main window's set named `name`, at `topLeft` of `parent`.
dialogs::ImageButton* MakeMainButton(QWidget* parent, const char* name, QPoint topLeft);
