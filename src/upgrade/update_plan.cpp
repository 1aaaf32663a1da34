#include "upgrade/update_plan.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include "upgrade/file_replacement.h"
#include "upgrade/shown_line.h"

namespace upgrade {

namespace {

// True for the folder itself and for anything below it; both paths canonical.
bool IsInside(const QString& path, const QString& folder) {
    // canonicalFilePath() gives an empty string for a path that does not exist, so missing folders
    // and dangling links count as outside.
    if (path.isEmpty()) return false;
    if (path == folder) return true;
    // The slash keeps a sibling out: "/opt/app2/x" starts with "/opt/app" but not with
    // "/opt/app/".
    const QString prefix = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    return path.startsWith(prefix);
}

bool IsPlainFileName(const QString& name) {
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) &&
           !name.contains(QChar(0));
}

std::optional<Replacement> CheckLine(const QString& line, const QString& folder, QString* refusal) {
    const auto refuse = [&](const QString& why) -> std::optional<Replacement> {
        *refusal = QStringLiteral("%1: %2").arg(ShownLine(line), why);
        return std::nullopt;
    };
    if (!line.startsWith(QLatin1Char('/'))) return refuse(QStringLiteral("not an absolute path"));
    if (line.contains(QChar(0))) return refuse(QStringLiteral("holds a null character"));
    if (line.split(QLatin1Char('/')).contains(QStringLiteral("..")))
        return refuse(QStringLiteral("climbs with \"..\""));

    const QString cleaned = QDir::cleanPath(line);
    const qsizetype slash = cleaned.lastIndexOf(QLatin1Char('/'));
    const QString name = cleaned.mid(slash + 1);
    const QString targetName = name.chopped(name.isEmpty() ? 0 : 1);
    if (!IsPlainFileName(targetName)) return refuse(QStringLiteral("names no target file"));

    // Following links in the folder part keeps a link from leading outside.
    const QString parent =
        QFileInfo(slash == 0 ? QStringLiteral("/") : cleaned.left(slash)).canonicalFilePath();
    if (!IsInside(parent, folder)) return refuse(QStringLiteral("lies outside the folder"));

    Replacement replacement{parent + QLatin1Char('/') + name,
                            parent + QLatin1Char('/') + targetName};
    const QFileInfo download(replacement.download);
    if (!download.isFile()) return refuse(QStringLiteral("the downloaded file is missing"));
    if (!IsInside(download.canonicalFilePath(), folder))
        return refuse(QStringLiteral("the downloaded file links outside the folder"));
    const QFileInfo target(replacement.target);
    if (target.isSymLink() && !IsInside(target.canonicalFilePath(), folder))
        return refuse(QStringLiteral("the target links outside the folder"));
    return replacement;
}

}  // namespace

std::optional<UpdatePlan> PlanUpdate(const UpdateList& list, const QString& workingFolder,
                                     QString* refusal) {
    QString ignored;
    if (!refusal) refusal = &ignored;
    const QString folder = QFileInfo(workingFolder).canonicalFilePath();
    if (folder.isEmpty()) {
        *refusal = QStringLiteral("the working folder is missing");
        return std::nullopt;
    }
    const QString listPath = folder + QLatin1Char('/') + QLatin1String(kUpdateListName);

    UpdatePlan plan;
    plan.program = list.program;
    // Every path the run writes, renames or deletes must be one file only, so no step can
    // overwrite another's file.
    QSet<QString> claimed{listPath};
    const auto claim = [&](const QString& path) {
        if (claimed.contains(path)) return false;
        claimed.insert(path);
        return true;
    };
    for (const QString& line : list.downloads) {
        const std::optional<Replacement> replacement = CheckLine(line, folder, refusal);
        if (!replacement) return std::nullopt;
        const QString target = replacement->target;
        if (!claim(replacement->download) || !claim(target) ||
            !claim(FileReplacement::CopyPathFor(target)) ||
            !claim(FileReplacement::KeptOriginalPathFor(target))) {
            *refusal =
                QStringLiteral("%1: names a file that another line uses").arg(ShownLine(line));
            return std::nullopt;
        }
        plan.replacements.append(*replacement);
    }

    const auto programRefused = [&](const QString& why) {
        *refusal = QStringLiteral("program \"%1\": %2").arg(ShownLine(list.program), why);
        return std::nullopt;
    };
    if (!IsPlainFileName(list.program)) return programRefused(QStringLiteral("not a file name"));
    const QString programPath = folder + QLatin1Char('/') + list.program;
    bool replaced = false;
    for (const Replacement& replacement : plan.replacements)
        replaced = replaced || replacement.target == programPath;
    if (!replaced) {
        if (claimed.contains(programPath))
            return programRefused(QStringLiteral("is a file the update removes"));
        const QFileInfo program(programPath);
        if (!program.isFile()) return programRefused(QStringLiteral("is missing"));
        if (!IsInside(program.canonicalFilePath(), folder))
            return programRefused(QStringLiteral("links outside the folder"));
    }
    return plan;
}

RefusalCleanup PlanRefusalCleanup(const std::optional<UpdateList>& list,
                                  const QString& workingFolder) {
    RefusalCleanup cleanup;
    const QString folder = QFileInfo(workingFolder).canonicalFilePath();
    if (folder.isEmpty()) return cleanup;
    cleanup.list = folder + QLatin1Char('/') + QLatin1String(kUpdateListName);

    // Only the lines that pass on their own name downloads that may go.
    QStringList downloads;
    if (list) {
        QString ignored;
        for (const QString& line : list->downloads) {
            if (const auto replacement = CheckLine(line, folder, &ignored))
                downloads.append(replacement->download);
        }
    }
    const auto runnable = [&](const QString& name) {
        if (!IsPlainFileName(name)) return QString();
        const QString path = folder + QLatin1Char('/') + name;
        const QFileInfo program(path);
        if (!program.isFile() || !IsInside(program.canonicalFilePath(), folder)) return QString();
        return path;
    };
    // The list's program, unless it is one of the downloads; else the main program.
    if (list) cleanup.program = runnable(list->program);
    if (cleanup.program.isEmpty() || downloads.contains(cleanup.program))
        cleanup.program = runnable(QLatin1String(kMainProgramName));
    const QString mainProgram = folder + QLatin1Char('/') + QLatin1String(kMainProgramName);
    for (const QString& download : std::as_const(downloads)) {
        if (download != cleanup.program && download != mainProgram && download != cleanup.list &&
            !cleanup.downloads.contains(download))
            cleanup.downloads.append(download);
    }
    return cleanup;
}

}  // namespace upgrade
