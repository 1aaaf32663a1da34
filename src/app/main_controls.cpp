/*
 * Turns in-memory images into child widgets: labels for plain pictures, and buttons whose art is
 * found by object name in a shared table. Qt's parent owns each widget made here.
 */
#include "app/main_controls.h"

#include <QLabel>
#include <QPixmap>
#include <stdexcept>
#include <string_view>

#include "dialogs/button_artwork.h"
#include "dialogs/image_button.h"

QLabel* MakePicture(QWidget* parent, const char* name, const QImage& image, const QRect& place) {
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setPixmap(QPixmap::fromImage(image));
    label->setScaledContents(true);
    label->setGeometry(place);
    return label;
}

dialogs::ImageButton* MakeMainButton(QWidget* parent, const char* name, QPoint topLeft) {
    for (const dialogs::ButtonArt& art : dialogs::MainWindowButtonArt()) {
        if (std::string_view(art.objectName) != name) continue;
        auto* button = new dialogs::ImageButton(parent);
        button->setObjectName(QLatin1String(art.objectName));
        button->SetPicture(dialogs::MakeButtonStrip(art.stateSize, art.glyph));
        button->move(topLeft);
        return button;
    }
    // A name without art is a programming error, so it throws; callers use the returned pointer
    // without a null test.
    throw std::logic_error(std::string("no main window button art named ") + name);
}
