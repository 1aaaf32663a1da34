#pragma once

#include <QImage>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <vector>

#include "media/probed_input.h"

// One input video of the job list, with what its probe learnt: the numbers, and the texts the
// list shows, made from them (job_texts.h).
struct TList_item {
    bool Selected = false;
    QImage Thumbnail;
    QString DisplayName;
    QString FileName;
    QString DurationText;
    QString FileSizeText;
    QString VideoBitrateText;
    QString AudioBitrateText;
    int32_t Width = 0;
    int32_t Height = 0;
    int64_t Duration = -1;  // microseconds, -1 when unknown
    int64_t FileSize = -1;  // bytes
    // Bits per second: the video stream's own where it is usable, else the whole file's; -1
    // when neither is known.
    int64_t VideoBitrate = -1;
    // Bits per second of the sound, -1 when there is none or it is not known.
    int64_t AudioBitrate = -1;
    // The video stream's frame rate, 0/0 when unknown.
    int32_t FrameRateNum = 0;
    int32_t FrameRateDen = 0;
    // What the encoder needs of the file, learnt by the same opening; null: it probes itself.
    std::shared_ptr<const media::ProbedInput> Probed;
};

// Opens a candidate file and describes it; nullptr when it is not a usable video.
class JobProber {
public:
    virtual ~JobProber() = default;
    virtual std::unique_ptr<TList_item> Probe(const QString& fileName) = 0;
    // Why the last Probe gave no job, where there is more to say than that the file is no
    // video it can read (a video too large for a job); empty otherwise.
    virtual QString LastRefusal() const { return {}; }
};

// Names collected for one of the two messages of an add run: at most nine are listed,
// then "......" once, while the count goes on.
struct NameReport {
    int count = 0;
    QString list = QStringLiteral("\n\n");
    void Add(const QString& name);
};

// The ordered list of jobs and the selected one. New jobs go to the end; jobs are never
// reordered.
class JobList {
public:
    int Count() const { return static_cast<int>(m_items.size()); }
    bool IsEmpty() const { return m_items.empty(); }
    const TList_item& At(int index) const { return *m_items.at(index); }
    // Index of the selected job, -1 for none.
    int SelectedJob() const { return m_selected; }

    bool Contains(const QString& fileName) const;
    void Append(std::unique_ptr<TList_item> item);
    // Makes `index` the one selected job.
    void Select(int index);
    // Removes the selected job; the selection moves to the job now at its place, or to the
    // new last job. Returns false when nothing was selected.
    bool RemoveSelected();
    void Clear();

private:
    std::vector<std::unique_ptr<TList_item>> m_items;
    int m_selected = -1;
};

// What one add run found.
struct AddResult {
    NameReport unrecognised;
    NameReport duplicates;
};

// Message texts of an add run; empty when there is nothing to say.
QString UnrecognisedMessage(const NameReport& report);
QString DuplicateMessage(const NameReport& report);
