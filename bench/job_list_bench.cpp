// Cost of one paint of the job list as the list grows: it must stay flat, since at most
// seven rows are drawn whatever the number of jobs.
#include <benchmark/benchmark.h>

#include "app/job_list_view.h"
#include "app/main_artwork.h"

namespace {

JobList MakeJobs(int count) {
    JobList jobs;
    for (int i = 0; i < count; ++i) {
        auto item = std::make_unique<TList_item>();
        item->FileName = QStringLiteral("/videos/holiday/clip%1.mp4").arg(i);
        item->DisplayName = item->FileName;
        item->FileSizeText = QStringLiteral("14.31 MB");
        item->DurationText = QStringLiteral("00:01:23");
        item->Width = 1920;
        item->Height = 1080;
        item->Thumbnail = QImage(78, 58, QImage::Format_RGB32);
        item->Thumbnail.fill(Qt::darkCyan);
        jobs.Append(std::move(item));
    }
    jobs.Select(count - 1);
    return jobs;
}

void BM_PaintJobList(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const JobList jobs = MakeJobs(count);
    JobListView view(jobs, main_artwork::Background());
    // Scrolled to the end, where the last rows are drawn.
    view.SetScrollOffset(std::max(0, count * JobListView::kRowHeight - 408));
    for (auto _ : state) benchmark::DoNotOptimize(view.Render());
}
BENCHMARK(BM_PaintJobList)->Arg(1)->Arg(10)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
