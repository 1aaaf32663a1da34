#pragma once

#include <QString>
#include <QStringList>

#include "settings/settings_file.h"

namespace settings {

// The program's preferences in "Setup.ini" of its folder, one key per call. Each accessor
// opens the file for that one read or write, so nothing is cached and the last write wins.
// Writes throw SettingsWriteError.
class SetupIni {
public:
    // `programFolder` ends with '/'; by default the running executable's folder.
    explicit SetupIni(QString programFolder);
    SetupIni();

    QString Path() const { return m_folder + QStringLiteral("Setup.ini"); }
    const QString& ProgramFolder() const { return m_folder; }

    // Destination folder of encoded videos; default "OutputVideo/" when it exists now.
    QString OutputDir() const;
    void SetOutputDir(const QString& folder);
    // Folder of snapshots; default "OutputPicture/" when it exists now.
    QString SnapDir() const;
    void SetSnapDir(const QString& folder);
    // Snapshot format text, "JPEG" or "BMP".
    QString Snap() const;
    void SetSnap(const QString& format);
    // Picture last loaded into the image editor.
    QString Logo() const;
    void SetLogo(const QString& path);
    // "0" until the scrolling tip has been shown.
    QString ScrollTip() const;
    void SetScrollTip(const QString& value);
    QString SoundFile() const;
    void SetSoundFile(const QString& path);
    int ThreadMode() const;
    void SetThreadMode(int mode);
    bool Sound() const;
    void SetSound(bool on);
    bool Updata() const;
    void SetUpdata(bool on);
    int Autoupdata() const;
    void SetAutoupdata(int interval);
    // Last day the day counter counted, "YYYY-MM-DD".
    QString Date() const;
    void SetDate(const QString& date);
    int DateCount() const;
    void SetDateCount(int count);
    // How many jobs of a batch the encoder runs side by side, as stored (not clamped).
    int JobsAtOnce() const;
    void SetJobsAtOnce(int jobs);
    // Base address of the update server ("https://host"); empty means the built-in one.
    QString UpdateServer() const;
    void SetUpdateServer(const QString& address);
    // Base64 of the update signing key; empty means the built-in one.
    QString UpdatePublicKey() const;
    void SetUpdatePublicKey(const QString& key);

    // Watermark templates last opened or saved, newest first; empty entries are left out.
    QStringList RecentWatermarks() const;
    // Stores up to kMostRecentWatermarks entries, one key each; the keys past them are emptied.
    void SetRecentWatermarks(const QStringList& paths);

    QString DefaultOutputDir() const {
        return FolderOrProgramFolder(QStringLiteral("OutputVideo"));
    }
    QString DefaultSnapDir() const {
        return FolderOrProgramFolder(QStringLiteral("OutputPicture"));
    }
    QString DefaultSoundFile() const { return m_folder + QStringLiteral("Complete.wav"); }

    static constexpr int kMostRecentWatermarks = 5;
    static constexpr int kDefaultThreadMode = 3;
    static constexpr int kDefaultAutoupdata = 1;
    static constexpr int kDefaultJobsAtOnce = 1;
    static inline const QString kDefaultSnap = QStringLiteral("JPEG");
    static inline const QString kDefaultScrollTip = QStringLiteral("0");
    static inline const QString kDefaultDate = QStringLiteral("2010-02-02");

private:
    // The program folder's subfolder with a trailing '/' when it exists at this moment.
    QString FolderOrProgramFolder(const QString& subfolder) const;
    SettingsFile File() const { return SettingsFile(Path()); }

    QString m_folder;
};

}  // namespace settings
