/*
 * Drives the browse window as a user would, through clicks on named buttons, presses on the
 * picture strip and closing gestures, then checks the model, the painted canvas, the files on disk
 * and the path handed back. The fixture supplies the window and scripted dialogs: a test queues
 * answers or file choices before the click that uses them and reads the recorded requests
 * afterwards. Strip positions follow a cell pitch of 73 pixels.
 */
#include <QFileInfo>
#include <QScrollBar>
#include <functional>

#include "browse_window_fixture.h"
#include "library/picture_types.h"
#include "support/table_rows.h"

namespace {

using library::kCategoryCount;
using library::kProtectionCategory;
using library::kUserCategory;

constexpr int kLove = 2;
constexpr int kAnimated = 9;

TEST_F(BrowseWindowTest, IsTheFixedBrowseDialog) {
    EXPECT_EQ(window->windowTitle(), "Browse");
    EXPECT_EQ(window->size(), QSize(656, 188));
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    EXPECT_EQ(window->Box()->geometry().size(), QSize(656, 87));
    // Every control lies inside the client area and no two overlap.
    const auto buttons = window->findChildren<dialogs::ImageButton*>();
    // The count also guards the loop below, which would pass without checking anything if no
    // buttons were found.
    EXPECT_EQ(buttons.size(), kCategoryCount + 4);
    for (const auto* button : buttons) {
        EXPECT_TRUE(window->rect().contains(button->geometry()))
            << button->objectName().toStdString();
        EXPECT_FALSE(button->geometry().intersects(window->Box()->geometry()));
        for (const auto* other : buttons) {
            if (other == button) continue;
            EXPECT_FALSE(button->geometry().intersects(other->geometry()));
        }
    }
}

// Each showing starts over in Protection with its first picture, whatever was shown before.
TEST_F(BrowseWindowTest, EveryShowingStartsInProtection) {
    const QString first = AddFlat(kProtectionCategory, "01.png", {30, 30}, Qt::red);
    AddFlat(kProtectionCategory, "02.png", {30, 30}, Qt::red);
    AddFlat(kLove, "01.png", {30, 30}, Qt::red);
    Show();
    Click("category_Love");
    WaitForThumbnails();
    EXPECT_EQ(Model().Category(), kLove);
    // Hiding keeps the same window and model, so the second Show has old state to reset.
    window->hide();

    Show();
    EXPECT_EQ(Model().Category(), kProtectionCategory);
    EXPECT_EQ(Model().SelectedPath(), first);
    // The shown category is marked by disabling its button, so exactly one button is off.
    for (int category = 0; category < kCategoryCount; ++category)
        EXPECT_EQ(window->CategoryButton(category)->isEnabled(), category != kProtectionCategory)
            << category;
}

TEST_F(BrowseWindowTest, CategoryButtonSwitchesAndMarksItsCategory) {
    Show();
    Click("category_User");
    EXPECT_EQ(Model().Category(), kUserCategory);
    // The test made no such folder: switching to User is what creates it.
    EXPECT_TRUE(QFileInfo(ProgramFolder() + "Example/User").isDir());
    for (int category = 0; category < kCategoryCount; ++category)
        EXPECT_EQ(window->CategoryButton(category)->isEnabled(), category != kUserCategory)
            << category;
}

struct CloseRow {
    const char* name;
    // Gets the fixture as an argument because the table is built before any test object exists.
    std::function<void(BrowseWindowTest&)> gesture;
    int chosenIndex;  // -1: the editor's path stays
    QDialog::DialogCode result;
};

// The fixture already derives from the gtest base class, so the parameter comes in through the
// interface alone; TestWithParam would bring in that base a second time.
class BrowseCloseTest : public BrowseWindowTest, public ::testing::WithParamInterface<CloseRow> {};

// Positions count from the left of the strip: 73 + 30 = 103 falls in the second cell, index 1, and
// 2 * 73 + 30 = 176 in the third, index 2. The first picture is selected on showing, so neither
// index can come from the default.
const CloseRow kCloses[] = {
    {"double_click_takes_the_clicked_picture",
     [](auto& t) { QTest::mouseDClick(t.Canvas(), Qt::LeftButton, {}, QPoint(73 + 30, 30)); }, 1,
     QDialog::Accepted},
    {"ok_takes_the_selected_picture",
     [](auto& t) {
         t.PressStrip(2 * 73 + 30);
         t.Click("ok_BUTTON");
     },
     2, QDialog::Accepted},
    {"cancel_keeps_the_path",
     [](auto& t) {
         t.PressStrip(2 * 73 + 30);
         t.Click("cancel_button");
     },
     -1, QDialog::Rejected},
    {"closing_keeps_the_path", [](auto& t) { t.window->close(); }, -1, QDialog::Rejected},
    {"escape_keeps_the_path", [](auto& t) { QTest::keyClick(t.window.get(), Qt::Key_Escape); }, -1,
     QDialog::Rejected},
};

TEST_P(BrowseCloseTest, HandsBackTheConfirmedPictureOnly) {
    QStringList files;
    for (const char* name : {"01.png", "02.png", "03.png"})
        files.append(AddFlat(kProtectionCategory, name, {30, 30}, Qt::red));
    Show();
    GetParam().gesture(*this);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->result(), GetParam().result);
    const int chosen = GetParam().chosenIndex;
    EXPECT_EQ(path, chosen < 0 ? QString::fromLatin1(kPreviousPath) : files.at(chosen));
    // A closed window must leave no thumbnail work or animation running behind it.
    EXPECT_FALSE(window->ThumbnailsPending());
    EXPECT_FALSE(window->Animating());
}

INSTANTIATE_TEST_SUITE_P(Gestures, BrowseCloseTest, ::testing::ValuesIn(kCloses), RowName());

TEST_F(BrowseWindowTest, PressesSelectByPositionAndIgnoreTheRightButton) {
    for (const char* name : {"01.png", "02.png", "03.png"})
        AddFlat(kProtectionCategory, name, {30, 30}, Qt::red);
    Show();
    // 75 is two pixels into the second pitch of 73, so the gap counts towards the cell after it.
    PressStrip(75);  // in the gap before the second cell
    EXPECT_EQ(Model().Selection(), 1);
    PressStrip(2 * 73 + 30, Qt::RightButton);
    EXPECT_EQ(Model().Selection(), 1);
    // 224 would be index 3, which three pictures do not have; the selection stays instead of being
    // cleared.
    PressStrip(3 * 73 + 5);  // past the last cell
    EXPECT_EQ(Model().Selection(), 1);
    PressStrip(2 * 73 + 30, Qt::MiddleButton);
    EXPECT_EQ(Model().Selection(), 2);
    // The painted strip follows the selection.
    EXPECT_EQ(Canvas()->Picture(), Model().PaintedStrip());
}

// Three pictures leave the rest of the box white, with nothing to scroll.
TEST_F(BrowseWindowTest, FewPicturesFillTheBoxWithoutScrolling) {
    for (const char* name : {"01.png", "02.png", "03.png"})
        AddFlat(kProtectionCategory, name, {30, 30}, Qt::red);
    Show();
    EXPECT_EQ(Canvas()->width(), 656);
    EXPECT_EQ(window->Box()->horizontalScrollBar()->maximum(), 0);
    // x = 237 lies past the three cells, which end near 219, and 655 is the last column of the
    // canvas.
    EXPECT_EQ(Canvas()->Picture().pixel(3 * 73 + 18, 40), qRgb(255, 255, 255));
    EXPECT_EQ(Canvas()->Picture().pixel(655, 80), qRgb(255, 255, 255));
}

TEST_F(BrowseWindowTest, OkWithoutAPictureDoesNothing) {
    const QString only = AddFlat(kProtectionCategory, "01.png", {30, 30}, Qt::red);
    Show();
    // With no answer queued, the fixture's dialogs let the deletion through, so the category is
    // empty from here on.
    Click("del_button");
    EXPECT_FALSE(QFileInfo::exists(only));
    EXPECT_EQ(Model().Selection(), -1);
    Click("ok_BUTTON");
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(path, QString::fromLatin1(kPreviousPath));
    // With nothing selected there is nothing to ask about.
    Click("del_button");
    EXPECT_EQ(dialogs.messages.size(), 1);
}

TEST_F(BrowseWindowTest, AddingAPictureCopiesItAndShowsTheUserCategoryAtItsEnd) {
    // Two digits padded with zeros, 01.png to 10.png, so the added picture becomes number 11 and
    // keeps its upper-case extension.
    for (int n = 1; n <= 10; ++n)
        AddFlat(kUserCategory, QString("%1.png").arg(n, 2, 10, QChar('0')), {30, 30}, Qt::red);
    const QString picked = scratch.filePath("logo.PNG");
    test_pictures::WriteFlat(picked, {40, 20}, Qt::blue);
    Show();
    dialogs.fileChoices.push_back({picked});
    Click("browse_button");

    ASSERT_EQ(dialogs.fileRequests.size(), 1);
    EXPECT_EQ(dialogs.fileRequests.at(0).title, "Load Watermark.");
    EXPECT_EQ(dialogs.fileRequests.at(0).filters, library::PictureOpenFilters());
    EXPECT_TRUE(QFileInfo::exists(Folder(kUserCategory) + "11.PNG"));
    EXPECT_EQ(Model().Category(), kUserCategory);
    EXPECT_FALSE(window->CategoryButton(kUserCategory)->isEnabled());
    EXPECT_EQ(Model().Files().size(), 11);
    EXPECT_GT(window->Box()->ScrollPosition(), 0);
    EXPECT_EQ(window->Box()->ScrollPosition(),
              window->Box()->Canvas()->width() - window->Box()->viewport()->width());
}

TEST_F(BrowseWindowTest, CancelledFileDialogChangesNothing) {
    AddFlat(kProtectionCategory, "01.png", {30, 30}, Qt::red);
    Show();
    // No file choice is queued, which the scripted dialog reports as a cancel.
    Click("browse_button");
    EXPECT_EQ(dialogs.fileRequests.size(), 1);
    EXPECT_EQ(Model().Category(), kProtectionCategory);
    EXPECT_FALSE(QFileInfo::exists(ProgramFolder() + "Example/User"));
}

TEST_F(BrowseWindowTest, DeleteAsksThenDeletesAndKeepsTheScrollPosition) {
    QStringList files;
    for (int n = 1; n <= 12; ++n)
        files.append(AddFlat(kProtectionCategory, QString("%1.png").arg(n, 2, 10, QChar('0')),
                             {30, 30}, Qt::red));
    Show();
    // Scrolled first to show that the press uses strip coordinates: 4 * 73 + 30 = 322 is in the
    // fifth cell whatever the scroll position.
    window->Box()->SetScrollPosition(150);
    PressStrip(4 * 73 + 30);
    ASSERT_EQ(Model().Selection(), 4);

    dialogs.answers.push_back(platform::MessageAnswer::No);
    Click("del_button");
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages.at(0).caption, "Tips");
    EXPECT_EQ(dialogs.messages.at(0).text, "Are you sure delete the image watermark?");
    EXPECT_EQ(dialogs.messages.at(0).buttons, platform::MessageButtons::YesNo);
    EXPECT_TRUE(QFileInfo::exists(files.at(4)));

    dialogs.answers.push_back(platform::MessageAnswer::Yes);
    Click("del_button");
    EXPECT_FALSE(QFileInfo::exists(files.at(4)));
    EXPECT_EQ(Model().Files().size(), 11);
    EXPECT_EQ(Model().Selection(), 0);
    // With eleven pictures left, the strip must still be at least 806 pixels wide for 150 to be
    // reachable in a 656 pixel view.
    EXPECT_EQ(window->Box()->ScrollPosition(), 150);
}

// The selected GIF plays in its cell on the animation timer; another picture stops it.
TEST_F(BrowseWindowTest, SelectedGifAnimatesInItsCell) {
    AddGif(kAnimated, "01.gif", kRedThenGreen);
    AddFlat(kAnimated, "02.png", {30, 30}, Qt::blue);
    Show();
    Click("category_Animated");
    EXPECT_TRUE(window->Animating());
    const QPoint middle = library::CellRect(0).center();
    // The pixel is read from the canvas, so this waits for the animation to reach the screen and
    // not only for the timer to start.
    EXPECT_TRUE(WaitUntil([&] { return Canvas()->Picture().pixel(middle) == qRgb(0, 255, 0); }));

    PressStrip(73 + 30);
    EXPECT_FALSE(window->Animating());
    // Selecting the GIF again restarts it, so that the close below has a running animation to
    // stop.
    PressStrip(30);
    EXPECT_TRUE(window->Animating());
    window->close();
    EXPECT_FALSE(window->Animating());
}

}  // namespace
