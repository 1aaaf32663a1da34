/*
 * Checks the tip that comes with the scrolling check box: it shows on the first tick, is recorded
 * in the settings file, and stays away once recorded. SetUp gives every test its own settings file
 * in a temporary folder and one text layer for the check box to write to.
 */
#include <QCheckBox>
#include <QTemporaryDir>

#include "settings/setup_ini.h"
#include "text_editor_fixture.h"

namespace {

const QString kTip =
    "After activated the \"Scrolling\" function, you will can not \r"
    "use \"Tile\" and \"Distorted Text\" function.";

class ScrollTipTest : public TextEditorTest {
public:
    void SetUp() override {
        ini = std::make_unique<settings::SetupIni>(folder.path() + "/");
        Open();
        window->SetSetupFile(*ini);
        Click("ADD_TEXT_BUTTON");
    }
    void ClickScrolling() { QTest::mouseClick(Find<QCheckBox>("CheckBox14"), Qt::LeftButton); }

    // Declared before `ini`, so the folder is removed only after `ini` is destroyed.
    QTemporaryDir folder;
    std::unique_ptr<settings::SetupIni> ini;
};

TEST_F(ScrollTipTest, TheFirstTickShowsTheTipOnceAndRemembersIt) {
    ClickScrolling();
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].text, kTip);
    EXPECT_EQ(dialogs.messages[0].icon, platform::MessageIcon::None);
    EXPECT_EQ(ini->ScrollTip(), "1");
    EXPECT_TRUE(Text(0).Settings.Scroll);
    // Unticking and ticking again say nothing more.
    ClickScrolling();
    EXPECT_FALSE(Text(0).Settings.Scroll);
    ClickScrolling();
    EXPECT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(Text(0).Settings.Scroll);
}

TEST_F(ScrollTipTest, ATipAlreadyShownStaysQuiet) {
    // "1" is the value the first showing leaves behind, so the box must tick without a message.
    ini->SetScrollTip("1");
    ClickScrolling();
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_TRUE(Text(0).Settings.Scroll);
}

TEST_F(ScrollTipTest, FillingFromAScrollingLayerShowsTheTipToo) {
    Text(0).Settings.Scroll = true;
    // The new layer goes in at row 0 and pushes the scrolling one down to row 1.
    Click("ADD_TEXT_BUTTON");
    // Selecting the scrolling layer again ticks the box from its settings.
    window->Panel().SelectRow(1);
    EXPECT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(Find<QCheckBox>("CheckBox14")->isChecked());
}

}  // namespace
