/*
 * Reads and writes suppliers, goods documents with their lines, and supplier payments in the xssj_
 * tables, each method running one SqlQuery on the shared SqliteDB. The Add methods bind every
 * field in column order, run the insert, and write the new rowid back into the caller's struct. A
 * header's id must therefore come from AddPurchase before AddLine can tie lines to it. Readers
 * turn rows into structs through supplierAt and purchaseAt, whose column positions must match
 * their SELECT lists. Owed nets credit documents against payments per supplier, and Clear empties
 * documents and payments but keeps suppliers.
 */
#include "PurchaseTables.h"

#include "SqlQuery.h"

namespace {

// Expects the seven columns in the order both supplier SELECTs list them; hidden is stored as an
// integer, and any nonzero value reads as true.
Supplier supplierAt(const SqlQuery& row) {
    return {row.integer(0), row.text(1), row.text(2), row.text(3), row.text(4), row.text(5), row.integer(6) != 0};
}

constexpr const char* kPurchaseColumns =
    "id, kind, direction, supplier_id, doc_date, saved_at, on_credit, total, remark, reverses_id";

// Column positions 0..9 follow the SELECT lists of Purchases and PurchaseById. A NULL reverses_id
// gives no value, and lines stays empty here; only PurchaseById fills it.
Purchase purchaseAt(const SqlQuery& row) {
    Purchase p;
    p.id = row.integer(0);
    p.kind = row.text(1);
    p.direction = int(row.integer(2));
    p.supplierId = row.integer(3);
    p.date = row.text(4);
    p.savedAt = row.text(5);
    p.onCredit = row.integer(6) != 0;
    p.total = row.real(7);
    p.remark = row.text(8);
    p.reversesId = row.maybeInteger(9);
    return p;
}

} // namespace

std::vector<Supplier> PurchaseTables::Suppliers() {
    std::vector<Supplier> suppliers;
    SqlQuery read(db_, "SELECT id, name, contact, phone, address, remark, hidden FROM xssj_supplier ORDER BY id");
    while (read.next())
        suppliers.push_back(supplierAt(read));
    return suppliers;
}

std::optional<Supplier> PurchaseTables::SupplierById(qint64 id) {
    SqlQuery read(db_, "SELECT id, name, contact, phone, address, remark, hidden FROM xssj_supplier WHERE id = ?");
    // bind returns the query, so next() runs it at once; no row means no supplier has that id.
    if (!read.bind(1, id).next())
        return std::nullopt;
    return supplierAt(read);
}

bool PurchaseTables::AddSupplier(Supplier& s) {
    SqlQuery add(db_, "INSERT INTO xssj_supplier (name, contact, phone, address, remark, hidden) VALUES (?, ?, ?, ?, "
                      "?, ?)");
    if (!add.bind(1, s.name)
             .bind(2, s.contact)
             .bind(3, s.phone)
             .bind(4, s.address)
             .bind(5, s.remark)
             .bind(6, qint64(s.hidden))
             .run())
        return false;
    // s.id is set only when the insert ran, so on failure the struct keeps its old id.
    s.id = db_.LastInsertRowid();
    return true;
}

// Matches by s.id and rewrites every column; an id with no row changes nothing and still reports
// run()'s result.
bool PurchaseTables::UpdateSupplier(const Supplier& s) {
    SqlQuery update(db_, "UPDATE xssj_supplier SET name = ?, contact = ?, phone = ?, address = ?, remark = ?, "
                         "hidden = ? WHERE id = ?");
    return update.bind(1, s.name)
        .bind(2, s.contact)
        .bind(3, s.phone)
        .bind(4, s.address)
        .bind(5, s.remark)
        .bind(6, qint64(s.hidden))
        .bind(7, s.id)
        .run();
}

// Deletes by id with no check of its own; DocumentsOf gives the count of documents that refer to
// the supplier.
bool PurchaseTables::DeleteSupplier(qint64 id) {
    SqlQuery drop(db_, "DELETE FROM xssj_supplier WHERE id = ?");
    return drop.bind(1, id).run();
}

int PurchaseTables::DocumentsOf(qint64 supplierId) {
    SqlQuery count(db_, "SELECT count(*) FROM xssj_purchase WHERE supplier_id = ?");
    // count(*) yields one row even when nothing matches; 0 is also the answer when the query
    // cannot run.
    return count.bind(1, supplierId).next() ? int(count.integer(0)) : 0;
}

// direction and onCredit are stored as integers, and reversesId goes in as NULL when the document
// reverses nothing.
bool PurchaseTables::AddPurchase(Purchase& p) {
    SqlQuery add(db_, "INSERT INTO xssj_purchase (kind, direction, supplier_id, doc_date, saved_at, on_credit, total, "
                      "remark, reverses_id) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
    if (!add.bind(1, p.kind)
             .bind(2, qint64(p.direction))
             .bind(3, p.supplierId)
             .bind(4, p.date)
             .bind(5, p.savedAt)
             .bind(6, qint64(p.onCredit))
             .bind(7, p.total)
             .bind(8, p.remark)
             .bind(9, p.reversesId)
             .run())
        return false;
    p.id = db_.LastInsertRowid();
    return true;
}

// purchaseId must be an id AddPurchase set, and lineNo is what orders the lines when PurchaseById
// reads them back.
bool PurchaseTables::AddLine(qint64 purchaseId, PurchaseLine& l) {
    SqlQuery add(db_, "INSERT INTO xssj_purchase_line (purchase_id, line_no, product_number, product_name, quantity, "
                      "amount, pack_size, pack_cost, average_before, last_before, move_id) VALUES (?, ?, ?, ?, ?, ?, "
                      "?, ?, ?, ?, ?)");
    if (!add.bind(1, purchaseId)
             .bind(2, qint64(l.lineNo))
             .bind(3, l.number)
             .bind(4, l.name)
             .bind(5, l.quantity)
             .bind(6, l.amount)
             .bind(7, l.packSize)
             .bind(8, l.packCost)
             .bind(9, l.averageBefore)
             .bind(10, l.lastBefore)
             .bind(11, l.moveId)
             .run())
        return false;
    l.id = db_.LastInsertRowid();
    return true;
}

// Dates compare as text, which orders correctly because yyyy-MM-dd sorts like the date it writes;
// both bounds are inclusive.
std::vector<Purchase> PurchaseTables::Purchases(std::optional<qint64> supplierId, const QString& from,
                                                const QString& to) {
    std::vector<Purchase> found;
    SqlQuery read(db_, "SELECT id, kind, direction, supplier_id, doc_date, saved_at, on_credit, total, remark, "
                       "reverses_id FROM xssj_purchase WHERE doc_date >= ? AND doc_date <= ? AND (? IS NULL OR "
                       "supplier_id = ?) ORDER BY doc_date DESC, id DESC");
    // supplierId is bound twice. With no value, "? IS NULL" holds and every supplier passes; with
    // one, only rows of that supplier_id do.
    read.bind(1, from).bind(2, to).bind(3, supplierId).bind(4, supplierId);
    while (read.next())
        found.push_back(purchaseAt(read));
    return found;
}

std::optional<Purchase> PurchaseTables::PurchaseById(qint64 id) {
    SqlQuery head(db_, "SELECT id, kind, direction, supplier_id, doc_date, saved_at, on_credit, total, remark, "
                       "reverses_id FROM xssj_purchase WHERE id = ?");
    if (!head.bind(1, id).next())
        return std::nullopt;
    Purchase p = purchaseAt(head);
    // The braced list below fills PurchaseLine in field order from id to moveId, so these columns
    // must keep that order; NULL pack, cost and move columns give no value.
    SqlQuery lines(db_, "SELECT id, line_no, product_number, product_name, quantity, amount, pack_size, pack_cost, "
                        "average_before, last_before, move_id FROM xssj_purchase_line WHERE purchase_id = ? ORDER BY "
                        "line_no");
    lines.bind(1, id);
    while (lines.next())
        p.lines.push_back({lines.integer(0), int(lines.integer(1)), lines.text(2), lines.text(3), lines.real(4),
                           lines.real(5), lines.maybeReal(6), lines.maybeReal(7), lines.maybeReal(8),
                           lines.maybeReal(9), lines.maybeInteger(10)});
    return p;
}

std::optional<qint64> PurchaseTables::ReversalOf(qint64 id) {
    // Only the first matching row is returned if several documents name the same reverses_id.
    SqlQuery read(db_, "SELECT id FROM xssj_purchase WHERE reverses_id = ?");
    if (!read.bind(1, id).next())
        return std::nullopt;
    return read.integer(0);
}

// Joins each line to its header, filters by the header's date with inclusive bounds, and keeps
// document then line order; the braced list follows PurchaseFact's field order.
std::vector<PurchaseFact> PurchaseTables::Facts(const QString& from, const QString& to) {
    std::vector<PurchaseFact> facts;
    SqlQuery read(db_, "SELECT p.supplier_id, p.doc_date, p.direction, l.product_number, l.product_name, l.quantity, "
                       "l.amount FROM xssj_purchase_line l JOIN xssj_purchase p ON p.id = l.purchase_id WHERE "
                       "p.doc_date >= ? AND p.doc_date <= ? ORDER BY p.id, l.line_no");
    read.bind(1, from).bind(2, to);
    while (read.next())
        facts.push_back({read.integer(0), read.text(1), int(read.integer(2)), read.text(3), read.text(4), read.real(5),
                         read.real(6)});
    return facts;
}

bool PurchaseTables::AddPayment(SupplierPayment& pay) {
    SqlQuery add(db_, "INSERT INTO xssj_supplier_payment (supplier_id, paid_on, saved_at, amount, remark) VALUES (?, "
                      "?, ?, ?, ?)");
    if (!add.bind(1, pay.supplierId)
             .bind(2, pay.paidOn)
             .bind(3, pay.savedAt)
             .bind(4, pay.amount)
             .bind(5, pay.remark)
             .run())
        return false;
    pay.id = db_.LastInsertRowid();
    return true;
}

std::vector<SupplierPayment> PurchaseTables::PaymentsOf(qint64 supplierId) {
    std::vector<SupplierPayment> payments;
    SqlQuery read(db_, "SELECT id, supplier_id, paid_on, saved_at, amount, remark FROM xssj_supplier_payment WHERE "
                       "supplier_id = ? ORDER BY id");
    read.bind(1, supplierId);
    while (read.next())
        payments.push_back({read.integer(0), read.integer(1), read.text(2), read.text(3), read.real(4), read.text(5)});
    return payments;
}

// Only credit documents count, each signed by its direction. A credit delivery of 100 and a credit
// return of 30 give 70, and payments of 50 then leave 20. A supplier with payments but no credit
// documents ends negative; one with neither is absent from the hash.
QHash<qint64, double> PurchaseTables::Owed() {
    QHash<qint64, double> owed;
    SqlQuery documents(db_, "SELECT supplier_id, sum(direction * total) FROM xssj_purchase WHERE on_credit = 1 GROUP "
                            "BY supplier_id");
    while (documents.next())
        owed[documents.integer(0)] += documents.real(1);
    SqlQuery paid(db_, "SELECT supplier_id, sum(amount) FROM xssj_supplier_payment GROUP BY supplier_id");
    while (paid.next())
        owed[paid.integer(0)] -= paid.real(1);
    return owed;
}

// All three statements are prepared before any runs. Lines go before their headers, and && stops
// at the first failure, leaving the later tables as they were.
bool PurchaseTables::Clear() {
    SqlQuery lines(db_, "DELETE FROM xssj_purchase_line");
    SqlQuery heads(db_, "DELETE FROM xssj_purchase");
    SqlQuery payments(db_, "DELETE FROM xssj_supplier_payment");
    return lines.run() && heads.run() && payments.run();
}
