/*
 * Builds the font and style dialog and ties its widgets to TextStyleModel. A user's change runs a
 * handler that calls a model setter, and the model does the writing and rendering. In the other
 * direction Refresh copies the model's values into the widgets with their signals blocked, so
 * showing a value does not count as an edit. Showing the dialog takes the snapshot for Cancel, and
 * closing it through done drops the snapshot. The constructor has to build, connect and refresh in
 * that order.
 */
#include "editors/windows/text_style_window.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QToolButton>

#include "dialogs/button_strip.h"
#include "dialogs/image_button.h"
#include "editors/windows/colour_swatch.h"
#include "editors/windows/text_style_artwork.h"
#include "editors/windows/text_style_layout.h"
#include "layers/text_record.h"

namespace editors {

namespace {

namespace layout = text_style_layout;

const QStringList kSizes = {"8",  "9",  "10", "11", "12", "14", "16",  "18",  "20", "22",
                            "24", "28", "36", "48", "72", "96", "128", "160", "200"};

constexpr QSize kToggleIconSize(14, 14);

// The name serves both as the object name and as the key into kPlaces. A name without a row there
// gets an empty rectangle, so its widget would have no visible area.
template <typename W>
W* Place(W* widget, const char* name) {
    widget->setObjectName(QLatin1String(name));
    widget->setGeometry(layout::PlaceOf(name));
    return widget;
}

QSpinBox* MakeSpin(QWidget* parent, const char* name, SpinRange range) {
    auto* spin = Place(new QSpinBox(parent), name);
    // Setting the range can move the value: a new spin box holds 0, and the scale range of 1 to
    // 500 lifts it to 1. No handler is connected yet, so the model keeps its 100, which Refresh
    // then shows.
    spin->setRange(range.min, range.max);
    spin->setSingleStep(range.step);
    return spin;
}

QCheckBox* MakeCheck(QWidget* parent, const char* name, const QString& text) {
    return Place(new QCheckBox(text, parent), name);
}

QToolButton* MakeToggle(QWidget* parent, const char* name, ToggleGlyph glyph) {
    auto* button = Place(new QToolButton(parent), name);
    button->setCheckable(true);
    button->setIcon(ToggleIcon(glyph, kToggleIconSize));
    button->setIconSize(kToggleIconSize);
    // Without focus on click, the keyboard focus stays where it was, for example in the size box.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

dialogs::ImageButton* MakeButton(QWidget* parent, const char* name, const QString& caption,
                                 int pointSize) {
    // The strip is drawn at exactly the size given in the layout table, so only the top left
    // corner is passed on as the position.
    const QRect place = layout::PlaceOf(name);
    return dialogs::MakeImageButton(parent, name,
                                    dialogs::CaptionButtonStrip(place.size(), caption, pointSize),
                                    place.topLeft());
}

// Shows `value` in `spin` without running its change handler.
void Show(QSpinBox* spin, int value) {
    // The blocker lasts until the function returns and so covers setValue. A value outside the
    // range is shown as the nearest limit, while the model keeps the original.
    const QSignalBlocker block(spin);
    spin->setValue(value);
}

void Show(QAbstractButton* button, bool down) {
    const QSignalBlocker block(button);
    button->setChecked(down);
}

}  // namespace

// The model stores `host` as a reference, so the host has to outlive the window.
TTEXT_setup_Form::TTEXT_setup_Form(TextStyleHost& host, QWidget* parent, ColourChooser chooseColour)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::WindowStaysOnTopHint),
      m_model(host),
      m_chooseColour(std::move(chooseColour)) {
    setObjectName(QStringLiteral("TTEXT_setup_Form"));
    setWindowTitle(QStringLiteral("Font"));
    // The size is fixed because the controls sit at absolute positions. It also has to be set
    // before BuildControls, which takes the background's geometry from rect().
    setFixedSize(layout::kClientWidth, layout::kClientHeight);
    BuildControls();
    Connect();
    Refresh();
}

void TTEXT_setup_Form::BuildControls() {
    // Created first, the background lies beneath the controls, since Qt stacks later siblings
    // above earlier ones.
    auto* back = new QLabel(this);
    back->setObjectName(QStringLiteral("FontBack"));
    back->setPixmap(QPixmap::fromImage(TextStyleBackground()));
    back->setGeometry(rect());

    m_fontList = Place(new QComboBox(this), "font_list1");
    QStringList faces = QFontDatabase::families();
    // Refresh relies on this case-insensitive order when it looks for the place of a face missing
    // from the list.
    faces.sort(Qt::CaseInsensitive);
    m_fontList->addItems(faces);
    m_fontList->setMaxVisibleItems(16);

    m_sizeBox = Place(new QComboBox(this), "fontsizeBox");
    m_sizeBox->setEditable(true);
    // Pressing Enter in an editable combo box would otherwise add the typed text to the list.
    m_sizeBox->setInsertPolicy(QComboBox::NoInsert);
    m_sizeBox->addItems(kSizes);
    m_sizeBox->setMaxVisibleItems(kSizes.size());
    // The line edit exists only after setEditable(true), so the filter cannot be installed
    // earlier.
    m_sizeBox->lineEdit()->installEventFilter(this);

    m_textColour = Place(new ColourSwatch(this), "Shape12");
    m_bold = MakeToggle(this, "checkbox16", ToggleGlyph::Bold);
    m_italic = MakeToggle(this, "CheckBox9", ToggleGlyph::Italic);
    m_alignLeft = MakeToggle(this, "SpeedButton5", ToggleGlyph::AlignLeft);
    m_alignCenter = MakeToggle(this, "SpeedButton6", ToggleGlyph::AlignCenter);
    m_alignRight = MakeToggle(this, "SpeedButton7", ToggleGlyph::AlignRight);
    auto* alignGroup = new QButtonGroup(this);
    // In an exclusive group a click on the button that is already down leaves it down, so SetAlign
    // gets `down` as true from these buttons.
    alignGroup->setExclusive(true);
    for (QToolButton* button : {m_alignLeft, m_alignCenter, m_alignRight})
        alignGroup->addButton(button);
    setStyleSheet(ToggleButtonStyle());

    m_letterSpacing = MakeSpin(this, "bsSkinSpinEdit1", kLetterSpacingRange);
    m_lineSpacing = MakeSpin(this, "LabeledEdit1", kLineSpacingRange);
    m_scaleX = MakeSpin(this, "Scale_w", kScaleRange);
    Place(new QLabel(QStringLiteral("%"), this), "Label_w");
    m_scaleY = MakeSpin(this, "Scale_h", kScaleRange);
    Place(new QLabel(QStringLiteral("%"), this), "Label_h");

    m_shadow = MakeCheck(this, "CheckBox14", QStringLiteral("Enable"));
    m_shadowOffset = MakeSpin(this, "edit2", kShadowOffsetRange);
    m_shadowColour = Place(new ColourSwatch(this), "Shape43");

    m_stroke = MakeCheck(this, "TEXTStroke", QStringLiteral("Enable"));
    m_strokeWidth = MakeSpin(this, "bsSkinSpinEdit2", kStrokeWidthRange);
    m_strokeFill = MakeCheck(this, "CheckBox2", QString());
    m_fillColour = Place(new ColourSwatch(this), "Shape1");

    m_circle = MakeCheck(this, "TEXT3D", QStringLiteral("Enable"));
    m_radiusX = MakeSpin(this, "circle_box1", kRadiusRange);
    m_radiusY = MakeSpin(this, "circle_box2", kRadiusRange);
    m_arcStart = MakeSpin(this, "circle_box3", kArcRange);
    m_arcEnd = MakeSpin(this, "circle_box4", kArcRange);

    struct Symbol {
        const char* name;
        StyleSymbol symbol;
    };
    constexpr Symbol kSymbols[] = {{"SpeedButton8", StyleSymbol::Copyright},
                                   {"SpeedButton1", StyleSymbol::Registered},
                                   {"SpeedButton2", StyleSymbol::TradeMark}};
    for (const Symbol& s : kSymbols) {
        auto* button = MakeButton(this, s.name, SymbolText(s.symbol), 12);
        button->setToolTip(QStringLiteral("Add Symbol"));
        // The lambda outlives the loop and the local table, so it captures a copy of the symbol
        // and not the reference `s`.
        const StyleSymbol symbol = s.symbol;
        connect(button, &dialogs::ImageButton::clicked, this,
                [this, symbol] { m_model.InsertSymbol(symbol); });
    }
    auto* ok = MakeButton(this, "ADD_TEXT_BUTTON", QStringLiteral("OK"), 9);
    // OK has nothing left to write, because each edit went into the layer as it was made.
    // Accepting ends in done, which drops the snapshot.
    connect(ok, &dialogs::ImageButton::clicked, this, &QDialog::accept);
    auto* cancel = MakeButton(this, "PicButton1", QStringLiteral("Cancel"), 9);
    connect(cancel, &dialogs::ImageButton::clicked, this, &TTEXT_setup_Form::CancelClicked);
}

// Runs after BuildControls, so the signals sent while lists are filled and ranges are set do not
// reach the model.
void TTEXT_setup_Form::Connect() {
    connect(m_fontList, &QComboBox::currentTextChanged, this,
            [this](const QString& face) { m_model.SetFontName(face); });
    // editTextChanged reports typed text as well as a size picked from the list, so one handler
    // covers both.
    connect(m_sizeBox, &QComboBox::editTextChanged, this,
            [this](const QString& text) { m_model.SetSizeText(text); });

    const std::pair<ColourSwatch*, StyleColour> swatches[] = {{m_textColour, StyleColour::Text},
                                                              {m_shadowColour, StyleColour::Shadow},
                                                              {m_fillColour, StyleColour::Fill}};
    for (const auto& [swatch, which] : swatches) {
        connect(swatch, &ColourSwatch::released, this,
                [this, swatch = swatch, which = which](Qt::MouseButton button) {
                    ColourReleased(swatch, which, button);
                });
    }

    // clicked is sent for the user's clicks and not for setChecked, so the toggles shown by
    // Refresh do not come back as edits.
    connect(m_bold, &QToolButton::clicked, this, [this](bool down) { m_model.SetBold(down); });
    connect(m_italic, &QToolButton::clicked, this, [this](bool down) { m_model.SetItalic(down); });
    const std::pair<QToolButton*, StyleAlign> aligns[] = {{m_alignLeft, StyleAlign::Left},
                                                          {m_alignCenter, StyleAlign::Center},
                                                          {m_alignRight, StyleAlign::Right}};
    for (const auto& [button, which] : aligns) {
        connect(button, &QToolButton::clicked, this, [this, which = which](bool down) {
            m_model.SetAlign(which, down);
            Refresh();
        });
    }

    // Both spacing boxes share one handler, because the model takes the two spacings in a single
    // call.
    connect(m_letterSpacing, &QSpinBox::valueChanged, this, &TTEXT_setup_Form::SpacingChanged);
    connect(m_lineSpacing, &QSpinBox::valueChanged, this, &TTEXT_setup_Form::SpacingChanged);
    connect(m_scaleX, &QSpinBox::valueChanged, this, [this](int v) { m_model.SetScaleX(v); });
    connect(m_scaleY, &QSpinBox::valueChanged, this, [this](int v) { m_model.SetScaleY(v); });

    connect(m_shadow, &QCheckBox::clicked, this, [this](bool on) { m_model.SetShadow(on); });
    connect(m_shadowOffset, &QSpinBox::valueChanged, this,
            [this](int v) { m_model.SetShadowOffset(v); });
    connect(m_stroke, &QCheckBox::clicked, this, [this](bool on) {
        m_model.SetStroke(on);
        // Ticking the stroke may have unticked the arc in the model, and only a refresh brings
        // that to the other check box. The arc's handler below does the same in reverse.
        Refresh();
    });
    connect(m_strokeWidth, &QSpinBox::valueChanged, this,
            [this](int v) { m_model.SetStrokeWidth(v); });
    connect(m_strokeFill, &QCheckBox::clicked, this,
            [this](bool on) { m_model.SetStrokeFill(on); });
    connect(m_circle, &QCheckBox::clicked, this, [this](bool on) {
        m_model.SetCircle(on);
        Refresh();
    });
    for (QSpinBox* box : {m_radiusX, m_radiusY, m_arcStart, m_arcEnd})
        connect(box, &QSpinBox::valueChanged, this, &TTEXT_setup_Form::ArcChanged);
}

void TTEXT_setup_Form::Refresh() {
    // This is a reference to the model's live values. A handler running in the middle of the
    // refresh could change them while they are being shown, which is another reason for the
    // blockers.
    const TextStyleValues& v = m_model.Values();
    {
        // Without the blocker, inserting or selecting a face would run SetFontName and write to
        // the selected layer.
        const QSignalBlocker block(m_fontList);
        int face = m_fontList->findText(v.fontName);
        if (face < 0) {
            // A face that is not installed still shows, in its sorted place.
            face = 0;
            // Walks past the faces that sort before the missing one. With Arial, Courier and
            // Verdana in the list, Georgia stops at index 2 and goes in before Verdana; a name
            // after all of them ends at count() and is appended. It stays in the list, so the next
            // refresh finds it with findText.
            while (face < m_fontList->count() &&
                   QString::compare(m_fontList->itemText(face), v.fontName, Qt::CaseInsensitive) <
                       0)
                ++face;
            m_fontList->insertItem(face, v.fontName);
        }
        m_fontList->setCurrentIndex(face);
    }
    // Equal text is left alone, because setting it again would move the caret and drop a selection
    // in the box.
    if (m_sizeBox->currentText() != v.sizeText) {
        const QSignalBlocker block(m_sizeBox);
        m_sizeBox->setEditText(v.sizeText);
    }
    m_textColour->SetColour(v.colour);
    m_shadowColour->SetColour(v.shadowColour);
    m_fillColour->SetColour(v.fillColour);
    Show(m_bold, v.bold);
    Show(m_italic, v.italic);
    // The exclusive group ignores unchecking the button that is down. Going from left to center,
    // the false for left has no effect, and the true for center then releases left.
    Show(m_alignLeft, v.alignLeft);
    Show(m_alignCenter, v.alignCenter);
    Show(m_alignRight, v.alignRight);
    Show(m_letterSpacing, v.letterSpacing);
    Show(m_lineSpacing, v.lineSpacing);
    Show(m_scaleX, v.scaleX);
    Show(m_scaleY, v.scaleY);
    Show(m_shadow, v.shadow);
    Show(m_shadowOffset, v.shadowOffset);
    Show(m_stroke, v.stroke);
    Show(m_strokeWidth, v.strokeWidth);
    Show(m_strokeFill, v.strokeFill);
    Show(m_circle, v.circle);
    Show(m_radiusX, v.radiusX);
    Show(m_radiusY, v.radiusY);
    Show(m_arcStart, v.arcStartShown);
    Show(m_arcEnd, v.arcEndShown);
}

void TTEXT_setup_Form::ShowSettings(const layers::TMyTEXT_LAYER& settings) {
    // Replaces the model's values without writing to a layer, and leaves the snapshot alone.
    // Cancel therefore returns to these settings only if they were shown before the window was.
    m_model.Show(ValuesOf(settings));
    Refresh();
}

void TTEXT_setup_Form::ColourReleased(ColourSwatch* swatch, StyleColour which,
                                      Qt::MouseButton button) {
    // While the flag is set the model would refuse the write, so the colour dialog is not opened
    // at all.
    if (button == Qt::RightButton || m_model.Updating()) return;
    // An empty result leaves the swatch as it was. The model is still called with that old colour,
    // so a dismissed dialog also leads to a write and a render. The layer is looked up only after
    // the dialog has closed, so the colour goes to the one selected by then.
    if (const std::optional<uint32_t> chosen = m_chooseColour(this, swatch->Colour()))
        swatch->SetColour(*chosen);
    m_model.SetColour(which, swatch->Colour());
}

void TTEXT_setup_Form::SpacingChanged() {
    // Line spacing comes first and letter spacing second; both are ints, so the compiler would not
    // notice a swap.
    m_model.SetSpacing(m_lineSpacing->value(), m_letterSpacing->value());
}

void TTEXT_setup_Form::ArcChanged() {
    // All four boxes are read whichever one changed, because SetArc replaces the radii and angles
    // together.
    m_model.SetArc(m_radiusX->value(), m_radiusY->value(), m_arcStart->value(), m_arcEnd->value());
}

void TTEXT_setup_Form::CancelClicked() {
    // Has to come before reject, which reaches done and drops the snapshot. When there is no
    // snapshot or text layer, Cancel returns false and the window closes with the edits as they
    // are.
    if (m_model.Cancel()) Refresh();
    reject();
}

void TTEXT_setup_Form::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Taken when the window is shown, not when it is built, so each opening gets its own state to
    // return to.
    m_model.Activate();
}

void TTEXT_setup_Form::done(int result) {
    // accept and reject both pass through here, so either way of closing drops the snapshot. It
    // goes before QDialog::done, whose finished signal then finds the model already closed.
    m_model.Close();
    QDialog::done(result);
}

bool TTEXT_setup_Form::eventFilter(QObject* watched, QEvent* event) {
    // Only key presses in the size box's own line edit are examined; picking a size from the list
    // is not affected.
    if (watched == m_sizeBox->lineEdit() && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Returning true ends the event here, so the line edit does not see the key.
        if (key->key() == Qt::Key_Backspace) return true;
        // Keys that type nothing (arrows, Delete, Tab) pass; any typed character but a digit
        // is dropped.
        const bool types = !key->text().isEmpty() && key->key() != Qt::Key_Delete &&
                           key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab;
        // front() needs a character to read, which `types` guarantees. "7" passes, "a" is dropped,
        // and so is Enter, whose text is a carriage return.
        if (types && !SizeBoxKeeps(key->text().front())) return true;
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace editors
