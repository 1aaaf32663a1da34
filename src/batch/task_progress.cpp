#include "batch/task_progress.h"

#include "batch/batch_progress.h"

void TaskProgress::Clear() {
    m_running.clear();
    m_ended.clear();
}

bool TaskProgress::Report(int task, int percent) {
    if (task < 0 || m_ended.count(task) != 0) return false;
    m_running[task] = percent;
    return true;
}

void TaskProgress::End(int task) {
    if (task < 0) return;
    m_running.erase(task);
    m_ended.insert(task);
}

int TaskProgress::ShownTask() const {
    return m_running.empty() ? -1 : m_running.begin()->first;
}

int TaskProgress::PercentOf(int task) const {
    const auto found = m_running.find(task);
    return found == m_running.end() ? 0 : found->second;
}

int TaskProgress::OverallPercent(int taskCount) const {
    int runningSum = 0;
    for (const auto& [task, percent] : m_running) runningSum += percent;
    // The one-at-a-time figure with the running tasks' sum for the current job's percentage,
    // so that a plain sequence gives the very same numbers.
    return ::OverallPercent(runningSum, static_cast<int>(m_ended.size()), taskCount);
}

bool TaskProgress::EndIsShown(int task) const {
    const int oldest = ShownTask();
    return oldest < 0 || oldest > task;
}
