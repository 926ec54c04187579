#include "WorkerThreads.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace {

class Pool {
public:
    explicit Pool(unsigned count) {
        for (unsigned i = 0; i < count; ++i)
            threads_.emplace_back([this] { work(); });
    }
    void post(std::function<void()> job) {
        {
            std::lock_guard<std::mutex> hold(lock_);
            jobs_.push_back(std::move(job));
        }
        ready_.notify_one();
    }

private:
    void work() {
        for (;;) {
            std::function<void()> job;
            {
                std::unique_lock<std::mutex> hold(lock_);
                ready_.wait(hold, [this] { return !jobs_.empty(); });
                job = std::move(jobs_.front());
                jobs_.pop_front();
            }
            job();
        }
    }

    std::mutex lock_;
    std::condition_variable ready_;
    std::deque<std::function<void()>> jobs_;
    std::vector<std::thread> threads_;
};

} // namespace

void WorkerThreads::post(Queue queue, std::function<void()> job) {
    // Never taken down: the threads end with the process. Whoever hands work
    // over waits for it before what it uses goes, so none is left at the end,
    // and no thread is joined while the process ends (which can hang on Windows).
    // More threads than cores on a small machine: a walk keeps four batches in
    // flight and adds a fifth, and with all of them running the decoding gets
    // its share of the machine beside the window's thread (three threads were
    // measured slower than five on two cores).
    static Pool* const waited = new Pool(std::max(5u, std::thread::hardware_concurrency()));
    static Pool* const aside = new Pool(1);
    (queue == Queue::Aside ? aside : waited)->post(std::move(job));
}
