/*
 * Builds the filter strings for the Add Files dialog from a table of descriptions and
 * semicolon-separated patterns. Entry turns each pattern list into the space-separated form inside
 * parentheses that Qt file dialogs read.
 */
#include "app/video_file_filters.h"

namespace {

// "Description (patterns)" with every pattern in both cases: file names on Linux keep their
// case, and a clip called CLIP.MP4 or clip.dat must show under its type all the same.
QString Entry(const QString& description, const QString& patterns) {
    // "*.avi;*.avm" becomes "*.avi *.AVI *.avm *.AVM". The check for duplicates matters for "*",
    // which has no case and would otherwise be listed twice.
    QStringList both;
    for (const QString& pattern : patterns.split(QLatin1Char(';'))) {
        for (const QString& variant : {pattern.toLower(), pattern.toUpper()})
            if (!both.contains(variant)) both.append(variant);
    }
    return description + QStringLiteral(" (") + both.join(QLatin1Char(' ')) + QLatin1Char(')');
}

}  // namespace

QStringList VideoFileFilters() {
    const QString allSupported = QStringLiteral(
        "*.AVI;*.AVM;*.ASF;*.WMV;*.AVS;*.FLV;*.SWF;*.MKV;*.MOV;*.3GP;*.MP4;*.MPG;"
        "*.MPEG;*.DAT;*.OGM;*.VOB;*.RM;*.RMVB;*.TS;*.TP;*.IFO;*.NSV;*.M2TS;*.MTS");
    const QString other =
        QStringLiteral("*.mp4;*.3gp;*.mkv;*.ogm;*.ts;*.tp;*.ifo;*.nsv;*.m2ts;*.mts");
    // The order is the order in the dialog, and DefaultVideoFileFilter picks the last entry, so a
    // new type belongs above "All Files".
    const std::pair<QString, QString> entries[] = {
        {"AVI *.avi;*.avm;*.avs", "*.avi;*.avm;*.avs"},
        {"MPEG *.mpg;*.mpeg;*.m1v;*.mp2;*.DAT", "*.mpg;*.mpeg;*.m1v;*.mp2;*.DAT"},
        {"Windows Media *.wmv;*.wm;*.asf", "*.wmv;*.wm;*.asf"},
        {"DVD *.vob", "*.vob"},
        {"MicroSoft TV *.dvr-ms", "*.dvr-ms"},
        {"RealMedia *.rm;*.rmvb", "*.rm;*.rmvb"},
        {"Flash Video *.flv;*.swf", "*.flv;*.swf"},
        {"QuickTime *.mov", "*.mov"},
        {"Other Video Files " + other, other},
        {"All Supported Video Files  " + allSupported, allSupported},
        {"All Files *.*", "*"},
    };
    QStringList filters;
    for (const auto& [description, patterns] : entries)
        filters.append(Entry(description, patterns));
    return filters;
}
