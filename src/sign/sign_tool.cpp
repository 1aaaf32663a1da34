/*
 * Runs one key or signature command and turns its outcome into an exit status. The arguments are
 * checked first, then the command reads its key once and works through its files, leaving the
 * cryptography and the key format to the update module. A file that fails is reported and the rest
 * are still processed, but the final status is then a failure. Output files go through QSaveFile
 * so that a failed write leaves an earlier file as it was; the secret key file is instead created
 * new.
 */
#include "sign/sign_tool.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <optional>

#include "update/signature.h"

namespace sign {

namespace {

constexpr char kUsage[] =
    "Usage:\n"
    "  tessalon-sign keygen PUBLIC_FILE SECRET_FILE\n"
    "      Makes a key pair. The secret file is created readable by its owner only and is\n"
    "      never overwritten.\n"
    "  tessalon-sign sign SECRET_FILE FILE...\n"
    "      Writes FILE.sig, the 64-byte signature of FILE, beside each FILE.\n"
    "  tessalon-sign verify PUBLIC_FILE FILE...\n"
    "      Checks FILE.sig for each FILE; succeeds only when every signature is good.\n"
    "Exit status: 0 success, 1 failure, 2 bad use.\n";

// The suffix is added to the full name, so "a.zip" pairs with "a.zip.sig"; signing and verifying
// must agree on this.
QString SignaturePath(const QString& file) {
    return file + QStringLiteral(".sig");
}

// An empty file gives an empty array, which is still a value; only a failure to open gives
// nullopt.
std::optional<QByteArray> ReadWhole(const QString& path, QTextStream& err) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        err << "tessalon-sign: can not read " << path << ": " << file.errorString() << "\n";
        return std::nullopt;
    }
    return file.readAll();
}

// Loads a key file; the error names the file and never shows what it holds.
std::optional<QByteArray> ReadKey(const QString& path, int bytes, const char* kind,
                                  QTextStream& err) {
    const std::optional<QByteArray> text = ReadWhole(path, err);
    if (!text) return std::nullopt;
    // The expected length is part of the check, so the caller's constant decides which kind of key
    // is accepted.
    std::optional<QByteArray> key = update::KeyFromText(*text, bytes);
    if (!key) err << "tessalon-sign: " << path << " holds no " << kind << " key\n";
    return key;
}

// Takes the common base class so that it serves both the plain secret file and the QSaveFile.
// Success means only that the text was accepted, possibly into a buffer, so callers still have to
// flush or commit.
bool WriteKeyText(QFileDevice& file, const QByteArray& key, QTextStream& err) {
    const QByteArray text = update::KeyToText(key) + '\n';
    if (file.write(text) == text.size()) return true;
    err << "tessalon-sign: can not write " << file.fileName() << ": " << file.errorString() << "\n";
    return false;
}

int KeyGen(const QString& publicPath, const QString& secretPath, QTextStream& out,
           QTextStream& err) {
    // Absolute paths are compared so that "a.key" and its full path count as the same file.
    // Otherwise committing the public key would replace the secret one just written.
    if (QFileInfo(publicPath).absoluteFilePath() == QFileInfo(secretPath).absoluteFilePath()) {
        err << "tessalon-sign: the public and the secret file must differ\n" << kUsage;
        return kExitBadUse;
    }
    // exists() follows links and is false for one whose target is missing, so links are tested
    // separately.
    if (QFileInfo(secretPath).exists() || QFileInfo(secretPath).isSymLink()) {
        err << "tessalon-sign: " << secretPath
            << " exists; a secret key is never overwritten, remove it first\n";
        return kExitFailure;
    }
    const update::KeyPair pair = update::MakeKeyPair();

    // Created new and private from the first byte, so the key is never readable by others.
    QFile secret(secretPath);
    // NewOnly makes the open itself fail when the file has appeared since the check above.
    if (!secret.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                     QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        err << "tessalon-sign: can not create " << secretPath << ": " << secret.errorString()
            << "\n";
        return kExitFailure;
    }
    // The flush brings out a write error that buffering would hide, before the public file is
    // touched.
    const bool secretWritten = WriteKeyText(secret, pair.secretKey, err) && secret.flush();
    secret.close();

    QSaveFile publicFile(publicPath);
    // The chain stops at the first failure. Without the commit an existing public key file keeps
    // its old content, so it is replaced only once the new secret key is on disk.
    const bool publicWritten = secretWritten && publicFile.open(QIODevice::WriteOnly) &&
                               WriteKeyText(publicFile, pair.publicKey, err) && publicFile.commit();
    if (!publicWritten) {
        if (secretWritten) {
            err << "tessalon-sign: can not write " << publicPath << ": " << publicFile.errorString()
                << "\n";
        }
        // Half a key pair is of no use and would block the next try.
        QFile::remove(secretPath);
        return kExitFailure;
    }
    out << "public key: " << publicPath << "\nsecret key: " << secretPath << " (keep it private)\n";
    return kExitOk;
}

// An unusable key ends the command before any file is read. With three files of which the second
// is unreadable, the first and third are signed and the status is 1.
int SignFiles(const QString& secretPath, const QStringList& files, QTextStream& out,
              QTextStream& err) {
    const std::optional<QByteArray> key =
        ReadKey(secretPath, update::kSecretKeyBytes, "secret", err);
    if (!key) return kExitFailure;
    int status = kExitOk;
    for (const QString& path : files) {
        const std::optional<QByteArray> data = ReadWhole(path, err);
        if (!data) {
            status = kExitFailure;
            continue;
        }
        QSaveFile signature(SignaturePath(path));
        const QByteArray bytes = update::SignDetached(*data, *key);
        // The length is tested before the file is opened, so a result of the wrong size is never
        // written; an older .sig stays until the commit succeeds.
        if (bytes.size() != update::kSignatureBytes || !signature.open(QIODevice::WriteOnly) ||
            signature.write(bytes) != bytes.size() || !signature.commit()) {
            err << "tessalon-sign: can not write " << signature.fileName() << ": "
                << signature.errorString() << "\n";
            status = kExitFailure;
            continue;
        }
        out << "signed " << path << " -> " << signature.fileName() << "\n";
    }
    return status;
}

int VerifyFiles(const QString& publicPath, const QStringList& files, QTextStream& out,
                QTextStream& err) {
    const std::optional<QByteArray> key =
        ReadKey(publicPath, update::kPublicKeyBytes, "public", err);
    if (!key) return kExitFailure;
    int status = kExitOk;
    for (const QString& path : files) {
        const std::optional<QByteArray> data = ReadWhole(path, err);
        // The signature is read only when the file itself was, so a missing file gives one error
        // and not two.
        const std::optional<QByteArray> signature =
            data ? ReadWhole(SignaturePath(path), err) : std::nullopt;
        if (!data || !signature) {
            // Kept apart from a bad signature: here nothing was compared, yet the status is a
            // failure all the same.
            out << path << ": NOT CHECKED\n";
            status = kExitFailure;
        } else if (update::VerifyDetached(*data, *signature, *key)) {
            out << path << ": good signature\n";
        } else {
            out << path << ": BAD SIGNATURE\n";
            status = kExitFailure;
        }
    }
    return status;
}

int BadUse(const QString& why, QTextStream& err) {
    err << "tessalon-sign: " << why << "\n" << kUsage;
    return kExitBadUse;
}

}  // namespace

// Usage goes to `out` with status 0 when asked for, but to `err` with status 2 after a mistake.
int RunSignTool(const QStringList& arguments, QTextStream& out, QTextStream& err) {
    if (arguments.isEmpty()) return BadUse(QStringLiteral("no command given"), err);
    const QString command = arguments.first();
    const QStringList rest = arguments.mid(1);
    if (command == QLatin1String("-h") || command == QLatin1String("--help") ||
        command == QLatin1String("help")) {
        out << kUsage;
        return kExitOk;
    }
    if (command == QLatin1String("keygen")) {
        if (rest.size() != 2)
            return BadUse(QStringLiteral("keygen needs PUBLIC_FILE and SECRET_FILE"), err);
        return KeyGen(rest[0], rest[1], out, err);
    }
    if (command == QLatin1String("sign") || command == QLatin1String("verify")) {
        // The first argument is the key file and the others are the files, so two is the least
        // that leaves any work.
        if (rest.size() < 2)
            return BadUse(QStringLiteral("%1 needs a key file and at least one FILE").arg(command),
                          err);
        return command == QLatin1String("sign") ? SignFiles(rest[0], rest.mid(1), out, err)
                                                : VerifyFiles(rest[0], rest.mid(1), out, err);
    }
    return BadUse(QStringLiteral("unknown command \"%1\"").arg(command), err);
}

}  // namespace sign
