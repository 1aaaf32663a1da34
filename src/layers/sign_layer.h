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

    // Draws into `frame` (32-bit) at `time` from Settings with the keys evaluated and the
    // points turned for `time` (KeyedValuesAt); Settings and Keys stay as they are. The covered
    // rectangle, without the line's width, is kept for Drawn(). With `final` false a selected,
    // unturned shape shows handles on its points.
    void Draw(QImage& frame, bool final, int64_t time) override;
    // Appends a copy of Settings to Keys, the points of lines and curves as a draw turns them
    // and then turned back by Rotation about the first point; the caller then sets its KeyTime.
    void AddKey() override;
    // Appends, as AddKey does, the values a draw at `time` takes (KeyedValuesAt), keyed at
    // `time`; the live KeyTime becomes `time` too.
    void AddKeyAt(int64_t time) override;
    // A copy with its own caches (see TLayer).
    std::unique_ptr<TLayer> Duplicate() const override;
    DrawnLayer Drawn() const override;
    // The same shape, settings, keys and editing marks as the copy `other`.
    bool SameAs(const TLayer& other) const override;
    bool Follow(const TLayer& source) override;

    const int32_t ShapeKind;
    bool Drawing = false;        // the editor is placing this shape's points
    bool ShapeSelected = false;  // show point handles in editor previews
    int32_t SelectedPoint = -1;  // the highlighted handle, -1 for none
    TMySign_LAYER Settings;
    std::vector<std::unique_ptr<TMySign_LAYER>> Keys;
    TMySign_LAYER* LastKey = nullptr;

private:
    void AppendKey(TMySign_LAYER drawn);

    // Outlines and rasterised coverage kept while the shape stays the same.
    std::unique_ptr<SignDrawCache> m_cache;
    // The settings of the draw in progress: keys evaluated, points turned.
    TMySign_LAYER m_now;
    DrawnLayer m_drawn;
};

// Settings as a draw at `time` takes them: points, opacity, rotation and the last key's X, Y
// and dial from the keys, and the points of lines and curves turned as drawn (live points by
// what Rotation changed since AppliedRotation, key points by Rotation); AppliedRotation is
// then Rotation. The live settings, so turned, before the first key (when nothing is drawn,
// `shown` is set false) and without keys.
TMySign_LAYER KeyedValuesAt(const TSignLayer& layer, int64_t time, bool* shown = nullptr);

}  // namespace layers
