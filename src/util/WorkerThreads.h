#pragma once

#include <functional>
#include <future>
#include <memory>
#include <type_traits>

// A few threads kept for the program's whole run, at least one per core, that take
// work handed over by the window's thread in the order it comes. Kept rather
// than started per piece of work: starting a thread costs more than a small
// piece, and a thread that stays keeps its own memory pool, so what one list
// let go of is there for the next instead of being spread over many pools.
//
// Work nobody waits for soon (letting go of a long list) goes to a thread of
// its own, aside, so it never holds up work the window's thread is waiting for.
namespace WorkerThreads {

enum class Queue { Waited, Aside };

void post(Queue queue, std::function<void()> job);

// Runs work on one of the threads; the future gives its result (it does not
// wait when it goes: wait for it before what the work uses goes). Work must
// not wait for other work handed over: there are only so many threads.
template <typename Work> auto run(Work work, Queue queue = Queue::Waited) -> std::future<std::invoke_result_t<Work&>> {
    using Result = std::invoke_result_t<Work&>;
    auto task = std::make_shared<std::packaged_task<Result()>>(std::move(work));
    std::future<Result> result = task->get_future();
    post(queue, [task] { (*task)(); });
    return result;
}

} // namespace WorkerThreads
