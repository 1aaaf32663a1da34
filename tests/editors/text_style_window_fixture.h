#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <deque>
#include <memory>
#include <optional>

#include "editors/windows/text_style_layout.h"
#include "editors/windows/text_style_window.h"
#include "layers/text_layer.h"
#include "recording_style_host.h"

// The font and style window over a recording text editor, showing a text layer whose values
// differ from the window's start values, with a colour dialog answered in advance.
class TextStyleWindowTest : public ::testing::Test {
public:
    void SetUp() override {
        layers::TMyTEXT_LAYER& s = layer.Settings;
        s.FontSize = 24;
        s.LineSpacing = 10;
        s.LetterSpacing = 5;
        s.ShadowOffset = 3;
        s.StrokeWidth = 2;
        s.RadiusX = 150;
        s.RadiusY = 90;
        s.ArcStart = 170;
        s.ArcEnd = -170;
        host.layer = &layer;
        host.memo = layer.Lines;
        window = std::make_unique<editors::TTEXT_setup_Form>(
            host, nullptr, [this](QWidget*, uint32_t current) -> std::optional<uint32_t> {
                chooserCalls.push_back(current);
                if (colourAnswers.empty()) return std::nullopt;
                const std::optional<uint32_t> answer = colourAnswers.front();
                colourAnswers.pop_front();
                return answer;
            });
        window->ShowSettings(layer.Settings);
        window->show();
        host.ResetCounts();
    }

    template <typename T = QWidget>
    T* Find(const char* name) const {
        T* found = window->findChild<T*>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // The middle of a control's place on the window, in client pixels.
    static QPoint Middle(const char* name) {
        return editors::text_style_layout::PlaceOf(name).center();
    }

    // Clicks the window at the middle of `name`'s place, on whatever control is there.
    void ClickOn(const char* name, Qt::MouseButton button = Qt::LeftButton) {
        const QPoint at = Middle(name);
        QWidget* target = window->childAt(at);
        ASSERT_NE(target, nullptr) << name;
        QTest::mouseClick(target, button, Qt::NoModifier, target->mapFrom(window.get(), at));
    }

    void KeyOn(const char* name, Qt::Key key, int times = 1) {
        QWidget* control = Find(name);
        for (int i = 0; i < times; ++i) QTest::keyClick(control, key);
    }

    layers::TTextLayer layer{QStringList{"Sample text"}};
    RecordingStyleHost host;
    std::deque<std::optional<uint32_t>> colourAnswers;
    std::vector<uint32_t> chooserCalls;
    std::unique_ptr<editors::TTEXT_setup_Form> window;
};
