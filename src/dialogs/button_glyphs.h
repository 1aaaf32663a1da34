#pragma once

#include <QPainter>
#include <QRectF>
#include <array>

namespace dialogs {

// The pictures of the main window's buttons.
enum class ButtonGlyph {
    AddFiles,      // film with a plus badge
    Delete,        // film with a minus badge
    Play,          // triangle
    Pause,         // two bars
    Stop,          // square
    Snapshot,      // camera
    SnapshotMenu,  // small down arrow
    Effect,        // magic wand with sparkles
    SoundOn,       // speaker with waves
    Mute,          // speaker with a cross
    Knob,          // round slider thumb
    AddText,       // "T" with caption
    AddImage,      // landscape with caption
    AddShape,      // shapes with caption
    Run,           // large round "GO" button
    Options,       // gear with caption
    OpenFolder,    // folder with caption
    Upgrade,       // globe with caption
};

inline constexpr std::array kAllButtonGlyphs = {
    ButtonGlyph::AddFiles,   ButtonGlyph::Delete,   ButtonGlyph::Play,         ButtonGlyph::Pause,
    ButtonGlyph::Stop,       ButtonGlyph::Snapshot, ButtonGlyph::SnapshotMenu, ButtonGlyph::Effect,
    ButtonGlyph::SoundOn,    ButtonGlyph::Mute,     ButtonGlyph::Knob,         ButtonGlyph::AddText,
    ButtonGlyph::AddImage,   ButtonGlyph::AddShape, ButtonGlyph::Run,          ButtonGlyph::Options,
    ButtonGlyph::OpenFolder, ButtonGlyph::Upgrade,
};

// Paints `glyph` in its normal look, scaled to `box`, on a transparent surface.
void PaintButtonGlyph(ButtonGlyph glyph, QPainter& painter, const QRectF& box);

// The folder of OpenFolder without its caption, for a button too small to hold the word.
void PaintFolderGlyph(QPainter& painter, const QRectF& box);

}  // namespace dialogs
