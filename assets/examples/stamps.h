#pragma once

// Rubber stamps, seals and rosettes, shared by the categories that mark videos with words.

#include <QColor>
#include <QImage>
#include <QString>
#include <cstdint>

#include "style.h"

namespace examples {

struct RectStampLook {
    QString text;
    QString above;  // small line over the main word, or empty
    QString below;  // small line under the main word, or empty
    QColor colour = colour::Red;
    int width = 400;
    int height = 160;
    qreal tilt = 0;  // degrees, clockwise
    std::uint32_t seed = 1;
    qreal wear = 1.0;  // 0 for a clean print
    bool doubleBorder = true;
    qreal aspect = 2.6;  // of the stamp itself
    Face face = Face::Heading;
};

// A rectangular rubber stamp, tilted to fit its canvas.
QImage RectStamp(const RectStampLook& look);

struct SealLook {
    QString top;     // along the upper rim
    QString bottom;  // along the lower rim
    QString centre;  // big in the middle
    QString band;    // across the middle on a bar, or empty
    QColor colour = colour::Navy;
    int size = 320;
    qreal tilt = 0;
    std::uint32_t seed = 1;
    qreal wear = 0.8;
    bool serrated = false;  // a scalloped edge like a certificate seal
    bool filled = false;    // solid disc with light lettering
};

// A round seal with lettering along its rim.
QImage RoundSeal(const SealLook& look);

// A scalloped disc, the body of award seals and rosettes.
QPainterPath Scallop(QPointF centre, qreal radius, int bumps, qreal depth);

}  // namespace examples
