#pragma once

#include <QImage>
#include <cstdint>
#include <memory>

#include "layers/text_record.h"

namespace layers {

struct FieldContext;

// What one draw of a layer computed: where it drew and how large, for the editors' hit tests.
struct DrawnLayer {
    TRect Bounds;
    int32_t Width = 0;  // text: the block's width; image: the drawn picture's width
    int32_t Height = 0;
    int32_t LineHeight = 0;  // text only
    bool operator==(const DrawnLayer&) const = default;
};

// One watermark drawn into video frames. Each kind keeps its own live settings and keys;
// callers only see this interface and walk the layers through DrawLayers.
class TLayer {
public:
    static constexpr int32_t kText = 0;
    static constexpr int32_t kImage = 1;
    static constexpr int32_t kShape = 2;

    explicit TLayer(int32_t kind) : Kind(kind) {}
    TLayer(const TLayer&) = delete;
    TLayer& operator=(const TLayer&) = delete;
    virtual ~TLayer() = default;

    // Draws into `frame` (RGB32 or ARGB32, changed in place) at `time` microseconds of stream
    // time. `final` is false for editor previews, which may add editing marks.
    virtual void Draw(QImage& frame, bool final, int64_t time);
    // Draw for one job of a batch: text layers fill the fields of their lines from `fields`
    // (see text_fields.h); the other kinds draw as Draw does.
    virtual void DrawFilled(QImage& frame, bool final, int64_t time, const FieldContext& fields);

    // Appends a snapshot of the live settings to the layer's keys.
    virtual void AddKey();
    // Appends a key at `time` holding the values a draw at `time` takes (the keys evaluated),
    // as the editors' "Add Key" does. By default the live settings' snapshot.
    virtual void AddKeyAt(int64_t time);

    // A layer of the same kind with the same settings, keys, lines and pictures, and caches of
    // its own, so that it can be drawn on another thread while this one is edited or drawn.
    // Reads this layer only. Null for a kind that can not be copied: it is drawn as it is.
    virtual std::unique_ptr<TLayer> Duplicate() const;
    // What the last draw of this object computed (bounds and sizes); empty before any draw.
    // The settings the user edits never hold it.
    virtual DrawnLayer Drawn() const;
    // Whether `other` (a copy of this layer made earlier) still draws as this layer does: the
    // same kind, settings, keys and pictures. False when it can not tell.
    virtual bool SameAs(const TLayer& other) const;
    // Makes this copy draw as `source` (the layer it was copied from, since edited) does: its
    // settings, keys, lines and pictures, keeping the caches and animation of its own. False,
    // with nothing changed, for a kind that can not; it is then copied anew.
    virtual bool Follow(const TLayer& source);

    // Editors test it to tell which layers are theirs to edit.
    const int32_t Kind;
    bool Enabled = true;
    // Time of the draw in progress; text scrolling is measured from it.
    int64_t DrawTime = 0;
};

}  // namespace layers
