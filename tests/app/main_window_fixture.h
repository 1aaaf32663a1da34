#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QMap>
#include <QTemporaryDir>
#include <QWidget>
#include <memory>
#include <utility>

#include "app/main_window.h"
#include "platform/clock.h"
#include "settings/options_model.h"
#include "support/recording_shell.h"
#include "support/scripted_dialogs.h"

// Where `control` sits in its main window's client area, whichever panel holds it; the menu
// bar, kept outside the scrolled page, sits at the window's own corner.
inline QPoint ClientPlace(const QWidget* control) {
    const QWidget* window = control->window();
    const QWidget* page = window->findChild<QWidget*>("Page");
    const QPoint corner =
        page && page->isAncestorOf(control) ? page->mapTo(window, QPoint(0, 0)) : QPoint(0, 0);
    return control->mapTo(window, QPoint(0, 0)) - corner;
}

// Takes every name that ends in ".mp4" for a video and refuses the rest; a name that ends in
// ".huge.mkv" is refused as too large.
class FakeProber final : public JobProber {
public:
    static inline const QString kTooLarge =
        QStringLiteral("8192x16 pixels, more than a job can take");

    std::unique_ptr<TList_item> Probe(const QString& fileName) override {
        probed.append(fileName);
        refusal = fileName.endsWith(".huge.mkv") ? kTooLarge : QString();
        if (!fileName.endsWith(".mp4")) return nullptr;
        auto item = std::make_unique<TList_item>();
        item->FileName = fileName;
        item->DisplayName = fileName;
        if (const auto rate = frameRates.find(fileName); rate != frameRates.end()) {
            item->FrameRateNum = rate->first;
            item->FrameRateDen = rate->second;
        }
        return item;
    }
    QString LastRefusal() const override { return refusal; }
    QStringList probed;
    QString refusal;
    // The frame rates it finds, by file name; 0/0 for the others.
    QMap<QString, std::pair<int, int>> frameRates;
};

// A main window over a scratch program folder, with scripted dialogs and a recording shell.
class MainWindowFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(QDir(folder).mkdir("Data"));
        options = std::make_unique<settings::OptionsModel>(settings::SetupIni(folder));
    }

    std::unique_ptr<TForm1> MakeWindow() {
        return std::make_unique<TForm1>(
            MainServices{dialogs, shell, clock, prober, *options, folder});
    }

    QTemporaryDir programFolder;
    QString folder = programFolder.path() + "/";
    ScriptedDialogs dialogs;
    RecordingShell shell;
    platform::FixedClock clock{QDateTime(QDate(2026, 12, 17), QTime(10, 0))};
    FakeProber prober;
    std::unique_ptr<settings::OptionsModel> options;
};
