/*
 * Drives the image editor from choosing a picture in the library to the pixels drawn into the
 * frame, and checks the size, placement and thumbnail arithmetic on its own as well. A choice
 * travels from the library to the current picture, the setup file and the selected image layer,
 * and from there to the draw, so tests look at several of these stations. Most expected numbers
 * rest on a 16 x 12 red picture over a 64 x 48 clip, a quarter of each side. ImageSizeTest starts
 * from one such layer at 100 % with the size lock on, and its tests depend on that.
 */
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QMouseEvent>
#include <QSet>
#include <QSpinBox>

#include "editors/windows/editor_picture.h"
#include "editors/windows/image_layer_defaults.h"
#include "editors/windows/preview_view.h"
#include "editors/windows/thumbnail_view.h"
#include "image_editor_fixture.h"
#include "layers/text_layer.h"
#include "support/table_rows.h"

namespace {

// The red of a frame pixel, as a check of which picture covers it.
bool IsRed(QRgb pixel) {
    // The limits leave room for red that was slightly changed by scaling or blending, while white
    // still fails on its green and blue.
    return qRed(pixel) > 200 && qGreen(pixel) < 60 && qBlue(pixel) < 60;
}

TEST_F(ImageEditorTest, APictureChosenInTheLibraryReplacesTheSelectedLayersPicture) {
    Open();
    Click("ADD_TEXT_BUTTON");
    ASSERT_EQ(layers.Count(), 1);
    // Without a chosen picture the layer shows the built-in watermark.
    const layers::TDefaultPictures builtIn = layers::DefaultWatermarkPictures();
    EXPECT_EQ(Image(0).ColourPicture.Width(), builtIn.Colour.Width());
    // New layers land at a random place, so only the range can be checked.
    EXPECT_GE(Image(0).Settings.X, 40);
    EXPECT_LT(Image(0).Settings.X, 60);

    ChooseFromLibrary(kProtection);
    EXPECT_EQ(window->WatermarkImagePath(), Picture(kProtection));
    EXPECT_EQ(Image(0).PictureFile, Picture(kProtection));
    EXPECT_EQ(Image(0).ColourPicture.Width(), 16);
    // Wider than a fifth of the 64-pixel clip, it comes in at 80 %: 13 x 10.
    EXPECT_EQ(Image(0).Settings.WidthPercent, 80);
    EXPECT_EQ(Find<QSpinBox>("WidthBox")->value(), 80);
    // A fifth of 64 is 12.8, which is 80 % of 16. The drawn sides 12.8 and 9.6 are rounded to 13
    // and 10.
    EXPECT_EQ(window->PreviewDrawing().Drawn(Image(0)).Width, 13);
    EXPECT_EQ(window->PreviewDrawing().Drawn(Image(0)).Height, 10);
    // A fresh SetupIni is read, so the choice must have reached the file and not just the window.
    EXPECT_EQ(settings::SetupIni(programFolder).Logo(), Picture(kProtection));
    // The thumbnail shows the picture fitted: 120 wide, 90 high, 15 pixels down.
    const QImage thumbnail = Find<editors::ThumbnailView>("PaintBox1")->Picture();
    EXPECT_TRUE(IsRed(thumbnail.pixel(60, 60)));
    // Row 5 lies in the 15 spare rows above the picture and keeps the white background.
    EXPECT_EQ(thumbnail.pixel(60, 5), qRgb(255, 255, 255));
    // The picture is drawn where the layer says.
    const layers::TRect b = window->PreviewDrawing().Drawn(Image(0)).Bounds;
    EXPECT_TRUE(IsRed(frame.pixel((b.Left + b.Right) / 2, (b.Top + b.Bottom) / 2)));

    // A new layer takes the chosen picture.
    Click("ADD_TEXT_BUTTON");
    EXPECT_EQ(Image(0).PictureFile, Picture(kProtection));
}

TEST_F(ImageEditorTest, ACancelledLibraryKeepsThePictureAndAnEmptyOneChangesNothing) {
    Open();
    Click("ADD_TEXT_BUTTON");
    ChooseFromLibrary(kProtection, false);
    // Nothing was remembered in this new program folder, so a cancelled library leaves the path
    // empty and the layer on the built-in picture.
    EXPECT_TRUE(window->WatermarkImagePath().isEmpty());
    EXPECT_TRUE(Image(0).PictureFile.isEmpty());
    ChooseFromLibrary(kProtection);
    // The animated category is opened before cancelling, so its 01.gif was on show in the library
    // and still must not replace the confirmed picture.
    ChooseFromLibrary(kAnimated, false);
    EXPECT_EQ(Image(0).PictureFile, Picture(kProtection));
}

TEST_F(ImageEditorTest, ChoosingWhileATextLayerIsSelectedOnlyChangesTheCurrentPicture) {
    // Inserted before Open, so that the editor starts with this text layer selected.
    layers.Insert(0, std::make_unique<layers::TTextLayer>(QStringList{"Mark"}));
    Open();
    ASSERT_EQ(state.SelectedLayer, 0);
    ChooseFromLibrary(kProtection);
    EXPECT_EQ(window->Picture().Colour().Width(), 16);
    EXPECT_EQ(settings::SetupIni(programFolder).Logo(), Picture(kProtection));
    EXPECT_EQ(layers.Count(), 1);
    EXPECT_EQ(layers.At(0).Kind, layers::TLayer::kText);
}

TEST_F(ImageEditorTest, KeepLoopingIsOfferedOnlyForAnAnimatedPicture) {
    Open();
    auto* keepLooping = Find<QCheckBox>("KEEPLOOP");
    EXPECT_FALSE(keepLooping->isEnabled());
    ChooseFromLibrary(kAnimated);
    EXPECT_TRUE(window->Picture().Animated());
    EXPECT_TRUE(keepLooping->isEnabled());
    Click("ADD_TEXT_BUTTON");
    EXPECT_TRUE(Image(0).Animated);
    // The click goes to the box at the left edge. By default it would go to the widget's middle,
    // which can lie beyond the label, where a check box does not react.
    QTest::mouseClick(keepLooping, Qt::LeftButton, {}, QPoint(8, keepLooping->height() / 2));
    // One click gives false, so a new animated layer starts with looping on.
    EXPECT_FALSE(Image(0).KeepLooping);
    ChooseFromLibrary(kProtection);
    EXPECT_FALSE(keepLooping->isEnabled());
}

TEST_F(ImageEditorTest, TheRememberedPictureIsLoadedAtCreationWhenItExists) {
    struct Case {
        const char* name;
        bool exists;
    };
    for (const Case c : {Case{"an existing picture", true}, Case{"a missing one", false}}) {
        const QString logo = c.exists ? Picture(kProtection) : programFolder + "gone.png";
        // Written before the editor is made, as SetSetupFile is where the remembered path comes
        // in.
        settings::SetupIni(programFolder).SetLogo(logo);
        editors::TADD_IMAGE_FORM editor(
            editors::EditorWindow::Services{layers, state, decoder, frame, dialogs});
        editor.SetSetupFile(settings::SetupIni(programFolder));
        // A missing file does not clear the path: the editor keeps the remembered name and only
        // the picture falls back to the built-in one.
        EXPECT_EQ(editor.WatermarkImagePath(), logo) << c.name;
        EXPECT_EQ(editor.Picture().Colour().Width(),
                  c.exists ? 16 : layers::DefaultWatermarkPictures().Colour.Width())
            << c.name;
    }
}

// The size knobs over a layer of the 16 x 12 picture on the 64 x 48 clip, at its full size (it
// comes in at a fifth of the clip's width).
class ImageSizeTest : public ImageEditorTest {
public:
    void SetUp() override {
        ImageEditorTest::SetUp();
        Open();
        // Chosen before the layer is added, so that the new layer takes this picture and comes in
        // at 80 %.
        ChooseFromLibrary(kProtection);
        Click("ADD_TEXT_BUTTON");
        ASSERT_EQ(Image(0).Settings.WidthPercent, 80);
        editor_gestures::TypeValue(Find<QSpinBox>("WidthBox"), "100");
        // Only the width was typed. The height reaching 100 as well shows that the sides are
        // locked from the start, which later tests count on.
        ASSERT_EQ(Image(0).Settings.HeightPercent, 100);
    }
    QWidget* Knob(const char* name) const { return Find(name); }
    QString Label(const char* name) const { return Find<QLabel>(name)->text(); }
    QString Value(const char* name) const { return Find<QSpinBox>(name)->text(); }
};

TEST_F(ImageSizeTest, TheLockMovesBothKnobsAndTheSizesReachTheDraw) {
    ASSERT_TRUE(Find<QAbstractButton>("SIZE_LOCK")->isChecked());
    // The knob's track runs from 669 to 711 with 100 % in the middle at 690, so 21 pixels to the
    // right are another 100 %.
    EXPECT_EQ(Knob("WIDTH_JD")->x(), 690);
    editor_gestures::DragKnob(Knob("WIDTH_JD"), 21);
    EXPECT_EQ(Knob("WIDTH_JD")->x(), 711);
    EXPECT_EQ(Knob("HEIGHT_JD")->x(), 711);
    EXPECT_EQ(Image(0).Settings.WidthPercent, 200);
    EXPECT_EQ(Image(0).Settings.HeightPercent, 200);
    EXPECT_EQ(Value("WidthBox"), "200");
    EXPECT_EQ(Value("HeightBox"), "200");
    // Above 100 % the factor is squared: four times the picture.
    EXPECT_EQ(window->PreviewDrawing().Drawn(Image(0)).Width, 64);
    EXPECT_EQ(window->PreviewDrawing().Drawn(Image(0)).Height, 48);
    // Past the end of the track the knob stays.
    editor_gestures::DragKnob(Knob("WIDTH_JD"), 5);
    EXPECT_EQ(Image(0).Settings.WidthPercent, 200);

    // Unlocks the sides; from here on each knob must leave the other side's percentage alone.
    QTest::mouseClick(Find("SIZE_LOCK"), Qt::LeftButton);
    // From 711 back by 42 pixels is 669, the 0 % end of the track.
    editor_gestures::DragKnob(Knob("WIDTH_JD"), -42);
    EXPECT_EQ(Image(0).Settings.WidthPercent, 0);
    EXPECT_EQ(Image(0).Settings.HeightPercent, 200);
    editor_gestures::DragKnob(Knob("HEIGHT_JD"), -21);
    EXPECT_EQ(Image(0).Settings.HeightPercent, 100);
    EXPECT_EQ(Image(0).Settings.WidthPercent, 0);
}

// A size typed in its box reaches the layer and the knobs, both sides while locked.
TEST_F(ImageSizeTest, ATypedSizeMovesTheKnobsAndReachesTheDraw) {
    auto type = [&](const char* box, const char* text) {
        editor_gestures::TypeValue(Find<QSpinBox>(box), text);
    };
    type("WidthBox", "50");
    EXPECT_EQ(Image(0).Settings.WidthPercent, 50);
    EXPECT_EQ(Image(0).Settings.HeightPercent, 50);
    // The typed value is kept exactly while the knob stands on the nearest pixel below, 679 for 50
    // %.
    EXPECT_EQ(Knob("WIDTH_JD")->x(), editors::SizeKnobLeft(50));
    EXPECT_EQ(Knob("HEIGHT_JD")->x(), editors::SizeKnobLeft(50));
    EXPECT_EQ(Value("HeightBox"), "50");
    // Up to 100 % the factor is used as it is: half of 16 is 8.
    EXPECT_EQ(window->PreviewDrawing().Drawn(Image(0)).Width, 8);

    QTest::mouseClick(Find("SIZE_LOCK"), Qt::LeftButton);
    type("HeightBox", "200");
    EXPECT_EQ(Image(0).Settings.HeightPercent, 200);
    EXPECT_EQ(Image(0).Settings.WidthPercent, 50);
    EXPECT_EQ(Knob("HEIGHT_JD")->x(), editors::SizeKnobLeft(200));
}

TEST_F(ImageSizeTest, TheKnobsOfAKeyWriteTheKeyAndShowItsSizes) {
    state.MinuteScale = false;
    // Repaints at once so that the timeline takes its second-scale width; in minutes a few seconds
    // span only a few pixels and x = 40 would miss it.
    window->PaintTimeline();
    editor_gestures::ClickTimeline(*window, 10);
    Click("ADD_KEY");
    editor_gestures::DragKnob(Knob("WIDTH_JD"), -21);
    // Stops the test if there is no key, since the next lines index into the list.
    ASSERT_EQ(Image(0).Keys.size(), 1u);
    EXPECT_EQ(Image(0).Keys[0]->WidthPercent, 0);
    // The lock applies to a key as it does to a layer, so dragging the width alone takes both
    // sides to 0.
    EXPECT_EQ(Image(0).Keys[0]->HeightPercent, 0);
    // The key's sizes come back into the knobs when the key is clicked again.
    Image(0).Settings.WidthPercent = 100;
    editor_gestures::ClickTimeline(*window, 40);
    editor_gestures::ClickTimeline(*window, 10);
    EXPECT_EQ(Value("WidthBox"), "0");
    EXPECT_EQ(Knob("WIDTH_JD")->x(), 669);
}

TEST_F(ImageSizeTest, AutomaticSizeRecordsTheRatiosAndLocksTheHeight) {
    auto* autoSize = Find<QCheckBox>("AutoSizeCheck");
    QTest::mouseClick(autoSize, Qt::LeftButton, {}, QPoint(8, autoSize->height() / 2));
    EXPECT_TRUE(Image(0).Settings.AutoSize);
    EXPECT_FALSE(Knob("HEIGHT_JD")->isEnabled());
    // The ratios are drawn size over frame size. At 100 % both are 0.25.
    EXPECT_DOUBLE_EQ(Image(0).Settings.WidthRatio, 16.0 / 64);
    EXPECT_DOUBLE_EQ(Image(0).Settings.HeightRatio, 12.0 / 48);
    QTest::mouseClick(autoSize, Qt::LeftButton, {}, QPoint(8, autoSize->height() / 2));
    EXPECT_TRUE(Knob("HEIGHT_JD")->isEnabled());
}

TEST_F(ImageSizeTest, EachBlendModeReachesTheDraw) {
    // A fixed place over the clip's first picture: new layers land at random.
    Click("PicButton5");
    const layers::TRect b = window->PreviewDrawing().Drawn(Image(0)).Bounds;
    // Taken once, because changing the blend mode neither moves nor resizes the picture.
    const QPoint inside((b.Left + b.Right) / 2, (b.Top + b.Bottom) / 2);
    auto* blend = Find<QComboBox>("Effect_box");
    ASSERT_EQ(blend->count(), 9);
    // The combo box index is stored as the layer's mode, so the order of the entries matters and
    // not just their number.
    EXPECT_EQ(blend->itemText(3), "Multiply");
    QSet<QRgb> drawn;
    for (int mode = 0; mode < blend->count(); ++mode) {
        blend->setCurrentIndex(mode);
        EXPECT_EQ(Image(0).Settings.BlendMode, mode);
        drawn.insert(frame.pixel(inside));
    }
    // Red over the clip's picture comes out differently in most of the modes.
    EXPECT_GE(drawn.size(), 4);
}

struct PresetCase {
    const char* name;
    const char* button;
    double x, y;  // percent of the 64 x 48 frame for the 16 x 12 picture
};

// Left and top places keep a 5 % margin, while right and bottom ones touch the edge: the picture
// takes 25 % of each side, which leaves 75. The centre is (64 - 16) / 2 / 64 = 37.5 %, rounded to
// 38.
const PresetCase kPresets[] = {
    {"top left", "PicButton1", 5, 5},       {"top centre", "PicButton2", 38, 5},
    {"middle left", "PicButton4", 5, 38},   {"centre", "PicButton5", 38, 38},
    {"bottom right", "PicButton9", 75, 75}, {"bottom left", "PicButton7", 5, 75},
    {"middle right", "PicButton6", 75, 38},
};

TEST_F(ImageSizeTest, PresetsPlaceThePictureAndTheBottomRightOneSitsFlush) {
    for (const PresetCase& c : kPresets) {
        Click(c.button);
        EXPECT_EQ(Image(0).Settings.X, c.x) << c.name;
        EXPECT_EQ(Image(0).Settings.Y, c.y) << c.name;
        EXPECT_EQ(Find<QDoubleSpinBox>("IMAGE_x")->value(), c.x) << c.name;
    }
    // The loop ended on another preset, so the bottom right one is chosen again before the pixels
    // are read.
    Click("PicButton9");
    EXPECT_TRUE(IsRed(frame.pixel(63, 47)));
    // 75 % of 64 x 48 is (48, 36), the picture's first pixel; (63, 47) is its last, and (47, 35)
    // is just outside the corner.
    EXPECT_TRUE(IsRed(frame.pixel(48, 36)));
    EXPECT_FALSE(IsRed(frame.pixel(47, 35)));
}

struct StartingSizeRow {
    const char* name;
    int pictureWidth, frameWidth, percent;
};

class StartingSizeTest : public ::testing::TestWithParam<StartingSizeRow> {};

TEST_P(StartingSizeTest, BringsAPictureDownToAFifthOfTheFrame) {
    const StartingSizeRow& row = GetParam();
    EXPECT_EQ(editors::StartingSizePercent(row.pictureWidth, row.frameWidth), row.percent);
}

// The percentage is a fifth of the frame's width over the picture's, never above 100. For 512 on
// 854 it is 170.8 / 512 = 33.4, so 33. The huge picture would round to 0 and vanish, hence the
// floor of 1, and a frame width of 0 gives nothing to scale by.
const StartingSizeRow kStartingSizes[] = {
    {"a_stamp_on_480p", 512, 854, 33},  // 170 of 854 pixels
    {"a_small_logo_stays_whole", 100, 854, 100},
    {"exactly_a_fifth_stays_whole", 128, 640, 100},
    {"a_huge_picture_is_at_least_one_percent", 100000, 64, 1},
    {"an_unknown_frame_leaves_it_whole", 512, 0, 100},
};

INSTANTIATE_TEST_SUITE_P(Editors, StartingSizeTest, ::testing::ValuesIn(kStartingSizes), RowName());

TEST(ImagePresetPosition, RoundsToWholePercentages) {
    // (640 - 100) / 2 / 640 = 42.19 %; (360 / 2 - 50 / 2) / 360 = 43.06 %.
    const editors::PresetPlace centre = editors::ImagePresetPosition(4, {100, 50}, {640, 360});
    EXPECT_EQ(centre.X, 42);
    EXPECT_EQ(centre.Y, 43);
}

TEST(SizeKnob, FortyTwoPixelsCoverZeroToTwoHundredPercent) {
    struct Case {
        int left, percent;
    };
    // 42 pixels carry 200 %, so a pixel is worth about 4.76 %. At 680 that is 11 * 200 / 42 =
    // 52.4, read as 52.
    for (const Case c : {Case{669, 0}, Case{690, 100}, Case{711, 200}, Case{680, 52}}) {
        EXPECT_EQ(editors::SizePercentOfKnob(c.left), c.percent) << c.left;
    }
    // Not an exact inverse of the reading above: 50 % is 10.5 pixels and goes to 679, but that
    // pixel stands for only 47.6 %. A percentage must therefore be kept as a value and not read
    // back from the knob.
    for (const Case c : {Case{669, 0}, Case{690, 100}, Case{711, 200}, Case{679, 50}}) {
        EXPECT_EQ(editors::SizeKnobLeft(c.percent), c.left) << c.percent;
    }
}

TEST(ThumbnailPlace, FitsThePictureAndCentresTheShortSide) {
    struct Case {
        QSize picture;
        QRectF place;
    };
    // The longer side fills the 120 pixels and the shorter one keeps its fraction, while the
    // offset is a whole number. 200 x 100 is scaled by 0.6 to 120 x 60 and starts 30 down. A
    // picture with an empty side gets an empty place.
    const Case cases[] = {
        {{200, 100}, {0, 30, 120, 60}},
        {{100, 200}, {30, 0, 60, 120}},
        {{120, 120}, {0, 0, 120, 120}},
        // 120 x 7/3 = 51.43 high: 68.57 spare rounds to 69, whose integer half is 34.
        {{360, 154}, {0, 34, 120, 120 * 154.0 / 360}},
        {{0, 10}, {}},
    };
    for (const Case& c : cases) {
        const QRectF place = editors::ThumbnailPlace(c.picture, {120, 120});
        EXPECT_DOUBLE_EQ(place.x(), c.place.x()) << c.picture.width() << "x" << c.picture.height();
        EXPECT_DOUBLE_EQ(place.y(), c.place.y()) << c.picture.width() << "x" << c.picture.height();
        EXPECT_DOUBLE_EQ(place.width(), c.place.width())
            << c.picture.width() << "x" << c.picture.height();
        EXPECT_DOUBLE_EQ(place.height(), c.place.height())
            << c.picture.width() << "x" << c.picture.height();
    }
}

}  // namespace

namespace {

// The pointer passing over the preview with no button down, sent straight to it.
void HoverOver(QWidget* widget, QPoint at) {
    QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    // sendEvent delivers the move before it returns, so the pointer shape can be checked on the
    // next line.
    QApplication::sendEvent(widget, &move);
}

// A frame pixel's place on the preview widget.
QPoint OnPreview(const editors::EditorWindow& window, const QImage& frame, QPointF point) {
    const QRect place = window.Preview()->FrameRect();
    // Cutting down to whole widget pixels loses less than one of them. With the 64 x 48 clip shown
    // about 7.5 times larger, that is a small part of a frame pixel.
    return {place.x() + static_cast<int>(point.x() * place.width() / frame.width()),
            place.y() + static_cast<int>(point.y() * place.height() / frame.height())};
}

TEST_F(ImageSizeTest, DraggingThePictureOnThePreviewMovesItByTheMousesFramePixels) {
    const layers::TRect b = window->PreviewDrawing().Drawn(Image(0)).Bounds;
    // The middle of the drawn picture, so that both the hover and the press hit the layer.
    const QPointF from((b.Left + b.Right) / 2.0, (b.Top + b.Bottom) / 2.0);
    const double x0 = Image(0).Settings.X;
    const double y0 = Image(0).Settings.Y;
    QWidget* preview = window->Preview();
    const QPoint start = OnPreview(*window, frame, from);
    HoverOver(preview, start);
    EXPECT_EQ(preview->cursor().shape(), Qt::SizeAllCursor);
    const QPoint end = OnPreview(*window, frame, from + QPointF(8, 6));
    QTest::mousePress(preview, Qt::LeftButton, {}, start);
    QTest::mouseMove(preview, end);
    QTest::mouseRelease(preview, Qt::LeftButton, {}, end);
    // The mouse went 8 and 6 frame pixels: an eighth of the 64 x 48 frame across and down.
    EXPECT_NEAR(Image(0).Settings.X, x0 + 8.0 / 64 * 100, 100.0 / 64);
    EXPECT_NEAR(Image(0).Settings.Y, y0 + 6.0 / 48 * 100, 100.0 / 48);
}

}  // namespace
