/*
 * Keeps the licence notices as one table and builds the readable text from it. A library added to
 * the table shows up in the text with no further change, in the order of the rows.
 */
#include "dialogs/third_party_notices.h"

#include <QStringList>

namespace dialogs {

QList<ThirdPartyNotice> ThirdPartyNotices() {
    // Each row fills Name, Licence and Use by position. All three are QString, so swapped entries
    // would still compile. Use has to read on from "Used for" and carry no full stop, since the
    // text adds both.
    return {
        {QStringLiteral("Qt 6"), QStringLiteral("GNU LGPL version 3"),
         QStringLiteral("windows, pictures, fonts and the network")},
        {QStringLiteral("FFmpeg (libavcodec, libavformat, libavfilter, libavutil, libswscale, "
                        "libswresample)"),
         QStringLiteral("GNU LGPL version 2.1 or later; GNU GPL version 2 or later as built with "
                        "its GPL parts"),
         QStringLiteral("reading and writing every video and sound")},
        {QStringLiteral("x264"), QStringLiteral("GNU GPL version 2 or later"),
         QStringLiteral("the H.264 encoder, through FFmpeg")},
        {QStringLiteral("LAME"), QStringLiteral("GNU LGPL version 2 or later"),
         QStringLiteral("the MP3 encoder, through FFmpeg")},
        {QStringLiteral("SDL 2"), QStringLiteral("zlib licence"),
         QStringLiteral("the preview's sound")},
        {QStringLiteral("GIFLIB"), QStringLiteral("MIT licence"),
         QStringLiteral("animated GIF pictures")},
        {QStringLiteral("libsodium"), QStringLiteral("ISC licence"),
         QStringLiteral("checking the signatures of updates")},
        {QStringLiteral("DejaVu and Liberation fonts"),
         QStringLiteral("DejaVu font licence; SIL Open Font License 1.1"),
         QStringLiteral("the program's lettering")},
    };
}

QString ThirdPartyNoticesText() {
    QStringList paragraphs{QStringLiteral(
        "Tessalon is built on these libraries, each under its own licence. The full licence "
        "texts come with each library's package, in /usr/share/doc/<package>/copyright.")};
    // An entry becomes three lines in one list item, for example "x264", then "GNU GPL version 2
    // or later", then "Used for the H.264 encoder, through FFmpeg.", the last two indented by four
    // spaces.
    for (const ThirdPartyNotice& notice : ThirdPartyNotices())
        paragraphs << notice.Name + QStringLiteral("\n    ") + notice.Licence +
                          QStringLiteral("\n    Used for ") + notice.Use + QLatin1Char('.');
    // The blank line goes between items only, so the text neither starts nor ends with one.
    return paragraphs.join(QStringLiteral("\n\n"));
}

}  // namespace dialogs
