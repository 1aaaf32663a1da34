#pragma once

#include <QImage>
#include <cstdint>
#include <memory>
#include <vector>

#include "layers/layer.h"
#include "layers/sign_record.h"

namespace layers {

struct SignDrawCache;

// A drawn shape: connected line segments (open with an optional arrow head, or closed and
// optionally filled), a curve through the points, or a rectangle or ellipse given by two
// corners. Points, opacity and rotation are keyed; every other setting holds for the whole
// layer.
class TSignLayer : public TLayer {
public:
    // `shapeKind` is one of kShapeLines, kShapeCurve, kShapeRectangle, kShapeEllipse. The
    // layer starts with a single point at (0, 0) and no colour; the editor sets the rest.
    explicit TSignLayer(int32_t shapeKind);
    ~TSignLayer() override;

    // Draws into `frame` (32-bit) at `time`. Evaluates the keys into Settings first, leaves
    // the live points of lines and curves turned as drawn, and writes back Bounds. With
    // `final` false a selected, unturned shape shows handles on its points.
    void Draw(QImage& frame, bool final, int64_t time) override;
    // Appends a copy of Settings to Keys with the points of lines and curves turned back by
    // Rotation about the first point; the caller then sets its KeyTime.
    void AddKey() override;
    // A copy with its own caches (see TLayer).
    std::unique_ptr<TLayer> Duplicate() const override;
    DrawnLayer Drawn() const override;

    const int32_t ShapeKind;
    bool Drawing = false;        // the editor is placing this shape's points
    bool ShapeSelected = false;  // show point handles in editor previews
    int32_t SelectedPoint = -1;  // the highlighted handle, -1 for none
    TMySign_LAYER Settings;
    std::vector<std::unique_ptr<TMySign_LAYER>> Keys;
    TMySign_LAYER* LastKey = nullptr;

private:
    // Takes points, opacity, rotation and the last key's X, Y and dial for `time`, and turns
    // the live points of lines and curves. False before the first key.
    bool EvaluateKeys(int64_t time);
    bool TurnsLivePoints() const;

    // Outlines and rasterised coverage kept while the shape stays the same.
    std::unique_ptr<SignDrawCache> m_cache;
};

}  // namespace layers
