/*
 * Keeps parked carts in two tables: one header row per cart, and line rows that carry the header's
 * id and a line number. AddCart writes the header first, takes its rowid as the cart's id, and
 * then writes the lines. The reading methods fetch headers first and then each cart's lines in
 * line order. RemoveCart deletes the lines before the header.
 */
#include "HeldCartTables.h"

#include "SqlQuery.h"

bool HeldCartTables::AddCart(HeldCart& cart) {
    SqlQuery add(db_, "INSERT INTO xssj_held_cart (held_at, customer, note) VALUES (?, ?, ?)");
    if (!add.bind(1, cart.heldAt).bind(2, cart.customer).bind(3, cart.note).run())
        return false;
    // The header's rowid becomes cart.id and every line's cart_id, so it is read straight after
    // the header insert, before any line insert changes the last rowid.
    cart.id = db_.LastInsertRowid();
    // Lines are numbered 1, 2, 3 … in the order of cart.lines, which is the order linesOf returns
    // them in; the first failed line returns false and leaves the rows already written.
    qint64 lineNo = 0;
    for (const HeldLine& line : cart.lines) {
        SqlQuery addLine(db_, "INSERT INTO xssj_held_line (cart_id, line_no, product_number, product_name, price, "
                              "quantity, amount, remark) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
        if (!addLine.bind(1, cart.id)
                 .bind(2, ++lineNo)
                 .bind(3, line.number)
                 .bind(4, line.name)
                 .bind(5, line.price)
                 .bind(6, line.quantity)
                 .bind(7, line.amount)
                 .bind(8, line.remark)
                 .run())
            return false;
    }
    return true;
}

std::vector<HeldLine> HeldCartTables::linesOf(qint64 id) {
    std::vector<HeldLine> lines;
    SqlQuery read(db_, "SELECT product_number, product_name, price, quantity, amount, remark FROM xssj_held_line "
                       "WHERE cart_id = ? ORDER BY line_no");
    read.bind(1, id);
    // Columns are taken by position in the SELECT, which follows HeldLine's field order: number,
    // name, price, quantity, amount, remark.
    while (read.next())
        lines.push_back({read.text(0), read.text(1), read.text(2), read.text(3), read.text(4), read.text(5)});
    return lines;
}

std::vector<HeldCart> HeldCartTables::Carts() {
    std::vector<HeldCart> carts;
    {
        // The header statement is finished inside its own block before any cart's lines are read
        // with another statement.
        SqlQuery read(db_, "SELECT id, held_at, customer, note FROM xssj_held_cart ORDER BY id");
        while (read.next())
            carts.push_back({read.integer(0), read.text(1), read.text(2), read.text(3), {}});
    }
    for (HeldCart& cart : carts)
        cart.lines = linesOf(cart.id);
    return carts;
}

std::optional<HeldCart> HeldCartTables::Cart(qint64 id) {
    std::optional<HeldCart> cart;
    {
        SqlQuery read(db_, "SELECT id, held_at, customer, note FROM xssj_held_cart WHERE id = ?");
        if (read.bind(1, id).next())
            cart = HeldCart{read.integer(0), read.text(1), read.text(2), read.text(3), {}};
    }
    // An unknown id gives an empty optional and runs no line query.
    if (cart)
        cart->lines = linesOf(id);
    return cart;
}

int HeldCartTables::Count() {
    SqlQuery count(db_, "SELECT count(*) FROM xssj_held_cart");
    // count(*) always yields one row, so 0 here means either no carts or a failed step.
    return count.next() ? int(count.integer(0)) : 0;
}

bool HeldCartTables::RemoveCart(qint64 id) {
    SqlQuery lines(db_, "DELETE FROM xssj_held_line WHERE cart_id = ?");
    SqlQuery cart(db_, "DELETE FROM xssj_held_cart WHERE id = ?");
    // The && stops at the first failed delete: lines go first, and the cart row stays when
    // deleting its lines fails.
    return lines.bind(1, id).run() && cart.bind(1, id).run();
}
