#pragma once

#include "QueryControls.h"

#include "domain/shop/Records.h"

#include <QString>

class AppContext;
class SalesQuery;

// Settling, deleting and editing the sales records behind rows of the query
// list, through the sales ledger. A row carries no record identifier: its
// record is found again by all nine stored texts, the row's columns 1 to 9.
class RecordMaintenance {
public:
    RecordMaintenance(AppContext& ctx, const QueryControls& ui, SalesQuery& query)
        : ctx_(ctx), ui_(ui), query_(query) {}

    // The stored record a row shows: its columns 1 to 9.
    SaleRecord RecordOfRow(int row) const;
    void MarkSelectedRecords(const QString& state);
    void DeleteSalesRecord();
    void EditSalesRecord();
    // "退货" for the one selected record: the return dialog, then the stored return listed.
    void ReturnSalesRecord();
    // "打印小票" for the selected records: one receipt per sale (date, customer and method alike).
    void PrintSelectedReceipts();

private:
    AppContext& ctx_;
    const QueryControls& ui_;
    SalesQuery& query_;
};
