/*
 * Drives LibraryModel over a temporary program folder. A test first puts files into category
 * folders, then LoadCategory lists them and selects the first, and repeated MakeNextThumbnail
 * calls draw each file into the strip or drop it from the list. Selecting, deleting and animating
 * then work on the list that is left. Thumbnails and animation frames go into the same strip,
 * whose pixels the tests read at the places CellRect gives.
 */
#include "library/library_model.h"

#include <sys/stat.h>

#include <QFileInfo>

#include "library/strip_geometry.h"
#include "library_fixture.h"
#include "support/table_rows.h"

namespace {

using library::CellRect;
using library::kProtectionCategory;
using library::kUserCategory;
using library::LibraryModel;

constexpr QRgb kWhite = qRgb(255, 255, 255);
constexpr int kLove = 2;
constexpr int kAnimated = 9;

// Files() holds full paths; the names alone can be compared without the temporary folder.
QStringList Names(const QStringList& paths) {
    QStringList names;
    for (const QString& path : paths) names.append(QFileInfo(path).fileName());
    return names;
}

class LibraryModelTest : public LibraryFolderTest {
protected:
    // Runs the thumbnail pass to its end, which MakeNextThumbnail reports with false. Before that,
    // the list can still hold files that cannot be shown.
    void LoadAll(int category) {
        model.LoadCategory(category);
        while (model.MakeNextThumbnail()) {
        }
    }
    QRgb StripAt(int x, int y) const { return model.Strip().PixelRgb(x, y); }

    // The base class is constructed first, so the temporary folder exists when its path is taken
    // here.
    LibraryModel model{ProgramFolder()};
};

TEST_F(LibraryModelTest, LoadListsFilesInNameOrderAndSelectsTheFirst) {
    AddFlat(kProtectionCategory, "b.png", {8, 8}, Qt::red);
    // Written after b.png, so the order expected below cannot come from the order of creation.
    AddFlat(kProtectionCategory, "A.png", {8, 8}, Qt::red);
    AddBytes(kProtectionCategory, "c.txt", "text");
    QDir().mkpath(Folder(kProtectionCategory) + "sub");

    model.LoadCategory(kProtectionCategory);
    EXPECT_EQ(model.Folder(), ProgramFolder() + "Example/Protection/");
    // The text file is still listed, because extensions are judged only in the thumbnail pass; the
    // subfolder is left out at once.
    EXPECT_EQ(Names(model.Files()), (QStringList{"A.png", "b.png", "c.txt"}));
    EXPECT_EQ(model.Selection(), 0);
    EXPECT_EQ(model.SelectedPath(), Folder(kProtectionCategory) + "A.png");
    EXPECT_EQ(model.StripWidth(), 3 * 73 + 18);
    EXPECT_EQ(StripAt(20, 20), kWhite) << "cells stay white until the pass";
}

TEST_F(LibraryModelTest, MissingFolderGivesAnEmptyStripOnlyTheUserFolderIsMade) {
    model.LoadCategory(kLove);
    EXPECT_TRUE(model.Files().isEmpty());
    EXPECT_EQ(model.Selection(), -1);
    // The sum used for cells would give 0 * 73 + 18 = 18 here; an empty strip is 656 wide instead.
    EXPECT_EQ(model.StripWidth(), 656);
    // The path is spelt out because Folder() would create the folder it names.
    EXPECT_FALSE(QFileInfo::exists(ProgramFolder() + "Example/Love"));
    EXPECT_FALSE(model.MakeNextThumbnail());

    model.LoadCategory(kUserCategory);
    EXPECT_TRUE(QFileInfo(ProgramFolder() + "Example/User").isDir());
    EXPECT_EQ(model.Selection(), -1);
}

// Unaccepted extensions and unreadable files leave the strip, the others are fitted into
// their cells over white.
TEST_F(LibraryModelTest, ThumbnailPassDropsWhatItCannotShow) {
    AddFlat(kLove, "01.png", {200, 100}, Qt::red);
    // Readable PNG bytes, so only the extension can be the reason for dropping this file; 04.png
    // is the opposite case.
    AddBytes(kLove, "02.jif", PngBytes(Qt::green));
    AddBytes(kLove, "03.iev", PngBytes(Qt::green));
    AddBytes(kLove, "04.png", "not a picture at all");
    AddFlat(kLove, "05.png", {100, 200}, Qt::blue);
    AddFlat(kLove, "06.png", {66, 66}, Qt::transparent);
    AddBytes(kLove, "notes.txt", "text");

    LoadAll(kLove);
    EXPECT_EQ(Names(model.Files()), (QStringList{"01.png", "05.png", "06.png"}));
    EXPECT_EQ(model.StripWidth(), 3 * 73 + 18);
    EXPECT_EQ(model.Selection(), 0);

    const QRect wide = CellRect(0);  // 66 x 33, 16 empty rows above
    // 200 x 100 shrinks to 66 x 33. Of the 33 spare rows 16 lie above, so the picture fills rows
    // 16 to 48, and rows 15 and 49 stay white.
    EXPECT_EQ(StripAt(wide.left() + 30, wide.top() + 15), kWhite);
    EXPECT_EQ(StripAt(wide.left() + 30, wide.top() + 16), qRgb(255, 0, 0));
    EXPECT_EQ(StripAt(wide.left() + 30, wide.top() + 48), qRgb(255, 0, 0));
    EXPECT_EQ(StripAt(wide.left() + 30, wide.top() + 49), kWhite);
    const QRect tall = CellRect(1);  // 33 x 66, 16 empty columns to the left
    EXPECT_EQ(StripAt(tall.left() + 15, tall.top() + 30), kWhite);
    EXPECT_EQ(StripAt(tall.left() + 16, tall.top() + 30), qRgb(0, 0, 255));
    EXPECT_EQ(StripAt(tall.left() + 48, tall.top() + 30), qRgb(0, 0, 255));
    EXPECT_EQ(StripAt(tall.left() + 49, tall.top() + 30), kWhite);
    EXPECT_EQ(StripAt(CellRect(2).center().x(), CellRect(2).center().y()), kWhite)
        << "a transparent picture shows the white it is composed over";
}

TEST_F(LibraryModelTest, PaintedStripIsWhiteToTheBoxAndMarksOnlyTheSelectedCell) {
    // Black pictures of exactly the cell's size leave no white border, so a pixel in a cell that
    // is not black must belong to the mark.
    for (const char* name : {"1.png", "2.png", "3.png"}) AddFlat(kLove, name, {66, 66}, Qt::black);
    LoadAll(kLove);

    const QImage painted = model.PaintedStrip();
    ASSERT_EQ(painted.size(), QSize(656, 87));
    // Three cells end at 3 * 73 + 18 = 237, so this is the first column of the white filling up to
    // 656.
    EXPECT_EQ(painted.pixel(237, 40), kWhite);
    EXPECT_EQ(painted.pixel(655, 40), kWhite);
    // The frame lies along the selected cell's edge; the other cells stay as drawn.
    const QRect first = CellRect(0), second = CellRect(1);
    EXPECT_NE(painted.pixel(first.left() + 1, first.center().y()), qRgb(0, 0, 0));
    EXPECT_EQ(painted.pixel(first.center()), qRgb(0, 0, 0));
    EXPECT_EQ(painted.pixel(second.left() + 1, second.center().y()), qRgb(0, 0, 0));
    EXPECT_EQ(StripAt(first.left() + 1, first.center().y()), qRgb(0, 0, 0))
        << "the mark is painted on a copy";
}

TEST_F(LibraryModelTest, PressSelectsByPositionOverPitchWithinTheList) {
    for (const char* name : {"1.png", "2.png", "3.png"}) AddFlat(kLove, name, {8, 8}, Qt::red);
    LoadAll(kLove);

    // 75 / 73 = 1, although the second cell is drawn only from column 9 + 73 = 82.
    EXPECT_TRUE(model.SelectAt(75));  // the gap before the second cell
    EXPECT_EQ(model.Selection(), 1);
    EXPECT_TRUE(model.SelectAt(3 * 73 - 1));
    EXPECT_EQ(model.Selection(), 2);
    // 219 / 73 = 3 is past the last index, 2. The press is refused and the selection stays as it
    // was.
    EXPECT_FALSE(model.SelectAt(3 * 73));  // the spare pixels after the last cell
    EXPECT_FALSE(model.SelectAt(600));
    EXPECT_EQ(model.Selection(), 2);
}

enum class Picked { Png, Junk, Fifo };

struct AddRow {
    const char* name;
    const char* picked;
    Picked content;
    const char* copiedAs;  // empty when nothing is copied
};

const AddRow kAdds[] = {
    {"next_free_number_ignoring_case", "logo.PNG", Picked::Png, "05.PNG"},
    {"unreadable_picture_is_not_copied", "broken.png", Picked::Junk, ""},
    {"unaccepted_type_is_copied_untested", "drawing.iev", Picked::Junk, "04.iev"},
    {"fifo_is_never_read", "pipe.txt", Picked::Fifo, ""},
};

// LibraryModelTest already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class AddUserPictureTest : public LibraryModelTest, public ::testing::WithParamInterface<AddRow> {};

TEST_P(AddUserPictureTest, CopiesIntoTheUserFolder) {
    const AddRow& row = GetParam();
    for (const char* name : {"01.png", "02.png", "04.png"})
        AddFlat(kUserCategory, name, {8, 8}, Qt::red);
    const QString picked = scratch.filePath(QString::fromUtf8(row.picked));
    if (row.content == Picked::Fifo) {
        // Opening a FIFO for reading blocks until a writer appears, and none does here, so an
        // attempt to read it would hang the test.
        ASSERT_EQ(::mkfifo(QFile::encodeName(picked).constData(), 0600), 0);
    } else {
        test_pictures::WriteBytes(picked, row.content == Picked::Png ? PngBytes(Qt::blue) : "junk");
    }
    // Starts in another category, to show that the model moves to the user folder even when the
    // file is refused.
    model.LoadCategory(kLove);

    const bool expectCopy = *row.copiedAs != '\0';
    EXPECT_EQ(model.AddUserPicture(picked), expectCopy);
    EXPECT_EQ(model.Category(), kUserCategory);
    QStringList expected{"01.png", "02.png", "04.png"};
    if (expectCopy) expected.append(QString::fromUtf8(row.copiedAs));
    // Puts the new name where the model lists it: 04.iev belongs before 04.png, not at the end.
    expected.sort(Qt::CaseInsensitive);
    EXPECT_EQ(Names(model.Files()), expected);
}

INSTANTIATE_TEST_SUITE_P(Picks, AddUserPictureTest, ::testing::ValuesIn(kAdds), RowName());

TEST_F(LibraryModelTest, DeleteRemovesTheSelectedFileFromAnyCategory) {
    const QString first = AddFlat(kProtectionCategory, "01.png", {8, 8}, Qt::red);
    const QString second = AddFlat(kProtectionCategory, "02.png", {8, 8}, Qt::red);
    LoadAll(kProtectionCategory);
    // 80 / 73 = 1 selects the second file. Deleting the last entry must then move the selection
    // back to 0.
    ASSERT_TRUE(model.SelectAt(80));

    EXPECT_TRUE(model.DeleteSelected());
    EXPECT_FALSE(QFileInfo::exists(second));
    EXPECT_EQ(model.Files(), QStringList{first});
    EXPECT_EQ(model.Selection(), 0);

    EXPECT_TRUE(model.DeleteSelected());
    EXPECT_TRUE(model.Files().isEmpty());
    EXPECT_EQ(model.Selection(), -1);
    EXPECT_FALSE(model.DeleteSelected()) << "nothing left to delete";
}

TEST_F(LibraryModelTest, SelectedAnimatedGifStretchesItsFramesOverTheCell) {
    AddGif(kAnimated, "01.gif", kRedThenGreen);
    AddFlat(kAnimated, "02.png", {200, 100}, Qt::blue);
    LoadAll(kAnimated);
    // The animation is set up for the file selected at this moment; a later selection needs a new
    // call.
    ASSERT_TRUE(model.SetUpAnimation());
    EXPECT_EQ(model.AnimatedPath(), model.Files().at(0));

    const QRect cell = CellRect(0);
    ASSERT_TRUE(model.AnimationStep());
    EXPECT_EQ(StripAt(cell.left(), cell.top()), qRgb(255, 0, 0));
    ASSERT_TRUE(model.AnimationStep());
    EXPECT_EQ(StripAt(cell.left(), cell.top()), qRgb(0, 255, 0));
    // The 4 x 4 frame is stretched over all 66 x 66 pixels, so opposite corners show its colour.
    EXPECT_EQ(StripAt(cell.right(), cell.bottom()), qRgb(0, 255, 0));

    ASSERT_TRUE(model.SelectAt(80));
    EXPECT_FALSE(model.AnimationStep()) << "the GIF's frames never land in another cell";
    // The 200 x 100 picture leaves 16 empty rows above it, so this corner is white unless a GIF
    // frame was drawn here.
    EXPECT_EQ(StripAt(CellRect(1).left(), CellRect(1).top()), kWhite);
    EXPECT_FALSE(model.SetUpAnimation()) << "a single picture does not animate";
    EXPECT_FALSE(model.AnimationStep());
}

TEST_F(LibraryModelTest, GifWithoutControlBlocksKeepsItsThumbnail) {
    AddGif(kAnimated, "01.gif", kRedThenGreen, false);
    LoadAll(kAnimated);
    model.SetUpAnimation();
    for (int tick = 0; tick < 3; ++tick) EXPECT_FALSE(model.AnimationStep());
    // The red is the first frame, drawn by the thumbnail pass and left alone by the three refused
    // steps.
    EXPECT_EQ(StripAt(CellRect(0).left(), CellRect(0).top()), qRgb(255, 0, 0));
}

}  // namespace
