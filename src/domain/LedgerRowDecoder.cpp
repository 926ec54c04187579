/*
 * Decodes stored sale records into ledger rows in batches. Records come in through add, a batch
 * handler decodes and filters each batch, and the rows go one by one to the deliver callback;
 * finish handles what remains. LedgerRowFields fixes the field order, and cell 1 + i holds field
 * i, leaving cell 0 empty. Customer names are inserted into a mutex-guarded shared set, so rows
 * naming the same customer hold its one stored copy.
 */
#include "LedgerRowDecoder.h"

#include "store/EncodedFields.h"
#include "store/Tables.h"
#include "util/TextForms.h"

const QStringList& LedgerRowFields() {
    static const QStringList fields = {SaleField::kDate,   SaleField::kCustomer, SaleField::kNumber,
                                       SaleField::kName,   SaleField::kPrice,    SaleField::kQuantity,
                                       SaleField::kAmount, SaleField::kMethod,   SaleField::kRemark};
    return fields;
}

namespace {
// Marks which columns decode before the match test. With no matchReads every column is marked, so
// everything decodes first; otherwise only the listed columns are marked, and out-of-range numbers
// are ignored. For example, fields 9 with matchReads {3} gives ten flags with only index 3 true.
std::vector<bool> columnsReadFirst(int fields, const std::vector<int>& matchReads) {
    std::vector<bool> first(size_t(1 + fields), matchReads.empty());
    for (int column : matchReads)
        if (column >= 0 && size_t(column) < first.size())
            first[size_t(column)] = true;
    return first;
}
} // namespace

LedgerRowDecoder::LedgerRowDecoder(int fields, Matches matches, Deliver deliver, std::vector<int> matchReads)
    : fields_(fields), matches_(std::move(matches)), readFirst_(columnsReadFirst(fields, matchReads)),
      deliver_(std::move(deliver)), batches_([this](StoredBatch&& batch) { return decode(batch); },
                                             [this](std::vector<Row>&& rows) {
                                                 // Rows of a batch are delivered in the order decode
                                                 // produced them.
                                                 for (Row& row : rows)
                                                     deliver_(std::move(row));
                                             }) {}

LedgerRowDecoder::~LedgerRowDecoder() = default;

void LedgerRowDecoder::add(const SqliteTable::StoredBytes& stored) {
    batches_.add(stored);
}

void LedgerRowDecoder::finish() {
    batches_.finish();
}

// On the second thread: uses only the batch, the matching rule and the shared customer names.
std::vector<LedgerRowDecoder::Row> LedgerRowDecoder::decode(const StoredBatch& batch) {
    std::vector<Row> rows;
    RecentDecodes recent;
    // Neighbouring records mostly name the same customer, decoded into the
    // same text: that text's shared copy is looked up once. Holding the
    // decoded text keeps its address from going to another text meanwhile.
    QString lastDecoded;
    QString lastShared;
    bool anyShared = false;
    for (int record = 0; record < batch.records(); ++record) {
        QStringList cells(1 + fields_);
        // Decoding takes two passes. Fields flagged first are decoded before matches_ is asked,
        // and the rest only for rows it accepts, so rejected records skip most of the decoding.
        auto decode = [&](bool first) {
            for (int field = 0; field < fields_; ++field)
                if (readFirst_[size_t(1 + field)] == first)
                    cells[1 + field] = recent.decode(static_cast<size_t>(field), batch.field(record, field));
        };
        decode(true);
        if (!matches_(cells))
            continue;
        decode(false);
        QString& customer = cells[LedgerColumn::Customer];
        // The same data pointer and length as the last decoded name means the same text, so the
        // shared copy is reused without taking the lock.
        if (!anyShared || customer.constData() != lastDecoded.constData() || customer.size() != lastDecoded.size()) {
            lastDecoded = customer;
            std::lock_guard<std::mutex> hold(customers_.lock);
            lastShared = *customers_.names.insert(customer);
            anyShared = true;
        }
        customer = lastShared;
        Row row;
        // Quantity and amount are parsed once here, so consumers get numbers without converting
        // the cells.
        row.quantity = TextForms::toNumber(cells[LedgerColumn::Quantity]);
        row.amount = TextForms::toNumber(cells[LedgerColumn::Amount]);
        row.cells = std::move(cells);
        rows.push_back(std::move(row));
    }
    return rows;
}
