#pragma once

#include "SqliteDB.h"

#include <QString>

#include <optional>
#include <vector>

// A line of a parked cart, as it stood in the cart.
struct HeldLine {
    QString number, name, price, quantity, amount, remark;
};

// A cart parked at the till (挂单): when, for whom, the operator's note and its lines.
struct HeldCart {
    qint64 id = 0;
    QString heldAt; // yyyy-MM-dd HH:mm:ss
    QString customer;
    QString note;
    std::vector<HeldLine> lines;
};

// The own tables of parked carts.
class HeldCartTables {
public:
    explicit HeldCartTables(SqliteDB& db) : db_(db) {}

    // The cart and its lines; cart.id is set.
    bool AddCart(HeldCart& cart);
    // Every parked cart with its lines, the oldest first.
    std::vector<HeldCart> Carts();
    std::optional<HeldCart> Cart(qint64 id);
    int Count();
    bool RemoveCart(qint64 id);

private:
    std::vector<HeldLine> linesOf(qint64 id);

    SqliteDB& db_;
};
