/*
 * Gives each command-line word that is not valid UTF-8 a symbolic link under a readable name, and
 * maps such links back to the real names for showing them and for placing outputs. Word decides
 * whether a link is needed; Made creates it and notes it in m_standIns, the list the other lookups
 * go through. They compare paths as text, so a caller has to pass the path just as Word returned
 * it. The links go with the temporary folder when the object ends, so it has to outlive every use
 * of them.
 */
#include "cli/raw_names.h"

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// The length of the UTF-8 sequence at `at`, 0 when there is none.
int Utf8SequenceAt(const QByteArray& bytes, qsizetype at) {
    const auto byte = [&](qsizetype i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80) return 1;
    int length = 0;
    // Only the second byte has narrower bounds for some leads: after E0 or F0 a lower one would be
    // an overlong form, and after F4 a higher one would pass U+10FFFF.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    // A sequence cut short by the end counts as none, which also keeps the loop below inside the
    // bytes.
    if (at + length > bytes.size()) return 0;
    for (int i = 1; i < length; ++i) {
        const unsigned char next = byte(at + i);
        if (next < (i == 1 ? low : 0x80) || next > (i == 1 ? high : 0xBF)) return 0;
    }
    return length;
}

bool IsUtf8(const QByteArray& bytes) {
    for (qsizetype at = 0; at < bytes.size();) {
        const int length = Utf8SequenceAt(bytes, at);
        if (length == 0) return false;
        at += length;
    }
    return true;
}

// A relative link target is resolved from the link's own folder, not from the current one, so a
// word has to be absolute before it becomes a target.
QByteArray Absolute(const QByteArray& word) {
    if (word.startsWith('/')) return word;
    char here[4096];
    if (!::getcwd(here, sizeof here)) return word;
    return QByteArray(here) + '/' + word;
}

// The last name of a path and the folder before it, trailing slashes aside.
QByteArray LastName(QByteArray path) {
    while (path.size() > 1 && path.endsWith('/')) path.chop(1);
    return path.mid(path.lastIndexOf('/') + 1);
}

QByteArray FolderOf(QByteArray path) {
    while (path.size() > 1 && path.endsWith('/')) path.chop(1);
    const qsizetype slash = path.lastIndexOf('/');
    // "/a/b/" gives "/a"; a name directly under the root gives "/", not an empty text.
    return slash <= 0 ? QByteArray("/") : path.left(slash);
}

}  // namespace

QString RawNames::Readable(const QByteArray& bytes) {
    QString text;
    for (qsizetype at = 0; at < bytes.size();) {
        // In "caf\xe9.avi" the E9 asks for two continuation bytes and "." is none, so E9 alone
        // falls through to Latin-1 and reading goes on at the ".".
        const int length = Utf8SequenceAt(bytes, at);
        if (length > 0) {
            text += QString::fromUtf8(bytes.mid(at, length));
            at += length;
            continue;
        }
        // The C1 controls of Latin-1 would make a name no one can type.
        const auto byte = static_cast<unsigned char>(bytes[at++]);
        text += byte >= 0xA0 ? QChar(byte) : QChar(QChar::ReplacementCharacter);
    }
    return text;
}

QString RawNames::Word(const QByteArray& word) {
    if (IsUtf8(word)) return QString::fromUtf8(word);
    const QString made = Made(Readable(LastName(word)), Absolute(word));
    return made.isEmpty() ? Readable(word) : made;
}

QString RawNames::Made(const QString& name, const QByteArray& target) {
    if (!m_folder) {
        m_folder = std::make_unique<QTemporaryDir>(QDir::tempPath() +
                                                   QStringLiteral("/pictor-cli-names-XXXXXX"));
        if (!m_folder->isValid()) {
            // Dropped again, so that the next name makes a new attempt.
            m_folder.reset();
            return {};
        }
    }
    // A folder for each, so two names that read alike stay apart.
    const QString folder = m_folder->filePath(QString::number(m_standIns.size()));
    if (!QDir().mkdir(folder)) return {};
    const QString link = folder + QLatin1Char('/') + name;
    if (::symlink(target.constData(), QFile::encodeName(link).constData()) != 0) return {};
    m_standIns.append({link, target, {}});
    return link;
}

const RawNames::StandIn* RawNames::Of(const QString& path) const {
    for (const StandIn& standIn : m_standIns)
        if (standIn.link == path) return &standIn;
    return nullptr;
}

bool RawNames::IsStandIn(const QString& path) const {
    return Of(path) != nullptr;
}

QString RawNames::Shown(const QString& path) const {
    for (const StandIn& standIn : m_standIns) {
        if (path == standIn.link) return Readable(standIn.target);
        // For the target "/v/caf\xe9/a.avi", an output "<folderLink>/a.mp4" is shown as
        // "/v/café/a.mp4". The added slash keeps a longer sibling name from matching.
        if (!standIn.folderLink.isEmpty() && path.startsWith(standIn.folderLink + QLatin1Char('/')))
            return Readable(FolderOf(standIn.target)) + path.mid(standIn.folderLink.size());
    }
    return path;
}

QString RawNames::FolderBeside(const QString& path) {
    for (StandIn& standIn : m_standIns) {
        if (standIn.link != path) continue;
        const QByteArray folder = FolderOf(standIn.target);
        if (IsUtf8(folder)) return QString::fromUtf8(folder);
        // The link is made at the first request and kept: a second symlink call for the same name
        // would fail.
        if (standIn.folderLink.isEmpty()) {
            const QString link = QFileInfo(standIn.link).absolutePath() + QStringLiteral("/folder");
            if (::symlink(folder.constData(), QFile::encodeName(link).constData()) != 0) return {};
            standIn.folderLink = link;
        }
        return standIn.folderLink;
    }
    return QFileInfo(path).absolutePath();
}
