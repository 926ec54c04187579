/*
 * Clears the list and refills it with every product whose number, name or remark contains the
 * keyword box's text. It warns instead when the keyword is blank or nothing matches.
 */
#include "ProductSearch.h"

#include "ProductRow.h"

#include "context/AppContext.h"
#include "domain/shop/RecordLists.h"
#include "store/Tables.h"
#include "ui/EventPump.h"
#include "ui/ListControl.h"
#include "ui/Prompter.h"
#include "ui/WindowProgress.h"
#include "util/TextForms.h"

#include <QLineEdit>

void SearchProductList(AppContext& ctx, const QLineEdit& keywordBox, ListControl& list) {
    const QString keyword = keywordBox.text();
    if (TextForms::isBlank(keyword)) {
        ctx.prompter.warn(QStringLiteral("请输入要查询的关键字！"));
        return;
    }
    list.clearRows();
    RecordLists::EachProduct(
        ctx.store,
        [&](const Product& p) {
            // Matching is a case-sensitive substring test. The serial is the row count plus one,
            // so serials run 1, 2, 3 over the matches alone.
            if (p.number.contains(keyword) || p.name.contains(keyword) || p.remark.contains(keyword))
                ProductRow::append(list, p, QString::number(list.rowCount() + 1));
        },
        WindowProgress::instance());
    if (list.rowCount() == 0)
        ctx.prompter.warn(QStringLiteral("无信息！"));
}
