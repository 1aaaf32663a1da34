/*
 * Checks which paths the picture reader accepts and what it gives back, using files made in a
 * fresh temporary folder. A table row pairs a name with a function that creates its file and
 * returns the path, so one test body serves many kinds of path. Paths that do not lead to a
 * regular file must be refused, and a FIFO would hang the run if it were opened; regular files
 * must give a frame of 3 x 2 pixels.
 */
#include "layers/picture_reader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QFile>
#include <QTemporaryDir>

#include "gif_writer.h"
#include "support/table_rows.h"

namespace {

using layers::PictureReader;
using layers::TPictureFrame;

// A FIFO in `dir`; opening it would wait for a writer for ever.
QString MakeFifo(const QTemporaryDir& dir) {
    // The .png ending makes the name look like a picture, so the refusal has to come from the kind
    // of file.
    const QString path = dir.filePath(QStringLiteral("pipe.png"));
    EXPECT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    return path;
}

// A 3 x 2 PNG in `dir`.
QString MakePng(const QTemporaryDir& dir) {
    const QString path = dir.filePath(QStringLiteral("still.png"));
    QImage picture(3, 2, QImage::Format_ARGB32);
    picture.fill(qRgb(10, 20, 30));
    EXPECT_TRUE(picture.save(path));
    return path;
}

// A 3 x 2 GIF of two frames in `dir`.
QString MakeGif(const QTemporaryDir& dir) {
    const QString path = dir.filePath(QStringLiteral("moving.gif"));
    EXPECT_TRUE(
        gif_writer::WriteGif(path, 3, 2, {qRgb(0, 0, 0), qRgb(255, 0, 0)},
                             {gif_writer::Solid(3, 2, 0, 10), gif_writer::Solid(3, 2, 1, 10)}));
    return path;
}

// A symbolic link in `dir` to `target`.
QString LinkTo(const QTemporaryDir& dir, const QString& target) {
    // The link has a fixed name without an ending. Call this once per folder, as a second link of
    // that name could not be created.
    const QString link = dir.filePath(QStringLiteral("link"));
    EXPECT_TRUE(QFile::link(target, link));
    return link;
}

struct PathRow {
    const char* name;
    // A function and not a finished path, because the table is built before the test's temporary
    // folder exists.
    QString (*path)(const QTemporaryDir& dir);
};

// Names that are no picture file read as nothing, at once: none of them is opened.
class NotAPictureFileTest : public ::testing::TestWithParam<PathRow> {};

TEST_P(NotAPictureFileTest, ReadsAsNothing) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = GetParam().path(dir);
    EXPECT_FALSE(layers::IsRegularFile(path));
    EXPECT_FALSE(layers::IsGifFile(path));
    PictureReader reader;
    TPictureFrame frame;
    EXPECT_FALSE(reader.Read(path, 0, frame));
    // A refused read must leave the frame without an image, not half filled.
    EXPECT_TRUE(frame.Image.isNull());
}

const PathRow kNotPictureFiles[] = {
    {"FIFO", MakeFifo},
    {"link to a FIFO", [](const QTemporaryDir& dir) { return LinkTo(dir, MakeFifo(dir)); }},
    {"folder", [](const QTemporaryDir& dir) { return dir.path(); }},
    {"device", [](const QTemporaryDir&) { return QStringLiteral("/dev/null"); }},
    {"missing file", [](const QTemporaryDir& dir) { return dir.filePath("none.png"); }},
};

INSTANTIATE_TEST_SUITE_P(PictureReader, NotAPictureFileTest, ::testing::ValuesIn(kNotPictureFiles),
                         RowName());

// Regular files are read, also through a symbolic link.
class PictureFileTest : public ::testing::TestWithParam<PathRow> {};

TEST_P(PictureFileTest, IsRead) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = GetParam().path(dir);
    EXPECT_TRUE(layers::IsRegularFile(path));
    PictureReader reader;
    TPictureFrame frame;
    // ASSERT stops here on failure, since the size of an unread frame would say nothing.
    ASSERT_TRUE(reader.Read(path, 0, frame));
    EXPECT_EQ(frame.Image.size(), QSize(3, 2));
}

const PathRow kPictureFiles[] = {
    {"PNG", MakePng},
    {"GIF", MakeGif},
    {"link to a PNG", [](const QTemporaryDir& dir) { return LinkTo(dir, MakePng(dir)); }},
    {"link to a GIF", [](const QTemporaryDir& dir) { return LinkTo(dir, MakeGif(dir)); }},
};

INSTANTIATE_TEST_SUITE_P(PictureReader, PictureFileTest, ::testing::ValuesIn(kPictureFiles),
                         RowName());

TEST(PictureReaderTest, GifIsKnownByItsSignature) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    EXPECT_TRUE(layers::IsGifFile(MakeGif(dir)));
    EXPECT_FALSE(layers::IsGifFile(MakePng(dir)));
}

}  // namespace
