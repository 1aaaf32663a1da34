/*
 * Walks the layer list to draw it into a frame, and reuses that walk to measure which rows it
 * changes.
 */
#include "layers/draw_layers.h"

namespace layers {

void DrawLayers(LayerList& layers, QImage& frame, bool final, int64_t time,
                const FrameEffectsStep& effects, const FieldContext* fields) {
    for (int index = layers.Count() - 1; index >= 0; --index) {
        TLayer& layer = layers.At(index);
        if (!layer.Enabled) continue;
        if (fields)
            layer.DrawFilled(frame, final, time, *fields);
        else
            layer.Draw(frame, final, time);
    }
    // Previews show the layers alone; only played and encoded frames get the effects.
    if (final && effects) effects(frame, true);
}

imaging::RowRange RowsLayersDraw(LayerList& layers, QImage& frame, int64_t time,
                                 const FieldContext* fields) {
    // Must be created before the drawing, since it becomes this thread's collector on
    // construction; any scope around it receives the same rows when it ends.
    const imaging::TouchedRows touched;
    DrawLayers(layers, frame, true, time, {}, fields);
    return touched.Range();
}

}  // namespace layers
