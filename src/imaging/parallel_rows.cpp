#include "imaging/parallel_rows.h"

#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QThread>
#include <QThreadPool>
#include <algorithm>
#include <latch>
#include <map>
#include <mutex>
#include <utility>

namespace imaging {

namespace {

// How the calling thread is scheduled: its policy (SCHED_IDLE or not) and its nice value.
using Priority = std::pair<int, int>;

Priority PriorityOfThisThread() {
    const auto tid = static_cast<id_t>(syscall(SYS_gettid));
    return {sched_getscheduler(0) == SCHED_IDLE ? SCHED_IDLE : SCHED_OTHER,
            getpriority(PRIO_PROCESS, tid)};
}

// The worker runs a band at the priority of the thread that asked for it, so the encoder's
// "Idle" or "Lowest" setting also holds for the work it shares out. A niced thread can not be
// raised again without privileges, so each priority has a pool of its own.
void TakePriority(const Priority& priority) {
    const auto tid = static_cast<id_t>(syscall(SYS_gettid));
    if (PriorityOfThisThread() == priority) return;
    sched_param param{};
    sched_setscheduler(0, priority.first, &param);
    setpriority(PRIO_PROCESS, tid, priority.second);
}

QThreadPool& BandPool(const Priority& priority) {
    static std::mutex lock;
    static std::map<Priority, QThreadPool*> pools;
    std::lock_guard guard(lock);
    QThreadPool*& pool = pools[priority];
    if (!pool) {
        // Its own pools, so bands never wait behind unrelated work queued on the global one.
        pool = new QThreadPool;
        pool->setMaxThreadCount(std::max(1, QThread::idealThreadCount() - 1));
        pool->setExpiryTimeout(-1);
    }
    return *pool;
}

}  // namespace

void ForRowBands(int rows, int64_t pixels, const std::function<void(int begin, int end)>& body) {
    if (rows <= 0) return;
    if (pixels < kParallelPixels || rows == 1) {
        body(0, rows);
        return;
    }
    const Priority priority = PriorityOfThisThread();
    QThreadPool& pool = BandPool(priority);
    const int bands = std::min(rows, pool.maxThreadCount() + 1);
    if (bands <= 1) {
        body(0, rows);
        return;
    }
    std::latch done(bands - 1);
    for (int band = 1; band < bands; ++band) {
        const int begin = static_cast<int>(static_cast<int64_t>(rows) * band / bands);
        const int end = static_cast<int>(static_cast<int64_t>(rows) * (band + 1) / bands);
        pool.start([&body, &done, &priority, begin, end] {
            TakePriority(priority);
            body(begin, end);
            done.count_down();
        });
    }
    body(0, static_cast<int>(static_cast<int64_t>(rows) / bands));
    done.wait();
}

}  // namespace imaging
