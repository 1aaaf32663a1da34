#pragma once

// Internal to src/media: what a picture needs to make the round trip through RGB for a band of
// its rows only, the rest staying the decoded picture untouched.

#include <QImage>
#include <map>
#include <memory>

#include "media/av_handles.h"
#include "media/picture_converter.h"

namespace media {

// Rows Top up to but not including Bottom.
struct RowBand {
    int Top = 0;
    int Bottom = 0;
    bool Empty() const { return Top >= Bottom; }
    int Height() const { return Bottom - Top; }
    bool operator==(const RowBand&) const = default;
};

// Whether pictures of `format` and `height` can convert a band of rows alone: planar or packed
// pictures whose rows hold whole pixels, with chroma shared by at most two rows and a height
// of whole chroma rows.
bool BandsSupported(int format, int height);

// The rows of a `height` high picture of `format` to write back for drawn rows `drawn`: widened
// to whole chroma rows.
RowBand WrittenRows(int format, int height, RowBand drawn);

// The rows to convert to RGB and back for `written`: widened by the reach of the conversion
// back, whose chroma filter looks a few rows beyond, so that the written rows come out as a
// conversion of the whole picture makes them; starting where swscale's dither patterns start
// over, and its height rounded up so a few heights serve every frame. Within the picture.
RowBand ConvertedRows(int height, RowBand written);

// A view of rows `band` of `picture`: its planes start at the band's first row. It borrows the
// picture's pixels and must not outlive it. `band` must start on a whole chroma row.
FramePtr RowsView(const AVFrame& picture, RowBand band);

// Copies rows `rows` of `target` from `source`, a picture of rows `sourceRows` of the same
// format and width. Both bands start on whole chroma rows.
void CopyRows(const AVFrame& source, RowBand sourceRows, AVFrame& target, RowBand rows);

// Converters for bands of a picture, one per band height, kept while the heights recur.
class BandConverters {
public:
    explicit BandConverters(int threads) : m_threads(threads) {}

    PictureConverter& ToRgb(int height);
    PictureRestorer& FromRgb(int height);

private:
    static constexpr size_t kHeightsKept = 4;
    template <typename Converter>
    Converter& Of(std::map<int, std::unique_ptr<Converter>>& kept, int height);

    int m_threads;
    std::map<int, std::unique_ptr<PictureConverter>> m_toRgb;
    std::map<int, std::unique_ptr<PictureRestorer>> m_fromRgb;
};

}  // namespace media
