#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <cstdint>

#include "layers/picture_reader.h"
#include "support/table_rows.h"

// Pictures are judged by the sizes they declare before anything is allocated for them: a tiny
// file may declare a canvas of many gigabytes. A picture within the size cap is read whole.
namespace {

using layers::PictureReader;
using layers::TPictureFrame;

void PutShort(QByteArray& bytes, int value) {
    bytes.append(static_cast<char>(value & 0xFF));
    bytes.append(static_cast<char>((value >> 8) & 0xFF));
}

// A valid GIF of one 1 x 1 frame in a two-colour palette, whose logical screen and frame
// descriptor declare the given sizes; the frame's pixel data holds one pixel whatever it says.
QByteArray ForgedGif(int screenWidth, int screenHeight, int frameWidth, int frameHeight) {
    QByteArray bytes("GIF89a");
    PutShort(bytes, screenWidth);
    PutShort(bytes, screenHeight);
    bytes.append("\x80\x00\x00", 3);              // a global table of two colours
    bytes.append("\xff\x00\x00\x00\x00\xff", 6);  // red, blue
    bytes.append(',');                            // image descriptor
    PutShort(bytes, 0);
    PutShort(bytes, 0);
    PutShort(bytes, frameWidth);
    PutShort(bytes, frameHeight);
    bytes.append('\x00');
    bytes.append("\x02\x02\x44\x01\x00", 5);  // LZW data of one pixel of colour 0
    bytes.append(';');
    return bytes;
}

QString Write(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    EXPECT_EQ(file.write(bytes), bytes.size());
    return path;
}

struct GifRow {
    const char* name;
    int screenWidth;
    int screenHeight;
    int frameWidth;
    int frameHeight;
    bool read;
};

class DeclaredGifSizeTest : public ::testing::TestWithParam<GifRow> {};

TEST_P(DeclaredGifSizeTest, IsJudgedBeforeAllocating) {
    const GifRow& row = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path =
        Write(dir, QStringLiteral("forged.gif"),
              ForgedGif(row.screenWidth, row.screenHeight, row.frameWidth, row.frameHeight));
    PictureReader reader;
    TPictureFrame frame;
    EXPECT_EQ(reader.Read(path, 0, frame), row.read);
    if (row.read) {
        EXPECT_EQ(frame.Image.size(), QSize(row.screenWidth, row.screenHeight));
        EXPECT_EQ(frame.Image.pixel(0, 0), qRgb(255, 0, 0));
    }
}

const GifRow kGifRows[] = {
    {"small screen", 4, 3, 1, 1, true},
    {"screen at the cap", 16384, 1, 1, 1, true},
    {"screen of 65535 x 65535", 65535, 65535, 1, 1, false},
    {"screen wider than the cap", 16385, 1, 1, 1, false},
    {"frame of 65535 x 65535", 1, 1, 65535, 65535, false},
    {"frame taller than the cap", 1, 1, 1, 16385, false},
};

INSTANTIATE_TEST_SUITE_P(PictureReader, DeclaredGifSizeTest, ::testing::ValuesIn(kGifRows),
                         RowName());

// 7000 x 7000 is beyond what Qt's readers allow by default, yet well within the cap.
TEST(LargePictureTest, WithinTheCapIsReadWhole) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("large.png"));
    {
        QImage picture(7000, 7000, QImage::Format_RGB32);
        picture.fill(qRgb(10, 200, 30));
        picture.setPixel(6999, 6999, qRgb(250, 1, 2));
        ASSERT_TRUE(picture.save(path, nullptr, 0));
    }
    PictureReader reader;
    TPictureFrame frame;
    ASSERT_TRUE(reader.Read(path, 0, frame));
    EXPECT_EQ(frame.Image.size(), QSize(7000, 7000));
    EXPECT_EQ(frame.Image.pixel(0, 0), qRgb(10, 200, 30));
    EXPECT_EQ(frame.Image.pixel(6999, 6999), qRgb(250, 1, 2));
}

}  // namespace
