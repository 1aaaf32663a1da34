#pragma once

#include <QString>
#include <QStringList>

namespace layers {
class TTextLayer;
}

namespace editors {

// What the font and style window needs from the text editor that opens it. The text editor
// implements it; tests use a recording stand-in.
class TextStyleHost {
public:
    virtual ~TextStyleHost() = default;

    // The layer of the text editor's selected row; null when no row is selected or the row
    // is not a text layer. Asked at every edit, since the selection may change underneath.
    virtual layers::TTextLayer* SelectedTextLayer() = 0;

    // The editors' `Updating` flag: while it is set no edit is written into a layer.
    virtual bool Updating() const = 0;
    virtual void SetUpdating(bool on) = 0;

    // The lines of the text editor's `Memo1`.
    virtual QStringList MemoLines() const = 0;
    virtual void SetMemoLines(const QStringList& lines) = 0;
    // Moves `Memo1`'s caret to the end of its text and inserts `text` there; `Memo1`'s own
    // change handler then copies the text into the selected layer.
    virtual void InsertAtMemoEnd(const QString& text) = 0;

    // After an edit: let pending messages run, then `RenderPreview`.
    virtual void RenderPreview() = 0;
    // After an edit of the face, size, spacing, scale or shadow offset: when `AutoSizeCheck`
    // is ticked, untick and tick it again (which records the size ratios anew and renders);
    // otherwise `RenderPreview`.
    virtual void RefreshAutoSize() = 0;
};

}  // namespace editors
