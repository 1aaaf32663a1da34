#pragma once

#include <gtest/gtest.h>

#include <QDoubleSpinBox>
#include <QPalette>
#include <QTest>
#include <QWidget>
#include <memory>
#include <vector>

#include "dialogs/artwork_theme.h"
#include "editors/windows/layer_list_panel.h"
#include "editors/windows/layer_list_view.h"
#include "layer_stack.h"

// The list panel of a text editor on a bare 896 x 585 window, over a text, an image and a
// shape layer, with an editor that records what the panel asks of it.
class LayerListPanelTest : public ::testing::Test {
public:
    static constexpr QRect kXBox{560, 440, 80, 22};
    static constexpr QRect kYBox{650, 440, 80, 22};

    void SetUp() override { Open(T); }

    void Open(int32_t editorKind, bool quietWhileClosing = false) {
        panel.reset();
        window = std::make_unique<QWidget>();
        window->setFixedSize(896, 585);
        QPalette dark = window->palette();
        dark.setColor(QPalette::Window, QColor(dialogs::theme::kWindow));
        window->setPalette(dark);
        window->setAutoFillBackground(true);
        editors::LayerListPlaces places;
        places.xBoxName = editorKind == T ? "text_x" : "IMAGE_x";
        places.yBoxName = editorKind == T ? "text_y" : "IMAGE_y";
        places.xBox = kXBox;
        places.yBox = kYBox;
        places.quietWhileClosing = quietWhileClosing;
        editors::LayerListHost host;
        host.renderPreview = [this] { ++renders; };
        host.paintTimeline = [this] { ++timelinePaints; };
        host.fillControls = [this](int row) {
            fills.push_back(row);
            EXPECT_TRUE(state.Updating);
        };
        panel = std::make_unique<editors::LayerListPanel>(window.get(), stack.list, state,
                                                          editorKind, places, host);
        window->show();
        panel->Rebuild();
        ResetCounts();
    }

    void ResetCounts() {
        renders = 0;
        timelinePaints = 0;
        fills.clear();
    }

    template <typename W = QWidget>
    W* Find(const char* name) const {
        W* found = window->findChild<W*>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // Clicks whatever control is at `at`, in the window's pixels.
    void ClickAt(QPoint at, Qt::MouseButton button = Qt::LeftButton) {
        QWidget* target = window->childAt(at);
        ASSERT_NE(target, nullptr) << at.x() << "," << at.y();
        QTest::mouseClick(target, button, Qt::NoModifier, target->mapFrom(window.get(), at));
    }

    // A place on a row of the list: (x, y) inside the row, in the row's own pixels.
    static QPoint OnRow(int row, int x, int y) { return {744 + x, 54 + row * 46 + y}; }
    static QPoint EyeOf(int row) { return OnRow(row, 20, 22); }
    static QPoint LabelOf(int row) { return OnRow(row, 100, 22); }

    LayerStack stack{T, I, S};
    editors::EditorState state;
    std::unique_ptr<QWidget> window;
    std::unique_ptr<editors::LayerListPanel> panel;
    int renders = 0;
    int timelinePaints = 0;
    std::vector<int> fills;
};
