#pragma once

#include <QAction>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <memory>

#include "app/template_controller.h"
#include "effects/effect_settings.h"
#include "layers/image_layer.h"
#include "layers/sign_layer.h"
#include "layers/text_layer.h"
#include "main_window_fixture.h"
#include "output/output_profile_model.h"
#include "project/project.h"

// A main window whose File menu reads and writes templates of its layers, a set of frame
// effects and output choices, as the program wires them.
class TemplateFixture : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        window = MakeWindow();
        templates = std::make_unique<TemplateController>(
            TemplateSources{window->Layers(), effects, choices}, dialogs, options->Ini());
        window->SetTemplates(templates.get());
        ASSERT_TRUE(QDir(work.path()).mkpath("templates/logos"));
        logo = folderOfTemplates + "/logos/logo.png";
        WriteLogo(logo);
    }

    static void WriteLogo(const QString& path) {
        QImage picture(8, 6, QImage::Format_RGB32);
        picture.fill(QColor(200, 10, 30));
        ASSERT_TRUE(picture.save(path, "PNG"));
    }

    QAction* Item(const char* name) const {
        return window->findChild<QAction*>(QLatin1String(name));
    }

    // A job as the editors and windows leave one: a keyed text, the logo, a frame, an effect
    // and choices away from the window's first ones.
    void DesignAJob(const QString& picture) {
        auto text = std::make_unique<layers::TTextLayer>(QStringList{"Tessalon", "2026"});
        text->Settings.Opacity = 180;
        text->Settings.X = 12.5;
        text->AddKey();
        text->Keys.back()->KeyTime = 0;
        text->Settings.Opacity = 40;
        text->AddKey();
        text->Keys.back()->KeyTime = 500000;
        text->LastKey = text->Keys.back().get();
        window->Layers().Insert(0, std::move(text));

        project::ImageLayerSpec image;
        image.Picture = picture;
        image.Settings.X = 0;
        image.Settings.Y = 0;
        image.Settings.Opacity = 255;
        bool read = false;
        window->Layers().Insert(1, project::BuildImageLayer(image, read));
        ASSERT_TRUE(read);

        auto frame = std::make_unique<layers::TSignLayer>(layers::kShapeRectangle);
        frame->Settings.Points = {{layers::RealToFixed(2), layers::RealToFixed(3)},
                                  {layers::RealToFixed(30), layers::RealToFixed(20)}};
        frame->Settings.Color = 0x00FFFFFF;  // as the editor's colour box sets it
        frame->Settings.LineWidth = 2;
        window->Layers().Insert(2, std::move(frame));

        effects.Brightness = 20;
        choices.SelectFormat(output::kMp4);
        choices.Select(output::OutputList::VideoBitrate, 1);
        choices.Select(output::OutputList::AudioBitrate, 1);
        choices.SetTextCheck(false);
    }

    // The whole job as a file would hold it, pictures as absolute paths.
    QByteArray JobText() const { return project::SaveProject(window->Layers(), effects, choices); }

    bool SaveFromMenu(const QString& path) {
        const int before = dialogs.saveRequests.size();
        dialogs.saveChoices.push_back(path);
        Item("SaveWatermarkAs1")->trigger();
        return dialogs.saveRequests.size() == before + 1 && QFile::exists(path);
    }

    void OpenFromMenu(const QString& path) {
        dialogs.fileChoices.push_back({path});
        Item("OpenWatermark1")->trigger();
    }

    static QJsonObject FileObject(const QString& path) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) return {};
        return QJsonDocument::fromJson(file.readAll()).object();
    }

    QTemporaryDir work;
    QString folderOfTemplates = work.path() + "/templates";
    QString logo;
    std::unique_ptr<TForm1> window;
    effects::TEffectSettings effects;
    output::OutputProfileModel choices;
    std::unique_ptr<TemplateController> templates;
};
