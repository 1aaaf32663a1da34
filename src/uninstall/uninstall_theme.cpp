#include "uninstall/uninstall_theme.h"

#include <QApplication>
#include <QColor>
#include <QPalette>
#include <QStyleFactory>

#include "dialogs/artwork_theme.h"

namespace uninstall {

void ApplyUninstallTheme(QApplication& app) {
    namespace theme = dialogs::theme;
    app.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(theme::kWindow));
    palette.setColor(QPalette::WindowText, QColor(theme::kInk));
    palette.setColor(QPalette::Base, QColor(0x12, 0x16, 0x1c));
    palette.setColor(QPalette::Text, QColor(theme::kInk));
    palette.setColor(QPalette::Button, QColor(theme::kPlateTop));
    palette.setColor(QPalette::ButtonText, QColor(theme::kInk));
    palette.setColor(QPalette::Highlight, QColor(theme::kAccent));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(theme::kInkDim));
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(theme::kInkDim));
    app.setPalette(palette);
    app.setStyleSheet(QStringLiteral(
        "QFrame#Band { background: qlineargradient(x1:0, y1:0, x2:0, y2:1,"
        " stop:0 #353d4a, stop:1 #272d37); border-bottom: 1px solid #485261; }"
        "QLabel#StatusNote, QLabel#StatusAction { color: #e9edf2; }"
        "QFrame#Rule { color: #485261; }"
        "QProgressBar { background: #12161c; border: 1px solid #485261; border-radius: 3px;"
        " color: #e9edf2; text-align: center; }"
        "QProgressBar::chunk { background: qlineargradient(x1:0, y1:0, x2:0, y2:1,"
        " stop:0 #f6a85e, stop:1 #e07b39); border-radius: 2px; }"));
}

}  // namespace uninstall
