#include "cli/run_progress.h"

#include <QFileInfo>
#include <algorithm>

#include "cli/error_stream.h"

RunProgress::RunProgress(ErrorStream& errors, QList<Input> inputs, bool shown,
                         std::function<double(const QString& file)> frameRateOf)
    : m_errors(errors),
      m_inputs(std::move(inputs)),
      m_shown(shown),
      m_frameRateOf(std::move(frameRateOf)) {}

void RunProgress::Start(int64_t nowUs) {
    m_batchStartUs = nowUs;
    m_doneBeforeUs = 0;
    Begin(0, nowUs);
}

void RunProgress::Begin(int task, int64_t nowUs) {
    m_task = task;
    m_jobStartUs = nowUs;
    m_positionUs = 0;
    m_lastTenth = -1;
    m_frameRate = 0;
    if (m_shown && task >= 0 && task < m_inputs.size() && m_frameRateOf)
        m_frameRate = m_frameRateOf(m_inputs[task].file);
}

void RunProgress::Report(int task, int64_t positionUs, int64_t totalUs, int64_t nowUs) {
    if (task != m_task) Begin(task, nowUs);
    m_positionUs = std::max(m_positionUs, positionUs);
    Show(totalUs, nowUs);
}

void RunProgress::JobEnded(int task, bool finished, int64_t nowUs) {
    if (task != m_task || task < 0 || task >= m_inputs.size()) return;
    const int64_t duration = m_inputs[task].durationUs;
    // A finished job has gone through all of its input, whatever the last report said; its
    // plain 100 % line is written even when no report said so.
    if (finished && duration > 0) {
        m_positionUs = std::max(m_positionUs, duration);
        if (!m_errors.Terminal() && m_lastTenth < 10) Show(duration, nowUs);
    }
    m_doneBeforeUs += m_positionUs;
    Begin(task + 1, nowUs);
}

void RunProgress::Show(int64_t totalUs, int64_t nowUs) {
    if (!m_shown || m_task < 0 || m_task >= m_inputs.size()) return;
    ProgressSample sample;
    sample.positionUs = m_positionUs;
    sample.totalUs = totalUs;
    sample.jobWallUs = nowUs - m_jobStartUs;
    sample.doneBeforeUs = m_doneBeforeUs;
    sample.batchWallUs = nowUs - m_batchStartUs;
    sample.laterUs = LaterUs();
    sample.frameRate = m_frameRate;
    ProgressFigures figures = FiguresOf(sample);
    const QString name = QFileInfo(m_inputs[m_task].file).fileName();
    if (m_errors.Terminal()) {
        m_errors.Status(ProgressText(m_task, static_cast<int>(m_inputs.size()), name, figures));
        return;
    }
    if (figures.percent < 0 || figures.percent / 10 <= m_lastTenth) return;
    m_lastTenth = figures.percent / 10;
    figures.percent = m_lastTenth * 10;
    m_errors.Line(ProgressText(m_task, static_cast<int>(m_inputs.size()), name, figures));
}

int64_t RunProgress::LaterUs() const {
    int64_t later = 0;
    for (qsizetype i = m_task + 1; i < m_inputs.size(); ++i) {
        if (m_inputs[i].durationUs < 0) return -1;
        later += m_inputs[i].durationUs;
    }
    return later;
}
