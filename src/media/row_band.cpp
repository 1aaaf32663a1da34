#include "media/row_band.h"

extern "C" {
#include <libavutil/imgutils.h>
#include <libavutil/pixdesc.h>
}

#include <algorithm>
#include <cstring>

namespace media {
namespace {

// Rows the conversion back reads beyond the rows it writes; measured: the bilinear and bicubic
// chroma filters reach two chroma rows (four picture rows), twice that is kept.
constexpr int kBackReach = 8;
// Band heights are rounded up to this, so that the converters made for them are reused.
constexpr int kHeightStep = 64;
// Band tops fall on rows of this multiple, where swscale's dither patterns start over.
constexpr int kTopStep = 16;

int ChromaRows(int format) {
    const AVPixFmtDescriptor* d = av_pix_fmt_desc_get(static_cast<AVPixelFormat>(format));
    return d ? 1 << d->log2_chroma_h : 1;
}

int RoundDown(int value, int step) {
    return value / step * step;
}

}  // namespace

bool BandsSupported(int format, int height) {
    const AVPixFmtDescriptor* d = av_pix_fmt_desc_get(static_cast<AVPixelFormat>(format));
    if (d == nullptr || d->log2_chroma_h > 1) return false;
    // swscale takes another road for a last chroma row that serves one row, whose pixels a
    // band does not reproduce.
    if (height % (1 << d->log2_chroma_h) != 0) return false;
    return (d->flags &
            (AV_PIX_FMT_FLAG_PAL | AV_PIX_FMT_FLAG_BITSTREAM | AV_PIX_FMT_FLAG_HWACCEL)) == 0;
}

RowBand WrittenRows(int format, int height, RowBand drawn) {
    const int step = ChromaRows(format);
    RowBand rows{RoundDown(std::max(0, drawn.Top), step), std::min(height, drawn.Bottom)};
    rows.Bottom = std::min(height, (rows.Bottom + step - 1) / step * step);
    return rows;
}

RowBand ConvertedRows(int height, RowBand written) {
    RowBand rows{RoundDown(std::max(0, written.Top - kBackReach), kTopStep),
                 std::min(height, written.Bottom + kBackReach)};
    const int rounded =
        std::min(height, (rows.Height() + kHeightStep - 1) / kHeightStep * kHeightStep);
    // Rounding up grows the band downwards, or upwards where the picture ends.
    rows.Bottom = rows.Top + rounded;
    if (rows.Bottom > height) {
        rows.Bottom = height;
        rows.Top = RoundDown(std::max(0, height - rounded), kTopStep);
    }
    return rows;
}

FramePtr RowsView(const AVFrame& picture, RowBand band) {
    const AVPixFmtDescriptor* d = av_pix_fmt_desc_get(static_cast<AVPixelFormat>(picture.format));
    if (d == nullptr || band.Empty()) return nullptr;
    FramePtr view(av_frame_alloc());
    if (!view) return nullptr;
    view->format = picture.format;
    view->width = picture.width;
    view->height = band.Height();
    view->color_range = picture.color_range;
    view->colorspace = picture.colorspace;
    for (int i = 0; i < 4 && picture.data[i] != nullptr; ++i) {
        // Chroma planes of planar and semi-planar formats go by chroma rows.
        const bool chroma = (i == 1 || i == 2) && (d->flags & AV_PIX_FMT_FLAG_RGB) == 0;
        const int row = chroma ? band.Top >> d->log2_chroma_h : band.Top;
        view->data[i] = picture.data[i] + static_cast<ptrdiff_t>(row) * picture.linesize[i];
        view->linesize[i] = picture.linesize[i];
    }
    return view;
}

void CopyRows(const AVFrame& source, RowBand sourceRows, AVFrame& target, RowBand rows) {
    const AVPixFmtDescriptor* d = av_pix_fmt_desc_get(static_cast<AVPixelFormat>(target.format));
    if (d == nullptr || rows.Empty()) return;
    for (int i = 0; i < 4 && target.data[i] != nullptr && source.data[i] != nullptr; ++i) {
        const bool chroma = (i == 1 || i == 2) && (d->flags & AV_PIX_FMT_FLAG_RGB) == 0;
        const int shift = chroma ? d->log2_chroma_h : 0;
        const int first = rows.Top >> shift;
        const int end = -((-rows.Bottom) >> shift);  // rounded up: a half-used last chroma row
        const int bytes =
            av_image_get_linesize(static_cast<AVPixelFormat>(target.format), target.width, i);
        for (int y = first; y < end; ++y) {
            std::memcpy(target.data[i] + static_cast<ptrdiff_t>(y) * target.linesize[i],
                        source.data[i] + static_cast<ptrdiff_t>(y - (sourceRows.Top >> shift)) *
                                             source.linesize[i],
                        bytes);
        }
    }
}

template <typename Converter>
Converter& BandConverters::Of(std::map<int, std::unique_ptr<Converter>>& kept, int height) {
    auto found = kept.find(height);
    if (found == kept.end()) {
        if (kept.size() >= kHeightsKept) kept.erase(kept.begin());
        found = kept.emplace(height, std::make_unique<Converter>(m_threads)).first;
    }
    return *found->second;
}

PictureConverter& BandConverters::ToRgb(int height) {
    return Of(m_toRgb, height);
}

PictureRestorer& BandConverters::FromRgb(int height) {
    return Of(m_fromRgb, height);
}

}  // namespace media
