/*
 * Turns each change of a control into a stored value, a write into the selected layer's settings
 * and a new render. A setter records the value in m_values first, then hands a small writer to
 * Edit, which asks the host for the layer afresh and calls the writer only when there is one.
 * Activate copies the text and the values, Cancel writes that copy back and Close discards it, so
 * Cancel has to run between the two.
 */
#include "editors/windows/text_style_model.h"

#include "editors/windows/text_style_host.h"
#include "layers/text_layer.h"

namespace editors {

QString SymbolText(StyleSymbol symbol) {
    switch (symbol) {
        case StyleSymbol::Copyright:
            return QString(QChar(0x00A9));
        case StyleSymbol::Registered:
            return QString(QChar(0x00AE));
        case StyleSymbol::TradeMark:
            return QString(QChar(0x2122));
    }
    return {};
}

TextStyleModel::TextStyleModel(TextStyleHost& host) : m_host(host) {}

void TextStyleModel::Activate() {
    // Both parts are copies, so later edits of the memo or of m_values leave the snapshot as it
    // was. A second call replaces the first snapshot.
    m_snapshot = Snapshot{m_host.MemoLines(), m_values};
}

void TextStyleModel::Close() {
    m_snapshot.reset();
}

bool TextStyleModel::Updating() const {
    return m_host.Updating();
}

layers::TMyTEXT_LAYER* TextStyleModel::Target() const {
    // Null stands for the set flag as well as for a missing text layer. A caller that has to tell
    // them apart tests the flag itself, as SetColour does for the text colour.
    if (m_host.Updating()) return nullptr;
    layers::TTextLayer* layer = m_host.SelectedTextLayer();
    return layer ? &layer->Settings : nullptr;
}

// The writer runs before this returns, so the setters' lambdas may capture their parameters by
// reference. The target pointer is not used after the render call, because pending messages run
// there and the selection may change.
template <typename Write>
void TextStyleModel::Edit(Write write, bool resizes) {
    layers::TMyTEXT_LAYER* target = Target();
    if (!target) return;
    write(*target);
    if (resizes)
        m_host.RefreshAutoSize();
    else
        m_host.RenderPreview();
}

void TextStyleModel::SetFontName(const QString& name) {
    m_values.fontName = name;
    Edit([&](layers::TMyTEXT_LAYER& s) { s.FontName = name; }, true);
}

void TextStyleModel::SetSizeText(const QString& text) {
    // The text is kept as typed while the layer gets a number: an empty box stays empty here and
    // writes size 20.
    m_values.sizeText = text;
    Edit([&](layers::TMyTEXT_LAYER& s) { s.FontSize = FontSizeOf(text); }, true);
}

void TextStyleModel::SetColour(StyleColour which, uint32_t colour) {
    switch (which) {
        case StyleColour::Text:
            m_values.colour = colour;
            if (m_host.Updating()) return;
            // The text colour is also the next new layer's, so the preview follows it even
            // without a selected layer.
            if (layers::TMyTEXT_LAYER* target = Target()) target->Color = colour;
            m_host.RenderPreview();
            return;
        case StyleColour::Shadow:
            m_values.shadowColour = colour;
            Edit([&](layers::TMyTEXT_LAYER& s) { s.ShadowColor = colour; }, false);
            return;
        case StyleColour::Fill:
            m_values.fillColour = colour;
            Edit([&](layers::TMyTEXT_LAYER& s) { s.FillColor = colour; }, false);
            return;
    }
}

void TextStyleModel::SetBold(bool down) {
    m_values.bold = down;
    Edit([&](layers::TMyTEXT_LAYER& s) { s.Bold = down; }, false);
}

void TextStyleModel::SetItalic(bool down) {
    m_values.italic = down;
    Edit([&](layers::TMyTEXT_LAYER& s) { s.Italic = down; }, false);
}

void TextStyleModel::SetAlign(StyleAlign which, bool down) {
    // Center with `down` true gives left false, center true, right false. The three values are set
    // before Edit because its writer reads them from m_values.
    m_values.alignLeft = which == StyleAlign::Left ? down : !down;
    m_values.alignCenter = which == StyleAlign::Center ? down : !down;
    m_values.alignRight = which == StyleAlign::Right ? down : !down;
    Edit(
        [&](layers::TMyTEXT_LAYER& s) {
            s.AlignLeft = m_values.alignLeft;
            s.AlignCenter = m_values.alignCenter;
            s.AlignRight = m_values.alignRight;
        },
        false);
}

void TextStyleModel::SetSpacing(int lineSpacing, int letterSpacing) {
    m_values.lineSpacing = lineSpacing;
    m_values.letterSpacing = letterSpacing;
    Edit(
        [&](layers::TMyTEXT_LAYER& s) {
            s.LineSpacing = lineSpacing;
            s.LetterSpacing = letterSpacing;
        },
        true);
}

void TextStyleModel::SetScaleX(int percent) {
    m_values.scaleX = percent;
    Edit([&](layers::TMyTEXT_LAYER& s) { s.ScaleX = percent; }, true);
}

void TextStyleModel::SetScaleY(int percent) {
    m_values.scaleY = percent;
    Edit([&](layers::TMyTEXT_LAYER& s) { s.ScaleY = percent; }, true);
}

void TextStyleModel::SetShadow(bool ticked) {
    m_values.shadow = ticked;
    Edit([&](layers::TMyTEXT_LAYER& s) { s.Shadow = ticked; }, false);
}

void TextStyleModel::SetShadowOffset(int pixels) {
    m_values.shadowOffset = pixels;
    Edit([&](layers::TMyTEXT_LAYER& s) { s.ShadowOffset = pixels; }, true);
}

void TextStyleModel::SetStroke(bool ticked) {
    // The arc is switched off first, so m_values does not hold both flags at once. The nested call
    // passes false, which skips the matching test in SetCircle and so ends the mutual calls; it
    // also does its own write and render before the stroke's.
    if (ticked && m_values.circle) SetCircle(false);
    m_values.stroke = ticked;
    Edit([&](layers::TMyTEXT_LAYER& s) { s.Stroke = ticked; }, false);
}

void TextStyleModel::SetCircle(bool ticked) {
    if (ticked && m_values.stroke) SetStroke(false);
    m_values.circle = ticked;
    Edit([&](layers::TMyTEXT_LAYER& s) { s.Circle = ticked; }, false);
}

void TextStyleModel::SetStrokeWidth(int pixels) {
    m_values.strokeWidth = pixels;
    Edit([&](layers::TMyTEXT_LAYER& s) { s.StrokeWidth = pixels; }, false);
}

void TextStyleModel::SetStrokeFill(bool ticked) {
    m_values.strokeFill = ticked;
    Edit([&](layers::TMyTEXT_LAYER& s) { s.StrokeFill = ticked; }, false);
}

void TextStyleModel::SetArc(int radiusX, int radiusY, int startShown, int endShown) {
    m_values.radiusX = radiusX;
    m_values.radiusY = radiusY;
    m_values.arcStartShown = startShown;
    m_values.arcEndShown = endShown;
    Edit(
        [&](layers::TMyTEXT_LAYER& s) {
            s.RadiusX = radiusX;
            s.RadiusY = radiusY;
            // The boxes show 180 minus the stored angle: 0 shown is stored as 180, and 359 shown
            // as -179.
            s.ArcStart = 180 - startShown;
            s.ArcEnd = 180 - endShown;
        },
        false);
}

void TextStyleModel::InsertSymbol(StyleSymbol symbol) {
    m_host.InsertAtMemoEnd(SymbolText(symbol));
}

bool TextStyleModel::Cancel() {
    layers::TTextLayer* layer = m_host.SelectedTextLayer();
    // Both tests come before the first change, which is what lets a false result mean that nothing
    // was touched.
    if (!m_snapshot || !layer) return false;
    // The flag keeps edits set off by the new memo lines out of the layer. The layer then gets its
    // lines and settings directly, once the flag is cleared again.
    m_host.SetUpdating(true);
    m_host.SetMemoLines(m_snapshot->lines);
    m_values = m_snapshot->values;
    m_host.SetUpdating(false);
    layer->Lines = m_snapshot->lines;
    WriteAll(m_values, layer->Settings);
    // The size ratios are not recorded again here.
    m_host.RenderPreview();
    return true;
}

}  // namespace editors
