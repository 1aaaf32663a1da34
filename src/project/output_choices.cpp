/*
 * Replays stored choices on an output model and, in the other direction, reads a model's state
 * back into such choices. MakeOutputChoices sends the format and the list entries through Choose,
 * which checks each against the model as the earlier choices left it, so their order decides what
 * is allowed. CaptureOutputChoices steps a second, fresh model through format and VBR to learn
 * which entries a replay would accept.
 */
#include "project/output_choices.h"

#include "project/project_fields.h"
#include "project/shown_text.h"

namespace project {

namespace {

using output::OutputList;

// Finds the entry by its exact text and selects its index. A disabled list is refused before the
// entry is looked up, even if that entry is the selected one. On refusal the model is untouched
// and `error` begins with the list, as in `output.VideoBitrate: `.
bool Choose(output::OutputProfileModel& model, OutputList list, const QString& entry,
            QString& error) {
    const QString name = ListName(list);
    const QString where = QStringLiteral("output.") + name + QStringLiteral(": ");
    const output::ChoiceList& choices = model.List(list);
    if (!choices.enabled) {
        error = where + (list == OutputList::VideoBitrate && model.VBR_CHECK()
                             ? QStringLiteral("list %1 can not be changed while VBR_CHECK is on")
                             : QStringLiteral("list %1 can not be changed for this format"))
                            .arg(name);
        return false;
    }
    const int index = static_cast<int>(choices.entries.indexOf(entry));
    if (index < 0) {
        // One arg call fills both places, so a %2 inside the entry's own text is not taken for a
        // placeholder.
        error = where + QStringLiteral("%1 is not an entry of list %2").arg(Quoted(entry), name);
        return false;
    }
    model.Select(list, index);
    return true;
}

}  // namespace

bool MakeOutputChoices(const OutputChoices& choices, output::OutputProfileModel& model,
                       QString& error) {
    if (choices.Format && !Choose(model, OutputList::ComboBox_format, *choices.Format, error))
        return false;
    if (choices.Vbr) model.SetVbr(*choices.Vbr);
    for (const ListChoice& choice : choices.Lists)
        if (!Choose(model, choice.List, choice.Entry, error)) return false;
    if (choices.TextCheck) model.SetTextCheck(*choices.TextCheck);
    return true;
}

OutputChoices CaptureOutputChoices(const output::OutputProfileModel& model) {
    OutputChoices choices;
    output::OutputProfileModel replay;
    // Until a format is chosen the codec lists keep the longer entries of a new window, which
    // no format profile has. Naming the format then would apply a profile nobody chose.
    const bool formatChosen = model.List(OutputList::Video_Encoder).entries !=
                              output::InitialEntries(OutputList::Video_Encoder);
    if (formatChosen) {
        choices.Format = model.List(OutputList::ComboBox_format).Text();
        replay.SelectFormat(model.List(OutputList::ComboBox_format).selected);
    }
    choices.Vbr = model.VBR_CHECK();
    replay.SetVbr(model.VBR_CHECK());
    // Starts at 1 because list 0 is the format, handled above.
    for (int i = 1; i < output::kOutputListCount; ++i) {
        const auto list = static_cast<OutputList>(i);
        const QString entry = model.List(list).Text();
        // Lists the format or VBR lock keep what the replay gives them.
        if (!replay.List(list).enabled || !replay.List(list).entries.contains(entry)) continue;
        choices.Lists.push_back({list, entry});
    }
    choices.TextCheck = model.text_check();
    return choices;
}

}  // namespace project
