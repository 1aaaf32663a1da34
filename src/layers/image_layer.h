#pragma once

#include <QImage>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

#include "imaging/image24.h"
#include "layers/image_record.h"
#include "layers/layer.h"

namespace layers {

struct ImageDrawCache;
class PictureReader;

// A picture file (animated GIFs included) drawn into frames with its transparency, placed or
// tiled over the whole frame, through one of nine blend modes. X, Y, opacity, rotation and
// both size percentages are keyed.
class TImageLayer : public TLayer {
public:
    // Loads frame 0 of `pictureFile`; when the file is missing or the name empty, the
    // pictures are copies of the fallbacks.
    TImageLayer(QString pictureFile, const imaging::Image24& fallbackColour,
                const imaging::Image24& fallbackMask);
    ~TImageLayer() override;

    // Steps the animation by the time since the first key and blends the picture into `frame`
    // (32-bit) from Settings with the keys evaluated for `time` (KeyedValuesAt); Settings and
    // Keys stay as they are. The drawn size and the covered rectangle are kept for Drawn().
    void Draw(QImage& frame, bool final, int64_t time) override;
    // Appends a copy of Settings to Keys; the caller then sets its KeyTime.
    void AddKey() override;
    // Appends the values a draw at `time` takes (KeyedValuesAt), keyed at `time`; the live
    // KeyTime becomes `time` too.
    void AddKeyAt(int64_t time) override;
    // A copy with its own caches and its own reader of the picture file (see TLayer); the
    // pictures are the ones this layer holds now, the file is not read again.
    std::unique_ptr<TLayer> Duplicate() const override;
    DrawnLayer Drawn() const override;
    // The same file, settings, keys and pictures as the copy `other` was made with.
    bool SameAs(const TLayer& other) const override;
    bool Follow(const TLayer& source) override;

    // Reads frame `index` of PictureFile (frame 0 unless the file is known to be animated)
    // into ColourPicture (over white) and MaskPicture (alpha as grey, white without alpha),
    // and takes FrameCount, FrameDelay (at least 3) and Animated from the file. False, with
    // nothing changed, when the name is empty or the file is missing or unreadable.
    bool LoadFrame(int32_t index);

    // To be called after ColourPicture or MaskPicture were replaced from outside, so the
    // resized and laid-out copies kept between frames are made anew.
    void PictureChanged();

    // How many times a picture file has been read; lets tests see that a still picture is
    // decoded once.
    int DecodeCount() const { return m_decodes; }

    QString PictureFile;
    imaging::Image24 ColourPicture;
    imaging::Image24 MaskPicture;
    TMyImage_LAYER Settings;
    std::vector<std::unique_ptr<TMyImage_LAYER>> Keys;
    TMyImage_LAYER* LastKey = nullptr;
    bool Animated = false;
    bool KeepLooping = true;
    int32_t FrameDelay = 0;  // hundredths of a second, of the frame loaded last
    int32_t CurrentFrame = 0;
    int32_t FrameCount = 0;

private:
    // A layer without pictures, for Duplicate.
    TImageLayer();

    void StepAnimation(int64_t sinceStart);

    std::unique_ptr<PictureReader> m_reader;
    // Resized and laid-out copies of the picture kept between frames; none changes a pixel.
    std::unique_ptr<ImageDrawCache> m_cache;
    int m_decodes = 0;
    // For a copy: which pictures of its original it was made with.
    uint64_t m_copiedPicture = 0;
    // The settings of the draw in progress, the keys evaluated.
    TMyImage_LAYER m_now;
    DrawnLayer m_drawn;
};

// Settings as a draw at `time` takes them: X, Y, opacity, rotation, the dial and both size
// percentages from the keys, the rest as they stand; the live settings before the first key
// (when nothing is drawn, `shown` is set false) and without keys.
TMyImage_LAYER KeyedValuesAt(const TImageLayer& layer, int64_t time, bool* shown = nullptr);

// The picture and mask of the built-in watermark, which the image editor hands to new layers
// as their fallbacks.
struct TDefaultPictures {
    imaging::Image24 Colour;
    imaging::Image24 Mask;
};
TDefaultPictures DefaultWatermarkPictures();

}  // namespace layers
