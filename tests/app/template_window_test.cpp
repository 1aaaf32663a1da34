/*
 * Drives the window's File menu with scripted dialogs and checks that a watermark job survives
 * saving, opening, refusal and a move of its folder. Paths and answers are queued in the dialogs
 * before a menu item is triggered; what was shown is read from the recorded requests and messages
 * afterwards. JobText, taken before and after, tells whether layers, effects and output choices
 * are the same, and the address of the first layer tells whether the layers were left alone. The
 * recent list is checked through the controller, Setup.ini and the submenu's own actions.
 */
#include <QMenu>

#include "template_fixture.h"

namespace {

using Answer = platform::MessageAnswer;
using TemplateWindow = TemplateFixture;

// Saves a job, wipes the window's state and opens the file, so whatever JobText finds afterwards
// can only have come from the file.
TEST_F(TemplateWindow, ASavedJobOpensAgainAsItWas) {
    DesignAJob(logo);
    const QByteArray designed = JobText();
    const QString path = folderOfTemplates + "/job.json";
    ASSERT_TRUE(SaveFromMenu(path));
    const platform::SaveFileRequest& request = dialogs.saveRequests.constLast();
    EXPECT_EQ(request.defaultSuffix, "json");
    EXPECT_TRUE(request.filters.constFirst().contains("*.json"));

    // Layers, effects and choices are separate objects, so each is reset by itself. Without the
    // last two resets, a file that lost its effects or output choices would still compare equal.
    window->Layers().Clear();
    effects = {};
    choices = output::OutputProfileModel();
    OpenFromMenu(path);
    EXPECT_TRUE(dialogs.messages.isEmpty()) << "no layers: nothing to ask";
    // The saved file names the logo relative to its folder, while JobText uses absolute paths, so
    // equality also needs the path to be resolved on reading.
    EXPECT_EQ(JobText(), designed);
    EXPECT_EQ(window->Layers().Count(), 3);

    // Opening over the same job after the question leaves it the same.
    OpenFromMenu(path);
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(JobText(), designed);
}

// The job of DesignAJob(logo) as the window saved it before files had versions: the output
// choices by control name and shown text, the blend mode by the list's text.
const char* const kSavedBeforeVersions = R"(
{"effects": {"Blur": 0, "Brightness": 20, "Contrast": 0, "Emboss": 0, "MirrorHorizontal": 0,
  "MirrorVertical": 0, "Mosaic": 0, "Noise": 0, "OldFilm": 0, "Saturation": 0, "Sharpen": 0},
 "layers": [
  {"AlignCenter": false, "AlignLeft": true, "AlignRight": false, "ArcEnd": -179,
    "ArcStart": 180, "AutoSize": false, "Bold": false, "Circle": false, "Color": "#FF0000",
    "Enabled": true, "FadeEnd": false, "FadeStart": false, "FillColor": "#FFFF00",
    "FontName": "Arial", "FontSize": 18, "FontSizeRatio": 0, "Italic": false,
    "Keys": [{"KeyTime": 0, "Opacity": 180}, {"KeyTime": 500000}], "LetterSpacing": 0,
    "LineSpacing": 0, "LineSpacingRatio": 0, "Lines": ["Tessalon", "2026"], "Opacity": 40,
    "RadiusX": 100, "RadiusY": 100, "Rotation": 0, "RotationDial": 0, "ScaleX": 100,
    "ScaleY": 100, "Scroll": false, "ScrollBoxSize": 200, "ScrollLoop": false,
    "ScrollSpeed": 50, "ScrollVertical": 0, "Shadow": false, "ShadowColor": "#000000",
    "ShadowOffset": 2, "Stroke": false, "StrokeFill": false, "StrokeWidth": 1, "Tile": false,
    "TileGap": 0, "X": 12.5, "Y": 30, "kind": "text"},
  {"AutoSize": false, "BlendMode": "Normal", "Enabled": true, "HeightPercent": 100,
    "HeightRatio": 0, "KeepLooping": true, "Opacity": 255, "Picture": "logos/logo.png",
    "Rotation": 0, "RotationDial": 0, "Tile": false, "TileGap": 0, "WidthPercent": 100,
    "WidthRatio": 0, "X": 0, "Y": 0, "kind": "image"},
  {"Arrow": false, "ArrowSize": 8, "Closed": false, "Color": "#FFFFFF", "Enabled": true,
    "Fill": false, "FillColor": "#FFFF00", "LineWidth": 2, "Opacity": 255,
    "Points": [[2, 3], [30, 20]], "Rotation": 0, "RotationDial": 0, "Shape": "rectangle",
    "X": 50, "Y": 50, "kind": "shape"}
 ],
 "output": {"AudioBitrate": "16", "AudioVolume": "Keep Original", "Audio_Encoder": "AAC",
   "Audio_SampleRate": "Keep Original",
   "ComboBox_format": "MP4  (*.mp4) Optimized for portable device", "Norm": "Auto",
   "VBR_CHECK": false, "VideoBitrate": "64", "Video_Encoder": "MPEG4",
   "cboFrameSize": "Keep Original", "grpAspectRatio": "Auto", "grpAudioChannels": "Stereo",
   "grpFrameRate": "Keep Original", "text_check": false}})";

// The old text describes the same job as DesignAJob(logo), so the two must be changed together:
// brightness 20, opacities 180 and 40, rectangle points (2, 3) and (30, 20). Saving again must
// then write the new names and types, as when the bitrate "64" becomes the number 64.
TEST_F(TemplateWindow, AWatermarkSavedBeforeVersionsOpensAsItWasAndIsSavedAnew) {
    DesignAJob(logo);
    const QByteArray designed = JobText();
    const QString old = folderOfTemplates + "/old.json";
    QFile file(old);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(kSavedBeforeVersions);
    // Closing flushes the bytes to disk before the window reads the file by its path.
    file.close();

    window->Layers().Clear();
    effects = {};
    choices = output::OutputProfileModel();
    OpenFromMenu(old);
    // The streamed text is evaluated only when the check fails, that is when there is a last
    // message to read.
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.constLast().text.toStdString();
    EXPECT_EQ(JobText(), designed);

    const QString again = folderOfTemplates + "/again.json";
    ASSERT_TRUE(SaveFromMenu(again));
    const QJsonObject saved = FileObject(again);
    EXPECT_EQ(saved["version"].toInt(), 2);
    const QJsonObject output = saved["output"].toObject();
    EXPECT_EQ(output["format"].toString(), "mp4");
    EXPECT_EQ(output["videoBitrate"].toInt(), 64);
    EXPECT_EQ(output["audioBitrate"].toInt(), 16);
    // The default of true makes a missing "subtitles" key fail too: the file must hold an explicit
    // false.
    EXPECT_FALSE(output["subtitles"].toBool(true));
    EXPECT_FALSE(output.contains("ComboBox_format"));
    EXPECT_EQ(saved["layers"].toArray()[1].toObject()["BlendMode"].toString(), "normal");
}

// The file is saved while the window has no layers yet, so accepting it later must empty the job
// and refusing it must change nothing.
TEST_F(TemplateWindow, NoToTheQuestionKeepsTheLayers) {
    const QString path = folderOfTemplates + "/empty.json";
    ASSERT_TRUE(SaveFromMenu(path));
    DesignAJob(logo);
    const QByteArray designed = JobText();
    // Kept to compare addresses: equal text would also result from layers rebuilt with the same
    // content, an equal address shows that the object itself stayed.
    const layers::TLayer* first = &window->Layers().At(0);

    // The answer is queued first because the question is asked and answered while the menu item is
    // being triggered.
    dialogs.answers.push_back(Answer::No);
    OpenFromMenu(path);
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].text,
              "Opening a watermark replaces the current layers. Continue?");
    EXPECT_EQ(dialogs.messages[0].buttons, platform::MessageButtons::YesNo);
    EXPECT_EQ(&window->Layers().At(0), first);
    EXPECT_EQ(JobText(), designed);

    dialogs.answers.push_back(Answer::Yes);
    OpenFromMenu(path);
    EXPECT_EQ(window->Layers().Count(), 0) << dialogs.messages.constLast().text.toStdString();
    // DesignAJob set the brightness to 20, so 0 shows that opening replaces the effects along with
    // the layers.
    EXPECT_EQ(effects.Brightness, 0);
}

TEST_F(TemplateWindow, DamagedAndForeignFilesAreRefusedAndTheLayersStay) {
    struct Row {
        const char* name;
        QByteArray bytes;
        // A part of the message that must be shown; the file's path is looked for separately.
        QString reason;
    };
    // Covers broken JSON, an unknown name, a value out of range, a picture that can't be read and
    // a wrong top-level type. In the opacity row layers[0] is valid and only layers[1] fails, so
    // the row also shows that the good part of a refused file isn't taken over.
    const Row rows[] = {
        {"damaged", R"({"layers": [{"kind": "text", "Lines": ["Tess)", "not a JSON document"},
        {"foreign", R"({"name": "site", "dependencies": {"left-pad": "1.0"}})",
         R"(unknown name "dependencies" in the project)"},
        {"out of range", R"({"layers": [{"kind": "text", "Lines": ["a"]},
                                        {"kind": "image", "Picture": "a.png", "Opacity": 300}]})",
         "layers[1].Opacity: 300 is outside 0..255"},
        {"missing picture", R"({"layers": [{"kind": "image", "Picture": "gone.png"}]})",
         "layers[0].Picture: can not read"},
        {"not an object", "[1, 2, 3]", "a project must be a JSON object"},
    };
    // With layers present, an accepted file would bring up the question about replacing them. One
    // warning and no more therefore means the file was read and refused before that point.
    DesignAJob(logo);
    const QByteArray designed = JobText();
    const layers::TLayer* first = &window->Layers().At(0);
    for (const Row& row : rows) {
        const QString path = folderOfTemplates + "/" + row.name + ".json";
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(row.bytes);
        file.close();
        // Messages pile up across rows, so they are cleared for the count of one to belong to this
        // row alone.
        dialogs.messages.clear();
        OpenFromMenu(path);
        ASSERT_EQ(dialogs.messages.size(), 1) << row.name << ": refused before any question";
        const QString shown = dialogs.messages.constLast().text;
        EXPECT_TRUE(shown.contains(path)) << row.name << ": " << shown.toStdString();
        EXPECT_TRUE(shown.contains(row.reason)) << row.name << ": " << shown.toStdString();
        EXPECT_EQ(dialogs.messages.constLast().icon, platform::MessageIcon::Warning);
        EXPECT_EQ(&window->Layers().At(0), first) << row.name;
        EXPECT_EQ(JobText(), designed) << row.name;
    }
    EXPECT_TRUE(templates->Recent().isEmpty()) << "refused files are not remembered";
}

// Seven saves, t0 to t6, overflow the list of five: t0 and t1 drop out and t6 stands first.
TEST_F(TemplateWindow, TheRecentListHoldsTheLastFiveNewestFirst) {
    QStringList saved;
    for (int i = 0; i < 7; ++i) {
        saved.append(folderOfTemplates + QString("/t%1.json").arg(i));
        ASSERT_TRUE(SaveFromMenu(saved.constLast()));
    }
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(templates->Recent(), (QStringList{saved[6], saved[5], saved[4], saved[3], saved[2]}));

    // Opening an entry moves it to the front without a second copy.
    OpenFromMenu(saved[3]);
    EXPECT_EQ(templates->Recent(), (QStringList{saved[3], saved[6], saved[5], saved[4], saved[2]}));
    // The list is kept in Setup.ini, for the next start.
    EXPECT_EQ(settings::SetupIni(folder).RecentWatermarks(), templates->Recent());

    auto* menu = window->findChild<QMenu*>("RecentWatermarksMenu");
    ASSERT_NE(menu, nullptr);
    // Emitted by hand in place of showing the menu, so that the entries are up to date before they
    // are read.
    emit menu->aboutToShow();
    const QList<QAction*> entries = menu->actions();
    ASSERT_EQ(entries.size(), 5);
    // The text is a numbered mnemonic with the bare file name; the full path travels in the
    // action's data.
    EXPECT_EQ(entries[0]->text(), "&1 t3.json");
    EXPECT_EQ(entries[4]->data().toString(), saved[2]);

    // Moves the oldest entry to the front, which makes the order t2, t3, t6, t5, t4.
    entries[4]->trigger();
    EXPECT_EQ(templates->Recent().constFirst(), saved[2]);

    // An entry whose file has gone is refused and leaves the list.
    ASSERT_TRUE(QFile::remove(saved[5]));
    emit menu->aboutToShow();
    // The actions are fetched anew after the signal, as the earlier list shows the old order.
    // Index 3 is now t5, the file just removed.
    menu->actions()[3]->trigger();
    ASSERT_FALSE(dialogs.messages.isEmpty());
    EXPECT_TRUE(dialogs.messages.constLast().text.contains("does not exist"));
    EXPECT_EQ(templates->Recent(), (QStringList{saved[2], saved[3], saved[6], saved[4]}));
}

TEST_F(TemplateWindow, TheMenuItemsComeBeforeClose) {
    QStringList names;
    // The menu is found through the parent of its Close item; the cast gives null if that parent
    // isn't a menu.
    auto* file = qobject_cast<QMenu*>(Item("Close2")->parent());
    ASSERT_NE(file, nullptr);
    for (QAction* item : file->actions()) names.append(item->objectName());
    const qsizetype close = names.indexOf("Close2");
    EXPECT_LT(names.indexOf("OpenWatermark1"), close);
    EXPECT_LT(names.indexOf("SaveWatermarkAs1"), close);
    EXPECT_LT(names.indexOf("RecentWatermarks1"), close);
    // indexOf gives -1 for a name it can't find, which would also count as before Close, so this
    // shows that the item is really there.
    EXPECT_GE(names.indexOf("OpenWatermark1"), 0);
}

TEST_F(TemplateWindow, PicturesBelowTheTemplateFolderAreWrittenRelative) {
    ASSERT_TRUE(QDir(work.path()).mkpath("other"));
    const QString outside = work.path() + "/other/logo.png";
    WriteLogo(outside);
    struct Row {
        QString picture;
        QString written;
    };
    // The logo below the template's folder is written relative to it, the one beside that folder
    // keeps its absolute path.
    const Row rows[] = {{logo, "logos/logo.png"}, {outside, outside}};
    for (const Row& row : rows) {
        window->Layers().Clear();
        DesignAJob(row.picture);
        // Both rows save to the same path, so the second passes only if the file is really
        // overwritten.
        const QString path = folderOfTemplates + "/pictures.json";
        ASSERT_TRUE(SaveFromMenu(path));
        // DesignAJob puts the image second, between the text and the frame.
        const QJsonObject image = FileObject(path)["layers"].toArray()[1].toObject();
        EXPECT_EQ(image["Picture"].toString(), QDir::cleanPath(row.written));
    }
}

TEST_F(TemplateWindow, AMovedTemplateFolderStillOpensAndDrawsItsLogo) {
    DesignAJob(logo);
    ASSERT_TRUE(SaveFromMenu(folderOfTemplates + "/job.json"));
    // Takes the template and its logo along together. The old absolute path of the logo no longer
    // exists, so only a path resolved against the new folder can be read.
    ASSERT_TRUE(QDir(work.path()).rename("templates", "moved"));
    window->Layers().Clear();

    OpenFromMenu(work.path() + "/moved/job.json");
    EXPECT_TRUE(dialogs.messages.isEmpty());
    ASSERT_EQ(window->Layers().Count(), 3);
    auto* image = dynamic_cast<layers::TImageLayer*>(&window->Layers().At(1));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->PictureFile, work.path() + "/moved/logos/logo.png");

    // The logo is 8 by 6 pixels, opaque and placed at (0, 0), so it covers x 0 to 7 and y 0 to 5.
    // Pixel (3, 2) must take its colour and (40, 40) must stay white.
    QImage frame(64, 48, QImage::Format_RGB32);
    frame.fill(Qt::white);
    image->Draw(frame, true, 0);
    EXPECT_EQ(frame.pixelColor(3, 2), QColor(200, 10, 30));
    EXPECT_EQ(frame.pixelColor(40, 40), QColor(Qt::white));
}

}  // namespace
