#pragma once

#include <QSet>
#include <QString>
#include <QThread>
#include <cstdint>
#include <functional>

#include "media/encoder_catalog.h"
#include "output/encoder_lookup.h"
#include "output/output_name.h"
#include "output/output_options.h"
#include "output/output_profile_model.h"

namespace output {

// The probed values of the job being queued, named as in the job list.
struct OutputJob {
    QString FileName;
    // Bits per second. A video rate below 1000 (none, or a stream that could not be measured)
    // is left to the encoder; a negative audio rate is not known.
    int64_t VideoBitrate = -1;
    int64_t AudioBitrate = -1;
    int Width = 0;
    int Height = 0;
};

// Where the output files go: next to each input ("Original Image Folder(s)") or into the
// folder field ("To Folder ").
enum class Destination { kOriginalImageFolders, kToFolder };

// Everything besides the job and the lists that one build reads. The defaults are those of
// the running program; tests replace the look-ups.
struct BuildContext {
    Destination destination = Destination::kToFolder;
    // The text of the folder field.
    QString folder;
    int processorCount = QThread::idealThreadCount();
    std::function<bool(const QString&)> fileExists = ExistsOnDisk;
    EncoderLookup hasEncoder = media::HasEncoder;
    // Output names given to earlier jobs of the same batch, as ComparablePath gives them; the
    // caller remembers each built name.
    QSet<QString> batchNames;
    void RememberOutput(const QString& name) { batchNames.insert(ComparablePath(name)); }
};

// The output file name and the settings of one job, as the encoder is to get them, with the
// option text that prints those settings (for the log and the command line). When
// "To Folder " is chosen and the folder text lacks its closing "/", the text with it is
// written to `folderField` (when given), for the window to show in its folder field.
TOutputOptions BuildOutputOptions(const OutputJob& job, const OutputProfileModel& choices,
                                  const BuildContext& context, QString* folderField = nullptr);

}  // namespace output
