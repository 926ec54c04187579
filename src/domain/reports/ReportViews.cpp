/*
 * Builds the ReportView for each report: a title, column headers, a kind per column, the rows as
 * display texts and the columns a totals row adds up, with numbers formatted through TextForms.
 * Each function takes the rows its report already computed and only formats them. The summed
 * indexes must match the header positions, so any column added or moved needs them adjusted.
 * ReportView::table hands the same data to the exports, reading the rows through the view rather
 * than copying them.
 */
#include "domain/reports/ReportViews.h"

#include "util/TextForms.h"

#include <cmath>

using Kind = ExportTable::Kind;
using TextForms::numberText;

ExportTable ReportView::table() const {
    ExportTable t;
    t.title = title;
    t.headers = headers;
    t.kinds = kinds;
    // Cells are read through this view on demand; value() gives an empty text for a column a row
    // lacks.
    t.rows = {int(rows.size()), int(headers.size()), [this](int row, int column) { return rows[row].value(column); }};
    t.summed = summed;
    return t;
}

namespace ReportViews {

QString DayText(QDate day) {
    return QStringLiteral("%1年%2月%3日").arg(day.year()).arg(day.month()).arg(day.day());
}

ReportView Summary(const std::vector<Reports::PeriodTotals>& rows, Reports::Period period) {
    const bool byMonth = period == Reports::Period::Month;
    ReportView view;
    view.title = QStringLiteral("销售汇总");
    view.headers = {QStringLiteral("日期"),        QStringLiteral("笔数"),         QStringLiteral("数量"),
                    QStringLiteral("金额"),        QStringLiteral("已结（收款）"), QStringLiteral("记账（未收）"),
                    QStringLiteral("代扣（预存）")};
    // Month rows carry a year-and-month text, not a full date, so only day rows are of date kind.
    view.kinds = {byMonth ? Kind::Text : Kind::Date,
                  Kind::Number,
                  Kind::Number,
                  Kind::Number,
                  Kind::Number,
                  Kind::Number,
                  Kind::Number};
    // Every column but the date is summed. Amounts of sales with an Other method count in the
    // amount column but have no column of their own, so the three payment columns may add up to
    // less.
    view.summed = {1, 2, 3, 4, 5, 6};
    for (const Reports::PeriodTotals& r : rows) {
        const QString when =
            byMonth ? QStringLiteral("%1年%2月").arg(r.start.year()).arg(r.start.month()) : DayText(r.start);
        view.rows.append({when, QString::number(r.records), numberText(r.quantity), numberText(r.amount),
                          numberText(r.settled), numberText(r.onAccount), numberText(r.prepaid)});
    }
    return view;
}

ReportView Ranking(const std::vector<Reports::ProductTotals>& ranked) {
    ReportView view;
    view.title = QStringLiteral("商品排行");
    view.headers = {QStringLiteral("名次"), QStringLiteral("商品编号"), QStringLiteral("商品名称"),
                    QStringLiteral("笔数"), QStringLiteral("数量"),     QStringLiteral("金额")};
    view.kinds = {Kind::Number, Kind::Text, Kind::Text, Kind::Number, Kind::Number, Kind::Number};
    view.summed = {3, 4, 5};
    view.rows.reserve(qsizetype(ranked.size()));
    int place = 0;
    // Places run 1, 2, 3 in the order given, so the caller's ranking decides them; the place
    // column is not summed.
    for (const Reports::ProductTotals& p : ranked)
        view.rows.append({QString::number(++place), p.number, p.name, QString::number(p.records),
                          numberText(p.quantity), numberText(p.amount)});
    return view;
}

ReportView Dues(const std::vector<Reports::Due>& dues) {
    ReportView view;
    view.title = QStringLiteral("客户欠款");
    // 笔数 counts sales; returns on account are the credits beside them.
    view.headers = {QStringLiteral("客户"), QStringLiteral("欠款"), QStringLiteral("笔数"), QStringLiteral("退货冲减"),
                    QStringLiteral("最早日期")};
    view.kinds = {Kind::Text, Kind::Number, Kind::Number, Kind::Number, Kind::Date};
    // Owed, record count and credits are summed; the oldest date is not.
    view.summed = {1, 2, 3};
    for (const Reports::Due& d : dues)
        view.rows.append(
            {d.customer, numberText(d.owed), QString::number(d.records), numberText(d.credited), d.oldestText});
    return view;
}

ReportView TopUps(const Reports::Prepaid& money) {
    ReportView view;
    view.title = QStringLiteral("预存收入");
    view.headers = {QStringLiteral("预存日期"), QStringLiteral("客户"), QStringLiteral("预存金额"),
                    QStringLiteral("预存说明")};
    view.kinds = {Kind::Date, Kind::Text, Kind::Number, Kind::Text};
    view.summed = {2};
    for (const auto& t : money.topUps)
        view.rows.append({t.dateText, t.customer, numberText(t.amount), t.note});
    return view;
}

ReportView Balances(const Reports::Prepaid& money) {
    ReportView view;
    view.title = QStringLiteral("预存余额");
    view.headers = {QStringLiteral("客户"), QStringLiteral("剩余金额")};
    view.kinds = {Kind::Text, Kind::Number};
    view.summed = {1};
    for (const auto& b : money.balances)
        view.rows.append({b.customer, numberText(b.left)});
    return view;
}

ReportView Profits(const std::vector<Profit::Row>& rows, Profit::By by) {
    const bool byProduct = by == Profit::By::Product;
    const QString first = by == Profit::By::Day     ? QStringLiteral("日期")
                          : by == Profit::By::Month ? QStringLiteral("月份")
                          : byProduct               ? QStringLiteral("商品编号")
                                                    : QStringLiteral("分类");
    ReportView view;
    view.title = QStringLiteral("毛利");
    // The name column is built for every grouping and dropped below when not by product, so the
    // row-building code keeps one layout.
    view.headers = {first,
                    QStringLiteral("商品名称"),
                    QStringLiteral("笔数"),
                    QStringLiteral("数量"),
                    QStringLiteral("销售额"),
                    QStringLiteral("成本"),
                    QStringLiteral("毛利"),
                    QStringLiteral("毛利率"),
                    QStringLiteral("成本未知笔数"),
                    QStringLiteral("成本未知金额")};
    view.kinds = {by == Profit::By::Day ? Kind::Date : Kind::Text,
                  Kind::Text,
                  Kind::Number,
                  Kind::Number,
                  Kind::Number,
                  Kind::Number,
                  Kind::Number,
                  Kind::Text,
                  Kind::Number,
                  Kind::Number};
    // These indexes assume the name column is in place; the margin column, 7, is a percentage text
    // and is never summed.
    view.summed = {2, 3, 4, 5, 6, 8, 9};
    for (const Profit::Row& r : rows) {
        // The cost and margin speak of the records whose cost is known only.
        const bool costed = r.records > r.unknown;
        // The margin is profit over the costed amount: costed 200 with cost 150 gives 50/200*100,
        // shown as "25.0%". It stays empty when nothing is costed or the costed amount is within
        // 1e-7 of zero.
        const QString margin = costed && std::abs(r.costed) > 1e-7
                                   ? QString::number(r.profit() / r.costed * 100, 'f', 1) + QLatin1Char('%')
                                   : QString();
        view.rows.append({r.key, r.name, QString::number(r.records), numberText(r.quantity),
                          TextForms::moneyText(r.amount),
                          costed ? TextForms::moneyText(r.cost) : QStringLiteral("成本未知"),
                          costed ? TextForms::moneyText(r.profit()) : QString(), margin, QString::number(r.unknown),
                          TextForms::moneyText(r.unknownAmount)});
    }
    if (!byProduct) {
        view.headers.removeAt(1);
        view.kinds.erase(view.kinds.begin() + 1);
        // These are the same columns shifted left by one once the name is removed: profit moves
        // from 6 to 5, and the unknown count from 8 to 7.
        view.summed = {1, 2, 3, 4, 5, 7, 8};
        for (QStringList& row : view.rows)
            row.removeAt(1);
    }
    return view;
}

ReportView Goods(const std::vector<GoodsReports::GoodsRow>& rows, bool bySupplier) {
    ReportView view;
    view.title = bySupplier ? QStringLiteral("进货汇总（按供应商）") : QStringLiteral("进货汇总（按商品）");
    // The supplier view has no product name but adds the owed column; the product view is the
    // reverse.
    if (bySupplier) {
        view.headers = {QStringLiteral("供应商"), QStringLiteral("明细行数"), QStringLiteral("净进货数量"),
                        QStringLiteral("净进货金额"), QStringLiteral("应付")};
        view.kinds = {Kind::Text, Kind::Number, Kind::Number, Kind::Number, Kind::Number};
        view.summed = {1, 2, 3, 4};
    } else {
        view.headers = {QStringLiteral("商品编号"), QStringLiteral("商品名称"), QStringLiteral("明细行数"),
                        QStringLiteral("净进货数量"), QStringLiteral("净进货金额")};
        view.kinds = {Kind::Text, Kind::Text, Kind::Number, Kind::Number, Kind::Number};
        view.summed = {2, 3, 4};
    }
    for (const GoodsReports::GoodsRow& r : rows) {
        if (bySupplier)
            view.rows.append({r.key, QString::number(r.lines), numberText(r.quantity), TextForms::moneyText(r.amount),
                              TextForms::moneyText(r.owed)});
        else
            view.rows.append(
                {r.key, r.name, QString::number(r.lines), numberText(r.quantity), TextForms::moneyText(r.amount)});
    }
    return view;
}

ReportView StockValue(const GoodsReports::StockValue& value) {
    ReportView view;
    view.title = QStringLiteral("库存金额");
    view.headers = {QStringLiteral("分类"), QStringLiteral("商品数"), QStringLiteral("库存数量"),
                    QStringLiteral("库存金额（按成本）")};
    view.kinds = {Kind::Text, Kind::Number, Kind::Number, Kind::Number};
    view.summed = {1, 2, 3};
    for (const GoodsReports::CategoryValue& c : value.categories)
        view.rows.append({c.category, QString::number(c.products), numberText(c.stock), TextForms::moneyText(c.value)});
    return view;
}

ReportView Uncosted(const GoodsReports::StockValue& value) {
    ReportView view;
    view.title = QStringLiteral("成本未知的商品");
    view.headers = {QStringLiteral("商品编号"), QStringLiteral("商品名称"), QStringLiteral("分类"),
                    QStringLiteral("库存数量")};
    view.kinds = {Kind::Text, Kind::Text, Kind::Text, Kind::Number};
    // Stock is shown as its stored text, unformatted, and no column is summed.
    for (const GoodsReports::UncostedProduct& p : value.uncosted)
        view.rows.append({p.number, p.name, p.category, p.stock});
    return view;
}

} // namespace ReportViews
