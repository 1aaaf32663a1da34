/*
 * Keeps one table of picture types and derives two things from it: a single searchable text and a
 * list of entries for the file dialog. The text is joined from the table once and kept, while the
 * dialog entries are built again on each call. The name check takes the extension from the last
 * dot and looks it up in the joined text, so an edit to the table changes the dialog and the check
 * together.
 */
#include "library/picture_types.h"

#include <QFileInfo>

namespace library {
namespace {

struct FilterGroup {
    const char* description;
    const char* patterns;
};

// Patterns are separated by ";" without spaces, because DialogEntry splits there and IsPictureFile
// needs the ";" after an extension. ".psd" passes through the first row, where "*.iev" follows it,
// although its own row ends without a ";".
constexpr FilterGroup kGroups[] = {
    {"All Pictures (*.tif;*.gif;*.jpg;*.pcx;*.bmp;*.ico;*.cur;*.png;*.dcm;*.wmf;*.emf;*.tga;"
     "*.pxm;*.wbmp;*.jp2;*.j2k;*.dcx;*.crw;*.psd;*.iev)",
     "*.tif;*.gif;*.jpg;*.pcx;*.bmp;*.ico;*.cur;*.png;*.dcm;*.wmf;*.emf;*.tga;*.pxm;*.wbmp;"
     "*.jp2;*.j2k;*.dcx;*.crw;*.psd;*.iev"},
    {"Portable Network Graphics (*.png)", "*.png"},
    {"CompuServe Bitmap (*.gif)", "*.gif"},
    {"JPEG Bitmap (*.jpg;*.jpeg;*.jpe;*.jif)", "*.jpg;*.jpeg;*.jpe;*.jif"},
    {"PaintBrush (*.pcx)", "*.pcx"},
    {"Windows Bitmap (*.bmp;*.dib;*.rle)", "*.bmp;*.dib;*.rle"},
    {"Windows Icon (*.ico)", "*.ico"},
    {"Windows Cursor (*.cur)", "*.cur"},
    {"TIFF Bitmap (*.tif;*.tiff;*.fax;*.g3n;*.g3f;*.xif)", "*.tif;*.tiff;*.fax;*.g3n;*.g3f;*.xif"},
    {"DICOM Bitmap (*.dcm;*.dic;*.dicom)", "*.dcm;*.dic;*.dicom"},
    {"Windows Metafile (*.wmf)", "*.wmf"},
    {"Enhanced Windows Metafile (*.emf)", "*.emf"},
    {"Targa Bitmap (*.tga;*.targa;*.vda;*.icb;*.vst;*.pix)",
     "*.tga;*.targa;*.vda;*.icb;*.vst;*.pix"},
    {"Portable Pixmap, GrayMap, BitMap (*.pxm;*.ppm;*.pgm;*.pbm)", "*.pxm;*.ppm;*.pgm;*.pbm"},
    {"Wireless Bitmap (*.wbmp)", "*.wbmp"},
    {"JPEG2000 (*.jp2)", "*.jp2"},
    {"JPEG2000 Code Stream (*.j2k;*.jpc;*.j2c)", "*.j2k;*.jpc;*.j2c"},
    {"Multipage PCX (*.dcx)", "*.dcx"},
    {"Camera RAW (*.crw;*.cr2;*.nef;*.raw;*.pef;*.raf;*.x3f;*.bay;*.orf;*.srf;*.mrw;*.dcr;"
     "*.sr2)",
     "*.crw;*.cr2;*.nef;*.raw;*.pef;*.raf;*.x3f;*.bay;*.orf;*.srf;*.mrw;*.dcr;*.sr2"},
    {"Photoshop PSD (*.psd)", "*.psd"},
    {"Vectorial objects (*.iev)", "*.iev"},
};

QString JoinGroups() {
    QStringList parts;
    for (const FilterGroup& group : kGroups) {
        parts.append(QLatin1String(group.description));
        parts.append(QLatin1String(group.patterns));
    }
    return parts.join(QLatin1Char('|'));
}

// Qt's file dialog splits patterns at spaces only, and Linux names keep their case, so the
// dialog gets each pattern in both cases after the description's own text.
QString DialogEntry(const FilterGroup& group) {
    // The PNG row becomes "Portable Network Graphics (*.png) (*.png *.PNG)"; a variant already in
    // the list is left out.
    QStringList both;
    for (const QString& pattern : QString::fromLatin1(group.patterns).split(QLatin1Char(';'))) {
        for (const QString& variant : {pattern.toLower(), pattern.toUpper()})
            if (!both.contains(variant)) both.append(variant);
    }
    return QLatin1String(group.description) + QStringLiteral(" (") + both.join(QLatin1Char(' ')) +
           QLatin1Char(')');
}

}  // namespace

const QString& AcceptedTypesText() {
    // Joined on the first call; later calls return a reference to the same text.
    static const QString text = JoinGroups();
    return text;
}

QStringList PictureOpenFilters() {
    QStringList entries;
    for (const FilterGroup& group : kGroups) entries.append(DialogEntry(group));
    return entries;
}

bool IsPictureFile(const QString& path) {
    const QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QString extension = dot < 0 ? QString() : name.mid(dot);
    // For "Photo.PNG" the text is searched for ".png;".
    return AcceptedTypesText().contains(extension.toLower() + QLatin1Char(';'));
}

}  // namespace library
