/*
 * Asks ffprobe about a file and turns the printed text into lines or whole microseconds. The
 * public functions go through Run, which waits for the tool without a limit and returns one of its
 * two output channels; a tool that fails shows up as empty or short text.
 */
#include "tool_probe.h"

#include <QProcess>
#include <cmath>

namespace tool_probe {

namespace {

QString Run(const QStringList& arguments, bool errorChannel) {
    QProcess probe;
    probe.start(QStringLiteral("ffprobe"), arguments);
    probe.waitForFinished(-1);
    return QString::fromUtf8(errorChannel ? probe.readAllStandardError()
                                          : probe.readAllStandardOutput());
}

// ffprobe writes seconds with six decimals.
int64_t Microseconds(const QString& seconds) {
    bool ok = false;
    const double value = seconds.trimmed().toDouble(&ok);
    // Rounding matters because a decimal such as 0.029 has no exact double and truncation could
    // lose a microsecond. Text that is no number, such as "N/A", gives -1.
    return ok ? std::llround(value * 1e6) : -1;
}

}  // namespace

QStringList HeaderLines(const QString& path) {
    QStringList lines;
    // ffprobe prints its header on the error channel, hence the true.
    for (const QString& line : Run({"-hide_banner", path}, true).split('\n')) {
        lines << line.trimmed();
    }
    return lines;
}

std::vector<int64_t> PictureTimes(const QString& path) {
    const QString text = Run({"-v", "error", "-select_streams", "v:0", "-show_entries",
                              "frame=best_effort_timestamp_time", "-of", "csv=p=0", path},
                             false);
    std::vector<int64_t> times;
    // A picture with side data gets a trailing comma and an empty line after it.
    for (const QString& line : text.split('\n')) {
        const QString field = line.section(QLatin1Char(','), 0, 0).trimmed();
        // A picture whose time is not a number still gets an entry, -1, so positions keep matching
        // the pictures.
        if (!field.isEmpty()) times.push_back(Microseconds(field));
    }
    return times;
}

int64_t FormatTime(const QString& path, const char* field) {
    return Microseconds(Run({"-v", "error", "-show_entries", QStringLiteral("format=%1").arg(field),
                             "-of", "csv=p=0", path},
                            false));
}

}  // namespace tool_probe
