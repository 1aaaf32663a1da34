/*
 * Builds the layer a new shape starts from, out of the shape controls' options.
 */
#include "editors/model/shape_layer_defaults.h"

namespace editors {

std::unique_ptr<layers::TSignLayer> NewSignLayer(const ShapeOptions& options) {
    auto layer = std::make_unique<layers::TSignLayer>(options.ShapeKind);
    layers::TMySign_LAYER& s = layer->Settings;
    // Percent of the frame, so the shape starts at its middle.
    s.X = 50.0;
    s.Y = 50.0;
    s.Color = options.Color;
    s.LineWidth = options.LineWidth;
    s.Opacity = 255;
    s.Rotation = 0;
    s.AppliedRotation = 0;
    s.RotationDial = 0;
    s.Arrow = options.Arrow;
    s.ArrowSize = options.ArrowSize;
    s.Closed = options.Closed;
    s.Fill = options.Fill;
    s.FillColor = options.FillColor;
    // ShapeMouse finds the shape being drawn by this flag and clears it when the drawing ends.
    layer->Drawing = true;
    return layer;
}

}  // namespace editors
