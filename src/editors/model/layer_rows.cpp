/*
 * Answers the layer list's questions about its rows: which eye icon a press hits, what label a row
 * carries, and how the focused row ties in with SelectedLayer. Rows and layers share one index, so
 * a row number can be used directly on the LayerList.
 */
#include "editors/model/layer_rows.h"

#include "layers/sign_layer.h"
#include "layers/text_layer.h"

namespace editors {

std::optional<int> EyeHitRow(int x, int y, int topRow, int rowCount) {
    // Division truncates towards zero, so y = -1 would otherwise land in the first shown row.
    if (y < 0) return std::nullopt;
    const int row = y / kLayerRowHeight + topRow;
    if (row < 0 || row >= rowCount) return std::nullopt;
    // With topRow 3, y = 110 gives row 2 + 3 = 5 and 18 pixels into it, which is within the icon's
    // 11 to 34.
    const int inRow = y % kLayerRowHeight;
    if (x <= 8 || x >= 35 || inRow <= 10 || inRow >= 35) return std::nullopt;
    return row;
}

QString ShapeName(int32_t shapeKind) {
    switch (shapeKind) {
        case layers::kShapeLines:
            return QStringLiteral("Line segment");
        case layers::kShapeCurve:
            return QStringLiteral("Curve");
        case layers::kShapeRectangle:
            return QStringLiteral("Rectangle");
        case layers::kShapeEllipse:
            return QStringLiteral("Circle");
    }
    return {};
}

QString RowLabel(const layers::TLayer& layer) {
    if (const auto* text = dynamic_cast<const layers::TTextLayer*>(&layer))
        return text->Lines.isEmpty() ? QString() : text->Lines.first();
    if (const auto* sign = dynamic_cast<const layers::TSignLayer*>(&layer))
        return ShapeName(sign->ShapeKind);
    return {};
}

bool FollowFocusedRow(const layers::LayerList& list, EditorState& state, int32_t editorKind,
                      int focusedRow) {
    if (focusedRow < 0 || focusedRow >= list.Count()) return false;
    // Set before the kind is compared, so SelectedLayer can name a layer of another kind;
    // SelectedLayerOfKind checks the kind again.
    state.SelectedLayer = focusedRow;
    return list.At(focusedRow).Kind == editorKind;
}

bool ShowsSelected(const layers::LayerList& list, int32_t editorKind, int row, bool selected) {
    return selected && row >= 0 && row < list.Count() && list.At(row).Kind == editorKind;
}

}  // namespace editors
