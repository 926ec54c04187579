#pragma once

#include "store/Schema.h"

#include <QString>

// A new shop's database, as xssj-newdb and an installed program's first start
// make it: the empty tables and settings, and a walk-in customer "散客"
// (category "默认", paying no prepaid money), so that a first sale has somebody
// to sell to.
namespace NewShop {

inline const QString kWalkInCustomer = QStringLiteral("散客");
inline const QString kDefaultCategory = QStringLiteral("默认");

// Creates the file as Schema::CreateDatabaseFile does (never over anything
// that holds the name); `more` fills it further (a demo shop) before it takes
// its name.
bool Create(const QString& path, QString* error = nullptr, const Schema::Filler& more = {});

} // namespace NewShop
