#include "media/probed_input.h"

#include <QFileInfo>

namespace media {

bool StillTheFileProbed(const ProbedInput& probed, const QString& fileName) {
    if (probed.FileName != fileName) return false;
    const QFileInfo file(fileName);
    return file.isFile() && file.size() == probed.FileSize &&
           file.lastModified() == probed.Modified;
}

}  // namespace media
