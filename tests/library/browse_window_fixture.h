#pragma once

#include <QTest>
#include <memory>

#include "dialogs/image_button.h"
#include "library/strip_box.h"
#include "library/strip_geometry.h"
#include "library/watermark_browse.h"
#include "library_fixture.h"
#include "support/scripted_dialogs.h"
#include "support/wait_until.h"

// The "Browse" window over a program folder of its own, with the editor's path beside it.
class BrowseWindowTest : public LibraryFolderTest {
public:  // table rows drive the window through these
    static constexpr const char* kPreviousPath = "/pictures/previous.png";

    void SetUp() override {
        window = std::make_unique<library::Twatermark_browse>(path, ProgramFolder(), dialogs);
    }

    // Shows the window and lets the thumbnail pass finish.
    void Show() {
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        WaitForThumbnails();
    }
    void WaitForThumbnails() {
        ASSERT_TRUE(WaitUntil([&] { return !window->ThumbnailsPending(); }));
    }

    dialogs::ImageButton* Button(const char* name) const {
        auto* button = window->findChild<dialogs::ImageButton*>(QLatin1String(name));
        EXPECT_NE(button, nullptr) << name;
        return button;
    }
    void Click(const char* name) { QTest::mouseClick(Button(name), Qt::LeftButton); }
    library::StripCanvas* Canvas() const { return window->Box()->Canvas(); }
    void PressStrip(int x, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mouseClick(Canvas(), button, {}, QPoint(x, 30));
    }
    const library::LibraryModel& Model() const { return window->Model(); }

    QString path = QString::fromLatin1(kPreviousPath);
    ScriptedDialogs dialogs;
    std::unique_ptr<library::Twatermark_browse> window;
};
