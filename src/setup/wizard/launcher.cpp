/*
 * Builds freedesktop ".desktop" entries and puts them on disk. The builder functions fill a
 * Launcher, LauncherText turns it into entry text, and WriteLauncherFile hands that text to
 * ReplaceFile with executable permissions. Two callers wrap that write: one checks the extension
 * and returns a reason, the other fixes the file name and returns the path whether or not the
 * write worked.
 */
#include "setup/wizard/launcher.h"

#include <QFile>
#include <QFileInfo>

#include "setup/wizard/install_paths.h"
#include "setup/wizard/replace_file.h"

namespace setup {

namespace {

// A value of the "string" type: backslashes and control characters escaped.
QString EscapeValue(const QString& value) {
    // One pass over the input, so a backslash added by an escape is never escaped again: a tab
    // becomes a backslash and "t", and nothing more.
    QString out;
    for (const QChar ch : value) {
        switch (ch.unicode()) {
            case '\\':
                out += QStringLiteral("\\\\");
                break;
            case '\n':
                out += QStringLiteral("\\n");
                break;
            case '\t':
                out += QStringLiteral("\\t");
                break;
            case '\r':
                out += QStringLiteral("\\r");
                break;
            default:
                out += ch;
        }
    }
    return out;
}

// One quoted argument of Exec: '"', '`', '$' and '\' need a backslash inside the quotes, and
// '%' is doubled since it starts a field code. The line is then escaped as any string value.
QString QuoteExecArgument(const QString& argument) {
    // Two layers in a fixed order: quoting first, then EscapeValue. A program named a$b becomes
    // "a\$b" after the loop and "a\\$b" in the file; a reader undoes the layers in reverse. A
    // single backslash therefore ends up as four, and 50% becomes 50%%.
    QString quoted = QStringLiteral("\"");
    for (const QChar ch : argument) {
        if (ch == QLatin1Char('"') || ch == QLatin1Char('`') || ch == QLatin1Char('$') ||
            ch == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        if (ch == QLatin1Char('%')) quoted += QLatin1Char('%');
        quoted += ch;
    }
    quoted += QLatin1Char('"');
    return EscapeValue(quoted);
}

// Leaves `url` empty; a non-empty `program` is what makes LauncherText write an application entry.
Launcher ApplicationLauncher(const QString& name, const QString& program, const QString& icon) {
    Launcher launcher;
    launcher.name = name;
    launcher.program = program;
    launcher.icon = icon;
    return launcher;
}

// `program` must stay empty here, or LauncherText would write an application entry and drop the
// address.
Launcher LinkLauncher(const QString& name, const QString& icon) {
    Launcher launcher;
    launcher.name = name;
    launcher.url = WebPage();
    launcher.icon = icon;
    return launcher;
}

// Comes to mode 0755: the owner may read, write and run, everyone else may read and run. The User
// flags name the same bits as the Owner flags.
constexpr QFile::Permissions kLauncherPermissions =
    QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadUser | QFile::WriteUser |
    QFile::ExeUser | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;

}  // namespace

// The names are appended without a separator, hence the trailing '/': "/opt/Tessalon/" gives
// "/opt/Tessalon/Pictor".
Launcher ProgramLauncher(const QString& installFolder) {
    return ApplicationLauncher(QStringLiteral("Tessalon"), installFolder + QStringLiteral("Pictor"),
                               QStringLiteral("video-x-generic"));
}

Launcher UninstallLauncher(const QString& installFolder) {
    return ApplicationLauncher(QStringLiteral("Uninstall"),
                               installFolder + QStringLiteral("purge00000"),
                               QStringLiteral("edit-delete"));
}

Launcher HelpLauncher() {
    return LinkLauncher(QStringLiteral("Help"), QStringLiteral("help-browser"));
}

Launcher WebLauncher() {
    return LinkLauncher(QStringLiteral("Tessalon on the web"),
                        QStringLiteral("applications-internet"));
}

QByteArray LauncherText(const Launcher& launcher) {
    QString text = QStringLiteral("[Desktop Entry]\n");
    if (!launcher.program.isEmpty()) {
        text += QStringLiteral("Type=Application\n");
        text += QStringLiteral("Name=") + EscapeValue(launcher.name) + QLatin1Char('\n');
        text += QStringLiteral("Exec=") + QuoteExecArgument(launcher.program) + QLatin1Char('\n');
        // Path is a plain string value, not a command line, so it is escaped but not quoted. For
        // "/opt/Tessalon/Pictor" it is "/opt/Tessalon".
        text += QStringLiteral("Path=") + EscapeValue(QFileInfo(launcher.program).path()) +
                QLatin1Char('\n');
        text += QStringLiteral("Terminal=false\n");
    } else {
        text += QStringLiteral("Type=Link\n");
        text += QStringLiteral("Name=") + EscapeValue(launcher.name) + QLatin1Char('\n');
        text += QStringLiteral("URL=") + EscapeValue(launcher.url) + QLatin1Char('\n');
    }
    text += QStringLiteral("Icon=") + EscapeValue(launcher.icon) + QLatin1Char('\n');
    return text.toUtf8();
}

bool WriteLauncherFile(const QString& path, const Launcher& launcher) {
    return ReplaceFile(path, LauncherText(launcher), kLauncherPermissions);
}

QString CreateLauncher(const QString& path, const Launcher& launcher) {
    // Checked before writing, so a refused path leaves the disk untouched. "Help.DESKTOP" passes.
    if (!path.endsWith(QStringLiteral(".desktop"), Qt::CaseInsensitive))
        return QStringLiteral("EXT name only is 'DESKTOP'!");
    if (!WriteLauncherFile(path, launcher)) return QStringLiteral("Can not write ") + path;
    return QString();
}

QString CreateDesktopLauncher(const QString& desktopFolder, const Launcher& launcher,
                              bool* written) {
    // Written under its final name at once: a user's own file named "Tessalon" stays.
    const QString path = desktopFolder + QStringLiteral("/Tessalon.desktop");
    const bool made = WriteLauncherFile(path, launcher);
    if (written) *written = made;
    return path;
}

}  // namespace setup
