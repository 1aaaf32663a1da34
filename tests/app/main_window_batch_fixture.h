#pragma once

#include <QDir>
#include <QFile>
#include <memory>

#include "app/output_window.h"
#include "batch/batch_run.h"
#include "batch/decoder_prober.h"
#include "dialogs/log_window.h"
#include "effects/frame_effects.h"
#include "machine_fakes.h"
#include "main_window_fixture.h"
#include "media/decoder.h"
#include "media/encoder.h"
#include "output/output_profile_model.h"
#include "support/test_clips.h"

// The main window with the real batch, its output window and the log window, as the program
// puts them together. `BeforeBatch` lets a fixture give the window more (an editor) first.
class MainWindowBatchFixture : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        window = std::make_unique<TForm1>(
            MainServices{dialogs, shell, clock, realProber, *options, folder});
        BeforeBatch();
        batch = std::make_unique<BatchRun>(
            encoder, BatchSources{window->Jobs(), window->Layers(), effects, choices, *options});
        output = std::make_unique<TOutPut_form>(*batch, choices, window->Jobs(), dialogs,
                                                BatchEndServices{shell, power, sound}, *options);
        window->SetBatchWindows(*batch, *output, log);
    }

    void TearDown() override {
        if (encoder.Working()) encoder.Stop();
        output.reset();
        batch.reset();
    }

    virtual void BeforeBatch() {}

    // Copies of the silent clip, each in a folder of its own named after `tag`, added through
    // the main window.
    QStringList AddJobs(const QStringList& names, const QString& tag = "main_batch_") {
        QStringList paths;
        for (const QString& name : names) {
            const QString dir = QDir(test_clips::Folder()).filePath(tag + name);
            QDir(dir).removeRecursively();
            EXPECT_TRUE(QDir().mkpath(dir));
            const QString path = dir + "/" + name + ".mp4";
            EXPECT_TRUE(QFile::copy(test_clips::PathOf(test_clips::Clip::Silent), path));
            paths.append(path);
        }
        window->ProbeAndAdd(paths);
        return paths;
    }

    media::Decoder decoderForProbe;
    DecoderProber realProber{decoderForProbe};
    effects::FrameEffects effects;
    output::OutputProfileModel choices;
    RecordingPower power;
    RecordingSound sound;
    media::Encoder encoder;
    dialogs::TForm_log log;
    std::unique_ptr<TForm1> window;
    std::unique_ptr<BatchRun> batch;
    std::unique_ptr<TOutPut_form> output;
};
