#pragma once

#include "domain/reports/Reports.h"

#include <QDate>
#include <QHash>
#include <QString>

#include <vector>

class ShopStore;

// Gross profit (毛利): each sales record's amount against its cost as it was
// kept when the record was stored. A record whose cost is not known is
// counted apart, never as costing nothing; the margin is over the records
// whose cost is known.
namespace Profit {

// Each record's cost per unit, as ledger.sales; none when not known (stored
// before costs were kept, no goods of it had come in, or another number now).
std::vector<std::optional<double>> UnitCosts(ShopStore& store, const Reports::Ledger& ledger,
                                             Progress& progress = Progress::none());

enum class By { Day, Month, Product, Category };

struct Row {
    QString key;  // the day, the month, the product's number or the category
    QString name; // the product's name
    int records = 0;
    double quantity = 0;
    double amount = 0; // every record's
    double costed = 0; // the amount of the records whose cost is known
    double cost = 0;   // their cost
    int unknown = 0;   // records whose cost is not known
    double unknownAmount = 0;

    double profit() const { return costed - cost; }
};

// The range's rows in order (days and months by date; products and categories
// by profit, largest first); categoryOf names each product number's category.
std::vector<Row> Of(const Reports::Ledger& ledger, const std::vector<std::optional<double>>& unitCosts, QDate from,
                    QDate to, By by, const QHash<QString, QString>& categoryOf = {});
Row Total(const std::vector<Row>& rows);

// The category of every product number (its first record's).
QHash<QString, QString> CategoriesOf(ShopStore& store, Progress& progress = Progress::none());

} // namespace Profit
