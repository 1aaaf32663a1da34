/*
 * Builds the lines and bytes of the uninstall log and saves them in one replacement of the file.
 */
#include "setup/wizard/install_log.h"

#include "setup/wizard/replace_file.h"

namespace setup {

// The picture folders come before "Example": a folder is removed only when empty, so children must
// go first.
QStringList LoggedFolders() {
    return {QStringLiteral("Example/Animated"), QStringLiteral("Example/Business"),
            QStringLiteral("Example/Cute"),     QStringLiteral("Example/Digital"),
            QStringLiteral("Example/Feature"),  QStringLiteral("Example/Festival"),
            QStringLiteral("Example/Icon"),     QStringLiteral("Example/Life"),
            QStringLiteral("Example/Love"),     QStringLiteral("Example/Protection"),
            QStringLiteral("Example"),          QStringLiteral("Data"),
            QStringLiteral("OutputVideo"),      QStringLiteral("OutputPicture")};
}

// Plain joining relies on the trailing '/': "/opt/Tessalon/" gives "<DIR>/opt/Tessalon/Data". The
// installation folder itself comes last, after what lies in it.
QStringList FolderLines(const QString& installFolder) {
    QStringList lines;
    for (const QString& folder : LoggedFolders())
        lines.append(QStringLiteral("<DIR>") + installFolder + folder);
    lines.append(QStringLiteral("<SDIR>") + installFolder);
    return lines;
}

QByteArray InstallLogText(const QStringList& lines) {
    QByteArray text;
    for (const QString& line : lines) {
        text += line.toUtf8();
        text += "\r\n";
    }
    return text;
}

// The owner may read and write the log, everyone else only read it.
bool SaveInstallLog(const QString& path, const QStringList& lines) {
    return ReplaceFile(path, InstallLogText(lines),
                       QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser |
                           QFile::ReadGroup | QFile::ReadOther);
}

}  // namespace setup
