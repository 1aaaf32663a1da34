/*
 * Queues the job list as encoder tasks, draws layers and effects on their frames, and turns the
 * encoder's signals into progress, outcomes and end reports. StartBatch builds the options, adds
 * the tasks, copies layers and effects and starts the encoder; the frame hooks then work from
 * those copies while OnProgress and OnTaskEnded update what the window is told. Data per task sits
 * in vectors indexed by task number, which differs from the job's place once an input is left out.
 * PrepareBatch belongs before a fresh start, as it clears the failure count that StartBatch adds
 * to.
 */
#include "batch/batch_run.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <algorithm>

#include "batch/batch_progress.h"
#include "batch/job_list.h"
#include "batch/job_records.h"
#include "effects/frame_effects.h"
#include "layers/draw_layers.h"
#include "layers/layer_list.h"
#include "layers/layer_renderers.h"
#include "layers/text_layer.h"
#include "media/encoder.h"
#include "output/output_profile_model.h"
#include "platform/clock.h"
#include "settings/options_model.h"

namespace {

// Compared with default settings as a whole, so any value that differs counts as an effect
// switched on.
bool NoEffectSwitchedOn(const effects::TEffectSettings& settings) {
    return settings == effects::TEffectSettings{};
}

// The after-done choices after which the program does not go on.
bool EndsTheProgram(int afterDone) {
    switch (afterDone) {
        case settings::kExit:
        case settings::kExitAndOpenDestinationFolder:
        case settings::kRestartComputer:
        case settings::kShutDown:
            return true;
        default:
            return false;
    }
}

const platform::SystemClock kSystemClock;

}  // namespace

// Only text layers are looked into, and Kind is tested first because the cast to TTextLayer relies
// on it. One match is enough to make StartBatch prepare fields for the jobs.
bool LayersHoldFields(const layers::LayerList& layers) {
    for (int index = 0; index < layers.Count(); ++index) {
        const layers::TLayer& layer = layers.At(index);
        if (layer.Kind == layers::TLayer::kText &&
            layers::MayHoldFields(static_cast<const layers::TTextLayer&>(layer).Lines))
            return true;
    }
    return false;
}

// `index` is the job's place in the list, not its task number, so jobs that are left out still
// count in the numbering.
layers::FieldContext JobFields(const JobList& jobs, int index, const QDateTime& start,
                               bool withRate) {
    const TList_item& item = jobs.At(index);
    return FieldsOfJob(item.FileName, index, jobs.Count(), item.FrameRateNum, item.FrameRateDen,
                       start, withRate);
}

// What one task draws with. effectsStep holds a plain pointer to the object `effects` owns, so
// neither may be replaced without the other.
struct BatchRun::JobDrawing {
    layers::LayerRenderers layers;
    std::unique_ptr<effects::FrameEffects> effects;
    layers::FrameEffectsStep effectsStep;
};

BatchRun::BatchRun(media::Encoder& encoder, BatchSources sources, QObject* parent)
    : QObject(parent), m_encoder(encoder), m_sources(sources), m_fieldClock(&kSystemClock) {
    connect(&m_encoder, &media::Encoder::Progress, this, &BatchRun::OnProgress);
    connect(&m_encoder, &media::Encoder::TaskEnded, this, &BatchRun::OnTaskEnded);
    connect(&m_encoder, &media::Encoder::TaskStarted, this, &BatchRun::JobStarted);
    // Runs on the task's thread for every frame: its layers, then its effects, never skipped.
    m_encoder.SetVideoInputHook([this](QImage& frame, int64_t time, int task) {
        JobDrawing* drawing = DrawingOf(task);
        if (drawing) drawing->layers.Draw(frame, true, time, drawing->effectsStep, FieldsOf(task));
    });
}

// Both hooks capture `this`, so the encoder must let go of them before the object is gone.
BatchRun::~BatchRun() {
    m_encoder.SetVideoInputHook({});
    m_encoder.SetVideoRowsHook({});
}

void BatchRun::UseRowsOfTheLayers() {
    // The effects work on whole frames; without them only the rows the layers draw need the
    // round trip through RGB. Nothing changes layers or effects while a batch runs.
    if (!NoEffectSwitchedOn(m_sources.effects.EffectSettings)) {
        // A rows hook left from an earlier batch would keep the conversion to the layers' rows,
        // although the effects now need the whole frame.
        m_encoder.SetVideoRowsHook({});
        return;
    }
    m_encoder.SetVideoRowsHook([this](QImage& scratch, int64_t time, int task) {
        JobDrawing* drawing = DrawingOf(task);
        // Without a drawing there are no rows to go by, so the full height is reported.
        if (!drawing) return std::pair(0, scratch.height());
        const imaging::RowRange rows = drawing->layers.Rows(scratch, time, FieldsOf(task));
        return std::pair(rows.Top, rows.Bottom);
    });
}

// Makes a task's renderers and effects at its first picture and returns the same ones afterwards;
// null for a task outside the vector. StartBatch sizes the vector before the encoder starts and it
// keeps that size while frames are drawn, so tasks running side by side each fill their own slot.
BatchRun::JobDrawing* BatchRun::DrawingOf(int task) {
    if (task < 0 || task >= static_cast<int>(m_drawing.size())) return nullptr;
    std::unique_ptr<JobDrawing>& drawing = m_drawing[static_cast<std::size_t>(task)];
    if (!drawing) {
        drawing = std::make_unique<JobDrawing>();
        drawing->layers = m_layersAtStart->Renderers();
        drawing->effects = m_effectsAtStart->ForJob();
        drawing->effectsStep = [effects = drawing->effects.get()](QImage& frame, bool final) {
            effects->ApplyFrameEffects(frame, final);
        };
    }
    return drawing.get();
}

// Clears the last batch's results, then asks whether to go on when there is nothing to draw.
// Without a question set it simply goes on. On a "no" the old results are already gone, but the
// encoder's settings and the shared clip have not been touched.
bool BatchRun::PrepareBatch() {
    FailureCount = 0;
    ForgetLastBatch();
    emit LogCleared();
    if (m_sources.layers.Count() == 0 && NoEffectSwitchedOn(m_sources.effects.EffectSettings) &&
        m_convertOnlyQuestion && !m_convertOnlyQuestion())
        return false;
    m_encoder.SetThreadPriority(m_sources.options.ThreadMode());
    m_encoder.SetJobsAtOnce(m_sources.options.JobsAtOnce());
    // The shared clip starts over too; each job of the batch opens a clip of its own.
    m_sources.effects.Film.Rewind();
    return true;
}

// Jobs that failed while running show only in the count; left-out jobs and warnings get a line
// each. One unreadable input and one job with a warning give four lines: a blank one, the count,
// "Not converted" and "Finished with warnings".
QStringList BatchRun::FailureSummary() const {
    QStringList shortOutputs;
    for (const JobOutcome& outcome : m_outcomes) {
        if (outcome.result == JobOutcome::Result::FinishedWithWarnings)
            shortOutputs << outcome.input + QStringLiteral(": ") + outcome.detail;
    }
    if (FailureCount <= 0 && shortOutputs.isEmpty()) return {};
    QStringList lines{QString()};
    if (FailureCount > 0) lines << FailureSummaryLine(FailureCount);
    for (const auto& [file, reason] : Unreadable())
        lines << QStringLiteral("Not converted: ") + reason;
    for (const QString& shortOutput : shortOutputs)
        lines << QStringLiteral("Finished with warnings: ") + shortOutput;
    return lines;
}

QList<std::pair<QString, QString>> BatchRun::Unreadable() const {
    QList<std::pair<QString, QString>> unreadable;
    for (const JobOutcome& outcome : m_outcomes) {
        if (outcome.result == JobOutcome::Result::NotConverted)
            unreadable.append({outcome.input, outcome.detail});
    }
    return unreadable;
}

// Resets what Outcomes and SummaryDue go by. FailureCount and StoppedOrFailed are not part of it:
// PrepareBatch clears the first, ResetForShowing the second.
void BatchRun::ForgetLastBatch() {
    m_outcomes.clear();
    m_queue = {};
    m_batchEnded = false;
    m_userStopped = false;
    m_afterDoneEndsProgram = false;
}

// StoppedOrFailed is cleared here and StartBatch only ever sets it, so without this call an
// earlier failure would still count against the next batch and skip its after-done action.
void BatchRun::ResetForShowing() {
    StoppedOrFailed = false;
    ElapsedTime = 0;
    RemainingTime = 0;
    OverallValue = 0;
    m_progress.Clear();
    SetClock(false);
    emit ClockChanged(FormatDuration(0), FormatDuration(0));
    emit RunningChanged(false);
    emit SettingsLocked(false);
}

BatchRun::StartResult BatchRun::StartBatch(output::Destination destination, const QString& folder) {
    // While the encoder works, a paused batch included, a call only resumes it; `destination` and
    // `folder` are ignored.
    if (m_encoder.Working()) {
        Resume();
        return {StartResult::Resumed};
    }
    if (destination == output::Destination::kToFolder && !QFileInfo(folder).isDir()) {
        return {
            StartResult::Refused, StartResult::Refusal::NoOutputFolder,
            QStringLiteral("Can not find the output folder, please reselect an output folder.")};
    }
    emit QueueProgress(0);
    ForgetLastBatch();
    const JobList& jobs = m_sources.jobs;
    const int count = jobs.Count();
    output::BuildContext context;
    context.destination = destination;
    context.folder = folder;
    const bool withFields = LayersHoldFields(m_sources.layers);
    // Read once before the loop, so that every job's fields carry the same start time.
    const QDateTime start = m_fieldClock->Now();
    m_fields.clear();
    for (int a = 0; a < count; ++a) {
        const TList_item& item = jobs.At(a);
        const output::OutputJob job = OutputJobOf(item);
        QString folderField;
        // m_outputFolderOf can give a single job a folder of its own, but only when outputs go to
        // the original folders. An empty answer leaves the normal destination in force.
        const QString ownFolder =
            m_outputFolderOf && destination == output::Destination::kOriginalImageFolders
                ? m_outputFolderOf(item.FileName)
                : QString();
        if (!ownFolder.isEmpty()) {
            context.destination = output::Destination::kToFolder;
            context.folder = ownFolder;
        }
        // A job with its own folder passes null here, so its folder is not announced through
        // FolderFieldChanged.
        const media::TOutputOptions outputOptions = output::BuildOutputOptions(
            job, m_sources.choices, context, ownFolder.isEmpty() ? &folderField : nullptr);
        // `context` serves all the jobs, so one job's own folder must be taken out again before
        // the next is built.
        context.destination = destination;
        context.folder = folder;
        if (!folderField.isEmpty()) emit FolderFieldChanged(folderField);
        const Queued queued = QueueJob(a, InputOptionsOf(item), outputOptions);
        if (queued == Queued::kRefused)
            return {StartResult::Refused, StartResult::Refusal::OutputRefused, m_outputRefusal};
        if (queued == Queued::kUnreadable) continue;
        // Reached only for a job that became a task; one left out has no output name to remember.
        context.RememberOutput(outputOptions.FileName);
        if (withFields) {
            // The job just added is the encoder's last task. When job 0 can not be read, job 1
            // becomes task 0 and its fields go to m_fields[0], where FieldsOf looks for them.
            const auto task = static_cast<std::size_t>(m_encoder.TaskCount() - 1);
            m_fields.resize(task + 1);
            m_fields[task] = JobFields(jobs, a, start);
        }
        emit QueueProgress(a * (100 / count));
        QCoreApplication::processEvents();
    }
    emit QueueProgress(0);
    if (m_encoder.TaskCount() == 0) {
        // Nothing can be read: the message a job the encoder can not open gets.
        QStringList reasons;
        for (const auto& [file, reason] : Unreadable()) reasons << reason;
        // Cleared only after the reasons were collected from them, so that a refused start leaves
        // no outcomes or queue behind.
        m_outcomes.clear();
        m_queue = {};
        return {StartResult::Refused, StartResult::Refusal::NothingReadable,
                QStringLiteral("File open error: ") + reasons.join('\n')};
    }
    // The others run; the ones left out count as failed and are named in the log's summary.
    const auto unreadable = static_cast<int>(Unreadable().size());
    FailureCount += unreadable;
    if (unreadable > 0) StoppedOrFailed = true;
    // The copies and the empty drawing slots must be in place before Start, since the tasks'
    // threads may ask DrawingOf for them as soon as the first picture arrives.
    m_layersAtStart = std::make_unique<layers::LayerSnapshot>(m_sources.layers);
    m_effectsAtStart = m_sources.effects.ForJob();
    m_drawing.clear();
    m_drawing.resize(static_cast<std::size_t>(m_encoder.TaskCount()));
    UseRowsOfTheLayers();
    m_progress.Clear();
    // When the encoder refuses, the queued tasks are removed, or they would join those of the next
    // attempt. JobsQueued has not been sent yet, so no listener has heard of the batch.
    if (!m_encoder.Start()) {
        m_encoder.ClearTasks();
        return {StartResult::Refused, StartResult::Refusal::EncoderRefused};
    }
    // The engine tells of its tasks through the event loop, so this comes before them all.
    emit JobsQueued(m_queue);
    emit SettingsLocked(true);
    LastOutputFile.clear();
    emit RunningChanged(true);
    SetClock(true);
    return {StartResult::Started};
}

// Null when no text layer holds fields, as m_fields then stays empty, or when the task is out of
// range. The pointer stays good during the run because the vector is filled before the start.
const layers::FieldContext* BatchRun::FieldsOf(int task) const {
    if (task < 0 || task >= static_cast<int>(m_fields.size())) return nullptr;
    return &m_fields[static_cast<std::size_t>(task)];
}

// Adds one job to the encoder. An input that can not be read is noted and the batch carries on
// without it; a refused output removes all tasks added so far and ends the start, with the message
// left in m_outputRefusal.
BatchRun::Queued BatchRun::QueueJob(int job, const media::TInputOptions& input,
                                    const media::TOutputOptions& output) {
    const int task = m_encoder.AddTask(input);
    if (task < 0) {
        const QString reason = m_encoder.LastError();
        m_outcomes.append(
            {job, JobOutcome::Result::NotConverted, input.FileName, QString(), reason});
        m_queue.leftOut.append({job, input.FileName, reason});
        return Queued::kUnreadable;
    }
    // RecordEnd uses the task number as an index into this list. That holds because left-out jobs
    // get no entry and each task is appended as it is added.
    m_queue.queued.append({task, job, input.FileName, output.FileName});
    if (m_encoder.SetOutput(task, output) < 0) {
        const QString error = m_encoder.LastError();
        m_encoder.ClearTasks();
        m_outputRefusal = QStringLiteral("Cannot do Run, error: ") + error;
        return Queued::kRefused;
    }
    return Queued::kYes;
}

void BatchRun::Pause() {
    m_encoder.Pause();
    SetClock(false);
    emit RunningChanged(false);
}

void BatchRun::Resume() {
    m_encoder.Resume();
    SetClock(true);
    emit RunningChanged(true);
}

void BatchRun::Stop() {
    StoppedOrFailed = true;
    // Closing the window after the end stops nothing the user would miss.
    if (!m_batchEnded) m_userStopped = true;
    SetClock(false);
    m_encoder.Stop();
    // Tasks a stop leaves unstarted would run with the next batch. They go once the end
    // reports already on their way have been handled (they read the tasks' output names).
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Asked when the posted call runs, not when Stop was called: tasks of an encoder that
            // is still working must stay.
            if (!m_encoder.Working()) m_encoder.ClearTasks();
        },
        Qt::QueuedConnection);
}

bool BatchRun::Working() const {
    return m_encoder.Working();
}

bool BatchRun::Paused() const {
    return m_encoder.Paused();
}

// Unlike Stop, this does not mark the batch as stopped by the user, so one that had already ended
// can still have its summary shown.
bool BatchRun::Finish() {
    m_encoder.Stop();
    m_encoder.ClearTasks();
    return SummaryDue();
}

// The end report must have arrived, the user must not have stopped the batch, and the after-done
// action must not be about to end the program.
bool BatchRun::SummaryDue() const {
    return m_batchEnded && !m_userStopped && !m_afterDoneEndsProgram;
}

QList<JobOutcome> BatchRun::Outcomes() const {
    QList<JobOutcome> outcomes = m_outcomes;
    // Left-out jobs are noted while queueing, ahead of every end, and jobs run at once can end in
    // any order. Noted as 2, 1, 0, they come back as 0, 1, 2.
    std::stable_sort(outcomes.begin(), outcomes.end(),
                     [](const JobOutcome& a, const JobOutcome& b) { return a.job < b.job; });
    return outcomes;
}

JobEnd BatchRun::EndOf(const media::TTerminateInfo& info) const {
    JobEnd end;
    end.task = info.TaskIndex;
    const QString output = m_encoder.Output(info.TaskIndex).FileName;
    // Tested first, so a report that carries an error counts as failed whatever else it says. Its
    // output stays empty.
    if (info.Error) {
        end.outcome = JobEnd::Outcome::Failed;
        end.message = info.Message;
    } else if (info.Finished) {
        end.outcome = info.Warning.isEmpty() ? JobEnd::Outcome::Finished
                                             : JobEnd::Outcome::FinishedWithWarnings;
        end.message = info.Warning;
        end.output = output;
    } else {
        // A stopped job's part done is kept under its output's name, when anything was written.
        end.outcome = JobEnd::Outcome::Stopped;
        end.message = info.Message;
        if (QFileInfo::exists(output)) end.output = output;
    }
    return end;
}

void BatchRun::RecordEnd(const JobEnd& end) {
    // The caller passes task numbers from 0 up only; a negative one would turn into a huge index.
    // A task missing from the queue is noted as job -1, with its input taken from the encoder.
    const auto task = static_cast<std::size_t>(end.task);
    const bool known = task < static_cast<std::size_t>(m_queue.queued.size());
    JobOutcome outcome;
    outcome.job = known ? m_queue.queued[end.task].job : -1;
    outcome.input = known ? m_queue.queued[end.task].input : m_encoder.Input(end.task).FileName;
    outcome.output = end.output;
    outcome.detail = end.message;
    switch (end.outcome) {
        case JobEnd::Outcome::Finished:
            outcome.result = JobOutcome::Result::Finished;
            break;
        case JobEnd::Outcome::FinishedWithWarnings:
            outcome.result = JobOutcome::Result::FinishedWithWarnings;
            break;
        case JobEnd::Outcome::Failed:
            outcome.result = JobOutcome::Result::Failed;
            break;
        case JobEnd::Outcome::Stopped:
            return;  // the end summary is not shown after a stop
    }
    m_outcomes.append(outcome);
}

void BatchRun::Tick() {
    ElapsedTime += 1000000;
    // After 30 calls at 25 percent the estimate is 75 / 25 x 30,000,000 = 90,000,000. The old
    // value goes in too, so the estimate stands still once the total reaches 100.
    RemainingTime = RemainingEstimate(OverallValue, 100, ElapsedTime, RemainingTime);
    emit ClockChanged(FormatDuration(ElapsedTime), RemainingText(RemainingTime));
}

// Only notes whether the clock should run; Tick does the counting and does not test this flag.
void BatchRun::SetClock(bool running) {
    m_clockRunning = running;
}

void BatchRun::OnProgress(int task, qint64 position, qint64 total) {
    const int count = m_encoder.TaskCount();
    // A report handled after the tasks were cleared has no task count to divide by.
    if (count <= 0) return;
    const std::optional<int> percent = JobPercent(position, total);
    // A job of unknown length gives no percentage, so its reports leave the display as it is.
    if (!percent || *percent < 0) return;
    if (!m_progress.Report(task, *percent)) return;
    // Every report refreshes the whole view: another task's report moves the total only.
    const int shown = m_progress.ShownTask();
    BatchProgressView view;
    view.clipText = CurrentClipText(shown, count, m_encoder.Output(shown).FileName);
    view.jobPercent = m_progress.PercentOf(shown);
    view.overallPercent = m_progress.OverallPercent(count);
    OverallValue = view.overallPercent;
    emit ProgressChanged(view);
}

void BatchRun::OnTaskEnded(const media::TTerminateInfo& info) {
    // The progress counts the task in full at once, also while an earlier end's message box is
    // still open and the other tasks go on reporting.
    m_progress.End(info.TaskIndex);
    // The task draws no more pictures: its renderers, film and work pictures go.
    if (info.TaskIndex >= 0 && info.TaskIndex < static_cast<int>(m_drawing.size()))
        m_drawing[static_cast<std::size_t>(info.TaskIndex)].reset();
    m_pendingEnds.push_back(info);
    // A listener may open a message box, whose event loop can deliver the next end while this one
    // is being handled. That nested call only adds its report and returns; the loop below takes it
    // up afterwards, so ends are handled one at a time and in order.
    if (m_handlingEnd) return;
    m_handlingEnd = true;
    while (!m_pendingEnds.empty()) {
        const media::TTerminateInfo next = m_pendingEnds.front();
        m_pendingEnds.pop_front();
        HandleTaskEnd(next);
    }
    m_handlingEnd = false;
}

// Handles one end report. A task number of 0 or more is a job's end; a negative one is the end of
// the whole batch, for which no outcome is recorded. Listeners hear JobEnded first, then
// JobFailed, then JobFinished or BatchEnded.
void BatchRun::HandleTaskEnd(const media::TTerminateInfo& info) {
    const int task = info.TaskIndex;
    if (task >= 0) {
        const JobEnd end = EndOf(info);
        RecordEnd(end);
        emit JobEnded(end);
    }
    if (info.Error) {
        // Set before the batch-end branch below, so an error that comes with the last report is
        // already counted in the EndOfBatch it sends.
        StoppedOrFailed = true;
        emit JobFailed(task, info.Message);
    }
    if (task < 0) {
        OverallValue = 100;
        SetClock(false);
        emit RunningChanged(false);
        m_batchEnded = true;
        const EndOfBatch end = EndOfThisBatch();
        // Worked out before BatchEnded is sent, so a listener that asks SummaryDue gets the final
        // answer. After a stop or failure the action is skipped, so it does not end the program.
        m_afterDoneEndsProgram = !end.stoppedOrFailed && EndsTheProgram(end.afterDone);
        emit BatchEnded(end);
    } else if (info.Finished) {
        if (m_progress.EndIsShown(task)) emit ShownJobFinished();
        LastOutputFile = m_encoder.Output(task).FileName;
        emit JobFinished(task);
    }
    // The tasks go only after BatchEnded has been handled, since the encoder gives their output
    // names from them.
    if (task < 0) m_encoder.ClearTasks();
    if (info.Error) ++FailureCount;
}

EndOfBatch BatchRun::EndOfThisBatch() const {
    EndOfBatch end;
    end.stoppedOrFailed = StoppedOrFailed;
    // Read at the end and not at the start, so a choice changed while the batch ran still counts.
    end.afterDone = m_sources.options.AfterDone();
    end.lastOutputFile = LastOutputFile;
    return end;
}
