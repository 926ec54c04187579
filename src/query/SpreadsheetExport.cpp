#include "SpreadsheetExport.h"

#include "context/AppContext.h"
#include "domain/HtmlTableWriter.h"
#include "ui/ListControl.h"
#include "ui/Prompter.h"
#include "ui/SaveFileDialog.h"
#include "ui/WindowProgress.h"
#include "util/FindText.h"
#include "util/TextForms.h"

#include <QDir>

namespace SpreadsheetExport {

namespace {

QStringList headersOf(const ListControl& list) {
    QStringList headers;
    for (int c = 0; c < list.columnCount(); ++c)
        headers << list.listModel()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    return headers;
}

HtmlTableWriter::Rows rowsOf(const ListControl& list) {
    return {list.rowCount(), list.columnCount(), [&list](int row, int column) { return list.cell(row, column); }};
}

} // namespace

bool WriteListAsHtmlTable(QIODevice& out, const ListControl& list, bool header, const QString& title) {
    return HtmlTableWriter::Write(out, header ? headersOf(list) : QStringList(), rowsOf(list), title,
                                  WindowProgress::instance());
}

bool WriteListAsHtmlTable(const QString& path, const ListControl& list, bool header, const QString& title) {
    return HtmlTableWriter::WriteFile(path, header ? headersOf(list) : QStringList(), rowsOf(list), title,
                                      WindowProgress::instance());
}

void ExportQueryList(AppContext& ctx, const ListControl& list) {
    if (list.rowCount() == 0) {
        ctx.prompter.warn(QStringLiteral("列表无内容！"));
        return;
    }
    const QString proposed = QStringLiteral("岚丰销售_%1.xls").arg(TextForms::dateTimeText(ctx.clock.nowOle()));
    QString path = ShowSaveFileDialog(ctx.prompter, proposed, QStringLiteral("*.xls"));
    if (path.isEmpty())
        return;
    if (FindTextNoCase(path, QStringLiteral(".xls")) < 0)
        path += QStringLiteral(".xls");
    if (WriteListAsHtmlTable(path, list, true, QStringLiteral("岚丰销售")))
        ctx.prompter.info(QStringLiteral("保存成功！"));
    else
        ctx.prompter.warn(QStringLiteral("导出失败，文件未能写入：%1\r\n请检查位置是否存在、可写入，磁盘是否已满。")
                              .arg(QDir::toNativeSeparators(path)));
}

} // namespace SpreadsheetExport
