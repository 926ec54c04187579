/*
 * Keeps ties between return records and the sales they take back, stored through store.own, in
 * step with the sales table. A tie holds each end's storage id and a SHA-1 fingerprint of that
 * record's texts, so Resolve can tell when an id now points at another record and can find where
 * the fingerprinted record went. AllResolve checks every tie the same way without changing any.
 * LinkByRemark reads only records past the sales_seen mark, ties the returns whose remark names an
 * original sale, then moves the mark on. Clear drops every tie and resets the mark.
 */
#include "domain/sales/ReturnLinks.h"

#include "domain/sales/Returns.h"
#include "domain/shop/ShopStore.h"

#include "store/SqlQuery.h"
#include "store/Tables.h"
#include "util/TextForms.h"

#include <QCryptographicHash>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <array>
#include <map>

namespace ReturnLinks {

namespace {

constexpr const char* kSalesSeen = "sales_seen"; // the highest storage id looked at for returns without a tie

// Every sales record with its storage id, in storage order.
template <typename Visit> bool eachSale(ShopStore& store, Progress& progress, Visit visit) {
    SqliteTable sales;
    if (!sales.Open(Tables::kSales, store.db))
        return false;
    // Progress runs up to the last storage id and steps by id every 256 records.
    ProgressScope scope(progress, sales.LastRowid());
    SaleRecord current;
    return sales.ScanFields(
        Tables::fieldsOf(Tables::kSales),
        [&](const SqliteTable::StoredBytes& stored) {
            // current carries the decoded record from the fields callback to the rowid callback
            // that visits it.
            current = decodeSaleRecord(stored);
            return true;
        },
        [&, read = qint64(0)](qint64 rowid) mutable {
            visit(rowid, current);
            if (++read % 256 == 0)
                scope.step(rowid);
        });
}

// The record at a storage id; none when the table holds none there.
class RecordsById {
public:
    explicit RecordsById(ShopStore& store) { opened_ = sales_.Open(Tables::kSales, store.db); }
    bool opened() const { return opened_; }
    // A missing id and an id the table no longer holds both give none.
    std::optional<SaleRecord> at(std::optional<qint64> rowid) {
        if (!rowid || !sales_.GoToRowid(*rowid))
            return std::nullopt;
        return readSaleRecord(sales_);
    }

private:
    SqliteTable sales_;
    bool opened_ = false;
};

// One end of a tie that no longer matches its record.
struct LooseEnd {
    size_t link;
    bool soldEnd;
};

} // namespace

QString Fingerprint(const SaleRecord& record) {
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (const QString& text : record.texts()) {
        // Each text is followed by the 0x1f separator, so the texts "ab","c" and "a","bc" hash
        // differently.
        hash.addData(text.toUtf8());
        hash.addData(QByteArrayView("\x1f", 1));
    }
    return QString::fromLatin1(hash.result().toHex());
}

// Returns how many ends could not be found again, or -1 when the table cannot be opened or scanned
// or a tie cannot be written.
int Resolve(ShopStore& store, Progress& progress) {
    std::vector<ReturnLink> links = store.own.Links();
    if (links.empty())
        return 0;
    RecordsById records(store);
    if (!records.opened())
        return -1;
    std::vector<LooseEnd> loose;
    std::vector<std::array<bool, 2>> isLoose(links.size(), {false, false}); // [return end, sold end]
    std::vector<bool> changed(links.size(), false);
    for (size_t i = 0; i < links.size(); ++i) {
        ReturnLink& link = links[i];
        for (bool soldEnd : {false, true}) {
            // Both ends run through the same code by reference, so a new fingerprint or id is
            // written into links[i] itself.
            std::optional<qint64>& rowid = soldEnd ? link.soldRowid : link.returnRowid;
            QString& print = soldEnd ? link.soldPrint : link.returnPrint;
            if (!rowid)
                continue;
            const std::optional<SaleRecord> record = records.at(rowid);
            if (record && Fingerprint(*record) == print)
                continue;
            // Same customer and product number: taken as the same record edited in place, so the
            // fingerprint is replaced instead of searching elsewhere.
            if (record && record->customer == link.customer && record->number == link.number) {
                print = Fingerprint(*record); // edited elsewhere: the tie follows the edit
                changed[i] = true;
                continue;
            }
            loose.push_back({i, soldEnd});
            // isLoose is indexed by the bool: [0] the return end, [1] the sold end.
            isLoose[i][soldEnd] = true;
        }
    }
    int lost = 0;
    if (!loose.empty()) {
        // Where each loose fingerprint now stands, in storage order.
        QSet<QString> wanted;
        for (const LooseEnd& end : loose)
            wanted.insert(end.soldEnd ? links[end.link].soldPrint : links[end.link].returnPrint);
        QHash<QString, std::vector<qint64>> standing;
        // One full scan fingerprints every record and keeps, in storage order, the ids of only the
        // wanted fingerprints.
        if (!eachSale(store, progress, [&](qint64 rowid, const SaleRecord& record) {
                const QString print = Fingerprint(record);
                if (wanted.contains(print))
                    standing[print].push_back(rowid);
            }))
            return -1;
        // Records still held by a tie at the same end are not free.
        QSet<qint64> heldAsSold, heldAsReturn;
        // A loose end may not take a record another tie still holds at the same end, though a
        // record held at the other end stays free for it.
        for (size_t i = 0; i < links.size(); ++i) {
            if (links[i].soldRowid && !isLoose[i][true])
                heldAsSold.insert(*links[i].soldRowid);
            if (links[i].returnRowid && !isLoose[i][false])
                heldAsReturn.insert(*links[i].returnRowid);
        }
        // Per end and fingerprint, the old storage ids in order take the free records in order.
        for (bool soldEnd : {false, true}) {
            // std::map keeps old ids ascending, so per fingerprint the lowest old id takes the
            // lowest free id: old ids 10 and 14 with free ids 30, 31 and 40 become 30 and 31.
            std::map<QString, std::map<qint64, std::optional<qint64>>> moves; // print → old id → new id
            for (const LooseEnd& end : loose)
                if (end.soldEnd == soldEnd) {
                    const ReturnLink& link = links[end.link];
                    // operator[] creates the entry with no new id; if matching leaves it empty,
                    // the record was not found.
                    moves[soldEnd ? link.soldPrint : link.returnPrint][*(soldEnd ? link.soldRowid : link.returnRowid)];
                }
            for (auto& [print, olds] : moves) {
                std::vector<qint64> free;
                for (qint64 rowid : standing.value(print))
                    if (!(soldEnd ? heldAsSold : heldAsReturn).contains(rowid))
                        free.push_back(rowid);
                size_t next = 0;
                for (auto& [old, now] : olds)
                    if (next < free.size())
                        now = free[next++];
            }
            for (const LooseEnd& end : loose) {
                if (end.soldEnd != soldEnd)
                    continue;
                ReturnLink& link = links[end.link];
                std::optional<qint64>& rowid = soldEnd ? link.soldRowid : link.returnRowid;
                rowid = moves[soldEnd ? link.soldPrint : link.returnPrint][*rowid];
                changed[end.link] = true;
                // A lost end leaves its id empty; on the return end that drops the tie below,
                // while on the sold end the tie stays with no sold id.
                if (!rowid)
                    ++lost;
            }
        }
    }
    for (size_t i = 0; i < links.size(); ++i) {
        if (!changed[i])
            continue;
        // A return that is gone takes back nothing: its tie goes.
        const bool written = links[i].returnRowid ? store.own.UpdateLink(links[i]) : store.own.DropLink(links[i].id);
        if (!written)
            return -1;
    }
    return lost;
}

bool LinkByRemark(ShopStore& store, Linked& linked, Progress& progress) {
    // seen is the highest storage id already read; only later records are read now.
    const qint64 seen = store.own.Mark(kSalesSeen);
    // Returns stored since the last look, without a tie.
    static const QByteArray tailSql =
        QStringLiteral("SELECT rowid, %1 FROM %2 WHERE rowid > ? ORDER BY rowid")
            .arg(Tables::fieldsOf(Tables::kSales).join(QStringLiteral(", ")), Tables::kSales)
            .toUtf8();
    std::vector<std::pair<qint64, SaleRecord>> untied;
    qint64 last = seen;
    {
        SqliteTable sales; // for the progress: how far the storage ids go
        const qint64 total = sales.Open(Tables::kSales, store.db) ? sales.LastRowid() : 0;
        sales.Close();
        SqlQuery tail(store.db, tailSql.constData());
        // A query that cannot be prepared counts as success, ties nothing and leaves the mark as
        // it was.
        if (!tail.ok())
            return true; // a file without the sales fields has no returns to tie
        tail.bind(1, seen);
        ProgressScope scope(progress, total);
        while (tail.next()) {
            last = tail.integer(0);
            if (last % 256 == 0)
                scope.step(last);
            SqliteTable::StoredBytes stored;
            // Column 0 is the rowid, so columns 1 to 9 are the sales fields in the table's order,
            // as decodeSaleRecord reads them.
            for (int f = 1; f <= 9; ++f)
                stored << tail.bytes(f);
            const SaleRecord record = decodeSaleRecord(stored);
            // Only returns whose remark carries the original-sale text are candidates; other
            // returns cannot be tied by remark.
            if (Returns::IsReturn(record) && record.remark.startsWith(QStringLiteral("退货（原单：")))
                untied.emplace_back(last, record);
        }
    }
    // Returns that already have a tie are dropped before the full scan.
    for (auto it = untied.begin(); it != untied.end();)
        it = store.own.IsLinkedReturn(it->first) ? untied.erase(it) : it + 1;
    if (!untied.empty()) {
        // The records each remark fits, in storage order.
        struct Candidate {
            qint64 rowid;
            SaleRecord record;
        };
        QHash<QString, std::vector<Candidate>> byRemark;
        QSet<QString> remarks;
        for (const auto& [rowid, r] : untied)
            remarks.insert(r.remark);
        if (!eachSale(store, progress, [&](qint64 rowid, const SaleRecord& record) {
                if (Returns::IsReturn(record))
                    return;
                // A sale is keyed by the remark a return of it would carry, so each return finds
                // its sales by one hash lookup.
                const QString remark = Returns::RemarkFor(record);
                if (remarks.contains(remark))
                    byRemark[remark].push_back({rowid, record});
            }))
            return false;
        for (const auto& [rowid, r] : untied) {
            std::vector<Candidate> fits;
            // Besides the remark, the customer, product number and price must all match.
            for (const Candidate& c : byRemark.value(r.remark))
                if (c.record.customer == r.customer && c.record.number == r.number && c.record.price == r.price)
                    fits.push_back(c);
            if (fits.empty())
                continue;
            const bool guessed = fits.size() > 1;
            // A return's quantity is stored negative here, so left starts as the amount to place:
            // -5 gives 5.
            double left = -TextForms::toNumber(r.quantity);
            for (size_t k = 0; k < fits.size() && TextForms::isPositive(left); ++k) {
                const Candidate& c = fits[k];
                // room is what the sale can still take back: its quantity less what existing ties
                // already took.
                const double room = TextForms::toNumber(c.record.quantity) - store.own.TakenBack(c.rowid);
                // The last record that fits takes whatever the others had no room for.
                const double part = k + 1 == fits.size() ? left : std::min(left, std::max(room, 0.0));
                if (!TextForms::isPositive(part))
                    continue;
                // Each part becomes its own tie with both fingerprints, marked guessed when more
                // than one sale fitted.
                ReturnLink link{0,          rowid,    Fingerprint(r), c.rowid, Fingerprint(c.record),
                                r.customer, r.number, part,           guessed};
                if (!store.own.AddLink(link))
                    return false;
                left -= part;
            }
            // A return counts once in linked, however many ties it got.
            ++linked.returns;
            if (guessed)
                ++linked.guessed;
        }
    }
    // The mark moves to the last id read even when some returns found no sale, so those are not
    // read again; it is written only when it changed.
    return last == seen || store.own.SetMark(kSalesSeen, last);
}

bool Clear(ShopStore& store) {
    // With the mark at 0, the next LinkByRemark reads every record again.
    return store.own.ClearLinks() && store.own.SetMark(kSalesSeen, 0);
}

bool AllResolve(ShopStore& store, QString* why) {
    RecordsById records(store);
    for (const ReturnLink& link : store.own.Links()) {
        for (bool soldEnd : {false, true}) {
            const std::optional<qint64> rowid = soldEnd ? link.soldRowid : link.returnRowid;
            // A return end with no id fails the check below, because records.at gives none for it.
            if (soldEnd && !rowid)
                continue; // reported lost
            const std::optional<SaleRecord> record = records.at(rowid);
            if (!record || Fingerprint(*record) != (soldEnd ? link.soldPrint : link.returnPrint)) {
                if (why)
                    *why = QStringLiteral("第 %1 号退货对应所指的%2记录（存储号 %3）对不上")
                               .arg(link.id)
                               .arg(soldEnd ? QStringLiteral("销售") : QStringLiteral("退货"))
                               .arg(rowid.value_or(0));
                return false;
            }
        }
    }
    return true;
}

} // namespace ReturnLinks
