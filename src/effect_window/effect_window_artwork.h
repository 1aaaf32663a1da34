#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

namespace effect_window {

// The window's background: the window colour, the two previews' captions, the grooves of the
// seek and effect sliders and a rule above the effect controls.
QImage EffectWindowBackground();

// A four-state button picture: a raised plate with `caption` in bold type.
QImage PlateButtonStrip(QSize stateSize, const QString& caption, double pointSize = 8);
// The largest point size, 8 at most, at which every one of `captions` fits on a plate
// `plateWidth` pixels wide, so that a row of buttons shares one size.
double FittedPointSize(const QStringList& captions, int plateWidth);

// The mirror and flip toggles: a plate with two facing arrows (side by side for the mirror,
// one above the other for the flip) and `caption`, lit in the accent colour when on.
enum class ToggleAxis { Horizontal, Vertical };
QImage ToggleStrip(QSize stateSize, ToggleAxis axis, const QString& caption, bool on);

// The mark under the chosen effect's button.
QImage ChosenMark(QSize size);

}  // namespace effect_window
