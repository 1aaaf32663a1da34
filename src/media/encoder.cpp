/*
 * Keeps the queue of tasks and runs it on a worker thread plus as many job threads as allowed.
 * AddTask stores what probing learnt of the input, SetOutput adds the settings and the plan made
 * from them, and Start refuses to run until each task has an output. The jobs take indices from a
 * shared counter and hand each task to Transcode, with callbacks for stopping, progress, logging
 * and hooks. Those callbacks reach back into the shared State under its locks, and reports travel
 * to the Encoder's thread as queued calls.
 */
#include "media/encoder.h"

#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <thread>
#include <vector>

#include "media/transcoder.h"

namespace media {

namespace {

// One entry of the queue. `output` stays empty until SetOutput succeeds, and `plan` means
// something only from then on.
struct QueuedTask {
    TInputOptions input;
    InputFacts facts;
    std::optional<TOutputOptions> output;
    OutputPlan plan;
};

// Nice values of the priorities 1..5; 0 runs the thread as an idle-class thread.
constexpr int kNiceOfPriority[] = {19, 19, 10, 0, -5, -10};

// Best effort: raising a priority needs privileges that a user may not have.
void ApplyPriorityTo(pid_t tid, int priority) {
    // Both policies used here require a static priority of 0, which the zeroed struct gives.
    sched_param param{};
    sched_setscheduler(tid, priority == 0 ? SCHED_IDLE : SCHED_OTHER, &param);
    // `priority` indexes the table directly, so it must lie in 0..5; SetThreadPriority clamps it.
    // On Linux a thread id given here changes that one thread, not the whole process.
    setpriority(PRIO_PROCESS, static_cast<id_t>(tid), kNiceOfPriority[priority]);
}

}  // namespace

// Shared by the Encoder's thread and the engine's threads. The atomics can be read without a lock,
// and the functions here hold no more than one of the three mutexes at a time.
struct Encoder::State {
    mutable std::mutex mutex;  // the queue, the flags below and the last error
    std::condition_variable wake;
    std::vector<QueuedTask> tasks;
    QString lastError;
    bool paused = false;
    bool stopRequested = false;
    size_t nextTask = 0;  // the first queued task no job has taken yet

    std::atomic<bool> working{false};
    std::thread worker;  // runs tasks itself and owns the jobs beside it
    std::atomic<int> priority{3};
    std::atomic<int> jobsAtOnce{1};
    std::mutex threadsMutex;
    std::vector<pid_t> threads;  // the job threads and the stage threads of the running tasks

    // Held shared by every call of the hooks, so tasks side by side call them at the same
    // time; held alone only to replace them.
    std::shared_mutex hookMutex;
    VideoInputHook hook;
    VideoRowsHook rowsHook;
};

Encoder::Encoder(QObject* parent) : QObject(parent), m_state(std::make_unique<State>()) {
    // Lets the record be carried by queued signal connections, which copy their arguments by
    // registered type.
    qRegisterMetaType<media::TTerminateInfo>("media::TTerminateInfo");
}

Encoder::~Encoder() {
    Stop();
}

int Encoder::AddTask(const TInputOptions& input) {
    QueuedTask task;
    task.input = input;
    QString error;
    const ProbedInput* probed = input.Probed.get();
    // Earlier facts are taken only if the file still passes the check against what was probed;
    // otherwise it is probed afresh. Either way this happens outside the lock, so a slow file does
    // not hold up running jobs.
    if (probed && probed->Facts && StillTheFileProbed(*probed, input.FileName)) {
        task.facts = *probed->Facts;
    } else if (!ProbeInput(input.FileName, task.facts, error)) {
        std::lock_guard lock(m_state->mutex);
        m_state->lastError = error;
        return -1;
    }
    std::lock_guard lock(m_state->mutex);
    m_state->tasks.push_back(std::move(task));
    m_state->lastError.clear();
    return static_cast<int>(m_state->tasks.size()) - 1;
}

// Works in three steps: copies the task's facts under the lock, plans without it, then stores the
// result under it again. A rejected output leaves the task's earlier output and plan as they were.
int Encoder::SetOutput(int task, const TOutputOptions& output) {
    QString inputPath;
    InputFacts facts;
    {
        std::lock_guard lock(m_state->mutex);
        if (task < 0 || task >= static_cast<int>(m_state->tasks.size())) {
            m_state->lastError = QStringLiteral("No task %1 in the queue").arg(task);
            return -1;
        }
        inputPath = m_state->tasks[task].input.FileName;
        facts = m_state->tasks[task].facts;
    }
    OutputPlan plan;
    QString error;
    const bool planned = PlanOutput(inputPath, facts, output, plan, error);
    std::lock_guard lock(m_state->mutex);
    if (!planned) {
        m_state->lastError = error;
        return -1;
    }
    // The lock was released while planning, so the index is checked again before it is used.
    if (task >= static_cast<int>(m_state->tasks.size())) {
        m_state->lastError = QStringLiteral("No task %1 in the queue").arg(task);
        return -1;
    }
    m_state->tasks[task].output = output;
    m_state->tasks[task].plan = std::move(plan);
    m_state->lastError.clear();
    return task;
}

bool Encoder::ClearTasks() {
    if (Working()) {
        std::lock_guard lock(m_state->mutex);
        m_state->lastError = QStringLiteral("The tasks can not be cleared while encoding");
        return false;
    }
    // A batch that ended by itself leaves its thread finished but unjoined.
    if (m_state->worker.joinable()) m_state->worker.join();
    std::lock_guard lock(m_state->mutex);
    m_state->tasks.clear();
    return true;
}

int Encoder::TaskCount() const {
    std::lock_guard lock(m_state->mutex);
    return static_cast<int>(m_state->tasks.size());
}

TInputOptions Encoder::Input(int task) const {
    std::lock_guard lock(m_state->mutex);
    if (task < 0 || task >= static_cast<int>(m_state->tasks.size())) return {};
    return m_state->tasks[task].input;
}

TOutputOptions Encoder::Output(int task) const {
    std::lock_guard lock(m_state->mutex);
    if (task < 0 || task >= static_cast<int>(m_state->tasks.size())) return {};
    return m_state->tasks[task].output.value_or(TOutputOptions{});
}

Encoder::Plan Encoder::PlannedOutput(int task) const {
    std::lock_guard lock(m_state->mutex);
    if (task < 0 || task >= static_cast<int>(m_state->tasks.size()) || !m_state->tasks[task].output)
        return {};
    const OutputPlan& plan = m_state->tasks[task].plan;
    return {plan.optionText, plan.notes};
}

bool Encoder::Start() {
    if (Working()) return false;
    // Assigning a new thread to one that is still joinable would end the program, so the last
    // batch's thread is joined first.
    if (m_state->worker.joinable()) m_state->worker.join();
    {
        std::lock_guard lock(m_state->mutex);
        if (m_state->tasks.empty()) {
            m_state->lastError = QStringLiteral("No task to run");
            return false;
        }
        for (size_t i = 0; i < m_state->tasks.size(); ++i) {
            if (!m_state->tasks[i].output) {
                m_state->lastError = QStringLiteral("Task %1 has no output").arg(i);
                return false;
            }
        }
        m_state->paused = false;
        m_state->stopRequested = false;
        m_state->nextTask = 0;
    }
    // Set before the thread exists: set afterwards, it could overwrite the false that a very short
    // batch stores at its end, and Working() would stay true.
    m_state->working = true;
    m_state->worker = std::thread([this] { RunBatch(); });
    return true;
}

void Encoder::Pause() {
    std::lock_guard lock(m_state->mutex);
    if (m_state->working) m_state->paused = true;
}

void Encoder::Resume() {
    {
        std::lock_guard lock(m_state->mutex);
        m_state->paused = false;
    }
    m_state->wake.notify_all();
}

void Encoder::Stop() {
    {
        std::lock_guard lock(m_state->mutex);
        // Changed under the mutex so that a job about to wait in shouldStop can not miss the
        // wake-up that follows.
        m_state->stopRequested = true;
        m_state->paused = false;
    }
    m_state->wake.notify_all();
    // Joined with the mutex released, since the jobs need it to see the stop and to finish.
    if (m_state->worker.joinable()) m_state->worker.join();
    m_state->working = false;
}

bool Encoder::Working() const {
    return m_state->working;
}

bool Encoder::Paused() const {
    std::lock_guard lock(m_state->mutex);
    return m_state->paused;
}

void Encoder::SetThreadPriority(int priority) {
    // Stored before the list of threads is walked: a thread that joins after the walk reads the
    // new value itself. Out-of-range values are clamped, so 9 becomes 5.
    m_state->priority = std::clamp(priority, 0, 5);
    ApplyPriority();
}

int Encoder::ThreadPriority() const {
    return m_state->priority;
}

void Encoder::SetVideoInputHook(VideoInputHook hook) {
    // Takes the shared mutex alone, which waits until each hook call holding it shared has
    // returned. Calling this from inside a hook would therefore wait for itself.
    std::lock_guard lock(m_state->hookMutex);
    m_state->hook = std::move(hook);
}

void Encoder::SetJobsAtOnce(int jobs) {
    m_state->jobsAtOnce = std::max(1, jobs);
}

int Encoder::JobsAtOnce() const {
    return m_state->jobsAtOnce;
}

void Encoder::SetVideoRowsHook(VideoRowsHook hook) {
    std::lock_guard lock(m_state->hookMutex);
    m_state->rowsHook = std::move(hook);
}

QString Encoder::LastError() const {
    std::lock_guard lock(m_state->mutex);
    return m_state->lastError;
}

void Encoder::ApplyPriority() {
    const int priority = m_state->priority;
    std::lock_guard lock(m_state->threadsMutex);
    for (const pid_t tid : m_state->threads) ApplyPriorityTo(tid, priority);
}

void Encoder::AddEngineThread() {
    // The kernel's id of the calling thread, the kind the priority calls take; a std::thread id
    // would not do.
    const auto tid = static_cast<pid_t>(syscall(SYS_gettid));
    std::lock_guard lock(m_state->threadsMutex);
    m_state->threads.push_back(tid);
    ApplyPriorityTo(tid, m_state->priority);
}

void Encoder::RemoveEngineThread() {
    const auto tid = static_cast<pid_t>(syscall(SYS_gettid));
    std::lock_guard lock(m_state->threadsMutex);
    // Leaving the list matters because the system may give the id of an ended thread to another
    // one.
    std::erase(m_state->threads, tid);
}

// The line is captured by value, as the caller's string may be gone when the event loop runs the
// call.
void Encoder::PostLog(const QString& line) {
    QMetaObject::invokeMethod(
        this, [this, line] { emit Log(line); }, Qt::QueuedConnection);
}

void Encoder::PostEndLog(const QString& line) {
    QMetaObject::invokeMethod(
        this, [this, line] { emit EndLog(line); }, Qt::QueuedConnection);
}

void Encoder::PostEnd(const TTerminateInfo& info) {
    QMetaObject::invokeMethod(
        this, [this, info] { emit TaskEnded(info); }, Qt::QueuedConnection);
}

void Encoder::RunBatch() {
    AddEngineThread();
    // The worker is the first job; the others run beside it and end when the queue does.
    const int jobs = std::min(JobsAtOnce(), TaskCount());
    std::vector<std::thread> beside;
    // Counts from 1 because the worker is a job too: with 4 jobs allowed and 2 tasks queued,
    // `jobs` is 2 and one thread is started beside it.
    for (int i = 1; i < jobs; ++i) {
        beside.emplace_back([this] {
            AddEngineThread();
            RunTasks();
            RemoveEngineThread();
        });
    }
    RunTasks();
    for (std::thread& job : beside) job.join();
    // Every end report is posted by now, so the batch's end comes after all of them.
    bool allRan = false;
    {
        std::lock_guard lock(m_state->mutex);
        // True once the last task has been taken, however it ended. A stop that leaves tasks
        // untaken thus posts no batch-end report, while one that only cuts short the last tasks
        // still does.
        allRan = m_state->nextTask >= m_state->tasks.size();
    }
    if (allRan) {
        TTerminateInfo info;
        info.TaskIndex = -1;
        info.Finished = true;
        PostEnd(info);
    }
    RemoveEngineThread();
    m_state->working = false;
}

// Test and increment happen under one lock, so two jobs can not get the same index, and no task is
// handed out after a stop.
int Encoder::TakeNextTask() {
    std::lock_guard lock(m_state->mutex);
    if (m_state->stopRequested || m_state->nextTask >= m_state->tasks.size()) return -1;
    return static_cast<int>(m_state->nextTask++);
}

void Encoder::RunTasks() {
    for (int index = TakeNextTask(); index >= 0; index = TakeNextTask()) RunTask(index);
}

void Encoder::RunTask(int index) {
    QueuedTask task;
    {
        std::lock_guard lock(m_state->mutex);
        // A copy, so the long run below needs no lock on the queue.
        task = m_state->tasks[index];
    }
    QMetaObject::invokeMethod(
        this, [this, index] { emit TaskStarted(index); }, Qt::QueuedConnection);
    for (const QString& note : task.plan.notes) PostLog(note);

    TranscodeControl control;
    // Every running task asks here, so a pause holds them all and a stop ends them all.
    control.shouldStop = [this] {
        // Pausing works by blocking here: the thread that asks sleeps until Resume or Stop wakes
        // it, then gets its answer. A stop also ends the wait of a paused batch.
        std::unique_lock lock(m_state->mutex);
        m_state->wake.wait(lock, [this] { return !m_state->paused || m_state->stopRequested; });
        return m_state->stopRequested;
    };
    control.progress = [this, index](int64_t positionUs, int64_t totalUs) {
        QMetaObject::invokeMethod(
            this, [this, index, positionUs, totalUs] { emit Progress(index, positionUs, totalUs); },
            Qt::QueuedConnection);
    };
    control.log = [this](const QString& line) { PostLog(line); };
    control.threadStarted = [this] { AddEngineThread(); };
    control.threadEnding = [this] { RemoveEngineThread(); };
    if (task.output->VideoHook) {
        control.hook = [this, index](QImage& frame, int64_t timeUs) {
            // The hook is looked up on each call, so one replaced during the task takes effect
            // from the next picture, and an empty one leaves the picture alone.
            std::shared_lock lock(m_state->hookMutex);
            if (m_state->hook) m_state->hook(frame, timeUs, index);
        };
        // Held only to the end of this block. Kept through Transcode, it would make a change of
        // hook wait for the whole task.
        std::shared_lock lock(m_state->hookMutex);
        if (m_state->rowsHook) {
            control.rowsToDraw = [this, index](QImage& scratch, int64_t timeUs) {
                std::shared_lock lock(m_state->hookMutex);
                // The rows hook was removed after the task began, so all rows are named: [0, 480)
                // for a picture 480 high.
                if (!m_state->rowsHook) return std::pair(0, scratch.height());
                return m_state->rowsHook(scratch, timeUs, index);
            };
        }
    }
    QString error;
    QString warning;
    QString written;
    const TranscodeResult result =
        Transcode(task.input.FileName, *task.output, task.plan, control, written, error, warning);
    if (result != TranscodeResult::Failed && written != task.output->FileName) {
        PostLog(QStringLiteral("%1 appeared while the job ran: the output is %2")
                    .arg(task.output->FileName, written));
        std::lock_guard lock(m_state->mutex);
        // Stored in the queue so that Output() returns the real name. The index still holds,
        // because ClearTasks refuses while the batch works.
        m_state->tasks[index].output->FileName = written;
    }
    TTerminateInfo info;
    info.TaskIndex = index;
    info.Finished = result == TranscodeResult::Finished;
    info.Error = result == TranscodeResult::Failed;
    info.Message = result == TranscodeResult::Stopped ? QStringLiteral("Stopped") : error;
    info.Warning = warning;
    // Posted before the end report, since queued calls run in the order they were posted.
    if (info.Error) PostEndLog(QStringLiteral("%1: %2").arg(task.input.FileName, error));
    if (!warning.isEmpty()) PostEndLog(QStringLiteral("%1: %2").arg(task.input.FileName, warning));
    PostEnd(info);
}

}  // namespace media
