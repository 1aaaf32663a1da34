/*
 * Lays out a miniature installation on disk, with the log and the registry entry that describe it.
 * MakeFakeInstallation collects the paths first, derives the log from them, then writes the files
 * and last the log. Launchers go to the running user's own desktop and menu folders, so these must
 * be redirected beforehand.
 */
#include "fake_installation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/registry.h"
#include "platform/user_folders.h"
#include "uninstall/uninstall_texts.h"

namespace {

// The subfolders of Example stand before Example itself, so whoever follows the log in order meets
// a parent after its logged children.
const QStringList kLoggedFolders = {"Example/Animated",   "Example/Business", "Example/Cute",
                                    "Example/Digital",    "Example/Feature",  "Example/Festival",
                                    "Example/Icon",       "Example/Life",     "Example/Love",
                                    "Example/Protection", "Example",          "Data",
                                    "OutputVideo",        "OutputPicture"};

QStringList PayloadSample() {
    QStringList files = {"Help.txt",        "Pictor",    "Complete.wav", "Upgrade",
                         "purge00000",      "Setup.ini", "Updata.dat",   "Data/libavcodec.so.59",
                         "Data/OldFilm.Dat"};
    files.append("Example/Animated/01.gif");
    // Together with Animated these are the Example groups in kLoggedFolders; a group added here
    // needs its folder line there.
    for (const char* group : {"Business", "Cute", "Digital", "Feature", "Festival", "Icon", "Life",
                              "Love", "Protection"})
        files.append(QString("Example/%1/01.png").arg(group));
    return files;
}

}  // namespace

void WriteFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) file.write(bytes);
}

void WriteLog(const QString& path, const QStringList& lines) {
    QByteArray text;
    for (const QString& line : lines) text += line.toUtf8() + "\r\n";
    WriteFile(path, text);
}

void WriteUninstallEntry(platform::Registry& registry, const QString& folder) {
    const QString key = uninstall::kUninstallKey;
    registry.SetValue(key, "DisplayName", "Tessalon");
    // The quotes keep a path with spaces in one piece. Names are appended directly, so the folder
    // must end with '/'.
    registry.SetValue(key, "UninstallString", '"' + folder + "purge00000\"");
    registry.SetValue(key, "DisplayIcon", folder + "Pictor");
    registry.SetValue(key, "InstallLocation", folder);
}

bool Exists(const QString& path) {
    // exists() follows links and is false for a dangling one; the second test makes such a
    // leftover count as present.
    return QFileInfo(path).exists() || QFileInfo(path).isSymLink();
}

FakeInstallation MakeFakeInstallation(const QString& folder) {
    FakeInstallation installation;
    installation.folder = folder;
    installation.menuFolder = platform::ApplicationsMenuFolder() + "/Tessalon/";

    // Example/User is created on disk but gets no line in the log.
    for (const char* made : {"Data", "OutputVideo", "OutputPicture", "Example/User"})
        QDir().mkpath(folder + made);
    for (const QString& entry : PayloadSample()) installation.files.append(folder + entry);
    installation.files.append(folder + "Uninstall.txt");
    installation.files.append(platform::DesktopFolder() + "/Tessalon.desktop");

    // Copied before the menu launchers join, because their lines come after the folder lines in
    // the log.
    installation.log = installation.files;
    installation.log.prepend("Tessalon Uninstall");
    for (const QString& logged : kLoggedFolders) installation.log.append("<DIR>" + folder + logged);
    installation.log.append("<SDIR>" + folder);
    for (const char* launcher :
         {"Tessalon.desktop", "Help.desktop", "Uninstall.desktop", "Tessalon on the web.desktop"}) {
        installation.files.append(installation.menuFolder + launcher);
        installation.log.append(installation.menuFolder + launcher);
    }
    installation.log.append("<SDIR>" + installation.menuFolder);

    for (const QString& file : installation.files) {
        // The log names itself among the files, but its content comes from WriteLog below.
        if (!file.endsWith("Uninstall.txt")) WriteFile(file);
    }
    WriteLog(installation.LogPath(), installation.log);
    return installation;
}
