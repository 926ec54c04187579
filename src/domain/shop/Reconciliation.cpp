#include "domain/shop/Reconciliation.h"

#include "domain/sales/ReturnLinks.h"
#include "domain/stock/StockLedger.h"

namespace Reconciliation {

OwnTablesReport Prepare(ShopStore& store, Progress& progress) {
    OwnTablesReport report;
    report.state = OwnTablesReport::Failed;
    TransactionGuard transaction(store.db);
    if (!transaction.began())
        return report;
    report.foundVersion = store.own.FoundVersion();
    switch (store.own.Migrate(report.foundVersion)) {
    case OwnTables::Migration::Newer:
        report.state = OwnTablesReport::Newer;
        report.program = store.own.ProgramThatWrote();
        return report;
    case OwnTables::Migration::Failed:
        return report;
    case OwnTables::Migration::Made:
        report.made = true;
        break;
    case OwnTables::Migration::Current:
    case OwnTables::Migration::Upgraded:
        break;
    }
    const int moves = StockLedger::Reconcile(store, report.made, progress);
    const int lost = ReturnLinks::Resolve(store, progress);
    ReturnLinks::Linked linked;
    if (moves < 0 || lost < 0 || !ReturnLinks::LinkByRemark(store, linked, progress))
        return report;
    if (!transaction.commit())
        return report;
    report.state = OwnTablesReport::Ready;
    report.outsideMoves = report.made ? 0 : moves;
    report.lostLinks = lost;
    report.linkedReturns = linked.returns;
    report.guessedReturns = linked.guessed;
    return report;
}

} // namespace Reconciliation
