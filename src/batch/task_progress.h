#pragma once

#include <map>
#include <set>

// The progress of a batch whose tasks may run side by side. Each running task has its own
// percentage; a task that has ended, finished, failed or stopped, counts in full. The window
// shows the oldest task still running. With one task at a time this is the plain sequence:
// the reporting task is shown and every task before it has ended.
class TaskProgress {
public:
    // A new batch: no task has reported or ended.
    void Clear();

    // A running task's percentage. False, and nothing changes, for a negative index or a task
    // that has already ended (a late report).
    bool Report(int task, int percent);
    void End(int task);

    // The oldest (lowest index) task that has reported and not ended; -1 when none runs.
    int ShownTask() const;
    // The last percentage `task` reported while it ran; 0 when it has not reported.
    int PercentOf(int task) const;
    // round(sum of the running tasks' percentages / N + 100 / N x ended tasks), ties to even.
    int OverallPercent(int taskCount) const;
    // True when the end of `task` is what the window shows: no older task is still running.
    bool EndIsShown(int task) const;

private:
    std::map<int, int> m_running;  // task index to its percentage
    std::set<int> m_ended;
};
