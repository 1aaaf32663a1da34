/*
 * Runs the modal window in which a library picture is chosen, added or deleted. The model holds
 * the files, the selection and the painted strip; this code passes clicks and timer ticks to it
 * and copies its strip to the canvas after a change. Loading a category is the common path:
 * showing the window, the category buttons, adding and deleting all lead there, and it restarts
 * the thumbnail pass and the animation. The caller's path is written only on confirmation, just
 * before the window is accepted.
 */
#include "library/watermark_browse.h"

#include <QLabel>
#include <QShowEvent>

#include "dialogs/artwork_theme.h"
#include "dialogs/button_strip.h"
#include "dialogs/image_button.h"
#include "library/library_artwork.h"
#include "library/library_layout.h"
#include "library/picture_types.h"
#include "library/strip_box.h"
#include "platform/dialogs.h"

namespace library {
namespace {

dialogs::ImageButton* MakeCaptionButton(QWidget* parent, const char* name, const QString& caption,
                                        const QRect& place) {
    return dialogs::MakeImageButton(
        parent, name, dialogs::CaptionButtonStrip(place.size(), caption), place.topLeft());
}

}  // namespace

Twatermark_browse::Twatermark_browse(QString& watermarkImagePath, const QString& programFolder,
                                     platform::Dialogs& dialogs, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_watermarkImagePath(watermarkImagePath),
      m_dialogs(dialogs),
      m_model(programFolder) {
    setObjectName(QStringLiteral("watermark_browse"));
    setWindowTitle(QStringLiteral("Browse"));
    setFixedSize(layout::kClientWidth, layout::kClientHeight);
    setModal(true);

    m_thumbnailDelay.setSingleShot(true);
    m_thumbnailDelay.setInterval(kThumbnailDelayMs);
    // The delay fires once and starts the second timer, whose zero interval gives a tick per turn
    // of the event loop until ThumbnailTick stops it; StopTimers can end either stage.
    connect(&m_thumbnailDelay, &QTimer::timeout, &m_thumbnailTimer, qOverload<>(&QTimer::start));
    m_thumbnailTimer.setInterval(0);
    connect(&m_thumbnailTimer, &QTimer::timeout, this, &Twatermark_browse::ThumbnailTick);
    m_animationTimer.setInterval(GifAnimation::kIntervalMs);
    connect(&m_animationTimer, &QTimer::timeout, this, &Twatermark_browse::AnimationTick);

    BuildControls();
}

Twatermark_browse::~Twatermark_browse() = default;

void Twatermark_browse::BuildControls() {
    // Created first, so the controls made after it lie above the background.
    auto* back = new QLabel(this);
    back->setObjectName(QStringLiteral("BrowseBack"));
    back->setPixmap(QPixmap::fromImage(LibraryBackground()));
    back->setGeometry(rect());

    for (int category = 0; category < kCategoryCount; ++category) {
        const QRect place = layout::CategoryPlace(category);
        const QByteArray name = "category_" + CategoryName(category).toLatin1();
        auto* button = dialogs::MakeImageButton(
            this, name.constData(), CategoryButtonStrip(category, place.size()), place.topLeft());
        button->setToolTip(CategoryName(category));
        // The index is captured by value, as the loop variable is gone when the click comes.
        connect(button, &dialogs::ImageButton::clicked, this,
                [this, category] { LoadCategory(category); });
        m_categories[category] = button;
    }

    m_box = new StripBox(this);
    m_box->setObjectName(QStringLiteral("ScrollBox1"));
    m_box->setGeometry(layout::kStripBox);
    m_box->Canvas()->setObjectName(QStringLiteral("strip_image"));
    connect(m_box->Canvas(), &StripCanvas::pressed, this, &Twatermark_browse::StripPressed);
    connect(m_box->Canvas(), &StripCanvas::doubleClicked, this,
            &Twatermark_browse::StripDoubleClicked);

    auto* browse =
        MakeCaptionButton(this, "browse_button", QStringLiteral("Add..."), layout::kBrowseButton);
    browse->setToolTip(QStringLiteral("Add a picture of your own to the User category"));
    connect(browse, &dialogs::ImageButton::clicked, this, &Twatermark_browse::BrowseClicked);
    auto* remove =
        MakeCaptionButton(this, "del_button", QStringLiteral("Delete"), layout::kDeleteButton);
    remove->setToolTip(QStringLiteral("Delete the selected picture from the disk"));
    connect(remove, &dialogs::ImageButton::clicked, this, &Twatermark_browse::DeleteClicked);

    m_hint = new QLabel(QStringLiteral("Double-click a picture to use it."), this);
    m_hint->setObjectName(QStringLiteral("hint_label"));
    m_hint->setGeometry(layout::kHint);
    m_hint->setAlignment(Qt::AlignCenter);
    QFont font = m_hint->font();
    font.setPointSize(8);
    m_hint->setFont(font);
    QPalette palette = m_hint->palette();
    palette.setColor(QPalette::WindowText, QColor(dialogs::theme::kInkDim));
    m_hint->setPalette(palette);

    auto* ok = MakeCaptionButton(this, "ok_BUTTON", QStringLiteral("OK"), layout::kOkButton);
    connect(ok, &dialogs::ImageButton::clicked, this, &Twatermark_browse::OkClicked);
    auto* cancel =
        MakeCaptionButton(this, "cancel_button", QStringLiteral("Cancel"), layout::kCancelButton);
    connect(cancel, &dialogs::ImageButton::clicked, this, &Twatermark_browse::reject);
}

bool Twatermark_browse::ThumbnailsPending() const {
    return m_thumbnailDelay.isActive() || m_thumbnailTimer.isActive();
}

void Twatermark_browse::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A window coming back from being minimised is not a new showing.
    if (!event->spontaneous()) LoadCategory(kProtectionCategory);
}

// OK, Cancel and closing the window all come through here, so no timer goes on ticking behind a
// hidden window.
void Twatermark_browse::done(int result) {
    StopTimers();
    QDialog::done(result);
}

void Twatermark_browse::StopTimers() {
    m_thumbnailDelay.stop();
    m_thumbnailTimer.stop();
    m_animationTimer.stop();
}

void Twatermark_browse::LoadCategory(int category) {
    // Ends the previous category's pass and animation; the thumbnail delay starts again only if
    // there are files, and SetUpAnimation decides about the animation.
    StopTimers();
    m_model.LoadCategory(category);
    // The button of the category now shown is disabled, so a click on it can't load the category
    // again.
    for (int i = 0; i < kCategoryCount; ++i) m_categories[i]->setEnabled(i != m_model.Category());
    RepaintStrip();
    m_box->ScrollToStart();
    if (!m_model.Files().isEmpty()) m_thumbnailDelay.start();
    SetUpAnimation();
}

void Twatermark_browse::ThumbnailTick() {
    if (m_model.MakeNextThumbnail()) RepaintStrip();
    // Until the pass is done the timer stays on and brings the next thumbnail; left running
    // afterwards, it would fire at every turn of the event loop.
    if (!m_model.ThumbnailsDone()) return;
    m_thumbnailTimer.stop();
    // Files dropped by the pass may have moved another picture under the selection.
    if (m_model.SelectedPath() != m_model.AnimatedPath()) SetUpAnimation();
}

void Twatermark_browse::SetUpAnimation() {
    if (m_model.SetUpAnimation()) {
        m_animationTimer.start();
    } else {
        m_animationTimer.stop();
    }
}

void Twatermark_browse::AnimationTick() {
    if (m_model.AnimationStep()) RepaintStrip();
}

void Twatermark_browse::RepaintStrip() {
    m_box->Canvas()->SetPicture(m_model.PaintedStrip());
}

void Twatermark_browse::StripPressed(int stripX) {
    // A press that SelectAt turns down changes nothing; otherwise the animation is set up for the
    // new selection before the strip is painted.
    if (!m_model.SelectAt(stripX)) return;
    SetUpAnimation();
    RepaintStrip();
}

void Twatermark_browse::StripDoubleClicked() {
    // The canvas sends pressed before doubleClicked, so StripPressed has already handled the
    // picture under the pointer.
    OkClicked();
}

void Twatermark_browse::OkClicked() {
    // Without a selected picture the window stays open and the caller's path is untouched.
    if (!m_model.HasSelectedPicture()) return;
    m_watermarkImagePath = m_model.SelectedPath();
    accept();
}

void Twatermark_browse::BrowseClicked() {
    platform::OpenFilesRequest request;
    request.title = QStringLiteral("Load Watermark.");
    request.filters = PictureOpenFilters();
    const QStringList picked = m_dialogs.ChooseOpenFiles(this, request);
    if (picked.isEmpty()) return;
    // Only the first file is taken when several are picked.
    m_model.AddUserPicture(picked.first());
    LoadCategory(kUserCategory);
    // Has to follow LoadCategory, which scrolls to the start.
    m_box->ScrollToEnd();
}

void Twatermark_browse::DeleteClicked() {
    if (!m_model.HasSelectedPicture()) return;
    const auto answer = m_dialogs.ShowMessage(
        this, QStringLiteral("Tips"), QStringLiteral("Are you sure delete the image watermark?"),
        platform::MessageIcon::Question, platform::MessageButtons::YesNo);
    if (answer != platform::MessageAnswer::Yes) return;
    // Remembered because the reload scrolls to the start; if the strip has become shorter, the bar
    // limits the value to its new end.
    const int scroll = m_box->ScrollPosition();
    m_model.DeleteSelected();
    LoadCategory(m_model.Category());
    m_box->SetScrollPosition(scroll);
}

}  // namespace library
