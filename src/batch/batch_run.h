#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "batch/batch_events.h"
#include "batch/job_outcome.h"
#include "batch/task_progress.h"
#include "layers/text_fields.h"
#include "media/encoder_records.h"
#include "output/build_output_options.h"

class JobList;
namespace effects {
class FrameEffects;
}
namespace layers {
class LayerList;
class LayerSnapshot;
}  // namespace layers
namespace media {
class Encoder;
}
namespace output {
class OutputProfileModel;
}
namespace platform {
class Clock;
}
namespace settings {
class OptionsModel;
}

// What a batch reads: the jobs, the layers and effects it draws, the output choices, and the
// options (after-done action, thread priority, jobs at once, completion sound, destination
// folder key).
struct BatchSources {
    const JobList& jobs;
    layers::LayerList& layers;
    effects::FrameEffects& effects;
    const output::OutputProfileModel& choices;
    settings::OptionsModel& options;
};

// True when a text layer of `layers` has a line with fields to fill.
bool LayersHoldFields(const layers::LayerList& layers);

// The fields of job `index` of `jobs` (0-based) for a batch started at `start`, with the frame
// rate the job's probe found when `withRate`; nothing is read from the file.
layers::FieldContext JobFields(const JobList& jobs, int index, const QDateTime& start,
                               bool withRate = true);

// One progress report as the output window and the tray show it. With several jobs at once
// the current clip is the oldest one still running.
struct BatchProgressView {
    QString clipText;    // "Current Clip [i/N]: " + output file, folded to 63 characters
    int jobPercent = 0;  // the current-job gauge
    int overallPercent = 0;
};

// The batch run of the whole job list: queues every job with its output settings, draws the
// layers and effects into every frame on the encoder's thread, follows the progress and the
// one-second clock, handles each job's end and the batch's end. It owns no window and reaches
// nothing outside: refusals come back from the calls, failures and ends as signals, and the
// output window (or pictor-cli) decides what to show and do about them.
// Every member is used on the user-interface thread.
class BatchRun : public QObject {
    Q_OBJECT
public:
    BatchRun(media::Encoder& encoder, BatchSources sources, QObject* parent = nullptr);
    ~BatchRun() override;

    // What PrepareBatch asks when there is no layer and no effect: true to go on and only
    // convert. Without a question the batch goes on.
    void UseConvertOnlyQuestion(std::function<bool()> question) {
        m_convertOnlyQuestion = std::move(question);
    }
    // Where {date} and {time} of text layers take the batch's start from; the system clock by
    // default. It must outlive the batch.
    void UseFieldClock(const platform::Clock& clock) { m_fieldClock = &clock; }

    // With "Original Image Folder(s)": the folder the output of an input goes to when that is
    // not the folder its file name shows (a name that stands in for another); empty for its
    // own folder. None by default.
    void UseOutputFolders(std::function<QString(const QString& input)> folderOf) {
        m_outputFolderOf = std::move(folderOf);
    }

    // RUN_Button, before the output window shows: FailureCount to 0, LogCleared, the
    // convert-only question when there is no layer and no effect (false when it says no), the
    // encoder's thread priority and jobs at once from the options, the old-film clip back to
    // its start. The caller stops the player.
    // Only the window's run prepares this way: a caller that skips PrepareBatch (pictor-cli)
    // sets the encoder's priority and jobs at once itself, and StartBatch leaves them alone.
    bool PrepareBatch();
    // After the output window has closed: the lines to put on top of the log (an empty line,
    // the summary, a line for each video that could not be read and one for each output that
    // ends short of its input), none when every job finished whole.
    QStringList FailureSummary() const;
    // The videos the last start left out because they could not be read: each with the
    // encoder's reason.
    QList<std::pair<QString, QString>> Unreadable() const;
    // How each video of the last start ended, in the job list's order: the ones left out as
    // unreadable and every job that has ended so far.
    QList<JobOutcome> Outcomes() const;
    // The batch ran to its end and nothing closes the program after it (no stop by the user,
    // no after-done exit, restart or shut down due): the end summary is to be shown.
    bool SummaryDue() const;

    // The output window's activation: StoppedOrFailed cleared, the clock back to 0.
    void ResetForShowing();

    // What a start came to; a refusal says why, with the message the user is to be shown.
    struct StartResult {
        enum Outcome { Started, Resumed, Refused };
        enum class Refusal {
            None,
            NoOutputFolder,   // "To Folder " names a folder that is not there
            NothingReadable,  // no input of the job list can be opened
            OutputRefused,    // the encoder refused a job's output settings
            EncoderRefused,   // the encoder did not start; nothing to tell
        };
        Outcome outcome = Started;
        Refusal refusal = Refusal::None;
        QString message;  // empty when there is nothing to tell

        friend bool operator==(const StartResult& result, Outcome outcome) {
            return result.outcome == outcome;
        }
    };
    // The run button: resumes a paused batch; otherwise checks the folder ("To Folder "),
    // queues every job (QueueProgress while it goes; refused with "File open error: " /
    // "Cannot do Run, error: " and an empty queue when one fails), empties LastOutputFile,
    // locks the settings and starts the encoder and the clock.
    StartResult StartBatch(output::Destination destination, const QString& folder);
    // The pause button and the tray's Pause: the encoder and the clock stop.
    void Pause();
    void Resume();
    // PicButton2 / close after the question: StoppedOrFailed, then stop and wait; the tasks
    // left unstarted are dropped.
    void Stop();
    bool Working() const;
    bool Paused() const;
    // The finish timer's work: stop the encoder and empty its queue. True when the end summary
    // is to be shown (SummaryDue).
    bool Finish();

    // One tick of the batch clock; the window's one-second timer calls it while ClockRunning.
    void Tick();
    bool ClockRunning() const { return m_clockRunning; }

    int FailureCount = 0;
    QString LastOutputFile;
    bool StoppedOrFailed = false;
    int64_t ElapsedTime = 0;    // microseconds
    int64_t RemainingTime = 0;  // microseconds
    int OverallValue = 0;       // the overall gauge, 0..100

signals:
    void LogCleared();
    // The current-job gauge while jobs are queued (a x (100 div n)), then 0.
    void QueueProgress(int percent);
    // While a batch runs the settings can not change; unlocked again by the activation.
    void SettingsLocked(bool locked);
    // True: the pause button shows (running); false: the run button shows.
    void RunningChanged(bool running);
    void ProgressChanged(const BatchProgressView& view);
    // Once a batch has started, before any job of it starts: the jobs queued and those left out.
    void JobsQueued(const BatchQueue& queue);
    // A queued job begins; jobs side by side begin in task order.
    void JobStarted(int task);
    // A queued job has ended, finished, failed or stopped; before the other signals of its end.
    void JobEnded(const JobEnd& end);
    void ClockChanged(const QString& elapsed, const QString& remaining);
    // The job the window shows finished (no older one still runs): its gauge to 100 %.
    void ShownJobFinished();
    // A job finished, whichever the window shows; LastOutputFile names its output already.
    void JobFinished(int task);
    // A job failed, with the encoder's message. Later end reports wait until every receiver
    // has returned (a message box runs its own event loop).
    void JobFailed(int task, const QString& message);
    // Every queued task has ended: gauges to 100 %, run button, clock off, tray picture 10,
    // the window's finish timer, then the after-done action unless the batch stopped or failed.
    void BatchEnded(const EndOfBatch& end);
    // The folder text as the option builder completed it (a closing "/"), for the folder field.
    void FolderFieldChanged(const QString& folder);

private:
    void OnProgress(int task, qint64 position, qint64 total);
    void OnTaskEnded(const media::TTerminateInfo& info);
    void HandleTaskEnd(const media::TTerminateInfo& info);
    enum class Queued { kYes, kUnreadable, kRefused };
    // Adds one job. An input the encoder can not open is left out (kUnreadable, its reason in
    // the log's summary); an output it refuses empties the queue (kRefused, the message in
    // m_outputRefusal).
    Queued QueueJob(int job, const media::TInputOptions& input,
                    const media::TOutputOptions& output);
    JobEnd EndOf(const media::TTerminateInfo& info) const;
    void RecordEnd(const JobEnd& end);
    // A new batch: nothing of how the last one went is left.
    void ForgetLastBatch();
    EndOfBatch EndOfThisBatch() const;
    void SetClock(bool running);
    // Lets the engine convert only the rows the layers draw, when no frame effect is on.
    void UseRowsOfTheLayers();
    // The fields of the task's job, none when no text layer has fields (lines drawn as written).
    const layers::FieldContext* FieldsOf(int task) const;
    // What one job draws with: layer renderers and frame effects of its own, so jobs side by
    // side draw at the same time and each one's old film runs from its first frame.
    struct JobDrawing;
    // The task's drawing, made from the batch's snapshot at its first picture, on its thread.
    JobDrawing* DrawingOf(int task);

    media::Encoder& m_encoder;
    BatchSources m_sources;
    std::function<bool()> m_convertOnlyQuestion;
    QString m_outputRefusal;  // why the encoder refused the last output it was given
    // How each video of the last batch ended so far, in the order the ends came; the ones that
    // could not be read come first.
    QList<JobOutcome> m_outcomes;
    // The jobs of the last start: the queued ones by task index, and those left out.
    BatchQueue m_queue;
    bool m_batchEnded = false;
    bool m_userStopped = false;
    bool m_afterDoneEndsProgram = false;
    bool m_clockRunning = false;
    // End reports wait here while one is being handled (a receiver's message box runs its
    // own event loop), so each is handled after the one before it.
    std::deque<media::TTerminateInfo> m_pendingEnds;
    bool m_handlingEnd = false;
    // Which tasks run and how far each is; ends count from the moment their report arrives.
    TaskProgress m_progress;
    const platform::Clock* m_fieldClock;
    std::function<QString(const QString&)> m_outputFolderOf;
    // Each task's fields by task index, made before the encoder starts and read by the hooks
    // on the encoder's thread; empty when no text layer has fields.
    std::vector<layers::FieldContext> m_fields;
    // The layers and effects as they stood when the batch started; each job makes its own
    // drawing from them. Read-only while the encoder works.
    std::unique_ptr<layers::LayerSnapshot> m_layersAtStart;
    std::unique_ptr<effects::FrameEffects> m_effectsAtStart;
    // Each task's drawing by task index: sized before the encoder starts, each slot filled by
    // its task's thread and emptied when its end report arrives.
    std::vector<std::unique_ptr<JobDrawing>> m_drawing;
};
