#pragma once

#include <QImage>
#include <QObject>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

#include "media/encoder_records.h"

namespace media {

// The batch encoder: a queue of tasks (an input file and its output settings) that it encodes
// in queue order, up to JobsAtOnce() side by side, on job threads it owns and joins.
//
// Every member function is called from the thread the Encoder lives on (the user-interface
// thread). The jobs never emit a signal themselves: they post each report to the Encoder's
// thread, whose event loop emits them there in the order they were posted: each task's end
// report as it ends (one after the other, in queue order, when one runs at a time), the
// batch-end report (TaskIndex -1) last, after every task's. Reports still pending when the
// Encoder is destroyed are dropped.
class Encoder : public QObject {
    Q_OBJECT

public:
    // Called on one of the engine's threads for every decoded picture of a running task, in
    // presentation order. The calls for one task come one after the other from one thread;
    // tasks side by side call it at the same time, each from its own thread, so what a call
    // changes must belong to its task. `frame` is a QImage::Format_RGB32 image at
    // the decoded size, owned by the encoder and valid only during the call: the hook changes
    // its pixels and must neither keep it nor replace it. `timeUs` is the picture's
    // presentation time in the input stream, in microseconds; `task` the running task's index.
    using VideoInputHook = std::function<void(QImage& frame, int64_t timeUs, int task)>;
    // Called on the same thread as the task's input hook, before it, when one is set:
    // the rows [first, second) of a picture at `timeUs` that the input hook will change, found
    // by drawing into `scratch`, an RGB32 image of the decoded size whose pixels it may spoil.
    // Only those rows then go to RGB and back; the others stay the decoded picture. Set it
    // only while the hook changes nothing outside the rows it names.
    using VideoRowsHook =
        std::function<std::pair<int, int>(QImage& scratch, int64_t timeUs, int task)>;

    explicit Encoder(QObject* parent = nullptr);
    // Stops a running batch and joins the worker.
    ~Encoder() override;

    // Opens and probes the input (never for writing) and queues it; with the facts of an
    // earlier opening of the unchanged file (TInputOptions::Probed) it takes those and does not
    // open it. The task's index, or -1 with LastError() saying why the file can not be read.
    int AddTask(const TInputOptions& input);
    // Sets the output of a queued task. Zero or more on success; -1 with LastError() naming the
    // rejected option, value, container or codec.
    int SetOutput(int task, const TOutputOptions& output);
    // Empties the queue; refused (false) while the encoder works.
    bool ClearTasks();
    int TaskCount() const;
    // The task's input, empty for no such task.
    TInputOptions Input(int task) const;
    // The task's output; once the task has ended, with the name its file really got (the next
    // free name when the chosen one was taken while it ran).
    TOutputOptions Output(int task) const;
    // What the run of a task with its output set will really use: the option text with every
    // value the target, the container or an encoder would refuse replaced, and one line for
    // each replacement (the lines the Log signal also gets when the task starts). Empty for a
    // task without output.
    struct Plan {
        QString options;
        QStringList notes;
    };
    Plan PlannedOutput(int task) const;

    // Runs the queued tasks in queue order, up to JobsAtOnce() at a time. False when it is
    // already working, the queue is empty or a task has no output.
    bool Start();
    void Pause();
    void Resume();
    // Ends the running tasks (their outputs are finished properly and their end reports come
    // as usual) and waits for them; tasks not yet started never run.
    void Stop();
    // True from Start until the last task has ended or a stop completed, paused or not.
    bool Working() const;
    bool Paused() const;

    // 0 idle, 1 lowest, 2 lower, 3 normal, 4 higher, 5 highest; applied to every thread of the
    // running tasks with the operating system's means, as far as it allows (never fails a task).
    void SetThreadPriority(int priority);
    int ThreadPriority() const;

    // How many tasks run side by side, at least 1; taken when the batch starts. Each running
    // task reports its progress and its end under its own index; the batch's end comes last.
    void SetJobsAtOnce(int jobs);
    int JobsAtOnce() const;

    // Waits for the calls under way: after it returns, no call of the hook before runs.
    void SetVideoInputHook(VideoInputHook hook);
    // Takes effect from the next task that starts.
    void SetVideoRowsHook(VideoRowsHook hook);

    QString LastError() const;

signals:
    // A task begins: posted before any other report of it.
    void TaskStarted(int task);
    void Progress(int task, qint64 positionUs, qint64 totalUs);
    void TaskEnded(media::TTerminateInfo info);
    // Error-level lines of the engine, such as codec substitutions.
    void Log(QString line);
    // A task's failure, or what its output lacks, as one line "input: what", just before its
    // end report, which carries the same text.
    void EndLog(QString line);

private:
    struct State;
    void RunBatch();
    // One job: takes the next queued task and runs it, until none is left or a stop is asked.
    void RunTasks();
    // The index of the next task to run, -1 for none.
    int TakeNextTask();
    void RunTask(int index);
    // Hand a report over to the Encoder's own thread, where the signal is emitted.
    void PostLog(const QString& line);
    void PostEndLog(const QString& line);
    void PostEnd(const TTerminateInfo& info);
    void ApplyPriority();
    // The calling thread joins, or leaves, the engine's threads that the priority applies to.
    void AddEngineThread();
    void RemoveEngineThread();

    std::unique_ptr<State> m_state;
};

}  // namespace media
