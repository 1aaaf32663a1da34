#pragma once

#include <QCoreApplication>
#include <QEnterEvent>
#include <QImage>
#include <QWidget>
#include <cmath>
#include <functional>

#include "dialogs/image_button.h"

namespace dialogs::testing {

// A strip of four states of `stateWidth` x `height`, coloured by `colourAt(state, x, y)`.
inline QImage FourStates(int stateWidth, int height,
                         const std::function<QRgb(int, int, int)>& colourAt) {
    QImage picture(4 * stateWidth, height, QImage::Format_RGB888);
    for (int state = 0; state < 4; ++state) {
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < stateWidth; ++x) {
                picture.setPixel(state * stateWidth + x, y, colourAt(state, x, y));
            }
        }
    }
    return picture;
}

// Every pixel different within a state and between states.
inline QImage GradientStates(int stateWidth, int height) {
    return FourStates(stateWidth, height, [](int state, int x, int y) {
        return qRgb(x * 3 % 256, y * 11 % 256, 40 + state * 60);
    });
}

inline QImage Rendered(ImageButton& button) {
    return button.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// True when the control shows exactly the given state of its picture.
inline bool ShowsState(ImageButton& button, int state) {
    const QImage shown = Rendered(button);
    const QSize size = button.StateSize();
    if (shown.size() != size) return false;
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            const QRgb expected = button.Picture().pixel(state * size.width() + x, y);
            if (qRgb(qRed(shown.pixel(x, y)), qGreen(shown.pixel(x, y)),
                     qBlue(shown.pixel(x, y))) != expected) {
                return false;
            }
        }
    }
    return true;
}

// The normal channel moved towards the hot one by floor(level * difference / 256).
inline int BlendedChannel(int normal, int hot, int level) {
    return normal + static_cast<int>(std::floor(level * (hot - normal) / 256.0));
}

inline void SendEnter(QWidget& widget) {
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QCoreApplication::sendEvent(&widget, &enter);
}

inline void SendLeave(QWidget& widget) {
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&widget, &leave);
}

// A shown window holding one button with a given picture.
struct ButtonHost {
    QWidget window;
    ImageButton* button = new ImageButton(&window);

    explicit ButtonHost(const QImage& picture) {
        window.resize(400, 200);
        button->SetPicture(picture);
        window.show();
    }
};

}  // namespace dialogs::testing
