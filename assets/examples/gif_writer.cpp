/*
 * Quantises a sequence of frames to one shared palette and streams them through giflib, and reads
 * the first frame back as an ARGB picture. Writing passes over the pixels twice: the first pass
 * counts the opaque colours, and the second turns pixels into palette indexes. In between,
 * MedianCut reduces the counts to at most 255 colours and Nearest ties each counted colour to one
 * of them, so the second pass needs just a table lookup. The table holds only colours seen in the
 * first pass, so both passes must apply the same alpha test and the same masking.
 */
#include "gif_writer.h"

#include <fcntl.h>
#include <gif_lib.h>
#include <unistd.h>

#include <QFile>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <unordered_map>

namespace examples {

namespace {

// One distinct colour with the number of pixels that have it. The channel array lets the splitting
// code pick red, green or blue by index.
struct Swatch {
    std::array<int, 3> rgb;
    std::int64_t count;
};

using Box = std::vector<Swatch>;

// An empty box would give 0 - 255 = -255; the caller skips boxes with fewer than two swatches, so
// the result there is 0 or more.
int Spread(const Box& box, int channel) {
    int low = 255;
    int high = 0;
    for (const Swatch& s : box) {
        low = std::min(low, s.rgb[channel]);
        high = std::max(high, s.rgb[channel]);
    }
    return high - low;
}

// Splits the colour histogram into at most `size` boxes along their widest channel at the
// weighted median and returns each box's weighted mean.
std::vector<QRgb> MedianCut(Box colours, int size) {
    std::vector<Box> boxes;
    // With no colours there are no boxes and the palette comes back empty, which happens when no
    // pixel reaches the alpha threshold.
    if (!colours.empty()) boxes.push_back(std::move(colours));
    while (static_cast<int>(boxes.size()) < size) {
        int best = -1;
        int bestChannel = 0;
        std::int64_t bestScore = 0;
        for (int i = 0; i < static_cast<int>(boxes.size()); ++i) {
            // A box with a single colour cannot be divided, and the cut below needs at least one
            // swatch on each side.
            if (boxes[i].size() < 2) continue;
            std::int64_t population = 0;
            for (const Swatch& s : boxes[i]) population += s.count;
            for (int channel = 0; channel < 3; ++channel) {
                // Wide boxes with many pixels are split first; the square root keeps large
                // flat areas from taking every entry.
                const std::int64_t score = Spread(boxes[i], channel) *
                                           static_cast<std::int64_t>(std::sqrt(population) + 1);
                // A score of zero never wins, so a channel without spread is not chosen. As an
                // example of the weighting, spread 100 with 400 pixels scores 100 * 21 = 2100,
                // while spread 40 with 10000 pixels scores 40 * 101 = 4040.
                if (score > bestScore) {
                    bestScore = score;
                    best = i;
                    bestChannel = channel;
                }
            }
        }
        // Nothing is left to split: each box holds one colour, so a picture with fewer colours
        // than `size` keeps them all exactly.
        if (best < 0) break;
        Box& box = boxes[best];
        std::sort(box.begin(), box.end(), [&](const Swatch& a, const Swatch& b) {
            return a.rgb[bestChannel] < b.rgb[bestChannel];
        });
        std::int64_t total = 0;
        for (const Swatch& s : box) total += s.count;
        std::int64_t running = 0;
        // The cut stays between 1 and size - 1, so neither half is empty. Counts 5, 1, 1, 1 cut
        // after the first swatch, since 5 * 2 >= 8; counts 1, 1, 1, 9 run to the limit and leave
        // the last swatch alone.
        std::size_t cut = 1;
        for (; cut < box.size() - 1; ++cut) {
            running += box[cut - 1].count;
            if (running * 2 >= total) break;
        }
        Box upper(box.begin() + static_cast<std::ptrdiff_t>(cut), box.end());
        box.resize(cut);
        // This comes last because growing the vector may move its elements, which leaves the
        // reference `box` dangling.
        boxes.push_back(std::move(upper));
    }
    std::vector<QRgb> palette;
    for (const Box& box : boxes) {
        double sum[3] = {0, 0, 0};
        double weight = 0;
        for (const Swatch& s : box) {
            for (int c = 0; c < 3; ++c) sum[c] += s.rgb[c] * static_cast<double>(s.count);
            // Each box has at least one swatch with a count of at least 1, so the divisor is never
            // zero. Red 10 counted three times and red 50 once average to 80 / 4 = 20.
            weight += static_cast<double>(s.count);
        }
        palette.push_back(
            qRgb(qRound(sum[0] / weight), qRound(sum[1] / weight), qRound(sum[2] / weight)));
    }
    return palette;
}

int Nearest(const std::vector<QRgb>& palette, QRgb colour) {
    int best = 0;
    // The largest possible distance is 9 * 255 * 255 = 585225, far below this start value, so the
    // first entry is always accepted. On a tie the lower index stays.
    int bestDistance = 1 << 30;
    for (int i = 0; i < static_cast<int>(palette.size()); ++i) {
        const int dr = qRed(palette[i]) - qRed(colour);
        const int dg = qGreen(palette[i]) - qGreen(colour);
        const int db = qBlue(palette[i]) - qBlue(colour);
        const int distance = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return best;
}

}  // namespace

bool WriteAnimatedGif(const QString& path, const std::vector<QImage>& frames, int delay,
                      QString* error) {
    if (frames.empty()) {
        *error = QStringLiteral("no frames");
        return false;
    }
    // The first frame sets the size for the whole file. Later frames are scanned with these
    // bounds, so they must be at least as large.
    const int width = frames.front().width();
    const int height = frames.front().height();
    std::vector<QImage> straight;
    std::unordered_map<QRgb, std::int64_t> histogram;
    for (const QImage& frame : frames) {
        // Format_ARGB32 is not premultiplied, so half-transparent edge pixels count with their
        // real colour instead of a darkened one. The copies are kept for the second pass.
        straight.push_back(frame.convertToFormat(QImage::Format_ARGB32));
        const QImage& image = straight.back();
        for (int y = 0; y < height; ++y) {
            const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; x < width; ++x) {
                // Alpha is forced to 255 in the key, so pixels that differ only in opacity share
                // one entry.
                if (qAlpha(line[x]) >= kGifAlphaThreshold) ++histogram[line[x] | 0xFF000000u];
            }
        }
    }
    Box colours;
    for (const auto& [rgb, count] : histogram)
        colours.push_back({{qRed(rgb), qGreen(rgb), qBlue(rgb)}, count});
    // 255 rather than 256, because index 0 is taken. Nearest returns 0 to 254, and the + 1 below
    // moves that to 1 to 255, which still fits a GifPixelType.
    std::vector<QRgb> palette = MedianCut(std::move(colours), 255);
    std::unordered_map<QRgb, GifPixelType> lookup;
    for (const auto& [rgb, count] : histogram)
        lookup[rgb] = static_cast<GifPixelType>(Nearest(palette, rgb) + 1);

    // Index 0 is the transparent one. It is white so that a viewer ignoring transparency
    // shows the picture on white.
    std::array<GifColorType, 256> colourMap{};
    colourMap[0] = {255, 255, 255};
    for (std::size_t i = 0; i < palette.size(); ++i) {
        colourMap[i + 1] = {static_cast<GifByteType>(qRed(palette[i])),
                            static_cast<GifByteType>(qGreen(palette[i])),
                            static_cast<GifByteType>(qBlue(palette[i]))};
    }
    // giflib wants a power of two as the number of colours, so the full 256 entries are passed;
    // those beyond the palette stay black and no pixel refers to them.
    ColorMapObject* map = GifMakeMapObject(256, colourMap.data());
    int code = 0;
    // giflib would create the file readable by its owner only; a picture is for everyone, as
    // the umask allows.
    const int handle =
        ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    GifFileType* gif = handle < 0 ? nullptr : EGifOpenFileHandle(handle, &code);
    if (!gif) {
        // Without a GifFileType nothing else owns the descriptor, so it is closed here. Once
        // opening succeeds, EGifCloseFile closes it.
        if (handle >= 0)
            ::close(handle);
        else
            code = E_GIF_ERR_OPEN_FAILED;
        GifFreeMapObject(map);
        *error = QString::fromUtf8(GifErrorString(code));
        return false;
    }
    // The version has to be chosen before the screen descriptor, which writes the file header.
    EGifSetGifVersion(gif, true);
    // From here on `ok` short-circuits: after the first failure no further blocks are written, but
    // control still reaches the cleanup at the end.
    bool ok = EGifPutScreenDesc(gif, width, height, 8, 0, map) == GIF_OK;
    // The application extension that makes viewers loop forever.
    GifByteType loop[3] = {1, 0, 0};
    ok = ok && EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK;
    ok = ok && EGifPutExtensionBlock(gif, 11, "NETSCAPE2.0") == GIF_OK;
    // The two zero bytes after the leading 1 are the repeat count, and zero stands for endless.
    ok = ok && EGifPutExtensionBlock(gif, 3, loop) == GIF_OK;
    ok = ok && EGifPutExtensionTrailer(gif) == GIF_OK;
    std::vector<GifPixelType> line(static_cast<std::size_t>(width));
    for (const QImage& image : straight) {
        GraphicsControlBlock control{};
        control.DisposalMode = DISPOSE_BACKGROUND;
        control.UserInputFlag = false;
        control.DelayTime = delay;
        control.TransparentColor = 0;
        GifByteType extension[4];
        EGifGCBToExtension(&control, extension);
        // A graphics control extension applies to the image that follows it, so it goes out before
        // each image descriptor.
        ok = ok && EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, extension) == GIF_OK;
        // The null colour map makes the frame use the global one, and false means not interlaced,
        // so rows are sent from top to bottom.
        ok = ok && EGifPutImageDesc(gif, 0, 0, width, height, false, nullptr) == GIF_OK;
        for (int y = 0; ok && y < height; ++y) {
            const QRgb* pixels = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; x < width; ++x) {
                line[x] = qAlpha(pixels[x]) >= kGifAlphaThreshold ? lookup[pixels[x] | 0xFF000000u]
                                                                  : GifPixelType{0};
            }
            ok = EGifPutLine(gif, line.data(), width) == GIF_OK;
        }
    }
    // Closing runs even after an error, to release the handle and giflib's memory. It also writes
    // the end of the file, so its failure counts as a failed write.
    if (EGifCloseFile(gif, &code) != GIF_OK) ok = false;
    GifFreeMapObject(map);
    if (!ok) *error = QStringLiteral("giflib could not write ") + path;
    return ok;
}

QImage ReadFirstGifFrame(const QString& path) {
    int code = 0;
    GifFileType* gif = DGifOpenFileName(QFile::encodeName(path).constData(), &code);
    if (!gif) return {};
    QImage result;
    // The whole file is decoded although one frame is used. If decoding fails or there is no
    // image, `result` stays null.
    if (DGifSlurp(gif) == GIF_OK && gif->ImageCount > 0) {
        const SavedImage& frame = gif->SavedImages[0];
        const ColorMapObject* map =
            frame.ImageDesc.ColorMap ? frame.ImageDesc.ColorMap : gif->SColorMap;
        GraphicsControlBlock control{};
        // Stays in force for a frame without a graphics control extension. The value lies outside
        // 0 to 255, so it matches no pixel.
        control.TransparentColor = NO_TRANSPARENT_COLOR;
        DGifSavedExtensionToGCB(gif, 0, &control);
        result = QImage(gif->SWidth, gif->SHeight, QImage::Format_ARGB32);
        // The frame may cover just a part of the screen; whatever it does not touch stays
        // transparent.
        result.fill(Qt::transparent);
        const GifImageDesc& desc = frame.ImageDesc;
        for (int y = 0; map && y < desc.Height; ++y) {
            for (int x = 0; x < desc.Width; ++x) {
                const int index = frame.RasterBits[y * desc.Width + x];
                if (index == control.TransparentColor || index >= map->ColorCount) continue;
                const GifColorType& c = map->Colors[index];
                const int px = desc.Left + x;
                const int py = desc.Top + y;
                // A frame may reach past the right or bottom edge of the logical screen; those
                // pixels are dropped.
                if (px < result.width() && py < result.height())
                    result.setPixel(px, py, qRgb(c.Red, c.Green, c.Blue));
            }
        }
    }
    // Frees the saved images and colour maps, so it must follow the copying above.
    DGifCloseFile(gif, &code);
    return result;
}

}  // namespace examples
