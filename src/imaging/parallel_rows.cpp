#include "imaging/parallel_rows.h"

#include <QThread>
#include <QThreadPool>
#include <algorithm>
#include <latch>

namespace imaging {

namespace {

QThreadPool& BandPool() {
    // Its own pool, so bands never wait behind unrelated work queued on the global one.
    static QThreadPool* pool = [] {
        auto* created = new QThreadPool;
        created->setMaxThreadCount(std::max(1, QThread::idealThreadCount() - 1));
        created->setExpiryTimeout(-1);
        return created;
    }();
    return *pool;
}

}  // namespace

void ForRowBands(int rows, int64_t pixels, const std::function<void(int begin, int end)>& body) {
    if (rows <= 0) return;
    QThreadPool& pool = BandPool();
    const int threads = pool.maxThreadCount() + 1;
    const int bands = pixels < kParallelPixels ? 1 : std::min(rows, threads);
    if (bands <= 1) {
        body(0, rows);
        return;
    }
    std::latch done(bands - 1);
    for (int band = 1; band < bands; ++band) {
        const int begin = static_cast<int>(static_cast<int64_t>(rows) * band / bands);
        const int end = static_cast<int>(static_cast<int64_t>(rows) * (band + 1) / bands);
        pool.start([&body, &done, begin, end] {
            body(begin, end);
            done.count_down();
        });
    }
    body(0, static_cast<int>(static_cast<int64_t>(rows) / bands));
    done.wait();
}

}  // namespace imaging
