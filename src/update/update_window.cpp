/*
 * Shows a small modal progress dialog and drives one UpdateDownload through it. ShowAndDownload
 * stores the file lists and starts a short timer, the timer starts the download, and the
 * download's signals move the counter and the bar. When it ends, a failure is told and the window
 * closes, while success writes the applier's list, starts the applier and asks the program to end.
 * A close by the user passes through MayClose, which may ask and then cancels; the window's own
 * closes go through CloseWindow and ask nothing.
 */
#include "update/update_window.h"

#include <QCloseEvent>
#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <climits>

#include "dialogs/button_strip.h"
#include "dialogs/image_button.h"
#include "dialogs/window_placement.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/shell.h"
#include "settings/settings_file.h"
#include "settings/setup_ini.h"
#include "update/progress_text.h"
#include "update/update_list.h"

namespace update {

namespace {

constexpr int kClientWidth = 400;
constexpr int kClientHeight = 84;
// The title row holds the text, the (hidden) "Download Now" button and the file counter.
constexpr QRect kTitlePlace{16, 14, 150, 20};
constexpr QPoint kDownloadNowPlace{176, 11};
constexpr QSize kDownloadNowSize{100, 26};
constexpr QRect kCounterPlace{290, 14, 94, 20};
// Leaves 16 pixels free to the right and below: 16 + 368 = 384 of 400 across, 44 + 24 = 68 of 84
// down.
constexpr QRect kBarPlace{16, 44, 368, 24};

const QString kFinished =
    QStringLiteral("Downloading finished, the software will restart to complete update.");
const QString kNoConnection =
    QStringLiteral("Can not updating, please check your network connection!");
const QString kDownloadError = QStringLiteral("Downloading error! Please try again later.");
const QString kRestartFailed =
    QStringLiteral("Restart failed, please close other programs and try again.");
const QString kExitQuestion = QStringLiteral("In updating process, are you sure to exit?");

}  // namespace

// The initialisers rely on the order in which the members are declared: the parameters are moved
// from, so the fetcher and the download read the members instead, and the download holds a
// reference to the fetcher. The default timeout applies until ShowAndDownload sets the source's.
TUpdata_form::TUpdata_form(UpdateWindowServices services, QString programFolder,
                           QString mainProgram, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_services(services),
      m_programFolder(std::move(programFolder)),
      m_mainProgram(std::move(mainProgram)),
      m_fetcher(UpdateSource{}.timeout, m_mainProgram),
      m_download(m_fetcher, m_programFolder) {
    setObjectName(QStringLiteral("Updata_form"));
    setWindowTitle(QStringLiteral("Update"));
    setFixedSize(kClientWidth, kClientHeight);
    // show() returns at once and does not make the dialog modal by itself, so that is set here.
    setWindowModality(Qt::ApplicationModal);
    BuildControls();

    m_startDelay.setSingleShot(true);
    m_startDelay.setInterval(kStartDelayMs);
    connect(&m_startDelay, &QTimer::timeout, this, [this] {
        m_downloadNow->setEnabled(false);
        m_download.Start(m_downloadList, m_folderList, m_publicKey);
    });
    connect(&m_download, &UpdateDownload::FileStarted, this, &TUpdata_form::FileStarted);
    connect(&m_download, &UpdateDownload::BlockReceived, this, &TUpdata_form::BlockReceived);
    connect(&m_download, &UpdateDownload::Ended, this, &TUpdata_form::DownloadEnded);
    // The hidden button is usable again whenever the window is closed.
    connect(this, &QDialog::finished, this, [this] { m_downloadNow->setEnabled(true); });
}

void TUpdata_form::BuildControls() {
    auto* title = new QLabel(QStringLiteral("Updating ..."), this);
    title->setObjectName(QStringLiteral("Label1"));
    title->setGeometry(kTitlePlace);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);

    m_counter = new QLabel(this);
    m_counter->setObjectName(QStringLiteral("CountLabel"));
    m_counter->setGeometry(kCounterPlace);
    m_counter->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    m_bar = new QProgressBar(this);
    m_bar->setObjectName(QStringLiteral("ProgressBar1"));
    m_bar->setGeometry(kBarPlace);
    m_bar->setRange(0, 1);
    m_bar->setValue(0);
    m_bar->setTextVisible(true);
    m_bar->setAlignment(Qt::AlignCenter);
    m_bar->setFormat(QStringLiteral("0 %"));

    m_downloadNow = dialogs::MakeImageButton(
        this, "DownloadNow",
        dialogs::CaptionButtonStrip(kDownloadNowSize, QStringLiteral("Download Now")),
        kDownloadNowPlace);
    m_downloadNow->hide();
}

void TUpdata_form::ShowAndDownload(const UpdateSource& source, const QStringList& downloadList,
                                   const QStringList& folderList) {
    m_downloadList = downloadList;
    m_folderList = folderList;
    m_publicKey = source.publicKey;
    m_fetcher.SetTimeout(source.timeout);
    m_fetcher.SetPace(source.pace);
    // The window can be used again for another update; a received count left from the last one
    // would make MayClose ask before anything has arrived.
    m_size = m_received = 0;
    m_barUnit = 1;
    m_bar->setRange(0, 1);
    m_bar->setValue(0);
    m_bar->setFormat(QStringLiteral("0 %"));
    SetCounter(1, static_cast<int>(m_downloadList.size()));
    dialogs::CentreOnScreen(*this);
    show();
    m_startDelay.start();
}

void TUpdata_form::SetCounter(int index, int count) {
    m_counter->setText(QStringLiteral("[%1/%2]").arg(index).arg(count));
}

void TUpdata_form::FileStarted(int index, int count, qint64 size) {
    m_size = size;
    m_received = 0;
    // The bar counts in int, so larger sizes are scaled down. For 5000000000 bytes the unit is 1 +
    // 2 = 3 and the range ends at 1666666666; up to 2147483646 bytes the unit is 1 and the bar
    // counts single bytes.
    m_barUnit = 1 + size / INT_MAX;
    // An empty file keeps a range, as an empty one would make the bar a busy indicator.
    m_bar->setRange(0, qMax(1, static_cast<int>(size / m_barUnit)));
    m_bar->setValue(0);
    m_bar->setFormat(ProgressText(0, size));
    SetCounter(index, count);
}

void TUpdata_form::BlockReceived(qint64 received) {
    m_received = received;
    // Capped at the announced size, so the value stays within the bar's range.
    m_bar->setValue(static_cast<int>(qMin(received, m_size) / m_barUnit));
    m_bar->setFormat(ProgressText(received, m_size));
}

// The download has already cleared its running flag, so closing the window while a message is open
// raises no question.
void TUpdata_form::DownloadEnded(UpdateDownload::Outcome outcome) {
    using Outcome = UpdateDownload::Outcome;
    switch (outcome) {
        case Outcome::Finished:
            FinishUpdate();
            return;
        case Outcome::Cancelled:
            // The window closed with the cancel; nothing more to say.
            return;
        case Outcome::NoConnection:
            m_services.dialogs.Tip(this, kNoConnection);
            break;
        case Outcome::DownloadError:
            m_services.dialogs.Tip(this, kDownloadError);
            break;
        case Outcome::FileError:
            m_services.dialogs.Tip(this, m_download.ErrorText());
            break;
    }
    CloseWindow();
}

void TUpdata_form::FinishUpdate() {
    m_bar->setFormat(QStringLiteral("100 %"));
    m_services.dialogs.Tip(this, kFinished);
    // Comes before the applier is started, since the applier works from this list.
    if (!WriteUpdateList(m_programFolder, m_mainProgram, m_download.Downloaded())) {
        // Without the list no applier would ever install them.
        m_download.TakeBackDownloaded();
        m_services.dialogs.Tip(
            this,
            QStringLiteral("Unable to write to %1")
                .arg(QDir::toNativeSeparators(m_programFolder + QLatin1String(kUpdateListName))));
        CloseWindow();
        return;
    }
    try {
        settings::SetupIni ini(m_programFolder);
        ini.SetDateCount(0);
        ini.SetDate(m_services.clock.Today().toString(QStringLiteral("yyyy-MM-dd")));
    } catch (const settings::SettingsWriteError& error) {
        // The update goes on; only the next automatic check comes sooner.
        m_services.dialogs.Tip(this, QString::fromUtf8(error.what()));
    }
    const bool started =
        m_services.shell.StartProgram(m_programFolder + QStringLiteral("Upgrade"), m_programFolder);
    // The list and the downloaded files stay in the folder in this case, and the program is not
    // asked to end.
    if (!started) m_services.dialogs.Tip(this, kRestartFailed);
    CloseWindow();
    if (started) emit EndProgramRequested();
}

void TUpdata_form::CloseWindow() {
    // Goes past the override of reject(), and so past MayClose. The visibility test keeps finished
    // from being emitted again for a window the user has already closed.
    if (isVisible()) QDialog::reject();
}

bool TUpdata_form::MayClose() {
    if (!Downloading()) return true;
    // Once something has arrived, the user confirms throwing the download away.
    if (m_received > 0 &&
        m_services.dialogs.ShowMessage(
            this, QStringLiteral("Tips"), kExitQuestion, platform::MessageIcon::Question,
            platform::MessageButtons::OkCancel) != platform::MessageAnswer::Ok)
        return false;
    // Either one can be what makes Downloading() true. A timer left running would start a download
    // for a closed window; Cancel does nothing if the download has not started or has just ended.
    m_startDelay.stop();
    m_download.Cancel();
    return true;
}

void TUpdata_form::reject() {
    if (MayClose()) QDialog::reject();
}

void TUpdata_form::closeEvent(QCloseEvent* event) {
    if (!MayClose()) {
        event->ignore();
        return;
    }
    // Calls the base directly, since the override of reject() would run MayClose a second time and
    // could ask again.
    QDialog::reject();
    event->accept();
}

}  // namespace update
