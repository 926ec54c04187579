#pragma once

class ShopStore;
class SqliteDB;

// A shop that has used the program for years, from a fixed seed: products in
// categories, customers with top-ups, and sales over three years, every value
// stored as the program stores it.
struct ShopSize {
    int products = 20000;
    int productCategories = 50;
    int customers = 2000;
    int customerCategories = 20;
    int topUps = 20000;
    int sales = 200000;
};

bool GenerateShop(SqliteDB& db, const ShopSize& size);

// The same shop as it stands when its goods have come in through the program
// from the start: 20 suppliers' 1,500 deliveries of 20 lines over the three
// years, an average and last cost for each product but every eleventh, and
// each sales record's cost as stored at checkout (unknown for those products).
bool GenerateGoodsIn(ShopStore& store);
