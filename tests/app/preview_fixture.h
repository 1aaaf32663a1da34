#pragma once

#include <QSignalSpy>
#include <QTest>

#include "app/preview_panel.h"
#include "dialogs/image_button.h"
#include "main_window_fixture.h"
#include "player/player.h"
#include "support/test_clips.h"
#include "support/wait_until.h"

// A main window whose jobs are real clips, played through its own player.
class PreviewFixture : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        window = MakeWindow();
        ASSERT_TRUE(window->RequiredFilesFound());
        shown = std::make_unique<QSignalSpy>(&Player(), &media::Player::FrameShown);
        opened = std::make_unique<QSignalSpy>(&Player(), &media::Player::FileOpened);
    }
    void TearDown() override {
        if (window) Player().Stop(true);
    }

    media::Player& Player() { return window->PreviewPane().Player(); }
    PreviewPanel& Preview() { return window->PreviewPane(); }
    QWidget* Control(const char* name) { return window->findChild<QWidget*>(QLatin1String(name)); }
    // The control's left edge in the window's client area.
    int Left(const char* name) { return ClientPlace(Control(name)).x(); }
    bool Shown(const char* name) { return !Control(name)->isHidden(); }
    void Click(const char* name) {
        QTest::mouseClick(Control(name), Qt::LeftButton, {}, QPoint(4, 4));
    }

    // The clip copied under a name the job list takes for a video.
    static QString JobFile(test_clips::Clip clip, const QString& name) {
        const QString path = test_clips::CopyAs(clip, name);
        EXPECT_FALSE(path.isEmpty()) << "the ffmpeg tool could not make the clip";
        return path;
    }

    // Presses Play and waits until pictures are shown.
    void PlayUntilShown(int pictures = 1) {
        const qsizetype before = shown->count();
        Click("Play_Button");
        ASSERT_TRUE(WaitUntil([&] { return shown->count() >= before + pictures; }));
        ASSERT_TRUE(WaitUntil([&] { return Shown("Display") && Shown("Pause_Button"); }));
    }
    void PauseAndWait() {
        Click("Pause_Button");
        ASSERT_TRUE(WaitUntil([&] { return Player().Paused() && Shown("Play_Button"); }));
    }
    qint64 LastShownTime() const {
        return shown->isEmpty() ? -1 : shown->last().at(0).toLongLong();
    }

    // Seeks while paused and waits for the picture at `timeUs` (the last at or before it within
    // one frame of `frameUs`).
    void ShowPictureAt(qint64 timeUs, qint64 frameUs) {
        Player().Seek(timeUs);
        ASSERT_TRUE(WaitUntil([&] {
            const qint64 time = LastShownTime();
            return time <= timeUs && time > timeUs - frameUs;
        }));
    }

    // Drags a knob with the left button held, the cursor moving `dx` screen pixels per step,
    // as the pointer does while the knob has the mouse.
    class Drag {
    public:
        explicit Drag(QWidget* knob) : m_knob(knob), m_cursor(knob->mapToGlobal(QPoint(4, 4))) {
            QTest::mousePress(m_knob, Qt::LeftButton, {}, m_knob->mapFromGlobal(m_cursor));
        }
        void Move(int dx) {
            m_cursor.rx() += dx;
            QTest::mouseMove(m_knob, m_knob->mapFromGlobal(m_cursor));
        }
        void Release() {
            QTest::mouseRelease(m_knob, Qt::LeftButton, {}, m_knob->mapFromGlobal(m_cursor));
        }

    private:
        QWidget* m_knob;
        QPoint m_cursor;
    };

    std::unique_ptr<TForm1> window;
    std::unique_ptr<QSignalSpy> shown;
    std::unique_ptr<QSignalSpy> opened;
};
