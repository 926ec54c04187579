#pragma once

#include "store/Progress.h"

#include <QDate>
#include <QString>

#include <vector>

class ShopStore;

// The business at a glance, computed from the stored sales records read once
// (the query page's decoding path), never from a widget: sales per day or
// month split by payment, products ranked, and what each customer owes on
// account.
namespace Reports {

// One stored sales record as the reports need it.
struct Sale {
    QDate day; // invalid when the stored date does not read as one
    QString dateText;
    QString customer;
    QString number;
    QString name;
    QString method;
    double quantity = 0;
    double amount = 0;
};

std::vector<Sale> ReadSales(ShopStore& store, Progress& progress = Progress::none());

enum class Period { Day, Month };

// Sales of one day or month: records, quantity and amount, the amount split by method.
struct PeriodTotals {
    QDate start; // the day, or the first day of the month
    int records = 0;
    double quantity = 0;
    double amount = 0;
    double settled = 0;   // 已结: money received
    double onAccount = 0; // 记账: taken on account, not received
    double prepaid = 0;   // 代扣: from balances paid in before
    double other = 0;     // any other stored state
};

// Every day or month of the range that has sales, in order; from and to are included.
std::vector<PeriodTotals> Summary(const std::vector<Sale>& sales, QDate from, QDate to, Period period);
// The range's totals as one row.
PeriodTotals Total(const std::vector<PeriodTotals>& rows);

struct ProductTotals {
    QString number;
    QString name; // as the first of its records in the range names it
    int records = 0;
    double quantity = 0;
    double amount = 0;
};

// Products sold in the range, largest amount first (then quantity, then number).
std::vector<ProductTotals> ByAmount(const std::vector<Sale>& sales, QDate from, QDate to);
// The same, largest quantity first (then amount, then number).
std::vector<ProductTotals> ByQuantity(const std::vector<Sale>& sales, QDate from, QDate to);

// What a customer still owes: the 记账 records (returns among them lower it).
struct Due {
    QString customer;
    int records = 0;
    double owed = 0;
    QDate oldest; // the oldest open record's day
    QString oldestText;
};

// Customers who owe anything, largest first (then the oldest debt first); every date counts.
std::vector<Due> CustomerDues(const std::vector<Sale>& sales);

// Prepaid money: the top-ups received in the range, and what customers have left.
struct Prepaid {
    struct TopUpRow {
        QString dateText;
        QString customer;
        double amount = 0;
        QString note;
    };
    struct Balance {
        QString customer;
        double left = 0;
    };
    std::vector<TopUpRow> topUps; // in the range, as stored
    double received = 0;
    std::vector<Balance> balances; // every customer with money left, largest first
    double outstanding = 0;
};

Prepaid PrepaidMoney(ShopStore& store, QDate from, QDate to, Progress& progress = Progress::none());

} // namespace Reports
