// Snapshots of the preview: the picture as shown, layers and effects included, saved as JPEG or
// BMP into the snapshot folder under the job's name and the time of the snapshot.
#include <QAction>
#include <QCoreApplication>
#include <QFileInfo>
#include <QImageWriter>

#include "app/main_window.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "settings/options_model.h"

namespace {

QString SnapshotName(const QString& folder, const QString& displayName, const QDateTime& now,
                     bool jpeg) {
    QString name = folder;
    if (!name.endsWith(QLatin1Char('/'))) name += QLatin1Char('/');
    // A shortened display name still ends with the whole file name.
    name += QFileInfo(displayName).completeBaseName();
    name +=
        QLatin1Char('(') + now.toString(QStringLiteral("yyyy-MM-dd HH.mm.ss")) + QLatin1Char(')');
    name += jpeg ? QStringLiteral(".JPG") : QStringLiteral(".BMP");
    return name;
}

}  // namespace

QString TForm1::SnapshotFolder() const {
    return m_services.options.Ini().SnapDir();
}

void TForm1::TakeSnapshot() {
    QImage shown;
    if (!m_player->CurrentFrame(shown)) return;
    const QImage picture = shown.convertToFormat(QImage::Format_RGB888);
    if (picture.width() == 0) return;

    const int selected = m_jobs.SelectedJob();
    const QString displayName =
        selected == -1 ? m_player->FileName() : m_jobs.At(selected).DisplayName;
    const bool jpeg = m_items.at(QStringLiteral("Jpeg1"))->isChecked();
    const QString fileName =
        SnapshotName(SnapshotFolder(), displayName, m_services.clock.Now(), jpeg);
    QImageWriter writer(fileName, jpeg ? QByteArrayLiteral("jpeg") : QByteArrayLiteral("bmp"));
    if (jpeg) writer.setQuality(100);
    if (!writer.write(picture)) {
        m_services.dialogs.ShowMessage(this, QStringLiteral("Tips"),
                                       QStringLiteral("Error, picture has not been saved."),
                                       platform::MessageIcon::Error, platform::MessageButtons::Ok);
    }
}

void TForm1::SelectSnapshotFolder() {
    const QString start = SnapshotFolder();
    QCoreApplication::processEvents();
    const QString chosen = m_services.dialogs.ChooseFolder(this, QString(), start);
    const QString folder = chosen.isEmpty() ? start : chosen;
    settings::SetupIni ini = m_services.options.Ini();
    WriteSetting([&] { ini.SetSnapDir(folder); });
}
