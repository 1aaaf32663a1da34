#include <gtest/gtest.h>

#include <QStringList>
#include <vector>

#include "media/option_text.h"
#include "output/build_output_options.h"
#include "settings_description.h"
#include "support/table_rows.h"

using output::BuildContext;
using output::BuildOutputOptions;
using output::OutputJob;
using output::OutputList;
using output::OutputProfileModel;
using settings_description::Describe;

namespace {

// The builder's option text is only the printed form of its settings: read back as the option
// text's reader reads it, every built text must give exactly the settings the encoder gets.

struct PrintedRow {
    const char* name;
    int format;  // a position in the format list
    OutputJob job;
};

// Landscape, portrait, HD, small and unmeasured sources, with probed bit rates (bits per second)
// that are whole and fractional kbit/s, too high for the audio encoders, unknown and zero.
const OutputJob kLandscape = {"/in/a.avi", 1200000, 128000, 640, 480};
const OutputJob kPortrait = {"/in/b.avi", 900000, 125587, 480, 640};
const OutputJob kHd = {"/in/c.mov", 1500500, 640000, 1280, 720};
const OutputJob kSmall = {"/in/d.mpg", -1, 96000, 320, 240};
const OutputJob kUnmeasured = {"/in/e.flv", 0, -1, 0, 0};

const PrintedRow kPrintedRows[] = {
    {"AVI landscape", output::kAvi, kLandscape},
    {"AVI portrait", output::kAvi, kPortrait},
    {"MPG HD", output::kMpg, kHd},
    {"MPG small", output::kMpg, kSmall},
    {"MPG unmeasured", output::kMpg, kUnmeasured},
    {"MP4 landscape", output::kMp4, kLandscape},
    {"MP4 HD", output::kMp4, kHd},
    {"WMV portrait", output::kWmv, kPortrait},
    {"MKV HD", output::kMkv, kHd},
    {"MOV small", output::kMov, kSmall},
    {"RM landscape", output::kRm, kLandscape},
    {"3GP portrait", output::k3gp, kPortrait},
    {"3GP unmeasured", output::k3gp, kUnmeasured},
    {"FLV small", output::kFlv, kSmall},
    {"SWF landscape", output::kSwf, kLandscape},
    {"VCD landscape", output::kVcd, kLandscape},
    {"VCD HD", output::kVcd, kHd},
    {"DVD portrait", output::kDvd, kPortrait},
    {"DVD HD", output::kDvd, kHd},
    {"DVD unmeasured", output::kDvd, kUnmeasured},
};

// The machine and look-ups around one build.
struct Machine {
    bool vbr;
    bool subtitles;
    int processors;
    bool libfaac;
};

constexpr Machine kMachines[] = {{false, true, 1, false}, {true, false, 4, true}};

// One choice after the format: `second` is an extra choice made with it (-1 for none).
struct Choice {
    OutputList list;
    int index;
    OutputList secondList = OutputList::ComboBox_format;
    int second = -1;
};

// Every entry of every list the format offers, one at a time, and every norm with every size.
std::vector<Choice> ChoicesFor(int format) {
    OutputProfileModel model;
    model.SelectFormat(format);
    std::vector<Choice> choices;
    for (int list = 1; list < output::kOutputListCount; ++list) {
        const auto id = static_cast<OutputList>(list);
        for (int i = 0; i < model.List(id).entries.size(); ++i) choices.push_back({id, i});
    }
    const int norms = model.List(OutputList::Norm).entries.size();
    const int sizes = model.List(OutputList::cboFrameSize).entries.size();
    for (int norm = 0; norm < norms; ++norm) {
        for (int size = 0; size < sizes; ++size)
            choices.push_back({OutputList::Norm, norm, OutputList::cboFrameSize, size});
    }
    return choices;
}

class PrintedSettingsTest : public ::testing::TestWithParam<PrintedRow> {};

TEST_P(PrintedSettingsTest, TheOptionTextReadsBackAsTheBuiltSettings) {
    const PrintedRow& row = GetParam();
    int builds = 0;
    QStringList differences;
    for (const Machine& machine : kMachines) {
        BuildContext context;
        context.folder = QStringLiteral("/out");
        context.processorCount = machine.processors;
        context.fileExists = [](const QString&) { return false; };
        context.hasEncoder = [&machine](const QString& name) {
            return machine.libfaac && name == QLatin1String("libfaac");
        };
        for (const Choice& choice : ChoicesFor(row.format)) {
            OutputProfileModel choices;
            choices.SelectFormat(row.format);
            choices.Select(choice.list, choice.index);
            if (choice.second >= 0) choices.Select(choice.secondList, choice.second);
            choices.SetVbr(machine.vbr);
            choices.SetTextCheck(machine.subtitles);

            const output::TOutputOptions built = BuildOutputOptions(row.job, choices, context);
            ++builds;
            media::OutputSettings read;
            QString error;
            const bool readable = media::ParseOptionText(built.Options, read, error);
            if (readable && read == built.Settings) continue;
            differences << QStringLiteral("%1\n  reads %2\n  built %3")
                               .arg(built.Options, readable ? Describe(read) : error,
                                    Describe(built.Settings));
        }
    }
    EXPECT_GT(builds, 100);
    EXPECT_TRUE(differences.isEmpty())
        << differences.size() << " of " << builds << " texts differ, the first:\n"
        << differences.value(0).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Output, PrintedSettingsTest, ::testing::ValuesIn(kPrintedRows), RowName());

}  // namespace
