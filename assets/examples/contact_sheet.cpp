/*
 * Lays the pictures of ten fixed category folders out as labelled thumbnails on one tall image.
 * The folders are walked twice in the same order: the first pass adds up the height, since the
 * image must exist before painting, and the second paints at a running `top`. Both passes must
 * advance by the same amount per category, so a change to the row arithmetic in one belongs in the
 * other too.
 */
#include "contact_sheet.h"

#include <QDir>
#include <QPainter>
#include <algorithm>

#include "gif_writer.h"
#include "style.h"

namespace examples {

namespace {

constexpr int kColumns = 14;
constexpr int kThumb = 112;
constexpr int kCellWidth = 128;
constexpr int kCellHeight = 150;
constexpr int kHeader = 36;
constexpr int kMargin = 16;

const char* const kCategories[] = {"Protection", "Business", "Love", "Festival", "Icon",
                                   "Feature",    "Digital",  "Cute", "Life",     "Animated"};

// The pictures of a folder in the order of their numbers ("09.gif" before "010.gif").
QStringList PicturesIn(const QString& folder) {
    QStringList names = QDir(folder).entryList({QStringLiteral("*.png"), QStringLiteral("*.gif")},
                                               QDir::Files, QDir::Name);
    // The number is the text before the first dot. A name without one converts to 0 and sorts to
    // the front, and the stable sort keeps equal numbers in the name order from QDir.
    std::stable_sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        return a.section('.', 0, 0).toInt() < b.section('.', 0, 0).toInt();
    });
    return names;
}

void Checkerboard(QPainter& painter, const QRect& area) {
    const int square = 8;
    painter.save();
    // The clip trims the last squares when the area is not a multiple of 8; a 112-pixel thumbnail
    // takes exactly 14.
    painter.setClipRect(area);
    for (int y = area.top(); y < area.bottom(); y += square) {
        for (int x = area.left(); x < area.right(); x += square) {
            const bool light = ((x - area.left()) / square + (y - area.top()) / square) % 2 == 0;
            painter.fillRect(QRect(x, y, square, square),
                             light ? QColor(0xFA, 0xFA, 0xFA) : QColor(0xE4, 0xE6, 0xEA));
        }
    }
    painter.restore();
}

}  // namespace

QImage ContactSheet(const QString& exampleFolder) {
    int height = kMargin;
    for (const char* category : kCategories) {
        const int count = static_cast<int>(PicturesIn(exampleFolder + "/" + category).size());
        // Rounds up to whole rows: 15 pictures give (15 + 13) / 14 = 2. An empty or absent folder
        // still gets one blank row.
        height += kHeader + std::max(1, (count + kColumns - 1) / kColumns) * kCellHeight;
    }
    height += kMargin;
    const int width = kMargin * 2 + kColumns * kCellWidth;
    QImage sheet(width, height, QImage::Format_RGB32);
    sheet.fill(QColor(0xF3, 0xF4, 0xF6));
    QPainter painter(&sheet);
    Prepare(painter);
    int top = kMargin;
    for (const char* category : kCategories) {
        const QString folder = exampleFolder + "/" + category;
        const QStringList names = PicturesIn(folder);
        painter.setPen(colour::Ink);
        painter.setFont(FontFor(Face::Heading, 20));
        painter.drawText(QRect(kMargin, top, width - 2 * kMargin, kHeader),
                         Qt::AlignLeft | Qt::AlignVCenter,
                         QStringLiteral("%1  (%2)").arg(category).arg(names.size()));
        top += kHeader;
        for (int i = 0; i < names.size(); ++i) {
            const int x = kMargin + (i % kColumns) * kCellWidth;
            const int y = top + (i / kColumns) * kCellHeight;
            const QRect thumb(x + (kCellWidth - kThumb) / 2, y, kThumb, kThumb);
            Checkerboard(painter, thumb);
            const QString path = folder + "/" + names[i];
            const QImage picture =
                names[i].endsWith(QLatin1String(".gif")) ? ReadFirstGifFrame(path) : QImage(path);
            // A file that can't be read leaves the bare checkerboard, still labelled and framed.
            if (!picture.isNull()) {
                const QSize fitted = picture.size().scaled(thumb.size(), Qt::KeepAspectRatio);
                // QRect::center() rounds down for even sizes, hence the + 1: 112 pixels from 0
                // have their centre at 55, and 55 - 56 + 1 = 0.
                const QRect target(thumb.center().x() - fitted.width() / 2 + 1,
                                   thumb.center().y() - fitted.height() / 2 + 1, fitted.width(),
                                   fitted.height());
                painter.drawImage(target, picture);
            }
            painter.setPen(colour::Slate);
            painter.setFont(FontFor(Face::Heading, 11));
            painter.drawText(QRect(x, y + kThumb + 2, kCellWidth, 18), Qt::AlignCenter,
                             QStringLiteral("%1/%2").arg(category, names[i]));
            painter.setPen(QColor(0xC0, 0xC4, 0xCC));
            painter.setBrush(Qt::NoBrush);
            // The outline adds the pen's width to the rectangle, so it is drawn one pixel smaller.
            painter.drawRect(thumb.adjusted(0, 0, -1, -1));
        }
        top +=
            std::max(1, (static_cast<int>(names.size()) + kColumns - 1) / kColumns) * kCellHeight;
    }
    return sheet;
}

}  // namespace examples
