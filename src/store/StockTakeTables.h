#pragma once

#include "SqliteDB.h"

#include <QHash>
#include <QString>

#include <optional>
#include <vector>

// One product on a stock take: its stock when the count began (or when it was
// first scanned), what was counted, and once applied, the change it made.
struct StockTakeLine {
    qint64 id = 0;
    int lineNo = 0;
    QString number;
    QString name;
    QString category;
    double expected = 0;
    std::optional<double> counted;  // none: not counted
    std::optional<double> unitCost; // the average cost when applied
    std::optional<double> change;   // what applying did to the stock
    std::optional<qint64> moveId;   // the stock movement it made
};

// A stock take (盘点单): what it covers, its state and, once applied, how the
// products not counted were taken.
struct StockTake {
    qint64 id = 0;
    QString startedAt; // yyyy-MM-dd HH:mm:ss
    QString scope;     // 全部商品, 分类：…, 扫码清单
    QString state;     // 盘点中, 已应用, 已作废
    QString appliedAt;
    bool uncountedAsZero = false;
    QString remark;
    std::vector<StockTakeLine> lines;
};

// A product's stock limits: at or below the lower one it is to be ordered, up to the upper one.
struct StockLimits {
    std::optional<double> lower;
    std::optional<double> upper;
};

// The own tables of stock takes and stock limits.
class StockTakeTables {
public:
    explicit StockTakeTables(SqliteDB& db) : db_(db) {}

    bool AddTake(StockTake& take);
    bool UpdateTake(const StockTake& take); // state, applied_at, uncounted_zero, remark
    bool AddLine(qint64 takeId, StockTakeLine& line);
    bool SetCounted(qint64 lineId, std::optional<double> counted);
    bool SetApplied(qint64 lineId, std::optional<double> unitCost, double change, std::optional<qint64> moveId);
    // Without lines; Take gives them, unless withLines is false.
    std::vector<StockTake> Takes();
    std::optional<StockTake> Take(qint64 id, bool withLines = true);
    std::optional<StockTakeLine> LineOf(qint64 takeId, const QString& number);
    int LastLineNo(qint64 takeId);

    std::optional<StockLimits> Limits(const QString& number);
    QHash<QString, StockLimits> AllLimits();
    bool SetLimits(const QString& number, const StockLimits& limits); // none for both drops them

    bool ClearLimits();

private:
    SqliteDB& db_;
};
