/*
 * Keeps the batch's jobs in order with at most one selected, and words the messages about files
 * that were not added. The selection is held twice, as an index (-1 for none) and as a flag on the
 * item, so Select and RemoveSelected change both together.
 */
#include "batch/job_list.h"

void NameReport::Add(const QString& name) {
    ++count;
    // Twelve names give nine lines, one row of dots and a count of 12.
    if (count < 10)
        list += name + QLatin1Char('\n');
    else if (count == 10)
        list += QStringLiteral("......");
}

bool JobList::Contains(const QString& fileName) const {
    for (const auto& item : m_items)
        if (item->FileName == fileName) return true;
    return false;
}

void JobList::Append(std::unique_ptr<TList_item> item) {
    m_items.push_back(std::move(item));
}

void JobList::Select(int index) {
    // An index out of range leaves the current selection as it was.
    if (index < 0 || index >= Count()) return;
    for (auto& item : m_items) item->Selected = false;
    m_items[index]->Selected = true;
    m_selected = index;
}

bool JobList::RemoveSelected() {
    if (m_selected < 0) return false;
    m_items.erase(m_items.begin() + m_selected);
    if (m_items.empty()) {
        m_selected = -1;
        return true;
    }
    // The index now points at the following job; only removing the last one steps back: of three
    // jobs, index 2 becomes 1.
    if (m_selected > Count() - 1) --m_selected;
    m_items[m_selected]->Selected = true;
    return true;
}

void JobList::Clear() {
    m_items.clear();
    m_selected = -1;
}

QString UnrecognisedMessage(const NameReport& report) {
    if (report.count == 1)
        return QStringLiteral("Tessalon does not recognizing file: 1") + report.list;
    if (report.count >= 2)
        return QStringLiteral("Tessalon does not recognizing files (%1):").arg(report.count) +
               report.list;
    return {};
}

QString DuplicateMessage(const NameReport& report) {
    if (report.count == 1)
        return QStringLiteral(
                   "Below file has been added to list, please don't repeat the adding.") +
               report.list;
    if (report.count >= 2)
        return QStringLiteral(
                   "Below files have been added to list, please don't repeat the adding. (%1):")
                   .arg(report.count) +
               report.list;
    return {};
}
