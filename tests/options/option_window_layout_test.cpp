/*
 * Checks the geometry of the shown options window: controls stay inside their parent and apart
 * from each other, the jobs row has its place, and texts have room. The tests call Show first, so
 * they measure the window as it appears on screen.
 */
#include <QLabel>

#include "option_window_fixture.h"
#include "options/option_layout.h"

namespace {

// The controls that sit side by side on the window; the background lies under all of them.
QList<QWidget*> PlacedControls(const QWidget& parent) {
    QList<QWidget*> controls;
    for (QWidget* child : parent.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        // Labels are left out because the background would overlap everything. That also drops
        // JobsAtOnceLabel, whose position has a test of its own below.
        if (!qobject_cast<QLabel*>(child) && !child->isWindow()) controls << child;
    }
    return controls;
}

void ExpectSideBySideWithin(const QWidget& parent) {
    const QList<QWidget*> controls = PlacedControls(parent);
    ASSERT_FALSE(controls.isEmpty()) << parent.objectName().toStdString();
    for (qsizetype i = 0; i < controls.size(); ++i) {
        const QWidget* a = controls.at(i);
        // geometry() is given in the parent's coordinates, so it is compared with the parent's
        // rect(), which starts at 0,0.
        EXPECT_TRUE(parent.rect().contains(a->geometry())) << a->objectName().toStdString();
        // Starting at i + 1 compares each pair once and keeps a control from being tested against
        // itself.
        for (qsizetype j = i + 1; j < controls.size(); ++j) {
            const QWidget* b = controls.at(j);
            EXPECT_FALSE(a->geometry().intersects(b->geometry()))
                << a->objectName().toStdString() << " and " << b->objectName().toStdString();
        }
    }
}

TEST_F(OptionWindowTest, NoControlOverlapsAnotherOrLeavesTheWindow) {
    Show();
    ExpectSideBySideWithin(*window);
    ExpectSideBySideWithin(*Control<QWidget>("grpPriority"));
}

TEST_F(OptionWindowTest, TheJobsAtOnceRowSitsInThePriorityPanelBelowTheRadios) {
    Show();
    const QWidget* label = Control<QWidget>("JobsAtOnceLabel");
    const QWidget* box = Control<QWidget>("JobsAtOnce");
    // These rectangles can be compared directly only while the label, the box and the radio group
    // share one parent.
    const QRect radios = Control<QWidget>("grpPriority")->geometry();
    for (const QWidget* control : {label, box}) {
        EXPECT_TRUE(options::layout::kPriorityPanel.contains(control->geometry()))
            << control->objectName().toStdString();
        EXPECT_GT(control->y(), radios.bottom()) << control->objectName().toStdString();
    }
    EXPECT_LT(label->geometry().right(), box->x());
}

TEST_F(OptionWindowTest, EveryTextFitsItsControl) {
    Show();
    QList<QWidget*> texts;
    for (auto* button : window->findChildren<QAbstractButton*>()) texts << button;
    for (auto* list : window->findChildren<QComboBox*>()) texts << list;
    texts << Control<QWidget>("JobsAtOnce") << Control<QWidget>("JobsAtOnceLabel");
    // Six radios, two check boxes, two lists, and the jobs box with its label. A new button or
    // list breaks the count, which keeps the search from silently missing or gaining controls.
    ASSERT_EQ(texts.size(), 6 + 2 + 2 + 2);
    for (QWidget* control : texts) {
        const QSize needed = control->sizeHint();
        EXPECT_GE(control->width(), needed.width()) << control->objectName().toStdString();
        EXPECT_GE(control->height(), needed.height()) << control->objectName().toStdString();
    }
}

}  // namespace
