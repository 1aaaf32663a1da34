// What the record of runs costs a batch of many jobs: marking one job finished (its line
// added) while the record holds thousands, and a resumed run's look-up of every input. Both
// must stay near flat as the record grows, or a long cluster run spends its time on its record.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include "batch/resume_record.h"

namespace {

const QString kProject = ProjectHash("{}");

// A folder of `count` small inputs and a record that began each of them.
struct StartedRun {
    QTemporaryDir dir;
    QStringList inputs;
    QList<InputStamp> stamps;
    ResumeRecord record{dir.path(), dir.filePath("record.json")};

    explicit StartedRun(int count) {
        for (int i = 0; i < count; ++i) {
            inputs << dir.filePath(QStringLiteral("lecture %1.mp4").arg(i));
            QFile file(inputs.last());
            file.open(QIODevice::WriteOnly);
            file.write("video");
            file.close();
            stamps << StampOf(inputs.last()).value();
            record.MarkStarted(stamps.last(), kProject, Output(i), 0);
        }
        record.Save();
    }
    QString Output(int job) const {
        return dir.filePath(QStringLiteral("lecture %1_(new).mp4").arg(job));
    }
};

void BM_FinishOneJob(benchmark::State& state) {
    StartedRun run(static_cast<int>(state.range(0)));
    int job = 0;
    for (auto _ : state) {
        run.record.MarkFinished(run.stamps[job], kProject, run.Output(job));
        benchmark::DoNotOptimize(run.record.SaveChanges());
        job = (job + 1) % run.inputs.size();
    }
}
BENCHMARK(BM_FinishOneJob)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The whole record written at once, as each finished job cost before lines were added.
void BM_WriteWholeRecord(benchmark::State& state) {
    StartedRun run(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(run.record.Save());
}
BENCHMARK(BM_WriteWholeRecord)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// A resumed run of every input: read the record, then ask for each input.
void BM_LeaveOutFinished(benchmark::State& state) {
    StartedRun run(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        ResumeRecord read(run.dir.path(), run.record.Path());
        read.Load();
        for (const InputStamp& stamp : run.stamps)
            benchmark::DoNotOptimize(read.FinishedOutput(stamp, kProject));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LeaveOutFinished)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
