/*
 * Translates between the entries the output lists show and the ids a project file stores for them,
 * by searching fixed tables. Each list has a table of id and text pairs, and kLists ties that
 * table to the list's key and noun. Saving goes from text to id through IdOfEntry, loading from id
 * to text through EntryOfId, and both search the same table, so "2000" in the video bit rate list
 * becomes the number 2000 and comes back as "2000". The tables are constant and nothing else is
 * shared, so calls may come in any order.
 */
#include "project/output_keys.h"

#include <QLocale>
#include <array>
#include <span>
#include <variant>

#include "project/shown_text.h"

namespace project {

namespace {

using output::OutputList;

// One entry of a list: the file's value, a word or a number, and the text the list shows.
struct EntryId {
    // The alternative held also decides the JSON type: a word matches only a string, a number only
    // a JSON number. Numbers are written as doubles (64.0) to select the second alternative.
    std::variant<const char*, double> Id;
    // Compared whole and case-sensitively, so the spacing counts: "AVI  (*.avi) ..." has two
    // spaces, "MPG (*.mpg) ..." one.
    const char* Entry;
};

// One word shared by the lists that can leave a property alone; in the number lists it is the only
// id that is not a number.
constexpr const char* kKeep = "keep";

// The id is not always the extension: "mpg" and "vcd" both show *.mpg, and "dvd" shows *.vob.
constexpr EntryId kFormats[] = {
    {"avi", "AVI  (*.avi) Audio Video Interleaved"},
    {"mpg", "MPG (*.mpg) Moving Pictures Experts Group"},
    {"mp4", "MP4  (*.mp4) Optimized for portable device"},
    {"wmv", "WMV  (*.wmv) Windows media video"},
    {"mkv", "MKV  (*.mkv) Matroska video"},
    {"mov", "MOV  (*.mov) Apple QuickTime format"},
    {"rm", "RM   (*.rm) RealMedia"},
    {"3gp", "3GP  (*.3gp) 3GPP file format"},
    {"flv", "FLV  (*.flv) Flash Video"},
    {"swf", "SWF  (*.swf) ShockWave Flash"},
    {"vcd", "VCD  (*.mpg) Video compact disc"},
    {"dvd", "DVD  (*.vob) Video object"},
};

constexpr EntryId kSizes[] = {
    {kKeep, "Keep Original"},
    {"128x96", "128x96 - sqcif"},
    {"160x120", "160x120 - qqvga"},
    {"176x144", "176x144 - qcif"},
    {"320x200", "320x200 - cga"},
    {"320x240", "320x240 - qvga"},
    {"352x288", "352x288 - cif"},
    {"640x350", "640x350 - ega"},
    {"640x480", "640x480 - vga"},
    {"704x576", "704x576 - 4cif"},
    {"720x480", "720x480 - NTSC"},
    {"720x576", "720x576 - PAL/SECAM"},
    {"800x600", "800x600 - svga"},
    {"852x480", "852x480 - hd480"},
    {"1024x768", "1024x768 - xga"},
    {"1280x720", "1280x720 - hd720"},
    {"1280x1024", "1280x1024 - sxga"},
    {"1366x768", "1366x768 - wxga"},
    {"1600x1024", "1600x1024 - wsxga"},
    {"1600x1200", "1600x1200 - uxga"},
    {"1920x1080", "1920x1080 - hd1080"},
    {"1920x1200", "1920x1200 - wuxga"},
    {"2048x1536", "2048x1536 - qxga"},
    {"2560x1600", "2560x1600 - woxga"},
    {"2560x2048", "2560x2048 - qsxga"},
    {"3200x2048", "3200x2048 - wqsxga"},
    {"3840x2400", "3840x2400 - wquxga"},
    {"5120x4096", "5120x4096 - hsxga"},
    {"6400x4096", "6400x4096 - whsxga"},
    {"7680x4800", "7680x4800 - whuxga"},
};

constexpr EntryId kVideoBitrates[] = {
    {kKeep, "Keep Original"}, {64.0, "64"},       {128.0, "128"},     {256.0, "256"},
    {384.0, "384"},           {512.0, "512"},     {640.0, "640"},     {768.0, "768"},
    {900.0, "900"},           {1200.0, "1200"},   {1500.0, "1500"},   {2000.0, "2000"},
    {2500.0, "2500"},         {3000.0, "3000"},   {4000.0, "4000"},   {6000.0, "6000"},
    {8000.0, "8000"},         {10000.0, "10000"}, {12000.0, "12000"}, {15000.0, "15000"},
    {20000.0, "20000"},       {25000.0, "25000"}, {30000.0, "30000"}, {35000.0, "35000"},
    {40000.0, "40000"},       {45000.0, "45000"}, {50000.0, "50000"},
};

// Every video codec any format offers, and those of a window no format was chosen in.
constexpr EntryId kVideoCodecs[] = {
    {"auto", "Auto"},
    {"divx", "DivX"},
    {"xvid", "XviD"},
    {"h264", "H264"},
    {"mpeg4", "MPEG4"},
    {"mpeg1video", "MPEG1VIDEO"},
    {"mpeg2video", "MPEG2VIDEO"},
    {"wmv1", "WMV1"},
    {"wmv2", "WMV2"},
    {"wmv3", "WMV3"},
    {"avc1", "AVC1"},
    {"rv10", "RV10"},
    {"rv20", "RV20"},
    {"h263", "H263"},
    {"flv", "FLV"},
};

// 23.97 has no exact binary form, but the same decimal text reads as the same double, so an exact
// comparison finds it; 23.976 matches nothing.
constexpr EntryId kFrameRates[] = {
    {kKeep, "Keep Original"}, {10.0, "10"}, {12.0, "12"},     {15.0, "15"},
    {23.97, "23.97"},         {25.0, "25"}, {29.97, "29.97"}, {30.0, "30"},
};

constexpr EntryId kAspects[] = {
    {"auto", "Auto"}, {"4:3", "4:3"}, {"16:9", "16:9"}, {"37:20", "37:20"}, {"47:20", "47:20"},
};

constexpr EntryId kNorms[] = {{"auto", "Auto"}, {"pal", "PAL"}, {"ntsc", "NTSC"}};

// "5.1" is a word here, so a file has to hold it as a string; the number 5.1 is not found.
constexpr EntryId kChannels[] = {
    {kKeep, "Keep Original"},
    {"mono", "Mono"},
    {"stereo", "Stereo"},
    {"5.1", "5.1 Channel Surround"},
};

constexpr EntryId kAudioCodecs[] = {
    {"auto", "Auto"}, {"aac", "AAC"},     {"ac3", "AC3"},     {"flac", "FLAC"},
    {"mp3", "MP3"},   {"wmav1", "WMAV1"}, {"wmav2", "WMAV2"}, {"mp2", "MP2"},
};

constexpr EntryId kAudioBitrates[] = {
    {kKeep, "Keep Original"},
    {16.0, "16"},
    {32.0, "32"},
    {64.0, "64"},
    {80.0, "80"},
    {96.0, "96"},
    {128.0, "128"},
    {160.0, "160"},
    {192.0, "192"},
    {256.0, "256"},
    {320.0, "320"},
    {360.0, "360"},
    {400.0, "400"},
    {480.0, "480"},
};

constexpr EntryId kSampleRates[] = {
    {kKeep, "Keep Original"}, {8000.0, "8000"},   {11025.0, "11025"},
    {22050.0, "22050"},       {44100.0, "44100"}, {48000.0, "48000"},
};

// Zero is a real id in this list, so a caller can't take 0 to mean that nothing was found.
constexpr EntryId kVolumes[] = {
    {kKeep, "Keep Original"}, {255.0, "255"}, {225.0, "225"}, {200.0, "200"}, {180.0, "180"},
    {150.0, "150"},           {100.0, "100"}, {50.0, "50"},   {0.0, "0"},
};

// Ids only views a table above, which lasts as long as the program, so nothing is copied.
struct ListWords {
    const char* Key;
    const char* Noun;
    std::span<const EntryId> Ids;
};

// In the order of output::OutputList.
constexpr std::array<ListWords, output::kOutputListCount> kLists{{
    {"format", "format", kFormats},
    {"size", "frame size", kSizes},
    {"videoBitrate", "video bit rate", kVideoBitrates},
    {"videoCodec", "video codec", kVideoCodecs},
    {"frameRate", "frame rate", kFrameRates},
    {"aspect", "aspect ratio", kAspects},
    {"norm", "norm", kNorms},
    {"channels", "channel layout", kChannels},
    {"audioCodec", "audio codec", kAudioCodecs},
    {"audioBitrate", "audio bit rate", kAudioBitrates},
    {"sampleRate", "sample rate", kSampleRates},
    {"volume", "volume", kVolumes},
}};

// The enum value is used directly as an index without a range check, so `list` must lie in
// 0..kOutputListCount-1, and a reordered enum needs kLists reordered with it.
const ListWords& WordsOf(OutputList list) {
    return kLists[static_cast<std::size_t>(list)];
}

QJsonValue IdValue(const EntryId& entry) {
    if (const auto* word = std::get_if<const char*>(&entry.Id)) return QLatin1String(*word);
    return std::get<double>(entry.Id);
}

bool SameId(const EntryId& entry, const QJsonValue& id) {
    if (const auto* word = std::get_if<const char*>(&entry.Id))
        return id.isString() && id.toString() == QLatin1String(*word);
    return id.isDouble() && id.toDouble() == std::get<double>(entry.Id);
}

}  // namespace

QString OutputKey(OutputList list) {
    return QLatin1String(WordsOf(list).Key);
}

// Matching is exact and case-sensitive: "videoBitrate" is found, "videobitrate" is not. "vbr" and
// "subtitles" also give nullopt, as they belong to no list.
std::optional<OutputList> FindOutputKey(const QString& key) {
    for (int i = 0; i < output::kOutputListCount; ++i) {
        const auto list = static_cast<OutputList>(i);
        if (key == OutputKey(list)) return list;
    }
    return std::nullopt;
}

QString OutputNoun(OutputList list) {
    return QLatin1String(WordsOf(list).Noun);
}

bool HasNumberIds(OutputList list) {
    // The whole table is searched because a number list may begin with the word "keep"; looking at
    // the first entry alone would answer false for the bit rates.
    for (const EntryId& entry : WordsOf(list).Ids)
        if (std::holds_alternative<double>(entry.Id)) return true;
    return false;
}

QJsonValue IdOfEntry(OutputList list, const QString& entry) {
    for (const EntryId& known : WordsOf(list).Ids)
        if (entry == QLatin1String(known.Entry)) return IdValue(known);
    // Undefined is distinct from every id in the tables, including the number 0.
    return QJsonValue(QJsonValue::Undefined);
}

// The id is looked up in this list's table alone: "auto" is an aspect ratio but not a format.
std::optional<QString> EntryOfId(OutputList list, const QJsonValue& id) {
    for (const EntryId& known : WordsOf(list).Ids)
        if (SameId(known, id)) return QString::fromLatin1(known.Entry);
    return std::nullopt;
}

// Expects a string or a number; 2000.0 is shown as 2000, without quotes.
QString ShownId(const QJsonValue& id) {
    if (id.isString()) return Quoted(id.toString());
    // The shortest text that reads back as the number: 23.97, not 23.969999999999999.
    return QString::number(id.toDouble(), 'g', QLocale::FloatingPointShortest);
}

}  // namespace project
