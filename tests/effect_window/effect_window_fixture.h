#pragma once

#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>
#include <memory>

#include "dialogs/image_button.h"
#include "effect_window/effect_window.h"
#include "effects/frame_effects.h"
#include "media/decoder.h"
#include "support/scripted_dialogs.h"
#include "support/table_rows.h"
#include "support/test_clips.h"

// The effect window over a real generated clip, with the pipeline, decoder and message boxes
// the main window would lend it.
class EffectWindowTest : public ::testing::Test {
public:
    static constexpr int64_t kSecond = 1000000;

    // The clip's duration, as the job list measured it.
    static int64_t DurationOf(const QString& path) {
        media::Decoder probe;
        if (!probe.Open(path)) return -1;
        return probe.FileStreamInfo().Duration;
    }

    // Makes the window for `path` and shows it; showing opens the video.
    void Open(const QString& path, int64_t duration) {
        job = {path, duration};
        effects.Random.Seed(7);
        window = std::make_unique<effect_window::Teffect_form>(effects, decoder, dialogs,
                                                               [this] { return job; });
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    void OpenClip(test_clips::Clip clip) {
        const QString path = test_clips::PathOf(clip);
        ASSERT_FALSE(path.isEmpty());
        Open(path, DurationOf(path));
    }

    template <typename T = QWidget>
    T* Find(const char* name) const {
        T* found = window->findChild<T*>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    dialogs::ImageButton* Button(const char* name) const {
        return Find<dialogs::ImageButton>(name);
    }
    dialogs::ImageButton* EffectButton(effect_window::EffectKind kind) const {
        const QByteArray name = "EffectButton" + QByteArray::number(static_cast<int>(kind));
        return Button(name.constData());
    }
    QString Text(const char* name) const { return Find<QLabel>(name)->text(); }
    int ThumbLeft() const { return Button("EJD_BUTTON")->x(); }
    int SeekLeft() const { return Button("JD_Button")->x(); }

    void Click(const char* name) { QTest::mouseClick(Button(name), Qt::LeftButton); }
    void Choose(effect_window::EffectKind kind) {
        QTest::mouseClick(EffectButton(kind), Qt::LeftButton);
    }

    // Presses a thumb, moves the pointer `dx` screen pixels and, unless told to hold on,
    // lets go.
    static void DragThumb(QWidget* thumb, int dx, bool release = true) {
        QPoint cursor = thumb->mapToGlobal(QPoint(4, 4));
        QTest::mousePress(thumb, Qt::LeftButton, {}, thumb->mapFromGlobal(cursor));
        cursor.rx() += dx;
        QTest::mouseMove(thumb, thumb->mapFromGlobal(cursor));
        if (release) QTest::mouseRelease(thumb, Qt::LeftButton, {}, thumb->mapFromGlobal(cursor));
    }
    void DragEffectThumb(int dx) { DragThumb(Button("EJD_BUTTON"), dx); }

    // What the batch makes of the frame on the left, drawn with the same random numbers.
    QImage BatchResultOf(const QImage& frame, uint64_t seed) {
        QImage copy = frame.copy();
        effects.Random.Seed(seed);
        effects.ApplyFrameEffects(copy, true);
        return copy.convertToFormat(QImage::Format_RGB32);
    }
    // The right-hand preview rendered afresh from the left frame with the same random numbers.
    QImage PreviewOf(uint64_t seed) {
        effects.Random.Seed(seed);
        window->RenderEffects();
        return window->EffectFrame().convertToFormat(QImage::Format_RGB32);
    }

    // The grey of the left frame's first pixel; Clip::GreyRamp shows its frame number so.
    int FrameGrey() const { return qRed(window->OriginalFrame().pixel(0, 0)); }

    effects::FrameEffects effects;
    media::Decoder decoder;
    ScriptedDialogs dialogs;
    effect_window::EffectJob job;
    std::unique_ptr<effect_window::Teffect_form> window;
};
