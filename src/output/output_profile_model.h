#pragma once

#include <array>

#include "output/choice_list.h"
#include "output/output_lists.h"

namespace output {

// The output window's choices without the window: the twelve lists and the two check boxes.
// The window shows and edits this model; the option builder reads it. The choices live for
// the whole run of the program and are never stored.
class OutputProfileModel {
public:
    // The lists as the output window is created: AVI chosen but its profile not yet applied.
    OutputProfileModel();

    const ChoiceList& List(OutputList list) const;

    // A user's choice in one list; indexes outside the list are ignored. A choice in
    // `ComboBox_format` is a format change (SelectFormat).
    void Select(OutputList list, int index);

    // Chooses the format at `index` and applies its profile, also when it was chosen already.
    void SelectFormat(int index);

    bool VBR_CHECK() const { return m_vbr; }
    // While VBR is ticked the video bit rate is not the user's to choose.
    void SetVbr(bool ticked);

    bool text_check() const { return m_subtitles; }
    void SetTextCheck(bool ticked);

    // A batch keeps its settings: every list is locked while it runs.
    void DisableAllLists();
    // The window's activation unlocks every list, the frame sizes even when VCD or DVD had
    // locked them, and only the VBR box keeps the video bit rate locked.
    void EnableAllLists();

private:
    ChoiceList& Mutable(OutputList list);

    std::array<ChoiceList, kOutputListCount> m_lists;
    // The format whose profile the lists hold, -1 before any was chosen.
    int m_profileFormat = -1;
    bool m_vbr = false;
    bool m_subtitles = true;
};

}  // namespace output
