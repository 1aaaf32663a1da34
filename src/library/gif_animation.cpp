/*
 * Decodes a GIF in full on load, then composes its frames one per step onto a single persistent
 * white-started picture. Load fills the decoded data and the picture together, Step reads the
 * first and draws into the second, and Clear drops both and rewinds the counter.
 */
#include "library/gif_animation.h"

#include <gif_lib.h>

#include <QFile>

#include "layers/gif_file.h"
#include "layers/picture_reader.h"

namespace library {

struct GifAnimation::Decoded {
    layers::GifHandle Gif;
};

GifAnimation::GifAnimation() = default;
// Defined here because the unique_ptr needs the complete Decoded type to delete it.
GifAnimation::~GifAnimation() = default;

bool GifAnimation::Load(const QString& path) {
    Clear();
    // A FIFO or a device named like a picture must not be opened.
    if (!layers::IsGifFile(path)) return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    // Sizes are judged from the file's declarations before its pixels are allocated.
    layers::GifHandle gif = layers::ReadWholeGif(file);
    if (!gif || gif->SWidth <= 0 || gif->SHeight <= 0) return false;
    m_frame.Create(gif->SWidth, gif->SHeight, qRgb(255, 255, 255));
    if (m_frame.IsEmpty()) return false;
    // Set last, so a failed load leaves IsLoaded false.
    m_gif = std::make_unique<Decoded>();
    m_gif->Gif = std::move(gif);
    return true;
}

void GifAnimation::Clear() {
    m_gif.reset();
    m_frame = imaging::Image24();
    m_counter = 0;
}

bool GifAnimation::IsLoaded() const {
    return m_gif != nullptr;
}

int GifAnimation::FrameCount() const {
    return m_gif ? m_gif->Gif->ImageCount : 0;
}

bool GifAnimation::Step() {
    if (!m_gif) return false;
    GifFileType* gif = m_gif->Gif.get();
    if (m_counter >= gif->ImageCount) m_counter = 0;
    GraphicsControlBlock control{};
    if (DGifSavedExtensionToGCB(gif, m_counter, &control) != GIF_OK) {
        m_counter = 0;
        return false;
    }
    if (control.DisposalMode == DISPOSE_BACKGROUND) m_frame.Fill(qRgb(255, 255, 255));

    const SavedImage& image = gif->SavedImages[m_counter];
    // A frame's own palette outranks the shared one; with neither, nothing is drawn but the step
    // still counts.
    const ColorMapObject* map =
        image.ImageDesc.ColorMap ? image.ImageDesc.ColorMap : gif->SColorMap;
    const GifImageDesc& d = image.ImageDesc;
    const QRect area = QRect(d.Left, d.Top, d.Width, d.Height)
                           .intersected(QRect(0, 0, m_frame.Width(), m_frame.Height()));
    if (map && image.RasterBits) {
        for (int y = area.top(); y <= area.bottom(); ++y) {
            // Rows advance by the frame's full width, not the clipped one: a 20-wide frame at left
            // 10 on a 25-wide screen draws x 10 to 24, and its third row starts at byte 40.
            const GifByteType* source = image.RasterBits +
                                        static_cast<std::size_t>(y - d.Top) * d.Width +
                                        (area.left() - d.Left);
            for (int x = area.left(); x <= area.right(); ++x, ++source) {
                // An index beyond the palette leaves the earlier pixel standing.
                if (*source >= map->ColorCount) continue;
                const GifColorType& c = map->Colors[*source];
                m_frame.SetPixelRgb(x, y, qRgb(c.Red, c.Green, c.Blue));
            }
        }
    }
    // Three frames give 0, 1, 2, 0; a zero count has already failed the control block lookup.
    m_counter = (m_counter + 1) % gif->ImageCount;
    return true;
}

}  // namespace library
