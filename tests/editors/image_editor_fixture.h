/*
 * Sets up the image editor, its picture library and a temporary program folder for each test, and
 * offers helpers that drive them with mouse clicks. SetUp only writes the pictures; a test calls
 * Open when it is ready, so it can first add layers or change the state. The window works directly
 * on the fixture's layers, state, decoder and frame, which is how tests see the effect of a click.
 * The setup file lies in the same temporary folder, so a remembered picture does not carry over
 * from one test to the next.
 */
#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

#include "dialogs/image_button.h"
#include "editor_gestures.h"
#include "editors/model/editor_state.h"
#include "editors/windows/image_editor.h"
#include "editors/windows/layer_list_panel.h"
#include "layers/image_layer.h"
#include "layers/layer_list.h"
#include "library/library_categories.h"
#include "library/watermark_browse.h"
#include "media/decoder.h"
#include "settings/setup_ini.h"
#include "support/scripted_dialogs.h"
#include "support/test_clips.h"
#include "test_pictures.h"

// The image editor over a real generated clip with its picture library, both over a program
// folder of their own that holds a few pictures made here.
class ImageEditorTest : public ::testing::Test {
public:
    static constexpr int kProtection = library::kProtectionCategory;
    static constexpr int kAnimated = 9;

    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        // Ends in a slash because file names are appended to it directly.
        programFolder = folder.path() + "/";
        const QString protection = test_pictures::MakeCategoryFolder(programFolder, kProtection);
        // A 16 x 12 red picture: a quarter of the small clips' sides.
        ASSERT_TRUE(test_pictures::WriteFlat(protection + "01.png", {16, 12}, Qt::red));
        const QString animated = test_pictures::MakeCategoryFolder(programFolder, kAnimated);
        animatedPicture = animated + "01.gif";
        // Red, green and blue in turn, a tenth of a second each.
        ASSERT_TRUE(test_pictures::WriteGif(animatedPicture, {16, 12},
                                            {{QRect(0, 0, 16, 12), 1, 0, -1},
                                             {QRect(0, 0, 16, 12), 2, 0, -1},
                                             {QRect(0, 0, 16, 12), 3, 0, -1}}));
    }

    void Open(test_clips::Clip clip = test_clips::Clip::Seekable) {
        const QString path = test_clips::PathOf(clip);
        ASSERT_FALSE(path.isEmpty());
        // A separate decoder reads the duration, so the one handed to the window is still closed
        // when the window is activated.
        media::Decoder probe;
        ASSERT_TRUE(probe.Open(path));
        window = std::make_unique<editors::TADD_IMAGE_FORM>(
            editors::EditorWindow::Services{layers, state, decoder, frame, dialogs});
        // Comes before the library is made, because the setup file supplies the remembered path
        // that WatermarkImagePath() hands to the library.
        window->SetSetupFile(settings::SetupIni(programFolder));
        library = std::make_unique<library::Twatermark_browse>(window->WatermarkImagePath(),
                                                               programFolder, dialogs);
        window->SetLibraryWindow(library.get());
        window->SetJob({path, probe.FileStreamInfo().Duration});
        window->show();
        // Activation makes the editor load the clip, so helpers that click must not run before it.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    template <typename T = QWidget>
    T* Find(const char* name) const {
        T* found = window->findChild<T*>(QLatin1String(name));
        // A function that returns a value cannot use ASSERT, so a wrong name or type is recorded
        // here and the caller gets null.
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    void Click(const char* name) {
        QTest::mouseClick(Find<dialogs::ImageButton>(name), Qt::LeftButton);
    }
    layers::TImageLayer& Image(int index) const {
        // The cast is unchecked: the caller must know that this index holds an image layer, since
        // text layers can be in the same list.
        return static_cast<layers::TImageLayer&>(layers.At(index));
    }

    // Opens the library with the picture button, shows `category` there, selects its first
    // picture and confirms it with OK (or cancels).
    void ChooseFromLibrary(int category, bool confirm = true) {
        // Queued before the click, because the click opens the library and callers read the
        // outcome as soon as it returns. The timer therefore has to fire while the library is
        // open. With the library as context object the callback is dropped if the library is gone.
        QTimer::singleShot(0, library.get(), [this, category, confirm] {
            ASSERT_TRUE(QTest::qWaitForWindowActive(library.get()));
            QTest::mouseClick(library->CategoryButton(category), Qt::LeftButton);
            const char* button = confirm ? "ok_BUTTON" : "cancel_button";
            QTest::mouseClick(library->findChild<QWidget*>(button), Qt::LeftButton);
        });
        Click("PicButton10");
    }

    // Repeats the file names written in SetUp, so the two have to change together.
    QString Picture(int category) const {
        return library::CategoryFolder(programFolder, category) +
               (category == kAnimated ? "01.gif" : "01.png");
    }

    // Declared first and so destroyed last: the files stay on disk until the windows and the
    // decoder are gone.
    QTemporaryDir folder;
    QString programFolder;
    QString animatedPicture;
    // These objects, down to dialogs, are declared before the window that uses them, so they
    // outlive it.
    layers::LayerList layers;
    editors::EditorState state;
    media::Decoder decoder;
    QImage frame;
    ScriptedDialogs dialogs;
    std::unique_ptr<editors::TADD_IMAGE_FORM> window;
    std::unique_ptr<library::Twatermark_browse> library;
};
