/*
 * Runs the options dialog as a live view of the settings model: an edit is stored at once through
 * Store, and the model's Changed signal leads back to ShowModel, which refreshes the controls.
 * While ShowModel fills them, m_showingModel mutes the edit handlers, so showing a value doesn't
 * store it again. Since edits are already stored, OK just closes the window, and Cancel has to
 * write the values in m_remembered back. A refused write ends in Store, which reports it and shows
 * the stored values again.
 */
#include "options/option_window.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <initializer_list>

#include "dialogs/button_strip.h"
#include "dialogs/image_button.h"
#include "options/option_artwork.h"
#include "options/option_layout.h"
#include "options/option_texts.h"
#include "platform/dialogs.h"
#include "platform/sound_player.h"
#include "settings/options_model.h"
#include "settings/settings_file.h"

namespace options {
namespace {

// The name serves both as the object name and as the key into the layout table. A name missing
// from the table gives an empty rectangle, so the control would have no size.
template <typename W>
W* Place(W* widget, const char* name) {
    widget->setObjectName(QLatin1String(name));
    widget->setGeometry(layout::PlaceOf(name));
    return widget;
}

// The strip is painted at the size from the layout table, so just the corner is passed on as the
// position.
dialogs::ImageButton* MakeCaptionButton(QWidget* parent, const char* name, const QString& caption) {
    const QRect place = layout::PlaceOf(name);
    return dialogs::MakeImageButton(
        parent, name, dialogs::CaptionButtonStrip(place.size(), caption), place.topLeft());
}

dialogs::ImageButton* MakePictureButton(QWidget* parent, const char* name, QImage (*strip)(QSize)) {
    const QRect place = layout::PlaceOf(name);
    return dialogs::MakeImageButton(parent, name, strip(place.size()), place.topLeft());
}

// The entries must stand in the order of the stored values, because the handlers store the list
// index itself. The popup is made long enough to show them without scrolling.
QComboBox* MakeList(QWidget* parent, const char* name, const QStringList& entries) {
    auto* list = Place(new QComboBox(parent), name);
    list->addItems(entries);
    list->setMaxVisibleItems(entries.size());
    return list;
}

}  // namespace

// The order of the calls matters. Connect needs the finished controls, and filling a list or
// setting a range can already emit change signals, which must not reach the store handlers.
// ShowModel runs after Connect and relies on its flag instead.
Toption_form::Toption_form(settings::OptionsModel& model, platform::Dialogs& dialogs,
                           platform::SoundPlayer& sound, CheckNow checkNow, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_model(model),
      m_dialogs(dialogs),
      m_sound(sound),
      m_checkNow(std::move(checkNow)) {
    setObjectName(QStringLiteral("option_form"));
    setWindowTitle(QStringLiteral("Option"));
    setFixedSize(layout::kClientWidth, layout::kClientHeight);
    setModal(true);
    BuildControls();
    Connect();
    ShowModel();
    // Gives Cancel a valid snapshot even before the first activation replaces it.
    m_remembered = TakeValues(m_model);
}

void Toption_form::BuildControls() {
    // Created first, so it lies at the bottom of the stacking order and the controls made later
    // appear on top of it.
    auto* back = new QLabel(this);
    back->setObjectName(QStringLiteral("OptionBack"));
    back->setPixmap(QPixmap::fromImage(OptionBackground()));
    back->setGeometry(rect());

    m_afterDone = MakeList(this, "ComboBox1", AfterDoneEntries());
    BuildPriorityGroup();
    BuildJobsAtOnce();

    m_soundSwitch = Place(new QCheckBox(kSoundSwitchText, this), "Sound_complete");
    m_soundFile = Place(new QLineEdit(this), "Edit3");
    m_soundFile->setReadOnly(true);
    m_browse = MakePictureButton(this, "openfolderbutton", FolderButtonStrip);
    m_browse->setToolTip(QStringLiteral("Choose the sound file"));
    m_listen = MakePictureButton(this, "playsoundbutton", ListenButtonStrip);
    m_listen->setToolTip(QStringLiteral("Listen to the sound"));

    m_updateSwitch = Place(new QCheckBox(kUpdateSwitchText, this), "update_check");
    m_interval = MakeList(this, "ComboBox3", IntervalEntries());
    m_checkNowButton = MakeCaptionButton(this, "Button_now", QStringLiteral("Check Now"));
    // Until the update check is handed in there is nothing for the button to start.
    m_checkNowButton->setEnabled(static_cast<bool>(m_checkNow));

    MakeCaptionButton(this, "RESETALL_BUTTON", QStringLiteral("Reset All"));
    MakeCaptionButton(this, "OK_BUTTON", QStringLiteral("OK"));
    MakeCaptionButton(this, "CANCEL_BUTTON", QStringLiteral("Cancel"));
}

void Toption_form::BuildPriorityGroup() {
    // A see-through box over the painted "Thread Priority" frame holds the row of radios.
    auto* box = Place(new QWidget(this), "grpPriority");
    m_priority = new QButtonGroup(box);
    const QStringList names = PriorityNames();
    for (int mode = 0; mode < names.size(); ++mode) {
        auto* radio = new QRadioButton(names.at(mode), box);
        radio->setObjectName(QStringLiteral("Priority") + names.at(mode));
        // Mode 0 starts at x 10 and mode 5 at 10 + 5 * 75 = 385, ending at 457 inside the 464
        // pixel box. A seventh name would not fit.
        radio->setGeometry(
            layout::kFirstPriorityRadio.translated(mode * layout::kPriorityPitch, 0));
        // The button's id is the priority value, so idToggled delivers what the model stores.
        m_priority->addButton(radio, mode);
        m_priorityRadios.at(mode) = radio;
    }
}

void Toption_form::BuildJobsAtOnce() {
    m_jobsAtOnce = Place(new QSpinBox(this), "JobsAtOnce");
    m_jobsAtOnce->setRange(settings::OptionsModel::kMinJobsAtOnce,
                           settings::OptionsModel::kMaxJobsAtOnce);
    // A typed count is stored once it is complete (Enter or leaving the box), so typing "12"
    // never stores 1 on the way; the arrows store every step.
    m_jobsAtOnce->setKeyboardTracking(false);
    auto* label = Place(new QLabel(kJobsAtOnceText, this), "JobsAtOnceLabel");
    label->setBuddy(m_jobsAtOnce);
}

void Toption_form::Connect() {
    connect(&m_model, &settings::OptionsModel::Changed, this, &Toption_form::ShowModel);

    connect(m_afterDone, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!m_showingModel) Store([&] { m_model.SetAfterDone(index); });
    });
    // Moving from Normal to Higher reports 3 as unchecked and 4 as checked; taking just the
    // checked one stores 4 once.
    connect(m_priority, &QButtonGroup::idToggled, this, [this](int mode, bool checked) {
        if (checked && !m_showingModel) Store([&] { m_model.SetThreadMode(mode); });
    });
    connect(m_jobsAtOnce, &QSpinBox::valueChanged, this, [this](int jobs) {
        if (!m_showingModel) Store([&] { m_model.SetJobsAtOnce(jobs); });
    });
    connect(m_soundSwitch, &QCheckBox::toggled, this, [this](bool on) {
        if (!m_showingModel) Store([&] { m_model.SetSound(on); });
    });
    connect(m_browse, &dialogs::ImageButton::clicked, this, &Toption_form::BrowseSoundFile);
    // The path is read from the model at the click, so the sound played is the stored one.
    connect(m_listen, &dialogs::ImageButton::clicked, this,
            [this] { m_sound.PlayAsync(m_model.SoundFile()); });
    connect(m_updateSwitch, &QCheckBox::toggled, this, [this](bool on) {
        if (!m_showingModel) Store([&] { m_model.SetAutoUpdate(on); });
    });
    // Index -1 means that the list shows no entry, which is no interval to store.
    connect(m_interval, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!m_showingModel && index >= 0) Store([&] { m_model.SetUpdateInterval(index); });
    });
    connect(m_checkNowButton, &dialogs::ImageButton::clicked, this, [this] {
        if (m_checkNow) m_checkNow(this);
    });

    // These buttons have no member of their own and are found by object name, so the names here
    // must match those in BuildControls.
    auto onClick = [this](const char* name, auto handler) {
        connect(findChild<dialogs::ImageButton*>(QLatin1String(name)),
                &dialogs::ImageButton::clicked, this, handler);
    };
    onClick("RESETALL_BUTTON", [this] { Reset(); });
    onClick("OK_BUTTON", [this] { accept(); });
    onClick("CANCEL_BUTTON", [this] { CancelClicked(); });
}

// Qt's setters emit the same signals as a user's edit when they change a value, hence the flag
// around the whole body. It must be cleared on every way out: an early return would leave later
// edits unstored.
void Toption_form::ShowModel() {
    m_showingModel = true;
    m_afterDone->setCurrentIndex(m_model.AfterDone());

    const int mode = m_model.ThreadMode();
    if (mode >= 0 && mode < static_cast<int>(m_priorityRadios.size())) {
        m_priorityRadios.at(mode)->setChecked(true);
    } else if (QAbstractButton* checked = m_priority->checkedButton()) {
        // A hand-edited priority outside the row: no radio is ticked.
        m_priority->setExclusive(false);
        // An exclusive group refuses to untick its checked button, so exclusivity is lifted for
        // this one call. Otherwise the old radio would stay ticked while the model holds, say, 9.
        checked->setChecked(false);
        m_priority->setExclusive(true);
    }

    // The spin box clamps a number outside its range, and the flag keeps the clamped number from
    // being written back.
    m_jobsAtOnce->setValue(m_model.JobsAtOnce());

    m_soundSwitch->setChecked(m_model.Sound());
    m_soundFile->setText(m_model.SoundFile());
    for (QWidget* control : std::initializer_list<QWidget*>{m_soundFile, m_browse, m_listen})
        control->setEnabled(m_model.Sound());

    m_updateSwitch->setChecked(m_model.AutoUpdate());
    // A hand-edited interval outside the list shows an empty list.
    const int interval = m_model.UpdateInterval();
    // With three entries, 0 to 2 select a line, while -1 or 3 give -1.
    m_interval->setCurrentIndex(interval >= 0 && interval < m_interval->count() ? interval : -1);
    m_interval->setEnabled(m_model.AutoUpdate());
    m_showingModel = false;
}

bool Toption_form::event(QEvent* event) {
    // Each activation, also when a window shown over this one closes, starts what the cancel
    // button can undo.
    if (event->type() == QEvent::WindowActivate) m_remembered = TakeValues(m_model);
    return QDialog::event(event);
}

// Runs a change that may write settings and tells whether it went through. If switching the sound
// on is refused, the box is already ticked, so ShowModel has to untick it. When `change` sets
// several values, those stored before the refusal stay.
bool Toption_form::Store(const std::function<void()>& change) {
    try {
        change();
        return true;
    } catch (const settings::SettingsWriteError& error) {
        m_dialogs.ShowMessage(this, QStringLiteral("Tessalon"),
                              QString::fromStdString(error.what()), platform::MessageIcon::Error,
                              platform::MessageButtons::Ok);
        // The refused value never reached the model; show what is stored.
        ShowModel();
        return false;
    }
}

void Toption_form::BrowseSoundFile() {
    platform::OpenFilesRequest request;
    request.filters = {kWaveFileFilter};
    request.startFolder = QFileInfo(m_model.SoundFile()).absolutePath();
    const QStringList chosen = m_dialogs.ChooseOpenFiles(this, request);
    // An empty answer means that no file was chosen, and the old sound stays.
    if (chosen.isEmpty()) return;
    Store([&] { m_model.SetSoundFile(chosen.first()); });
}

// The snapshot isn't touched here, so Cancel can still undo a reset. A refused write stops it
// midway, with the remaining values as they were.
void Toption_form::Reset() {
    Store([this] { ResetValues(m_model); });
}

// Restoring writes to the settings too and can be refused like an edit, so the window closes only
// after Store reports success.
void Toption_form::CancelClicked() {
    // A value the file refused keeps the window open, so the user sees what is stored.
    if (Store([this] { RestoreValues(m_model, m_remembered); })) reject();
}

}  // namespace options
