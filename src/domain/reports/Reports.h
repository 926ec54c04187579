#pragma once

#include "store/Progress.h"

#include <QDate>
#include <QString>

#include <string>
#include <vector>

class ShopStore;

// The business at a glance, computed from the stored sales records read once
// (the query page's decoding path), never from a widget: sales per day or
// month split by payment, products ranked, and what each customer owes on
// account.
namespace Reports {

enum class Method : quint8 { Settled, OnAccount, Prepaid, Other };

// One stored sales record as the reports need it: its texts as numbers into
// the ledger's lists of distinct texts, so 200,000 records hold only as many
// texts as there are customers and products.
struct Sale {
    qint64 day = 0; // Julian day; 0 when the stored date does not read as one
    int customer = 0;
    int number = 0;
    int name = 0;
    Method method = Method::Other;
    double quantity = 0;
    double amount = 0;

    bool hasDay() const { return day != 0; }
    bool isReturn() const;
};

// Every sales record, in storage order, with the texts they use.
struct Ledger {
    std::vector<Sale> sales;
    std::vector<qint64> rowids; // each record's storage id, as sales
    QStringList customers;      // by Sale::customer; equal texts have one number
    QStringList numbers;
    QStringList names;

    // The stored date of a record as it reads (kept stored: few are ever shown).
    QString dateText(size_t sale) const;

    std::string storedDates;
    std::vector<quint32> dateEnds;
};

Ledger ReadLedger(ShopStore& store, Progress& progress = Progress::none());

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
std::vector<PeriodTotals> Summary(const Ledger& ledger, QDate from, QDate to, Period period);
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
std::vector<ProductTotals> ByAmount(const Ledger& ledger, QDate from, QDate to);
// The same, largest quantity first (then amount, then number).
std::vector<ProductTotals> ByQuantity(const Ledger& ledger, QDate from, QDate to);

// What a customer still owes: the 记账 sales, less the 记账 returns, which
// count apart as credits.
struct Due {
    QString customer;
    int records = 0;     // sales on account
    int returns = 0;     // returns on account
    double credited = 0; // what those returns took off (a positive amount)
    double owed = 0;
    QDate oldest; // the oldest open record's day
    QString oldestText;
};

// Customers who owe anything, largest first (then the oldest debt first); every date counts.
std::vector<Due> CustomerDues(const Ledger& ledger);

// Records left out of every date range because their date does not read as one ("不详", empty).
int Undated(const Ledger& ledger);

// A customer's 记账 records, in storage order.
std::vector<size_t> OnAccountRecordsOf(const Ledger& ledger, const QString& customer);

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
