/*
 * Exercises WorkerThreads::run, which takes a callable and, optionally, a queue, and returns a
 * std::future of its result. The slots check four things. Two thousand queued results all come
 * back correct. Work runs off the caller's thread. Aside pieces stuck at a gate do not delay
 * default-queue work. An exception thrown in the work is rethrown by get(), and later work still
 * runs.
 */
#include "util/WorkerThreads.h"

#include <QTest>

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

class WorkerThreadsTest : public QObject {
    Q_OBJECT

private slots:
    void everyResultComesBack() {
        std::vector<std::future<long long>> results;
        for (int i = 0; i < 2000; ++i)
            results.push_back(WorkerThreads::run([i] {
                // Piece i sums 0 through i, so i = 4 gives 0+1+2+3+4 = 10.
                long long sum = 0;
                for (int k = 0; k <= i; ++k)
                    sum += k;
                return sum;
            }));
        // Futures are read only after all 2000 are queued, and each must equal i*(i+1)/2, which
        // for i = 4 is 4*5/2 = 10.
        for (int i = 0; i < 2000; ++i)
            QCOMPARE(results[size_t(i)].get(), (long long)i * (i + 1) / 2);
    }

    void workRunsOffTheCallersThread() {
        const std::thread::id caller = std::this_thread::get_id();
        QVERIFY(WorkerThreads::run([] { return std::this_thread::get_id(); }).get() != caller);
    }

    // Work set aside runs apart: as many pieces set aside as there are
    // cores, all stuck, hold none of the waited-for work up.
    void workAsideHoldsNothingUp() {
        std::promise<void> release;
        // A shared_future lets every aside piece hold its own copy of the same gate.
        std::shared_future<void> gate = release.get_future().share();
        std::vector<std::future<void>> aside;
        // One stuck piece per hardware thread; hardware_concurrency may report 0, so at least one
        // is queued.
        for (unsigned i = 0; i < std::max(1u, std::thread::hardware_concurrency()); ++i)
            aside.push_back(WorkerThreads::run([gate] { gate.wait(); }, WorkerThreads::Queue::Aside));
        std::vector<std::future<int>> waited;
        for (int i = 0; i < 8; ++i)
            waited.push_back(WorkerThreads::run([i] { return i; }));
        for (int i = 0; i < 8; ++i) {
            // Ten seconds without a result counts as held up.
            const bool done = waited[size_t(i)].wait_for(std::chrono::seconds(10)) == std::future_status::ready;
            if (!done)
                release.set_value(); // lets the stuck work end before the test fails
            QVERIFY2(done, "work waited for was held up by work set aside");
            QCOMPARE(waited[size_t(i)].get(), i);
        }
        // Reached only when every check passed, since QVERIFY2 returns from the slot on failure,
        // so the promise is set once; the aside futures are drained only after release, else get()
        // would wait forever.
        release.set_value();
        for (auto& piece : aside)
            piece.get();
    }

    void aFailureReachesTheOneWaiting() {
        // The explicit int return type gives a future<int>, which holds the thrown runtime_error
        // until get().
        auto failing = WorkerThreads::run([]() -> int { throw std::runtime_error("failed"); });
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, failing.get());
        QCOMPARE(WorkerThreads::run([] { return 7; }).get(), 7); // the thread goes on
    }
};

QTEST_APPLESS_MAIN(WorkerThreadsTest)
#include "tst_workerthreads.moc"
