#include <gtest/gtest.h>

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include "output/build_output_options.h"
#include "project/output_choices.h"
#include "project/project.h"
#include "support/table_rows.h"

// Files of version 1 (no "version"; the output window's control names and shown texts) and of
// version 2 (stable keys and values) describe the same jobs.
namespace {

using output::OutputList;

QByteArray ReadFile(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

project::Project Load(const QByteArray& json) {
    project::Project project;
    QString error;
    EXPECT_TRUE(project::LoadProject(json, project, error)) << error.toStdString();
    return project;
}

// The option text and output name the builder makes of the choices for one fixed job.
QString OptionText(const project::OutputChoices& choices) {
    output::OutputProfileModel model;
    QString error;
    EXPECT_TRUE(project::MakeOutputChoices(choices, model, error)) << error.toStdString();
    output::BuildContext context;
    context.folder = QStringLiteral("/out/");
    context.processorCount = 1;
    context.fileExists = [](const QString&) { return false; };
    context.hasEncoder = [](const QString&) { return true; };
    const media::TOutputOptions built =
        output::BuildOutputOptions({"/in/clip.mp4", 1200000, 128000, 640, 360}, model, context);
    return built.FileName + QStringLiteral(" |") + built.Options;
}

struct ExampleRow {
    const char* name;
    const char* file;      // in examples/ (version 2) and tests/project/v1/ (version 1)
    const char* expected;  // a part of the option text the choices must give
};

class ExampleFormsTest : public ::testing::TestWithParam<ExampleRow> {};

TEST_P(ExampleFormsTest, BothFormsGiveTheSameJob) {
    const ExampleRow& row = GetParam();
    const QByteArray current = ReadFile(QStringLiteral(TESSALON_EXAMPLES_DIR "/") + row.file);
    const QByteArray first = ReadFile(QStringLiteral(TESSALON_V1_DIR "/") + row.file);
    EXPECT_EQ(QJsonDocument::fromJson(current).object()["version"].toInt(), 2);
    EXPECT_FALSE(QJsonDocument::fromJson(first).object().contains("version"));
    EXPECT_FALSE(current.contains("ComboBox_format")) << "the example is of version 2";

    const project::Project fromCurrent = Load(current);
    const project::Project fromFirst = Load(first);
    ASSERT_FALSE(fromCurrent.Layers.empty());
    // Layers, effects and choices written again are the same text.
    EXPECT_EQ(project::SaveProject(fromCurrent), project::SaveProject(fromFirst));
    EXPECT_EQ(fromCurrent.Output, fromFirst.Output);
    const QString options = OptionText(fromCurrent.Output);
    EXPECT_EQ(options, OptionText(fromFirst.Output));
    EXPECT_TRUE(options.contains(QLatin1String(row.expected))) << options.toStdString();
}

const ExampleRow kExamples[] = {
    {"watermark", "watermark.json", "-b:v 2000k -b:a 128k"},
    {"stamped", "stamped.json", "/out/clip_(new).mp4 |"},
    {"logo_and_frame", "logo_and_frame.json", "-b:v 2000k -b:a 128k"},
};

INSTANTIATE_TEST_SUITE_P(Project, ExampleFormsTest, ::testing::ValuesIn(kExamples), RowName());

// What the window held when it wrote the two files of tests/project/v1/window_*.json, before
// files had versions: the job of the window tests, and every list of DVD at its last entry.
project::Project WindowJob() {
    layers::LayerList list;
    auto text = std::make_unique<layers::TTextLayer>(QStringList{"Tessalon", "2026"});
    text->Settings.Opacity = 180;
    text->Settings.X = 12.5;
    text->AddKey();
    text->Keys.back()->KeyTime = 0;
    text->Settings.Opacity = 40;
    text->AddKey();
    text->Keys.back()->KeyTime = 500000;
    text->LastKey = text->Keys.back().get();
    list.Insert(0, std::move(text));

    project::ImageLayerSpec image;
    image.Picture = QStringLiteral("logos/logo.png");
    image.Settings.X = 0;
    image.Settings.Y = 0;
    image.Settings.Opacity = 255;
    bool read = false;
    list.Insert(1, project::BuildImageLayer(image, read));

    auto frame = std::make_unique<layers::TSignLayer>(layers::kShapeRectangle);
    frame->Settings.Points = {{layers::RealToFixed(2), layers::RealToFixed(3)},
                              {layers::RealToFixed(30), layers::RealToFixed(20)}};
    frame->Settings.Color = 0x00FFFFFF;
    frame->Settings.LineWidth = 2;
    list.Insert(2, std::move(frame));

    effects::TEffectSettings effects;
    effects.Brightness = 20;
    output::OutputProfileModel choices;
    choices.SelectFormat(output::kMp4);
    choices.Select(OutputList::VideoBitrate, 1);
    choices.Select(OutputList::AudioBitrate, 1);
    choices.SetTextCheck(false);
    return project::CaptureProject(list, effects, choices);
}

project::Project WindowDvd() {
    output::OutputProfileModel dvd;
    dvd.SelectFormat(output::kDvd);
    dvd.SetVbr(true);
    for (int i = 1; i < output::kOutputListCount; ++i) {
        const auto list = static_cast<OutputList>(i);
        if (dvd.List(list).enabled)
            dvd.Select(list, static_cast<int>(dvd.List(list).entries.size()) - 1);
    }
    return project::CaptureProject(layers::LayerList{}, {}, dvd);
}

struct WindowRow {
    const char* name;
    const char* file;  // in tests/project/v1/
    project::Project (*job)();
    const char* expected;  // a part of the option text
};

class WindowFileTest : public ::testing::TestWithParam<WindowRow> {};

TEST_P(WindowFileTest, AFileTheWindowWroteBeforeVersionsOpensAsTheJobItHeld) {
    const WindowRow& row = GetParam();
    const project::Project loaded = Load(ReadFile(QStringLiteral(TESSALON_V1_DIR "/") + row.file));
    const project::Project held = row.job();
    EXPECT_EQ(project::SaveProject(loaded), project::SaveProject(held));
    EXPECT_EQ(loaded.Output, held.Output);
    const QString options = OptionText(loaded.Output);
    EXPECT_EQ(options, OptionText(held.Output));
    EXPECT_TRUE(options.contains(QLatin1String(row.expected))) << options.toStdString();

    // Saved again it is of version 2 and reads back as the same job.
    const QByteArray saved = project::SaveProject(loaded);
    EXPECT_EQ(QJsonDocument::fromJson(saved).object()["version"].toInt(), 2);
    EXPECT_EQ(Load(saved).Output, held.Output);
    EXPECT_EQ(project::SaveProject(Load(saved)), saved);
}

const WindowRow kWindowFiles[] = {
    {"job", "window_job.json", WindowJob, "-b:v 64k -b:a 16k"},
    {"dvd_with_vbr", "window_dvd.json", WindowDvd, "-target ntsc-dvd"},
};

INSTANTIATE_TEST_SUITE_P(Project, WindowFileTest, ::testing::ValuesIn(kWindowFiles), RowName());

}  // namespace
