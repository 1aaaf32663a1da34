#pragma once

// Transport streams whose pictures change size or pixel format part-way, as joined recordings
// do: one second of 320x240 test pattern, then a black part with a white mark at its top left.

#include <QFile>
#include <QRect>
#include <QString>

#include "decoded_pictures.h"
#include "support/test_clips.h"

namespace size_change_clips {

inline constexpr int kFirstWidth = 320;
inline constexpr int kFirstHeight = 240;
inline constexpr int kFirstPictures = 25;
inline constexpr int kLaterPictures = 10;

struct LaterPart {
    const char* name;
    int width;
    int height;
    const char* pixelFormat;
    QRect mark;      // the white mark in the later part's own pictures
    QRect expected;  // where it is in the 320x240 output: scaled, the shape kept, centred
};

// The later parts: wider than the first (letterboxed), smaller (scaled up), and the first size
// in another pixel format.
inline const LaterPart kLaterParts[] = {
    {"larger_wider", 640, 64, "yuv420p", {0, 0, 64, 32}, {0, 104, 32, 16}},
    {"smaller", 160, 120, "yuv420p", {0, 0, 40, 30}, {0, 0, 80, 60}},
    {"other_pixel_format", 320, 240, "yuv444p", {0, 0, 40, 32}, {0, 0, 40, 32}},
};

// The first part followed by `later`, its times going on where the first part's end.
inline QString MadeClip(const LaterPart& later) {
    const QString first = test_clips::MadeWithTool(
        "size_change_first.ts",
        "-f lavfi -i testsrc2=s=320x240:r=25:d=1 -c:v libx264 -pix_fmt yuv420p -f mpegts");
    const QString second = test_clips::MadeWithTool(
        QStringLiteral("size_change_%1.ts").arg(later.name),
        QStringLiteral("-f lavfi -i color=black:s=%1x%2:r=25:d=0.4 -vf "
                       "drawbox=x=%3:y=%4:w=%5:h=%6:color=white:t=fill -c:v libx264 -pix_fmt "
                       "%7 -output_ts_offset 1.08 -f mpegts")
            .arg(later.width)
            .arg(later.height)
            .arg(later.mark.x())
            .arg(later.mark.y())
            .arg(later.mark.width())
            .arg(later.mark.height())
            .arg(QLatin1String(later.pixelFormat)));
    QFile a(first);
    QFile b(second);
    if (first.isEmpty() || second.isEmpty() || !a.open(QIODevice::ReadOnly) ||
        !b.open(QIODevice::ReadOnly))
        return {};
    return test_clips::WriteFile(QStringLiteral("size_change_to_%1.ts").arg(later.name),
                                 a.readAll() + b.readAll());
}

// The luma of a picture at (x, y).
inline int LumaAt(const AVFrame& picture, int x, int y) {
    return picture.data[0][y * picture.linesize[0] + x];
}

// Whether the later part's mark is white where it should be, and the rest of the later
// picture, bars included, stays dark (a crop or a picture drawn at its own size shows there).
inline bool MarkInPlace(const AVFrame& picture, const LaterPart& later) {
    const QRect& at = later.expected;
    const QPoint inside = at.center();
    const QPoint right(at.right() + 12, at.center().y());
    const QPoint below(at.center().x(), at.bottom() + 12);
    return LumaAt(picture, inside.x(), inside.y()) > 200 &&
           LumaAt(picture, right.x(), right.y()) < 40 && LumaAt(picture, below.x(), below.y()) < 40;
}

}  // namespace size_change_clips
