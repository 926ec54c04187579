/*
 * Converts between the current record of a table cursor and the record structs, through the shared
 * field codec. Each table's field list comes from Tables::fieldsOf and is built once; read and
 * write follow that order, which must match the order of the structs' texts(). Sales can also be
 * built from a whole-table read's raw bytes, and a Sale splits into one stored record per cart
 * line.
 */
#include "domain/shop/Records.h"

#include "store/EncodedFields.h"
#include "store/Tables.h"
#include "util/TextForms.h"

namespace {

// The function-local statics are built on first use and then reused, so a read does not look the
// field names up again.
const QStringList& productFields() {
    static const QStringList fields = Tables::fieldsOf(Tables::kProducts);
    return fields;
}
const QStringList& customerFields() {
    static const QStringList fields = Tables::fieldsOf(Tables::kCustomers);
    return fields;
}
const QStringList& topUpFields() {
    static const QStringList fields = Tables::fieldsOf(Tables::kTopUps);
    return fields;
}
const QStringList& saleFields() {
    static const QStringList fields = Tables::fieldsOf(Tables::kSales);
    return fields;
}

} // namespace

SaleRecord SaleRecord::fromTexts(const QStringList& t) {
    // value() gives an empty text for a missing place, so a short list yields empty trailing
    // fields.
    return {t.value(0), t.value(1), t.value(2), t.value(3), t.value(4), t.value(5), t.value(6), t.value(7), t.value(8)};
}

// Each amount text goes through TextForms::toNumber, and the results are summed as doubles.
double LinesTotal(const std::vector<SaleLine>& lines) {
    double total = 0;
    for (const SaleLine& l : lines)
        total += TextForms::toNumber(l.amount);
    return total;
}

// Every line becomes one record carrying the sale's date, customer and method. An empty cart gives
// no records.
std::vector<SaleRecord> Sale::records() const {
    std::vector<SaleRecord> out;
    out.reserve(lines.size());
    for (const SaleLine& l : lines)
        out.push_back({date, customer, l.number, l.name, l.price, l.quantity, l.amount, l.remark, method});
    return out;
}

Product readProduct(SqliteTable& products) {
    const QStringList v = readPlainFields(products, productFields());
    // The texts are taken by position in the table's field order, which is the order the struct's
    // fields are declared in.
    return {v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]};
}

bool writeProduct(SqliteTable& products, const Product& p) {
    return writePlainFields(products, productFields(), p.texts());
}

Customer readCustomer(SqliteTable& customers) {
    const QStringList v = readPlainFields(customers, customerFields());
    return {v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]};
}

bool writeCustomer(SqliteTable& customers, const Customer& c) {
    return writePlainFields(customers, customerFields(), c.texts());
}

TopUp readTopUp(SqliteTable& topUps) {
    const QStringList v = readPlainFields(topUps, topUpFields());
    return {v[0], v[1], v[2], v[3]};
}

bool writeTopUp(SqliteTable& topUps, const TopUp& t) {
    return writePlainFields(topUps, topUpFields(), t.texts());
}

SaleRecord readSaleRecord(SqliteTable& sales) {
    return SaleRecord::fromTexts(readPlainFields(sales, saleFields()));
}

// Every stored field is decoded, whatever its count; fromTexts then fills any missing places with
// empty text.
SaleRecord decodeSaleRecord(const SqliteTable::StoredBytes& stored) {
    QStringList texts;
    for (const QByteArrayView& bytes : stored)
        texts << FieldCodec::DecodeStoredBytes(bytes);
    return SaleRecord::fromTexts(texts);
}

bool writeSaleRecord(SqliteTable& sales, const SaleRecord& r) {
    return writePlainFields(sales, saleFields(), r.texts());
}
