#include "layers/gif_file.h"

#include "imaging/size_limit.h"

namespace layers {

namespace {

int ReadFromDevice(GifFileType* gif, GifByteType* bytes, int size) {
    return static_cast<int>(
        static_cast<QIODevice*>(gif->UserData)->read(reinterpret_cast<char*>(bytes), size));
}

bool SidesFit(int width, int height) {
    return width <= imaging::kLargestSide && height <= imaging::kLargestSide;
}

// The extension blocks read so far go to the frame that follows them.
bool ReadExtension(GifFileType* gif) {
    int function = 0;
    GifByteType* data = nullptr;
    if (DGifGetExtension(gif, &function, &data) == GIF_ERROR) return false;
    if (data && GifAddExtensionBlock(&gif->ExtensionBlockCount, &gif->ExtensionBlocks, function,
                                     data[0], &data[1]) == GIF_ERROR)
        return false;
    for (;;) {
        if (DGifGetExtensionNext(gif, &data) == GIF_ERROR) return false;
        if (!data) return true;
        if (GifAddExtensionBlock(&gif->ExtensionBlockCount, &gif->ExtensionBlocks,
                                 CONTINUE_EXT_FUNC_CODE, data[0], &data[1]) == GIF_ERROR)
            return false;
    }
}

bool ReadImage(GifFileType* gif, int64_t& pixels) {
    if (DGifGetImageDesc(gif) == GIF_ERROR) return false;
    SavedImage& image = gif->SavedImages[gif->ImageCount - 1];
    const int width = image.ImageDesc.Width;
    const int height = image.ImageDesc.Height;
    if (width <= 0 || height <= 0 || !SidesFit(width, height)) return false;
    const int64_t size = int64_t{width} * height;
    pixels += size;
    if (pixels > kMostGifPixels) return false;
    image.RasterBits = static_cast<GifByteType*>(malloc(static_cast<std::size_t>(size)));
    if (!image.RasterBits) return false;
    if (image.ImageDesc.Interlace) {
        constexpr int kOffsets[] = {0, 4, 2, 1};
        constexpr int kJumps[] = {8, 8, 4, 2};
        for (int pass = 0; pass < 4; ++pass)
            for (int y = kOffsets[pass]; y < height; y += kJumps[pass])
                if (DGifGetLine(gif, image.RasterBits + static_cast<std::size_t>(y) * width,
                                width) == GIF_ERROR)
                    return false;
    } else if (DGifGetLine(gif, image.RasterBits, static_cast<int>(size)) == GIF_ERROR) {
        return false;
    }
    image.ExtensionBlocks = gif->ExtensionBlocks;
    image.ExtensionBlockCount = gif->ExtensionBlockCount;
    gif->ExtensionBlocks = nullptr;
    gif->ExtensionBlockCount = 0;
    return true;
}

}  // namespace

GifHandle ReadWholeGif(QIODevice& device) {
    int error = 0;
    GifHandle gif(DGifOpen(&device, ReadFromDevice, &error));
    if (!gif) return nullptr;
    GifFileType* file = gif.get();
    const bool read = [&] {
        if (!SidesFit(file->SWidth, file->SHeight)) return false;
        int64_t pixels = 0;
        GifRecordType record = UNDEFINED_RECORD_TYPE;
        do {
            if (DGifGetRecordType(file, &record) == GIF_ERROR) return false;
            if (record == IMAGE_DESC_RECORD_TYPE && !ReadImage(file, pixels)) return false;
            if (record == EXTENSION_RECORD_TYPE && !ReadExtension(file)) return false;
        } while (record != TERMINATE_RECORD_TYPE);
        return file->ImageCount >= 1;
    }();
    file->UserData = nullptr;
    if (!read) return nullptr;
    return gif;
}

}  // namespace layers
