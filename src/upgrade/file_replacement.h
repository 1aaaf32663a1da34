#pragma once

#include <sys/types.h>

#include <QString>

namespace upgrade {

// Replaces one file by a downloaded one so that the target is always whole: the download is
// copied beside the target, then renamed over it in one step. The original stays beside the
// target until the whole update is known to have worked, so it can be put back.
class FileReplacement {
public:
    FileReplacement(QString download, QString target);

    // One attempt. Steps done by an earlier attempt are not repeated. False when the target
    // could not be replaced this time (a folder in its place, a full disk ...).
    bool TryReplace();
    bool Replaced() const { return m_replaced; }

    // Undoes this replacement: the original goes back (a new target is removed), and no copy
    // or kept original is left behind.
    void PutBack();
    // Ends a replacement that is to stay: the kept original is deleted.
    void DropOriginal();

    static QString CopyPathFor(const QString& target);
    static QString KeptOriginalPathFor(const QString& target);

private:
    bool KeepOriginal();
    bool WriteCopy();

    QString m_download;
    QString m_target;
    QString m_copy;
    QString m_keptOriginal;
    bool m_originalKept = false;
    bool m_hadOriginal = false;
    bool m_copyWritten = false;
    bool m_replaced = false;
    // Mode and owner that the new file takes over.
    mode_t m_mode = 0;
    uid_t m_owner = 0;
    gid_t m_group = 0;
    bool m_keepOwner = false;
};

}  // namespace upgrade
