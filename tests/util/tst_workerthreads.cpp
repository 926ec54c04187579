#include "util/WorkerThreads.h"

#include <QTest>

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
                long long sum = 0;
                for (int k = 0; k <= i; ++k)
                    sum += k;
                return sum;
            }));
        for (int i = 0; i < 2000; ++i)
            QCOMPARE(results[size_t(i)].get(), (long long)i * (i + 1) / 2);
    }

    void workRunsOffTheCallersThread() {
        const std::thread::id caller = std::this_thread::get_id();
        QVERIFY(WorkerThreads::run([] { return std::this_thread::get_id(); }).get() != caller);
    }

    void aFailureReachesTheOneWaiting() {
        auto failing = WorkerThreads::run([]() -> int { throw std::runtime_error("failed"); });
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, failing.get());
        QCOMPARE(WorkerThreads::run([] { return 7; }).get(), 7); // the thread goes on
    }
};

QTEST_APPLESS_MAIN(WorkerThreadsTest)
#include "tst_workerthreads.moc"
