#include "setup/payload/payload_list.h"

#include <QString>

namespace setup {

namespace {

struct PictureGroup {
    const char* folder;
    int count;
};

// The example groups in install order; the animated group's pictures are GIFs.
constexpr PictureGroup kPictureGroups[] = {
    {"Animated", 73}, {"Business", 15}, {"Cute", 20}, {"Digital", 11}, {"Feature", 15},
    {"Festival", 16}, {"Icon", 14},     {"Life", 17}, {"Love", 13},    {"Protection", 19}};

// "01".."09" then "010".."073" for the GIFs; "01".."09" then "10".. for the PNGs.
QString PictureName(int number, bool animated) {
    if (number < 10) return QStringLiteral("0%1").arg(number);
    return animated ? QStringLiteral("0%1").arg(number) : QString::number(number);
}

QStringList MakeList() {
    QStringList list{QStringLiteral("Help.txt"),     QStringLiteral("Pictor"),
                     QStringLiteral("Complete.wav"), QStringLiteral("Upgrade"),
                     QStringLiteral("purge00000"),   QStringLiteral("Setup.ini"),
                     QStringLiteral("Updata.dat")};
    for (const QString& entry : DataEntries()) list.append(QStringLiteral("Data/") + entry);
    for (const PictureGroup& group : kPictureGroups) {
        const bool animated = QString::fromLatin1(group.folder) == QLatin1String("Animated");
        for (int number = 1; number <= group.count; ++number)
            list.append(QStringLiteral("Example/%1/%2.%3")
                            .arg(QString::fromLatin1(group.folder), PictureName(number, animated),
                                 animated ? QStringLiteral("gif") : QStringLiteral("png")));
    }
    return list;
}

}  // namespace

QStringList DataEntries() {
    // The build names the libraries it links (TESSALON_DATA_LIBRARIES, ',' between names) in
    // the order avcodec, postproc, avfilter, avformat, avutil, SDL2, swresample, swscale.
    const QStringList libraries =
        QString::fromLatin1(TESSALON_DATA_LIBRARIES).split(QLatin1Char(','));
    QStringList entries = libraries.mid(0, 5);
    entries.append(QStringLiteral("OldFilm.Dat"));
    entries.append(libraries.mid(5));
    return entries;
}

const QStringList& PayloadList() {
    static const QStringList list = MakeList();
    return list;
}

}  // namespace setup
