#include "domain/sales/LedgerRowDecoder.h"

#include "store/EncodedFields.h"
#include "store/Tables.h"
#include "util/TextForms.h"

const QStringList& LedgerRowFields() {
    static const QStringList fields = {SaleField::kDate,   SaleField::kCustomer, SaleField::kNumber,
                                       SaleField::kName,   SaleField::kPrice,    SaleField::kQuantity,
                                       SaleField::kAmount, SaleField::kMethod,   SaleField::kRemark};
    return fields;
}

const QStringList& LedgerColumnHeaders() {
    static const QStringList headers = {
        QStringLiteral("序号"),     QStringLiteral("销售日期"), QStringLiteral("购买客户"), QStringLiteral("商品编号"),
        QStringLiteral("商品名称"), QStringLiteral("销售单价"), QStringLiteral("销售数量"), QStringLiteral("金额"),
        QStringLiteral("结账方式"), QStringLiteral("备注")};
    return headers;
}

namespace {
std::vector<bool> columnsReadFirst(int fields, const std::vector<int>& matchReads) {
    std::vector<bool> first(size_t(1 + fields), matchReads.empty());
    for (int column : matchReads)
        if (column >= 0 && size_t(column) < first.size())
            first[size_t(column)] = true;
    return first;
}
} // namespace

LedgerRowDecoder::LedgerRowDecoder(int fields, Matches matches, Deliver deliver, std::vector<int> matchReads,
                                   std::function<void()> whileWaiting)
    : fields_(fields), matches_(std::move(matches)), readFirst_(columnsReadFirst(fields, matchReads)),
      deliver_(std::move(deliver)), texts_(fields, {LedgerColumn::Customer - 1}),
      batches_([this](StoredBatch&& batch) { return decode(batch); },
               [this](std::vector<Row>&& rows) {
                   for (Row& row : rows)
                       deliver_(std::move(row));
               },
               std::move(whileWaiting)) {}

LedgerRowDecoder::~LedgerRowDecoder() = default;

void LedgerRowDecoder::add(const SqliteTable::StoredBytes& stored) {
    batches_.add(stored);
}

void LedgerRowDecoder::finish() {
    batches_.finish();
}

// On a worker thread: uses only the batch, the matching rule and the shared texts.
std::vector<LedgerRowDecoder::Row> LedgerRowDecoder::decode(const StoredBatch& batch) {
    std::vector<Row> rows;
    // The match reads only the texts decoded first; when each is the very
    // text the record before had (same address and length, held here so the
    // address cannot go to another text), the answer is the one it got.
    std::vector<QString> lastRead;
    bool lastMatched = false;
    auto sameAsLast = [&](const QStringList& cells) {
        bool same = !lastRead.empty();
        size_t at = 0;
        for (int field = 1; field <= fields_; ++field) {
            if (!readFirst_[size_t(field)])
                continue;
            const QString& text = cells[field];
            if (at == lastRead.size()) {
                lastRead.push_back(text);
            } else if (lastRead[at].constData() != text.constData() || lastRead[at].size() != text.size()) {
                lastRead[at] = text;
                same = false;
            }
            ++at;
        }
        return same;
    };
    // Per field, the last record decoded and its text: the lines of one sale
    // store the same date, customer and method, and take that text again
    // after a comparison of the stored bytes.
    struct Last {
        int record = -1;
        QString text;
    };
    std::vector<Last> last(static_cast<size_t>(fields_));
    for (int record = 0; record < batch.records(); ++record) {
        QStringList cells(1 + fields_);
        auto decode = [&](bool first) {
            for (int field = 0; field < fields_; ++field) {
                if (readFirst_[size_t(1 + field)] != first)
                    continue;
                const QByteArrayView stored = batch.field(record, field);
                Last& previous = last[size_t(field)];
                if (previous.record < 0 || batch.field(previous.record, field) != stored)
                    previous = {record, texts_.decode(field, stored)};
                cells[1 + field] = previous.text;
            }
        };
        decode(true);
        const bool matched = sameAsLast(cells) ? lastMatched : matches_(cells);
        lastMatched = matched;
        if (!matched)
            continue;
        decode(false);
        Row row;
        row.quantity = TextForms::toNumber(cells[LedgerColumn::Quantity]);
        row.amount = TextForms::toNumber(cells[LedgerColumn::Amount]);
        row.cells = std::move(cells);
        rows.push_back(std::move(row));
    }
    return rows;
}
