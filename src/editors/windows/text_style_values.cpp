/*
 * Converts between a layer's settings and the values the window shows, in both directions.
 * ValuesOf and WriteAll mirror each other, so a new style value needs a line in both, or it would
 * be lost when the window is filled or cancelled.
 */
#include "editors/windows/text_style_values.h"

#include <cmath>

namespace editors {

int FontSizeOf(const QString& sizeText) {
    bool ok = false;
    const int size = sizeText.toInt(&ok);
    // "36" gives 36; an empty text, letters or a number too large for an int give 20.
    return ok ? size : 20;
}

bool SizeBoxKeeps(QChar typed) {
    // Only the ten ASCII digits lie in this range, so digits of other scripts are refused.
    return typed >= QLatin1Char('0') && typed <= QLatin1Char('9');
}

TextStyleValues ValuesOf(const layers::TMyTEXT_LAYER& s) {
    TextStyleValues v;
    v.fontName = s.FontName;
    v.sizeText = QString::number(s.FontSize);
    v.colour = s.Color;
    v.bold = s.Bold;
    v.italic = s.Italic;
    v.alignLeft = s.AlignLeft;
    v.alignCenter = s.AlignCenter;
    v.alignRight = s.AlignRight;
    v.letterSpacing = s.LetterSpacing;
    v.lineSpacing = s.LineSpacing;
    v.scaleX = s.ScaleX;
    v.scaleY = s.ScaleY;
    v.shadow = s.Shadow;
    v.shadowOffset = s.ShadowOffset;
    v.shadowColour = s.ShadowColor;
    v.stroke = s.Stroke;
    v.strokeWidth = s.StrokeWidth;
    v.strokeFill = s.StrokeFill;
    v.fillColour = s.FillColor;
    v.circle = s.Circle;
    v.radiusX = s.RadiusX;
    v.radiusY = s.RadiusY;
    // Subtracting from 180 undoes itself: a stored -179 shows as 359, and WriteAll turns 359 back
    // into -179.
    v.arcStartShown = 180 - s.ArcStart;
    v.arcEndShown = 180 - s.ArcEnd;
    return v;
}

// The layer's text lines are not among the values; TextStyleModel::Cancel restores them
// separately.
void WriteAll(const TextStyleValues& v, layers::TMyTEXT_LAYER& s) {
    s.Bold = v.bold;
    s.Italic = v.italic;
    s.FontName = v.fontName;
    s.FontSize = FontSizeOf(v.sizeText);
    s.Color = v.colour;
    s.LineSpacing = v.lineSpacing;
    s.LetterSpacing = v.letterSpacing;
    s.AlignLeft = v.alignLeft;
    s.AlignCenter = v.alignCenter;
    s.AlignRight = v.alignRight;
    s.ScaleX = v.scaleX;
    s.ScaleY = v.scaleY;
    s.Shadow = v.shadow;
    s.ShadowOffset = v.shadowOffset;
    s.ShadowColor = v.shadowColour;
    s.StrokeWidth = v.strokeWidth;
    s.StrokeFill = v.strokeFill;
    s.FillColor = v.fillColour;
    s.Stroke = v.stroke;
    s.Circle = v.circle;
    s.RadiusX = v.radiusX;
    s.RadiusY = v.radiusY;
    s.ArcStart = 180 - v.arcStartShown;
    s.ArcEnd = 180 - v.arcEndShown;
}

}  // namespace editors
