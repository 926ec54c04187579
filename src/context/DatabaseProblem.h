#pragma once

#include "domain/shop/Reconciliation.h"
#include "store/DatabaseCheck.h"

#include <QString>

class AppContext;

// What the operator is told about a problem with xssj.db; empty for None.
QString DatabaseProblemText(const DatabaseCheck& check, const QString& path);

// Tells the operator of any problem start-up's check of xssj.db found.
void ReportDatabaseProblem(AppContext& ctx, const DatabaseCheck& check);

// After xssj.db could not be opened in the middle of work (deleted, replaced
// by something else, or held by another program): says why, once, until the
// file can be opened again.
void ReportUnreachableDatabase(AppContext& ctx);

// The operator's name for one of the program's own tables; empty for the
// ones that only keep the others in order.
QString OwnTableLabel(const QString& table);

// Makes the program's own tables ready on xssj.db at start-up and tells the
// operator what needs telling: false (the program ends) when a newer program
// wrote them; a note when returns were tied by guess or ties were lost.
bool PrepareOwnTables(AppContext& ctx);
