/*
 * Runs the four admin commands, each printing what happened and returning an ExitCode. Product
 * import takes the ShopLock beside the database and writes through a ShopStore on the file itself.
 * Sales export and check open a ShopStore on a Snapshot, a copy in a temporary folder. Backup
 * copies straight to its target, so none of these three takes the lock. Messages go to stdout
 * through say and failures to stderr through fail. Each long step runs in a scoped
 * TerminalProgress, whose destruction ends its line before the next message.
 */
#include "AdminCommands.h"

#include "TerminalProgress.h"

#include "domain/exports/CsvTableWriter.h"
#include "domain/exports/SalesRecordsTable.h"
#include "domain/exports/XlsxTableWriter.h"
#include "domain/imports/ProductImport.h"
#include "domain/sales/ReturnLinks.h"
#include "domain/sales/SalesLedger.h"
#include "domain/shop/Reconciliation.h"
#include "domain/shop/ShopLock.h"
#include "domain/shop/ShopStore.h"
#include "domain/stock/StockLedger.h"
#include "store/BackupInspection.h"
#include "store/DatabaseCopy.h"
#include "util/OleDate.h"
#include "util/TextForms.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>

namespace AdminCommands {

namespace {

// Flushed at once so each message is out before the next step's output starts.
void say(const QString& text) {
    std::fprintf(stdout, "%s\n", text.toLocal8Bit().constData());
    std::fflush(stdout);
}

// Writes to stderr and hands back the exit code, kFailed unless given, so callers can write return
// fail(...).
int fail(const QString& text, int code = kFailed) {
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    return code;
}

QString shown(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// A copy of the shop's file to read at leisure, in a folder of its own that goes with it.
struct Snapshot {
    QTemporaryDir folder;
    QString path;
    bool taken = false;

    // path is built from folder in the initializer list, which works because folder is declared
    // first and so constructed first; the progress line ends when the constructor returns.
    explicit Snapshot(const QString& database) : path(folder.filePath(QStringLiteral("xssj.db"))) {
        TerminalProgress progress(QStringLiteral("读取数据文件"));
        // Short-circuits: no copy is tried when the temporary folder could not be made or database
        // is not a regular file, and taken stays false.
        taken =
            folder.isValid() && QFileInfo(database).isFile() && DatabaseCopy::CopyDatabase(database, path, progress);
    }
};

// The store on a file, its own tables made ready; a problem in words when it cannot be.
QString openStore(ShopStore& store) {
    // An empty result means the store is open; a report of tables from a newer program gets its
    // own text, and every other failure names the file.
    if (!store.OpenFile()) {
        const OwnTablesReport& report = store.ownTablesReport();
        if (report.state == OwnTablesReport::Newer)
            return Reconciliation::NewerTablesText(report.foundVersion, report.program);
        return QStringLiteral("数据文件打不开：%1").arg(shown(store.databasePath()));
    }
    return {};
}

} // namespace

int ImportProducts(const QString& database, const QString& file, bool updateExisting) {
    ShopLock lock(database);
    // Only kHeld stops the import, with kBusy and the holder's name; otherwise the lock is kept
    // until the function returns.
    if (lock.take() == ShopLock::Outcome::kHeld)
        return fail(QStringLiteral("数据文件正由 %1 使用，请关闭岚丰销售管理系统后再导入。").arg(lock.holder()), kBusy);
    if (!QFileInfo(database).isFile())
        return fail(QStringLiteral("找不到数据文件：%1").arg(shown(database)));
    ProductImport::Read read;
    {
        TerminalProgress progress(QStringLiteral("读取表格"));
        read = ProductImport::ReadSheetFile(file, progress);
    }
    if (!read.sheet)
        return fail(read.problem);
    // GuessColumns yields one index per field, negative where no header matched; only the number
    // and name columns are required.
    const std::vector<int> columns = ProductImport::GuessColumns(read.sheet->headers);
    if (columns[ProductImport::kNumber] < 0 || columns[ProductImport::kName] < 0)
        return fail(
            QStringLiteral("表头里找不到“编号/条码”或“名称”列（表头：%1）。请把这两列的表头改为“编号”“名称”后再导入。")
                .arg(read.sheet->headers.join(QStringLiteral("、"))));

    ShopStore store(database);
    if (const QString problem = openStore(store); !problem.isEmpty())
        return fail(problem);
    // Preview decides each row's action without writing; skipped rows are listed with their sheet
    // line and reason before anything is stored.
    const ProductImport::Plan plan = ProductImport::Preview(store, *read.sheet, columns, updateExisting);
    for (const ProductImport::Row& row : plan.rows)
        if (row.action == ProductImport::Row::Skip)
            say(QStringLiteral("第 %1 行 %2 跳过：%3").arg(row.line).arg(row.product.number, row.problem));
    // With nothing to add or update, nothing is written and the run ends as a failure.
    if (plan.adds + plan.updates == 0)
        return fail(QStringLiteral("没有可导入的行（跳过 %1 行），什么也没有存。").arg(plan.skips));
    bool stored = false;
    {
        TerminalProgress progress(QStringLiteral("导入商品"));
        stored = ProductImport::Apply(store, plan, progress);
    }
    if (!stored)
        return fail(QStringLiteral("导入失败，什么也没有存（数据文件可能正被占用或磁盘已满）。"));
    say(QStringLiteral("已导入：添加 %1 个，更新 %2 个，跳过 %3 行；新分类 %4 个。")
            .arg(plan.adds)
            .arg(plan.updates)
            .arg(plan.skips)
            .arg(plan.newCategories.size()));
    return kDone;
}

int ExportSales(const QString& database, QDate from, QDate to, const QString& file) {
    // The extension alone picks the format, in any letter case; any other ending is a usage error
    // found before the database is touched.
    const bool xlsx = file.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive);
    if (!xlsx && !file.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive))
        return fail(QStringLiteral("导出文件的名字须以 .xlsx 或 .csv 结尾。"), kUsage);
    Snapshot snapshot(database);
    if (!snapshot.taken)
        return fail(QStringLiteral("数据文件读不出来：%1").arg(shown(database)));
    ShopStore store(snapshot.path);
    if (const QString problem = openStore(store); !problem.isEmpty())
        return fail(problem);

    // Both ends are the start of their day as OLE dates, and each record's date part is compared
    // inclusively, so from equal to to keeps exactly that day's records.
    const double first = OleDate::fromQDateTime(from.startOfDay());
    const double last = OleDate::fromQDateTime(to.startOfDay());
    std::vector<QStringList> rows;
    {
        TerminalProgress progress(QStringLiteral("读取销售记录"));
        SalesLedger::ReadRecords(
            store,
            [&](const QStringList& cells) {
                const double day = OleDate::datePart(TextForms::toDateTime(cells[LedgerColumn::Date]));
                return day >= first && day <= last;
            },
            [&](LedgerRowDecoder::Row&& row) {
                // Serials are renumbered 1, 2, 3 in kept order, so the export counts from 1
                // whichever records the filter dropped.
                row.cells[LedgerColumn::Serial] = QString::number(rows.size() + 1);
                rows.push_back(std::move(row.cells));
            },
            progress, {LedgerColumn::Date});
    }
    // The table reads cells through a lambda holding rows by reference, so rows must outlive the
    // writer's run, as it does here.
    const ExportTable table = SalesRecordsTable(
        {int(rows.size()), LedgerColumn::Count, [&rows](int row, int column) { return rows[size_t(row)][column]; }});
    bool written = false;
    {
        TerminalProgress progress(QStringLiteral("写入文件"));
        // The xlsx writer's result is converted to bool; either writer's false becomes the failure
        // below.
        written = xlsx ? bool(XlsxTableWriter::WriteFile(file, table, progress))
                       : CsvTableWriter::WriteFile(file, table, progress);
    }
    if (!written)
        return fail(QStringLiteral("文件写不进去：%1（文件夹不可写、磁盘已满或文件正被打开）。").arg(shown(file)));
    say(QStringLiteral("已导出 %1 条销售记录（%2 至 %3）到 %4")
            .arg(rows.size())
            .arg(from.toString(Qt::ISODate), to.toString(Qt::ISODate), shown(file)));
    return kDone;
}

int Backup(const QString& database, const QString& folder) {
    if (!QFileInfo(database).isFile())
        return fail(QStringLiteral("找不到数据文件：%1").arg(shown(database)));
    if (!QFileInfo(folder).isDir())
        return fail(QStringLiteral("备份文件夹不存在：%1").arg(shown(folder)));
    const QString target = DatabaseCopy::BackupPath(folder, OleDate::fromQDateTime(QDateTime::currentDateTime()));
    TerminalProgress progress(QStringLiteral("备份"));
    if (!DatabaseCopy::CopyDatabase(database, target, progress))
        return fail(
            QStringLiteral("备份失败：%1（文件夹不可写、磁盘已满，或数据文件一直被占用）。").arg(shown(target)));
    say(QStringLiteral("已备份到 %1").arg(shown(target)));
    return kDone;
}

int Check(const QString& database) {
    Snapshot snapshot(database);
    if (!snapshot.taken)
        return fail(QStringLiteral("数据文件读不出来：%1").arg(shown(database)));
    // Counts the reports that carried a problem; an empty problem prints as the all-clear word and
    // adds nothing.
    int faults = 0;
    auto report = [&](const QString& what, const QString& problem) {
        say(QStringLiteral("%1：%2").arg(what, problem.isEmpty() ? QStringLiteral("正常") : problem));
        faults += problem.isEmpty() ? 0 : 1;
    };
    const BackupInspection inspection = BackupInspection::Run(snapshot.path);
    // A sound file goes on to the ledger checks. Tables from a newer program end with kFailed. Any
    // other problem is reported and ends with kFaultsFound, and the later checks are not run.
    switch (inspection.problem) {
    case BackupInspection::None:
        report(QStringLiteral("完整性"), {});
        break;
    case BackupInspection::NewerOwnTables:
        return fail(Reconciliation::NewerTablesText(inspection.ownVersion, inspection.ownProgram));
    default:
        report(QStringLiteral("完整性"), inspection.details.isEmpty() ? QStringLiteral("数据文件已损坏或缺少数据表")
                                                                      : inspection.details.join(QStringLiteral("；")));
        return kFaultsFound;
    }
    ShopStore store(snapshot.path);
    if (const QString problem = openStore(store); !problem.isEmpty())
        return fail(problem);
    const OwnTablesReport& own = store.ownTablesReport();
    // Stock changed outside the program is only mentioned, not counted.
    if (own.outsideMoves > 0)
        say(QStringLiteral("另有 %1 处库存是在本程序之外改的，程序下次打开时记为“外部修改”。").arg(own.outsideMoves));
    QString why;
    // why receives the reason when a check fails and is cleared before the next, so the
    // return-link report never starts with the stock ledger's text.
    report(QStringLiteral("库存流水"), StockLedger::AddsUp(store, &why) ? QString() : why);
    why.clear();
    report(QStringLiteral("退货对应"), ReturnLinks::AllResolve(store, &why) ? QString() : why);
    return faults == 0 ? kDone : kFaultsFound;
}

} // namespace AdminCommands
