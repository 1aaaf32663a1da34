#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

#include "editors/windows/text_style_values.h"

namespace layers {
struct TMyTEXT_LAYER;
}

namespace editors {

class TextStyleHost;

enum class StyleColour { Text, Shadow, Fill };
enum class StyleAlign { Left, Center, Right };
enum class StyleSymbol { Copyright, Registered, TradeMark };

// The symbol each symbol button inserts.
QString SymbolText(StyleSymbol symbol);

// What the font and style window does, free of widgets: each setter is one control's change
// handler. It keeps the values the controls show, writes the matching fields into the text
// editor's selected text layer and asks the text editor to render again. Without a selected
// text layer, or while `Updating` is set, an edit changes only the value shown.
class TextStyleModel {
public:
    explicit TextStyleModel(TextStyleHost& host);

    const TextStyleValues& Values() const { return m_values; }
    // Shows `values` without writing anything, as the text editor does when it fills the
    // window from the selected layer.
    void Show(const TextStyleValues& values) { m_values = values; }

    // Takes the snapshot that the cancel button puts back.
    void Activate();
    // Drops the snapshot; the window is closing.
    void Close();
    bool HasSnapshot() const { return m_snapshot.has_value(); }
    // The editors' `Updating` flag; the colour swatches do not open their dialog while set.
    bool Updating() const;

    void SetFontName(const QString& name);
    void SetSizeText(const QString& text);
    void SetColour(StyleColour which, uint32_t colour);
    void SetBold(bool down);
    void SetItalic(bool down);
    // The clicked alignment button takes its down state, the other two the opposite.
    void SetAlign(StyleAlign which, bool down);
    void SetSpacing(int lineSpacing, int letterSpacing);
    void SetScaleX(int percent);
    void SetScaleY(int percent);
    void SetShadow(bool ticked);
    void SetShadowOffset(int pixels);
    // Outlined text and text on an arc exclude each other: ticking one unticks the other.
    void SetStroke(bool ticked);
    void SetCircle(bool ticked);
    void SetStrokeWidth(int pixels);
    void SetStrokeFill(bool ticked);
    void SetArc(int radiusX, int radiusY, int startShown, int endShown);

    // Appends the symbol to the end of the text editor's text box, with or without a layer.
    void InsertSymbol(StyleSymbol symbol);

    // Puts back the text and every value of the snapshot and writes them all into the
    // selected layer. False, with nothing changed, without a snapshot or a text layer.
    bool Cancel();

private:
    struct Snapshot {
        QStringList lines;
        TextStyleValues values;
    };

    // The settings an edit writes into; null when there is none or while `Updating`.
    layers::TMyTEXT_LAYER* Target() const;
    // Writes through `write` when there is a target, then renders or refreshes the size.
    template <typename Write>
    void Edit(Write write, bool resizes);

    TextStyleHost& m_host;
    TextStyleValues m_values;
    std::optional<Snapshot> m_snapshot;
};

}  // namespace editors
