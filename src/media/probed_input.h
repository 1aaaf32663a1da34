#pragma once

#include <QDateTime>
#include <QString>
#include <cstdint>
#include <memory>

namespace media {

struct InputFacts;

// What the encoder needs to know of an input, learnt by an opening of it elsewhere (the
// decoder's, for the job list), with the file as it stood then. The encoder takes it instead of
// opening and probing the file again, as long as the file still is the one that was probed.
struct ProbedInput {
    QString FileName;
    int64_t FileSize = -1;
    QDateTime Modified;
    std::shared_ptr<const InputFacts> Facts;
};

// True when `fileName` names the file `probed` was learnt from, unchanged since: the same
// name, still a regular file of the same size and modification time.
bool StillTheFileProbed(const ProbedInput& probed, const QString& fileName);

}  // namespace media
