/*
 * Ties each preference to a key of Setup.ini and to the default that applies when the key is
 * absent. No values are held here: every accessor makes a SettingsFile for the path and reads or
 * writes through it, so two objects on the same folder see each other's changes. Folder defaults
 * depend on what exists on disk at the time of the call.
 */
#include "settings/setup_ini.h"

#include <QFileInfo>

#include "platform/program_folder.h"

namespace settings {

namespace {
// Key names as they stand in the file. Renaming one cuts off the values already stored under it,
// and reads then give the default. Lookups ignore case.
const QString kOutputDir = QStringLiteral("OutputDIR");
const QString kSnapDir = QStringLiteral("SnapDIR");
const QString kSnap = QStringLiteral("Snap");
const QString kLogo = QStringLiteral("logo");
const QString kScrollTip = QStringLiteral("ScrollTip");
const QString kSoundFile = QStringLiteral("SoundFile");
const QString kThreadMode = QStringLiteral("ThreadMode");
const QString kSound = QStringLiteral("Sound");
const QString kUpdata = QStringLiteral("Updata");
const QString kAutoupdata = QStringLiteral("Autoupdata");
const QString kDate = QStringLiteral("Date");
const QString kDateCount = QStringLiteral("Date_count");
const QString kJobsAtOnce = QStringLiteral("JobsAtOnce");
const QString kUpdateServer = QStringLiteral("UpdateServer");
const QString kUpdatePublicKey = QStringLiteral("UpdatePublicKey");
// Followed by 1..kMostRecentWatermarks.
const QString kRecentWatermark = QStringLiteral("RecentWatermark");
}  // namespace

// The slash matters because Path() and the default folders append names directly to m_folder.
SetupIni::SetupIni(QString programFolder)
    : m_folder(platform::WithTrailingSlash(std::move(programFolder))) {}

SetupIni::SetupIni() : SetupIni(platform::ProgramFolder()) {}

QString SetupIni::FolderOrProgramFolder(const QString& subfolder) const {
    const QString folder = m_folder + subfolder + QLatin1Char('/');
    // Nothing is created here; a missing subfolder, or a plain file of that name, gives the
    // program folder.
    return QFileInfo(folder).isDir() ? folder : m_folder;
}

// The default stands in only for a missing key. A key stored with an empty value reads as empty
// text, and a stored folder is returned without a look at whether it exists.
QString SetupIni::OutputDir() const {
    return File().ReadString(kOutputDir, DefaultOutputDir());
}
void SetupIni::SetOutputDir(const QString& folder) {
    File().WriteString(kOutputDir, folder);
}

QString SetupIni::SnapDir() const {
    return File().ReadString(kSnapDir, DefaultSnapDir());
}
void SetupIni::SetSnapDir(const QString& folder) {
    File().WriteString(kSnapDir, folder);
}

QString SetupIni::Snap() const {
    return File().ReadString(kSnap, kDefaultSnap);
}
void SetupIni::SetSnap(const QString& format) {
    File().WriteString(kSnap, format);
}

QString SetupIni::Logo() const {
    return File().ReadString(kLogo, QString());
}
void SetupIni::SetLogo(const QString& path) {
    File().WriteString(kLogo, path);
}

QString SetupIni::ScrollTip() const {
    return File().ReadString(kScrollTip, kDefaultScrollTip);
}
void SetupIni::SetScrollTip(const QString& value) {
    File().WriteString(kScrollTip, value);
}

QString SetupIni::SoundFile() const {
    return File().ReadString(kSoundFile, DefaultSoundFile());
}
void SetupIni::SetSoundFile(const QString& path) {
    File().WriteString(kSoundFile, path);
}

// Text that is not a whole number also reads as the default; other numbers come back without a
// range check.
int SetupIni::ThreadMode() const {
    return File().ReadInteger(kThreadMode, kDefaultThreadMode);
}
void SetupIni::SetThreadMode(int mode) {
    File().WriteInteger(kThreadMode, mode);
}

// Only a number equal to zero turns this off; a missing key or other text gives the default, on.
bool SetupIni::Sound() const {
    return File().ReadBool(kSound, true);
}
void SetupIni::SetSound(bool on) {
    File().WriteBool(kSound, on);
}

bool SetupIni::Updata() const {
    return File().ReadBool(kUpdata, true);
}
void SetupIni::SetUpdata(bool on) {
    File().WriteBool(kUpdata, on);
}

int SetupIni::Autoupdata() const {
    return File().ReadInteger(kAutoupdata, kDefaultAutoupdata);
}
void SetupIni::SetAutoupdata(int interval) {
    File().WriteInteger(kAutoupdata, interval);
}

// The default lies in the past, so with no key stored the first start differs from today and
// DayCounter counts it.
QString SetupIni::Date() const {
    return File().ReadString(kDate, kDefaultDate);
}
void SetupIni::SetDate(const QString& date) {
    File().WriteString(kDate, date);
}

int SetupIni::DateCount() const {
    return File().ReadInteger(kDateCount, 0);
}
void SetupIni::SetDateCount(int count) {
    File().WriteInteger(kDateCount, count);
}

// OptionsModel::Load brings the result into its own range.
int SetupIni::JobsAtOnce() const {
    return File().ReadInteger(kJobsAtOnce, kDefaultJobsAtOnce);
}
void SetupIni::SetJobsAtOnce(int jobs) {
    File().WriteInteger(kJobsAtOnce, jobs);
}

// A missing key and one stored blank both read as empty text.
QString SetupIni::UpdateServer() const {
    return File().ReadString(kUpdateServer, QString());
}
void SetupIni::SetUpdateServer(const QString& address) {
    File().WriteString(kUpdateServer, address);
}

QString SetupIni::UpdatePublicKey() const {
    return File().ReadString(kUpdatePublicKey, QString());
}
void SetupIni::SetUpdatePublicKey(const QString& key) {
    File().WriteString(kUpdatePublicKey, key);
}

QStringList SetupIni::RecentWatermarks() const {
    const SettingsFile file = File();
    QStringList paths;
    for (int i = 1; i <= kMostRecentWatermarks; ++i) {
        const QString path = file.ReadString(kRecentWatermark + QString::number(i), QString());
        // Gaps close up: with only keys 1 and 3 filled, the list has two entries and the path from
        // key 3 is at index 1.
        if (!path.isEmpty()) paths.append(path);
    }
    return paths;
}

// All five keys are written whatever the length: two paths fill keys 1 and 2 and empty 3 to 5, so
// no old entry lingers. Paths after the fifth are dropped. Each key is a write of its own, so when
// one throws, the keys before it are already stored.
void SetupIni::SetRecentWatermarks(const QStringList& paths) {
    SettingsFile file = File();
    for (int i = 1; i <= kMostRecentWatermarks; ++i)
        file.WriteString(kRecentWatermark + QString::number(i),
                         i <= paths.size() ? paths.at(i - 1) : QString());
}

}  // namespace settings
