/*
 * Pins down which file names count as pictures and how the filter text and the dialog entries are
 * worded. IsPictureFile looks only at the name, so none of the paths need to exist. An extension
 * counts when the filter text has it followed by a semicolon somewhere, which makes the order of
 * the patterns in that text matter. The text and the dialog list hold the same 21 types.
 */
#include "library/picture_types.h"

#include <gtest/gtest.h>

#include "support/table_rows.h"

namespace {

using library::AcceptedTypesText;
using library::IsPictureFile;
using library::PictureOpenFilters;

struct NameRow {
    const char* name;
    const char* path;
    bool picture;
};

const NameRow kNames[] = {
    {"png", "/p/Example/Love/01.png", true},
    {"upper_case_extension", "/p/LOGO.PNG", true},
    {"jpeg", "/p/a.jpeg", true},
    {"tiff", "/p/a.tiff", true},
    {"targa", "/p/a.targa", true},
    {"raw", "/p/a.cr2", true},
    {"last_dot_counts", "/p/archive.png.txt", false},
    {"jif_is_never_followed_by_a_semicolon", "/p/a.jif", false},
    {"iev", "/p/a.iev", false},
    {"dicom", "/p/a.dicom", false},
    {"pbm", "/p/a.pbm", false},
    {"rle", "/p/a.rle", false},
    {"sr2", "/p/a.sr2", false},
    {"text", "/p/readme.txt", false},
    {"part_of_an_extension", "/p/a.pn", false},
    {"dotted_folder_name_is_not_an_extension", "/p/my.png/picture.txt", false},
};

class PictureNameTest : public ::testing::TestWithParam<NameRow> {};

TEST_P(PictureNameTest, ExtensionRuleDecides) {
    EXPECT_EQ(IsPictureFile(QString::fromUtf8(GetParam().path)), GetParam().picture);
}

INSTANTIATE_TEST_SUITE_P(Names, PictureNameTest, ::testing::ValuesIn(kNames), RowName());

// Every type of the filter: those followed by ";" somewhere count, the others never do.
TEST(PictureTypesTest, EachFilterTypeIsAcceptedOrRefusedAsTheTextSays) {
    const QStringList accepted = QStringLiteral(
                                     "bay bmp cr2 crw cur dcm dcr dcx dib dic emf fax g3f g3n gif "
                                     "icb ico j2k jp2 jpc jpe jpeg jpg mrw nef orf pcx pef pgm png "
                                     "ppm psd pxm raf raw srf targa tga tif tiff vda vst wbmp wmf "
                                     "x3f")
                                     .split(QLatin1Char(' '));
    const QStringList refused =
        QStringLiteral("dicom iev j2c jif pbm pix rle sr2 xif").split(QLatin1Char(' '));
    for (const QString& type : accepted)
        EXPECT_TRUE(IsPictureFile("/x/a." + type)) << type.toStdString();
    for (const QString& type : refused)
        EXPECT_FALSE(IsPictureFile("/x/a." + type)) << type.toStdString();
}

TEST(PictureTypesTest, AcceptedTypesTextJoinsDescriptionsAndPatterns) {
    const QString& text = AcceptedTypesText();
    // .iev closes this group, so a bracket follows it and not a semicolon; adding a type after it
    // would make .iev files count as pictures.
    EXPECT_TRUE(text.startsWith(
        "All Pictures (*.tif;*.gif;*.jpg;*.pcx;*.bmp;*.ico;*.cur;*.png;*.dcm;*.wmf;*.emf;*.tga;"
        "*.pxm;*.wbmp;*.jp2;*.j2k;*.dcx;*.crw;*.psd;*.iev)|*.tif;*.gif;"));
    EXPECT_TRUE(
        text.contains("|Portable Network Graphics (*.png)|*.png|CompuServe Bitmap (*.gif)"
                      "|*.gif|JPEG Bitmap (*.jpg;*.jpeg;*.jpe;*.jif)|"));
    EXPECT_TRUE(text.endsWith("|Photoshop PSD (*.psd)|*.psd|Vectorial objects (*.iev)|*.iev"));
    // Each of the 21 types has one bar between description and patterns, and 20 more bars join the
    // types: 41 in all.
    EXPECT_EQ(text.count(QLatin1Char('|')), 2 * 21 - 1);
}

// The dialog shows each description as written, and finds files of either case.
TEST(PictureTypesTest, DialogEntriesKeepTheDescriptionsInOrder) {
    const QStringList entries = PictureOpenFilters();
    // Stops the test before the at() calls below could go past the end of a shorter list.
    ASSERT_EQ(entries.size(), 21);
    // The first bracket belongs to the description; the second is added for the dialog and gives
    // each pattern in lower and upper case.
    EXPECT_EQ(entries.at(1), "Portable Network Graphics (*.png) (*.png *.PNG)");
    EXPECT_EQ(entries.at(3),
              "JPEG Bitmap (*.jpg;*.jpeg;*.jpe;*.jif) (*.jpg *.JPG *.jpeg *.JPEG *.jpe *.JPE "
              "*.jif *.JIF)");
    EXPECT_TRUE(entries.at(0).startsWith("All Pictures (*.tif;*.gif;"));
    EXPECT_EQ(entries.at(20), "Vectorial objects (*.iev) (*.iev *.IEV)");
}

}  // namespace
