#pragma once

#include "domain/shop/StoredBatches.h"
#include "store/SharedDecodes.h"

#include <QStringList>

#include <functional>
#include <vector>

// The sales records as listed: a column for the list's serial number, then
// the nine stored fields in this order.
namespace LedgerColumn {
enum { Serial = 0, Date, Customer, Number, Name, Price, Quantity, Amount, Method, Remark, Count };
}
// The stored fields of 销售记录 in columns 1 to 9, in column order.
const QStringList& LedgerRowFields();
// The listed columns' headers, the serial number's first.
const QStringList& LedgerColumnHeaders();

// Turns the stored fields of a walk's records into listed rows on other
// threads while the walk reads on. Reading the file, and the order of
// everything, stay with the window's thread: only the pure work of decoding
// texts, checking them and reading their numbers moves. Rows are delivered in
// the order their records were added. Equal customer names share one text, so
// the window's thread can tell customers apart by their texts' addresses.
class LedgerRowDecoder {
public:
    struct Row {
        QStringList cells; // the serial number's column left empty
        double quantity = 0;
        double amount = 0;
    };
    using Matches = std::function<bool(const QStringList& cells)>;
    using Deliver = std::function<void(Row&& row)>;

    // fields: how many stored fields a record has; they go to columns 1 on.
    // matchReads: the columns matches reads; the others are decoded only for
    // the records that match (none given: every column first). whileWaiting
    // runs now and then while rows are waited for.
    LedgerRowDecoder(int fields, Matches matches, Deliver deliver, std::vector<int> matchReads = {},
                     std::function<void()> whileWaiting = {});
    ~LedgerRowDecoder();
    LedgerRowDecoder(const LedgerRowDecoder&) = delete;
    LedgerRowDecoder& operator=(const LedgerRowDecoder&) = delete;

    // One record's stored texts, or none when it could not be read (its
    // fields then read as empty texts). Copies them: they may go at the next read.
    void add(const SqliteTable::StoredBytes& stored);
    // Delivers every remaining row.
    void finish();

private:
    std::vector<Row> decode(const StoredBatch& batch);

    const int fields_;
    Matches matches_;
    std::vector<bool> readFirst_; // per column: decoded before the match
    Deliver deliver_;
    SharedDecodes texts_;                     // equal texts of a field share one copy
    StoredBatches<std::vector<Row>> batches_; // last: it waits for its work before the rest goes
};
