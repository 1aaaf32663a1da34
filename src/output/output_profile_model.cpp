/*
 * Holds the output choices as entries, a selected index and an enabled flag per list. A format
 * choice passes from Select to SelectFormat, which rewrites the codec, frame-size and norm choices
 * from that format's profile; other choices only move their own index. The VBR flag is kept apart
 * from the lists so that unlocking them can apply it again.
 */
#include "output/output_profile_model.h"

#include "output/format_profiles.h"

namespace output {

namespace {

void Fill(ChoiceList& list, const QStringList& entries, const QString& selected) {
    list.entries = entries;
    // A text missing from the entries gives -1, so Text() is then empty.
    list.selected = entries.indexOf(selected);
}

}  // namespace

OutputProfileModel::OutputProfileModel() {
    for (int i = 0; i < kOutputListCount; ++i) {
        const auto list = static_cast<OutputList>(i);
        // Filling directly leaves m_profileFormat at -1, so even picking the format already shown
        // applies its profile the first time.
        Fill(Mutable(list), InitialEntries(list), InitialSelection(list));
    }
}

const ChoiceList& OutputProfileModel::List(OutputList list) const {
    return m_lists[static_cast<int>(list)];
}

ChoiceList& OutputProfileModel::Mutable(OutputList list) {
    return m_lists[static_cast<int>(list)];
}

void OutputProfileModel::Select(OutputList list, int index) {
    if (index < 0 || index >= List(list).entries.size()) return;
    if (list == OutputList::ComboBox_format) {
        // Picking the format shown again keeps the codecs and sizes chosen for it.
        if (index != m_profileFormat) SelectFormat(index);
        return;
    }
    Mutable(list).selected = index;
}

void OutputProfileModel::SelectFormat(int index) {
    const FormatProfile* profile = ProfileOf(index);
    // Leaving before the first write keeps the model unchanged for an unknown format.
    if (!profile) return;
    Mutable(OutputList::ComboBox_format).selected = index;
    m_profileFormat = index;

    ChoiceList& frames = Mutable(OutputList::cboFrameSize);
    // Undoes what the previous format left, such as the mobile sizes or the disc lock, before this
    // profile's own restriction.
    Fill(frames, AllFrameSizes(), kKeepOriginal);
    frames.enabled = true;
    if (profile->frameSizes == FrameSizes::kMobile) {
        Fill(frames, MobileFrameSizes(), MobileFrameSizeSelected());
    } else if (profile->frameSizes == FrameSizes::kDisabled) {
        frames.enabled = false;  // the disc target sets the frame size
    }

    Fill(Mutable(OutputList::Video_Encoder), profile->videoEncoders, profile->videoSelected);
    Fill(Mutable(OutputList::Audio_Encoder), profile->audioEncoders, profile->audioSelected);
    Mutable(OutputList::Norm).selected = profile->norm;
}

void OutputProfileModel::SetVbr(bool ticked) {
    m_vbr = ticked;
    Mutable(OutputList::VideoBitrate).enabled = !ticked;
}

void OutputProfileModel::SetTextCheck(bool ticked) {
    m_subtitles = ticked;
}

void OutputProfileModel::DisableAllLists() {
    for (ChoiceList& list : m_lists) list.enabled = false;
}

void OutputProfileModel::EnableAllLists() {
    for (ChoiceList& list : m_lists) list.enabled = true;
    if (m_vbr) Mutable(OutputList::VideoBitrate).enabled = false;
}

}  // namespace output
