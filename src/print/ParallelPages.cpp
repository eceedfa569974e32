/*
 * Spreads tasks over the global thread pool and the calling thread; each worker takes indexes from
 * a shared atomic counter until it passes count, so each index runs once. Only the first exception
 * is kept, under a mutex, and it is rethrown on the caller after a semaphore shows every helper
 * has ended.
 */
#include "ParallelPages.h"

#include <QMutex>
#include <QSemaphore>
#include <QThreadPool>

#include <atomic>
#include <exception>

namespace vq {

void RunPageTasks(int count, const std::function<void(int)>& task)
{
    std::atomic<int> next{0};
    QMutex failureMutex;
    std::exception_ptr failure;
    const auto work = [&] {
        for (int i = next++; i < count; i = next++) {
            try {
                task(i);
            } catch (...) {
                QMutexLocker lock(&failureMutex);
                if (!failure)
                    failure = std::current_exception();
            }
        }
    };

    QSemaphore finished;
    int helpers = 0;
    QThreadPool* pool = QThreadPool::globalInstance();
    // One fewer than needed, because the caller works too: count 1 gives no helpers, and count 0
    // gives -1, so no helper starts.
    const int wanted = std::min(pool->maxThreadCount(), count) - 1;
    for (int i = 0; i < wanted; ++i) {
        // tryStart may refuse when the pool is busy, so only accepted helpers are counted and
        // awaited.
        if (pool->tryStart([&] {
                work();
                finished.release();
            }))
            ++helpers;
    }
    work();
    // The helpers capture these locals by reference, so the function must not return before each
    // helper has released.
    finished.acquire(helpers);
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace vq
