#pragma once

// Internal to src/media: the file a task writes, under a temporary name in its destination
// folder until it is finished. The temporary name is short and hidden,
// ".pictor-HOST-PID-N.part", and the writer holds an exclusive lock on it while it writes: a
// part of this machine whose lock is free and whose process is gone was left by a program that
// ended abruptly, and the next writer into that folder removes it. Parts of other machines
// sharing the folder are left alone.

#include <QString>
#include <cstdint>

#include "media/av_handles.h"

namespace media {

class OutputFile {
public:
    OutputFile() = default;
    // Removes the temporary file unless it was given its name.
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Creates a new temporary file beside `wanted`, exclusively and never through a symbolic
    // link, and the muxer's I/O over it. False with `error` saying why.
    bool Create(const QString& wanted, QString& error);
    AVIOContext* Io() const { return m_io; }
    // Why the last write failed, as the user should read it (a full disk names its folder and
    // the room left); empty when no write failed.
    QString WriteError() const;

    // Gives the finished file its name: `wanted`, or, when a file of that name appeared
    // meanwhile, the first free name counting on from it ("_(new_1)", "_(new_2)", ...). An
    // existing file is never replaced. The name used goes to `finalName`.
    bool Commit(QString& finalName, QString& error);

    // The name after `name` in the counting of output names: "clip_(new).mp4" and
    // "clip_(new_1).mp4" are followed by "clip_(new_2).mp4"; a name without the mark gets one.
    static QString NextName(const QString& name, int n);

private:
    static int WritePacket(void* opaque, uint8_t* data, int size);
    static int64_t Seek(void* opaque, int64_t offset, int whence);

    int m_fd = -1;
    // The same open file as m_fd: its lock outlives the closing that tells a late write error,
    // until the file has its name.
    int m_lockFd = -1;
    QString m_wanted;
    QString m_temporary;
    AVIOContext* m_io = nullptr;
    int m_writeErrno = 0;
    bool m_committed = false;
};

// Removes the temporary files in `folder` whose writers are gone: made on this machine (or by
// an earlier version, which did not say where), no lock held on them and no process of the
// number in their name. The count removed.
int RemoveAbandonedParts(const QString& folder);

// This machine's name as temporary names carry it: a process number means something only on
// the machine it runs on, and the workers of a cluster share output folders.
const QString& PartHost();

// Whether `fileName` is the form of a temporary output name.
bool IsPartName(const QString& fileName);

// Free room in the folder, in bytes; -1 when it can not be told.
int64_t FreeBytesIn(const QString& folder);

}  // namespace media
