// The example picture library in the build tree: its folders, names and picture files.

#include <gif_lib.h>
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QStringList>
#include <cstring>
#include <string>
#include <vector>

#include "support/table_rows.h"

namespace {

// The macro has to expand to a plain string literal, because QStringLiteral builds the string at
// compile time and cannot take a run-time path.
const QString kExampleDir = QStringLiteral(TESSALON_EXAMPLE_DIR);

// Both bounds are inclusive and hold for width and height separately: 64 and 512 pass, 63 and 513
// fail.
constexpr int kSmallestSide = 64;
constexpr int kLargestSide = 512;

struct CategoryRow {
    std::string name;  // folder below Example/
    int count;
    bool animated;
};

// The animated row has to stay first, since Animations() takes its names from kCategories.front().
// A count is the highest number in the folder as well as the number of files, so adding or
// removing a picture means changing it here and keeping the numbering free of gaps.
const std::vector<CategoryRow> kCategories = {
    {"Animated", 73, true}, {"Business", 15, false},   {"Cute", 20, false}, {"Digital", 11, false},
    {"Feature", 15, false}, {"Festival", 16, false},   {"Icon", 14, false}, {"Life", 17, false},
    {"Love", 13, false},    {"Protection", 19, false},
};

// Still pictures are "01.png", "02.png", ...; animations put a "0" in front of the plain
// number: "01.gif" to "09.gif", then "010.gif" and up.
QStringList ExpectedNames(const CategoryRow& row) {
    QStringList names;
    for (int n = 1; n <= row.count; ++n) {
        names << (row.animated ? QStringLiteral("0%1.gif").arg(n)
                               : QStringLiteral("%1.png").arg(n, 2, 10, QLatin1Char('0')));
    }
    // Number order is not string order here: '.' sorts before '0', so "010.gif" to "019.gif" land
    // between "01.gif" and "02.gif". Sorting lets the list be compared directly with a sorted
    // folder listing.
    names.sort();
    return names;
}

QString FolderOf(const CategoryRow& row) {
    return kExampleDir + "/" + QString::fromStdString(row.name);
}

class CategoryFolder : public ::testing::TestWithParam<CategoryRow> {};

// The filter takes in subfolders as well as files, so a stray folder fails the comparison just as
// a missing or extra picture does. Sorting the listing again puts it in the same plain string
// order that ExpectedNames uses, whatever order QDir returned.
TEST_P(CategoryFolder, HoldsExactlyTheListedNames) {
    const CategoryRow& row = GetParam();
    QStringList present = QDir(FolderOf(row)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    present.sort();
    EXPECT_EQ(present, ExpectedNames(row));
}

INSTANTIATE_TEST_SUITE_P(Example, CategoryFolder, ::testing::ValuesIn(kCategories), RowName());

// Converting to ARGB32 first gives four bytes per pixel in QRgb layout, which the cast of the scan
// line relies on; a palette picture would otherwise be misread. Only alpha 0 counts, so a picture
// that is merely translucent returns false, as does a null image, which has no rows.
bool HasClearPixel(const QImage& image) {
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            if (qAlpha(line[x]) == 0) return true;
        }
    }
    return false;
}

bool SideAllowed(int side) {
    return side >= kSmallestSide && side <= kLargestSide;
}

std::vector<CategoryRow> StillCategories() {
    std::vector<CategoryRow> rows;
    for (const CategoryRow& row : kCategories) {
        if (!row.animated) rows.push_back(row);
    }
    return rows;
}

class StillPictures : public ::testing::TestWithParam<CategoryRow> {};

// A picture that fails to load ends the test for its category, while a wrong size or missing
// transparency is noted and the loop goes on. An alpha channel alone says something about the
// format only, so the pixels are searched for a clear one too.
TEST_P(StillPictures, LoadWithTransparencyAndAllowedSize) {
    const CategoryRow& row = GetParam();
    const QStringList names = ExpectedNames(row);
    ASSERT_EQ(names.size(), row.count);
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        const QImage picture(FolderOf(row) + "/" + name);
        ASSERT_FALSE(picture.isNull());
        EXPECT_TRUE(picture.hasAlphaChannel());
        EXPECT_TRUE(HasClearPixel(picture));
        EXPECT_TRUE(SideAllowed(picture.width())) << picture.width();
        EXPECT_TRUE(SideAllowed(picture.height())) << picture.height();
    }
}

INSTANTIATE_TEST_SUITE_P(Example, StillPictures, ::testing::ValuesIn(StillCategories()), RowName());

struct GifRow {
    std::string name;  // path below Example/
};

// Gives one row per file, so that the 73 animations run and fail as separate tests.
std::vector<GifRow> Animations() {
    std::vector<GifRow> rows;
    for (const QString& name : ExpectedNames(kCategories.front()))
        rows.push_back({"Animated/" + name.toStdString()});
    return rows;
}

// The frames of one GIF file as giflib reads them.
class SlurpedGif {
public:
    // If opening fails, gif_ stays null and the slurp is skipped, leaving read_ false. DGifSlurp
    // decodes the whole file into SavedImages, which the other methods and the tests read.
    explicit SlurpedGif(const QString& path) {
        int error = 0;
        gif_ = DGifOpenFileName(QFile::encodeName(path).constData(), &error);
        if (gif_) read_ = DGifSlurp(gif_) == GIF_OK;
    }
    // Closing also frees the slurped images, so pointers into SavedImages must not outlive this
    // object. A file that opened but failed to slurp still has its handle and is closed here as
    // well.
    ~SlurpedGif() {
        int error = 0;
        if (gif_) DGifCloseFile(gif_, &error);
    }
    // A copy would hold the same handle and close it a second time.
    SlurpedGif(const SlurpedGif&) = delete;
    SlurpedGif& operator=(const SlurpedGif&) = delete;

    bool Read() const { return gif_ && read_; }
    // There is no null check, so callers must assert Read() before they use this or Loops().
    GifFileType* operator->() const { return gif_; }

    // The NETSCAPE2.0 application block with a loop count sub-block, before the first frame.
    bool Loops() const {
        if (gif_->ImageCount == 0) return false;
        const SavedImage& first = gif_->SavedImages[0];
        // giflib keeps the sub-block after the application name as a separate extension block with
        // the continue code, so neighbours are examined in pairs and the loop stops one short of
        // the end. The data block holds the id 1 and a two-byte loop count; the count itself is
        // not checked, so a finite number of loops passes too.
        for (int i = 0; i + 1 < first.ExtensionBlockCount; ++i) {
            const ExtensionBlock& block = first.ExtensionBlocks[i];
            const ExtensionBlock& data = first.ExtensionBlocks[i + 1];
            if (block.Function == APPLICATION_EXT_FUNC_CODE && block.ByteCount == 11 &&
                std::memcmp(block.Bytes, "NETSCAPE2.0", 11) == 0 &&
                data.Function == CONTINUE_EXT_FUNC_CODE && data.ByteCount == 3 &&
                data.Bytes[0] == 1)
                return true;
        }
        return false;
    }

private:
    GifFileType* gif_ = nullptr;
    bool read_ = false;
};

class AnimatedPicture : public ::testing::TestWithParam<GifRow> {};

TEST_P(AnimatedPicture, LoopsThroughControlledTransparentFrames) {
    const SlurpedGif gif(kExampleDir + "/" + QString::fromStdString(GetParam().name));
    ASSERT_TRUE(gif.Read());
    EXPECT_TRUE(SideAllowed(gif->SWidth)) << gif->SWidth;
    EXPECT_TRUE(SideAllowed(gif->SHeight)) << gif->SHeight;
    EXPECT_GE(gif->ImageCount, 8);
    EXPECT_LE(gif->ImageCount, 24);
    EXPECT_TRUE(gif.Loops());
    for (int i = 0; i < gif->ImageCount; ++i) {
        SCOPED_TRACE("frame " + std::to_string(i));
        GraphicsControlBlock control{};
        // This call fails for a frame that has no graphics control extension, and the assertion
        // then stops before the unfilled values are judged.
        ASSERT_EQ(DGifSavedExtensionToGCB(gif.operator->(), i, &control), GIF_OK);
        EXPECT_NE(control.TransparentColor, NO_TRANSPARENT_COLOR);
        EXPECT_GT(control.DelayTime, 0);
        // Background disposal clears a frame's area before the next is drawn; without it, earlier
        // frames would show through the transparent parts of later ones.
        EXPECT_EQ(control.DisposalMode, DISPOSE_BACKGROUND);
    }
}

TEST_P(AnimatedPicture, FirstFrameLeavesTheBackgroundClear) {
    const SlurpedGif gif(kExampleDir + "/" + QString::fromStdString(GetParam().name));
    ASSERT_TRUE(gif.Read());
    ASSERT_GT(gif->ImageCount, 0);
    GraphicsControlBlock control{};
    ASSERT_EQ(DGifSavedExtensionToGCB(gif.operator->(), 0, &control), GIF_OK);
    const SavedImage& first = gif->SavedImages[0];
    const int pixels = first.ImageDesc.Width * first.ImageDesc.Height;
    int clear = 0;
    // The comparison adds 1 for a raster index equal to the transparent one. Without a transparent
    // colour that index is -1, which no unsigned raster byte equals, so the count stays 0 and the
    // test fails.
    for (int i = 0; i < pixels; ++i) clear += first.RasterBits[i] == control.TransparentColor;
    EXPECT_GT(clear, 0);
    EXPECT_LT(clear, pixels);
}

INSTANTIATE_TEST_SUITE_P(Example, AnimatedPicture, ::testing::ValuesIn(Animations()), RowName());

TEST(UserFolder, ExistsAndIsEmpty) {
    const QDir user(kExampleDir + QStringLiteral("/User"));
    // The listing of a missing folder is empty as well, so existence has to be asserted first.
    ASSERT_TRUE(user.exists());
    EXPECT_TRUE(user.entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}

// The ten categories and "User" make eleven names; a loose file beside the folders fails the test
// too.
TEST(ExampleFolder, HoldsTheCategoriesAndTheUserFolder) {
    QStringList expected{QStringLiteral("User")};
    for (const CategoryRow& row : kCategories) expected << QString::fromStdString(row.name);
    expected.sort();
    QStringList present = QDir(kExampleDir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    present.sort();
    EXPECT_EQ(present, expected);
}

}  // namespace
