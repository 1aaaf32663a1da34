/*
 * Gives the whole application its dark look in three layers: a style object that draws controls, a
 * palette for what takes its colours from there, and a style sheet for menus and vertical scroll
 * bars. The palette reads the shared theme constants, while the style sheet spells its colours
 * out, so a changed theme colour has to be carried over to the sheet by hand.
 */
#include "dialogs/program_theme.h"

#include <QApplication>
#include <QColor>
#include <QPalette>

#include "dialogs/artwork_theme.h"
#include "dialogs/program_style.h"

void ApplyTheme(QApplication& app) {
    namespace theme = dialogs::theme;
    // The application takes ownership of the style, so nothing here deletes it.
    app.setStyle(new dialogs::ProgramStyle);
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(theme::kWindow));
    palette.setColor(QPalette::WindowText, QColor(theme::kInk));
    palette.setColor(QPalette::Base, QColor(theme::kBase));
    palette.setColor(QPalette::AlternateBase, QColor(theme::kPlateBottom));
    palette.setColor(QPalette::Text, QColor(theme::kInk));
    palette.setColor(QPalette::Button, QColor(theme::kPlateTop));
    palette.setColor(QPalette::ButtonText, QColor(theme::kInk));
    palette.setColor(QPalette::Highlight, QColor(theme::kAccent));
    palette.setColor(QPalette::HighlightedText, QColor(theme::kInkOnAccent));
    palette.setColor(QPalette::ToolTipBase, QColor(theme::kPlateTop));
    palette.setColor(QPalette::ToolTipText, QColor(theme::kInk));
    // The calls without a group set a role for all groups, the disabled one included. These three
    // must therefore come after them, or the dimmed ink would be overwritten.
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor(theme::kInkDim));
    palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(theme::kInkDim));
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(theme::kInkDim));
    app.setPalette(palette);
    app.setStyleSheet(QStringLiteral(
        "QMenuBar { background: #232a34; color: #e9edf2; border-bottom: 1px solid #485261; }"
        "QMenuBar::item:selected { background: #e07b39; color: #12161c; }"
        "QMenu { background: #232a34; color: #e9edf2; border: 1px solid #485261; }"
        "QMenu::item:selected { background: #e07b39; color: #12161c; }"
        "QMenu::item:disabled { color: #6b7584; }"
        "QScrollBar:vertical { background: #161b22; width: 17px; margin: 0; }"
        "QScrollBar::handle:vertical { background: #485261; min-height: 24px; border-radius: 4px;"
        " margin: 2px; }"
        "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"));
}
