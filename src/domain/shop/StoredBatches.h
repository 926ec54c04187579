#pragma once

#include "store/SqliteTable.h"
#include "util/WorkerThreads.h"

#include <chrono>
#include <deque>
#include <functional>
#include <future>
#include <string>
#include <vector>

// The stored fields of a walk's records, copied into batches that other
// threads turn into results while the walk reads on. Reading the file, and
// the order of everything, stay with the caller's thread: results are
// delivered there, in the order their records were added.
struct StoredBatch {
    std::string text;
    std::vector<qsizetype> ends; // where each field ends in text
    std::vector<int> recordEnds; // per record, where its fields end in ends; a record unread has none

    int records() const { return static_cast<int>(recordEnds.size()); }
    // A record's field as stored; empty when the record could not be read.
    QByteArrayView field(int record, int field) const {
        const int first = record == 0 ? 0 : recordEnds[record - 1];
        const int at = first + field;
        if (at >= recordEnds[record])
            return {};
        const qsizetype begin = at == 0 ? 0 : ends[at - 1];
        return QByteArrayView(text.data() + begin, ends[at] - begin);
    }
};

template <typename Result> class StoredBatches {
public:
    using Work = std::function<Result(StoredBatch&& batch)>;
    using Deliver = std::function<void(Result&& result)>;

    // work runs on a worker thread and may use only what it is given and
    // what outlives this object (it may keep the batch in its result);
    // deliver runs on the caller's thread, and so does whileWaiting, now and
    // then while a result is waited for (to keep the window repainting).
    StoredBatches(Work work, Deliver deliver, std::function<void()> whileWaiting = {})
        : work_(std::move(work)), deliver_(std::move(deliver)), whileWaiting_(std::move(whileWaiting)) {}
    ~StoredBatches() {
        // Nothing may still be working once what the work uses is gone.
        for (auto& pending : inFlight_)
            pending.wait();
    }
    StoredBatches(const StoredBatches&) = delete;
    StoredBatches& operator=(const StoredBatches&) = delete;

    // One record's stored texts, or none when it could not be read. Copies
    // them: they may go at the next read.
    void add(const SqliteTable::StoredBytes& stored) {
        for (QByteArrayView value : stored) {
            batch_.text.append(value.data(), value.size());
            batch_.ends.push_back(static_cast<qsizetype>(batch_.text.size()));
        }
        batch_.recordEnds.push_back(static_cast<int>(batch_.ends.size()));
        if (batch_.recordEnds.size() >= kBatchRecords)
            submit();
    }

    // Delivers every remaining result.
    void finish() {
        submit();
        while (!inFlight_.empty())
            deliverOldest();
    }

private:
    static constexpr size_t kBatchRecords = 2048;
    // Batches handed over ahead of the results delivered: enough to keep every
    // core busy while the caller's thread reads on, few enough to keep little
    // in memory.
    static constexpr size_t kMostInFlight = 4;

    void submit() {
        if (batch_.recordEnds.empty())
            return;
        inFlight_.push_back(WorkerThreads::run(
            [&work = work_, batch = std::move(batch_)]() mutable { return work(std::move(batch)); }));
        // The next batch takes as much room at once as this one needed, so it is not copied as it grows.
        const size_t text = batch_.text.size(), ends = batch_.ends.size();
        batch_ = StoredBatch();
        batch_.text.reserve(text);
        batch_.ends.reserve(ends);
        batch_.recordEnds.reserve(kBatchRecords);
        while (inFlight_.size() > kMostInFlight)
            deliverOldest();
    }

    void deliverOldest() {
        if (whileWaiting_)
            while (inFlight_.front().wait_for(std::chrono::milliseconds(5)) != std::future_status::ready)
                whileWaiting_();
        Result result = inFlight_.front().get();
        inFlight_.pop_front();
        deliver_(std::move(result));
    }

    Work work_;
    Deliver deliver_;
    std::function<void()> whileWaiting_;
    StoredBatch batch_;
    std::deque<std::future<Result>> inFlight_;
};
