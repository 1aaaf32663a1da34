/*
 * Lists the main window's picture buttons with their glyphs and sizes, and joins the glyph painter
 * to the maker of four-state strips.
 */
#include "dialogs/button_artwork.h"

#include "dialogs/button_strip.h"

namespace dialogs {
namespace {

// Sizes are those of one state. The strip is four times as wide, so a 43 by 43 button has a
// picture of 172 by 43.
constexpr ButtonArt kMainWindowButtons[] = {
    {"ADD_Button", ButtonGlyph::AddFiles, {43, 43}},
    {"DELETE_Button", ButtonGlyph::Delete, {43, 43}},
    {"JD_Button", ButtonGlyph::Knob, {16, 16}},
    {"Play_Button", ButtonGlyph::Play, {28, 28}},
    {"Pause_Button", ButtonGlyph::Pause, {28, 28}},
    {"Stop_Button", ButtonGlyph::Stop, {28, 28}},
    {"snap_button", ButtonGlyph::Snapshot, {26, 28}},
    {"snot_button", ButtonGlyph::SnapshotMenu, {14, 28}},
    {"EFFECT_BUTTON", ButtonGlyph::Effect, {28, 28}},
    {"SOUND_button", ButtonGlyph::SoundOn, {28, 28}},
    {"Mute_button", ButtonGlyph::Mute, {28, 28}},
    {"AUDIO_JD", ButtonGlyph::Knob, {14, 14}},
    {"ADD_TEXT_BUTTON", ButtonGlyph::AddText, {94, 36}},
    {"ADD_IMAGE_BUTTON", ButtonGlyph::AddImage, {94, 36}},
    {"ADD_SIGN_BUTTON", ButtonGlyph::AddShape, {94, 36}},
    {"RUN_Button", ButtonGlyph::Run, {82, 82}},
    {"PicButton1", ButtonGlyph::Options, {80, 22}},
    {"PicButton2", ButtonGlyph::OpenFolder, {80, 22}},
    {"PicButton3", ButtonGlyph::Upgrade, {80, 22}},
};

}  // namespace

QImage MakeButtonStrip(QSize stateSize, ButtonGlyph glyph) {
    return MakeFourStateStrip(stateSize, [glyph](QPainter& painter, const QRectF& box) {
        PaintButtonGlyph(glyph, painter, box);
    });
}

// The span points into the static table, so callers may keep it and nothing has to be freed.
std::span<const ButtonArt> MainWindowButtonArt() {
    return kMainWindowButtons;
}

}  // namespace dialogs
