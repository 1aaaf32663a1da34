// Build tool: appends the product's files to the linked Setup program as its payload.
//
//   tessalon_pack_setup <program> --tree <folder> [--source NAME=FILE]... [--executable NAME]...
//
// Each entry of PayloadList() is read from <folder>/<entry> unless a --source names another
// file for it (an empty FILE gives an empty entry). On any failure the program file is
// removed, so the build links and packs it again instead of keeping a Setup without files.
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QStringList>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "setup/payload/embedded_payload.h"
#include "setup/payload/payload_check.h"
#include "setup/payload/payload_format.h"
#include "setup/payload/payload_list.h"
#include "setup/payload/payload_writer.h"

namespace {

// The parsed command line. Keys of `sources` and names in `executables` are matched against
// PayloadList() entries as exact text, so they need the same '/' and the same case.
struct Options {
    QString program;
    QString tree;
    QHash<QString, QString> sources;
    QSet<QString> executables;
};

// Starts at 1 because args holds the tool's own name at 0. Returns false with a message in
// `error`; a repeated --tree or a repeated --source NAME replaces the earlier value.
bool ParseArguments(const QStringList& args, Options& options, QString& error) {
    for (int i = 1; i < args.size(); ++i) {
        const QString& arg = args.at(i);
        // An option that comes last has no value, matches none of the option branches and is
        // reported as unexpected: "Setup --tree" fails on "--tree".
        const bool hasValue = i + 1 < args.size();
        if (arg == QLatin1String("--tree") && hasValue) {
            options.tree = args.at(++i);
        } else if (arg == QLatin1String("--source") && hasValue) {
            const QString value = args.at(++i);
            // Splits at the first '=', so FILE may contain more of them: "Help.txt=a=b" reads
            // entry Help.txt from "a=b". A result of -1 (no '=') or 0 (no name) is refused.
            const qsizetype eq = value.indexOf(QLatin1Char('='));
            if (eq <= 0) {
                error = QStringLiteral("--source wants NAME=FILE, not \"%1\"").arg(value);
                return false;
            }
            options.sources.insert(value.left(eq), value.mid(eq + 1));
        } else if (arg == QLatin1String("--executable") && hasValue) {
            options.executables.insert(args.at(++i));
        } else if (options.program.isEmpty() && !arg.startsWith(QLatin1String("--"))) {
            options.program = arg;
        } else {
            error = QStringLiteral("Unexpected argument \"%1\"").arg(arg);
            return false;
        }
    }
    if (options.program.isEmpty() || options.tree.isEmpty()) {
        error = QStringLiteral(
            "usage: tessalon_pack_setup <program> --tree <folder> [--source NAME=FILE]... "
            "[--executable NAME]...");
        return false;
    }
    return true;
}

bool ReadFile(const QString& path, QByteArray& bytes, QString& error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("Can not read \"%1\": %2").arg(path, file.errorString());
        return false;
    }
    bytes = file.readAll();
    return true;
}

// Builds the result in a copy beside the program and renames it over the program only after the
// copy has been read back and checked. On failure the copy stays behind for main() to remove.
bool Pack(const Options& options, QString& error) {
    const QString packing = options.program + QStringLiteral(".packing");
    // QFile::copy does not overwrite, so a copy left by an interrupted run would make the next one
    // fail.
    QFile::remove(packing);
    if (!QFile::copy(options.program, packing)) {
        error = QStringLiteral("Can not copy \"%1\"").arg(options.program);
        return false;
    }
    {
        // No payload is the expected case here, so the message is dropped. A second payload must
        // not follow the first, since the trailer is looked for at the end of the file.
        QString ignored;
        if (setup::EmbeddedPayload::Open(options.program, &ignored)) {
            error = QStringLiteral("\"%1\" already carries a payload").arg(options.program);
            return false;
        }
    }
    QFile out(packing);
    // Append keeps the program's bytes; WriteOnly alone would truncate the copy.
    if (!out.open(QIODevice::WriteOnly | QIODevice::Append)) {
        error = QStringLiteral("Can not write \"%1\": %2").arg(packing, out.errorString());
        return false;
    }
    setup::PayloadWriter writer(out);
    for (const QString& entry : setup::PayloadList()) {
        QByteArray bytes;
        // Three cases: no --source reads from the tree, a named file is read as given without the
        // tree folder in front, and an empty name leaves `bytes` empty without reading anything.
        const auto source = options.sources.constFind(entry);
        if (source == options.sources.constEnd()) {
            if (!ReadFile(options.tree + QLatin1Char('/') + entry, bytes, error)) return false;
        } else if (!source->isEmpty() && !ReadFile(*source, bytes, error)) {
            return false;
        }
        if (!writer.Add(entry, bytes, options.executables.contains(entry))) {
            error = writer.Error();
            return false;
        }
    }
    // flush() brings out write errors that QFile's buffer would hold back. In that case the writer
    // has no error of its own, so the device's text is used.
    if (!writer.Finish() || !out.flush()) {
        error = writer.Error().isEmpty() ? out.errorString() : writer.Error();
        return false;
    }
    out.close();

    // Read it back the way Setup will before it replaces the program.
    const auto check = setup::EmbeddedPayload::Open(packing, &error);
    if (!check) return false;
    // An empty text means the entries match, so this also leaves `error` empty for the success
    // path.
    error = setup::PayloadListMismatch(*check);
    if (!error.isEmpty()) return false;

    std::error_code failed;
    // The copy lies in the program's own folder, so this is a rename within one file system. It
    // replaces the existing program, which QFile::rename would refuse to do.
    std::filesystem::rename(packing.toStdString(), options.program.toStdString(), failed);
    if (failed) {
        error = QStringLiteral("Can not replace \"%1\": %2")
                    .arg(options.program, QString::fromStdString(failed.message()));
        return false;
    }
    // The size is that of the whole finished file, program bytes included, not of the payload
    // alone.
    std::printf("%s: %d files, %lld bytes\n", qPrintable(options.program), check->Count(),
                static_cast<long long>(QFileInfo(options.program).size()));
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    QStringList args;
    for (int i = 0; i < argc; ++i) args.append(QString::fromLocal8Bit(argv[i]));
    Options options;
    QString error;
    // A usage error ends with 2 before Pack() has touched a file; a failed Pack() ends with 1
    // after the clean-up below.
    if (!ParseArguments(args, options, error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 2;
    }
    if (!Pack(options, error)) {
        std::fprintf(stderr, "tessalon_pack_setup: %s\n", qPrintable(error));
        // Covers each early return of Pack(). Removing a copy that was never made just returns
        // false.
        QFile::remove(options.program + QStringLiteral(".packing"));
        QFile::remove(options.program);
        return 1;
    }
    return 0;
}
