// xssj-admin: the shop's file from a terminal or a scheduler, without the
// window. See usage() for the commands and the exit codes.

#include "AdminCommands.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <QStringList>

#include <cstdio>
#include <optional>

namespace {

int usage() {
    std::fprintf(
        stderr, "%s\n",
        QStringLiteral(
            "用法：xssj-admin [--db 数据文件] 命令\n"
            "  import-products 表格.xlsx|表格.csv [--update]   导入商品（--update：更新已有编号的商品，否则跳过）\n"
            "  export-sales --from 年-月-日 --to 年-月-日 文件.xlsx|文件.csv   导出这段日期的销售记录\n"
            "  backup 文件夹                                     备份数据文件到文件夹\n"
            "  check                                             检查数据文件（完整性、库存流水、退货对应）\n"
            "不给 --db 时用本帐户安装版程序的数据文件。\n"
            "退出码：0 完成，1 失败（什么也没有存），2 用法不对，3 程序正在使用数据文件，4 检查发现问题。")
            .toLocal8Bit()
            .constData());
    return AdminCommands::kUsage;
}

// The value after name in args, taken out of them; nullopt when the name is not there or has no value.
std::optional<QString> takeOption(QStringList& args, const QString& name) {
    const qsizetype at = args.indexOf(name);
    if (at < 0 || at + 1 >= args.size())
        return std::nullopt;
    const QString value = args[at + 1];
    args.remove(at, 2);
    return value;
}

QString accountDatabase() {
    // The installed program's folder is named after it, not after this tool.
    QCoreApplication::setApplicationName(QStringLiteral("xssj"));
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QCoreApplication::setApplicationName(QStringLiteral("xssj-admin"));
    return QDir(folder).filePath(QStringLiteral("xssj.db"));
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("xssj-admin")); // names the holder of the mark beside xssj.db
    QStringList args = app.arguments().mid(1);
    const QString database = takeOption(args, QStringLiteral("--db")).value_or(accountDatabase());
    if (args.isEmpty())
        return usage();
    const QString command = args.takeFirst();
    if (command == QLatin1String("import-products")) {
        const bool update = args.removeAll(QStringLiteral("--update")) > 0;
        if (args.size() != 1)
            return usage();
        return AdminCommands::ImportProducts(database, args[0], update);
    }
    if (command == QLatin1String("export-sales")) {
        const QDate from =
            QDate::fromString(takeOption(args, QStringLiteral("--from")).value_or(QString()), Qt::ISODate);
        const QDate to = QDate::fromString(takeOption(args, QStringLiteral("--to")).value_or(QString()), Qt::ISODate);
        if (args.size() != 1 || !from.isValid() || !to.isValid() || to < from)
            return usage();
        return AdminCommands::ExportSales(database, from, to, args[0]);
    }
    if (command == QLatin1String("backup") && args.size() == 1)
        return AdminCommands::Backup(database, args[0]);
    if (command == QLatin1String("check") && args.isEmpty())
        return AdminCommands::Check(database);
    return usage();
}
