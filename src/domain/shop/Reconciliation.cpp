/*
 * Makes the program's own tables ready on an open file, all inside one transaction. The tables are
 * first migrated; then the stock ledger is reconciled, lost return links are resolved and returns
 * are linked by their remarks. The report starts as Failed and becomes Ready only after the
 * commit. When the tables are newer than this program knows, Prepare returns Newer before anything
 * else runs, and NewerTablesText words that case for the user.
 */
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
    // Returns before any reconciliation, so nothing is written. The program that wrote the tables
    // is kept for the message.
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
    // All three steps run before any result is checked. A negative count from either step means
    // failure.
    const int moves = StockLedger::Reconcile(store, report.made, progress);
    const int lost = ReturnLinks::Resolve(store, progress);
    ReturnLinks::Linked linked;
    if (moves < 0 || lost < 0 || !ReturnLinks::LinkByRemark(store, linked, progress))
        return report;
    if (!transaction.commit())
        return report;
    report.state = OwnTablesReport::Ready;
    // On freshly made tables the moves found are the file's opening stock, so none of them is
    // reported as made from outside.
    report.outsideMoves = report.made ? 0 : moves;
    report.lostLinks = lost;
    report.linkedReturns = linked.returns;
    report.guessedReturns = linked.guessed;
    return report;
}

QString NewerTablesText(int version, const QString& program) {
    return QStringLiteral("这个数据文件里本程序自己的数据表是第 %1 版（由本程序 %2 版写入），"
                          "比本程序所认识的第 %3 版新。为免损坏数据，本程序不打开它；请使用新版本的程序。")
        .arg(version)
        .arg(program.isEmpty() ? QStringLiteral("较新") : program)
        .arg(OwnSchema::kVersion);
}

} // namespace Reconciliation
