#pragma once

#include "Progress.h"
#include "SqliteTable.h"

// Visits the records of an open cursor: record 1, the record count, records
// 1..count in storage order with Skip. visit returns false to leave early (the
// cursor then still stands on that record). Never opens or closes anything,
// so it is safe inside a transaction.
template <typename Visit> bool VisitRecords(SqliteTable& cursor, Visit visit, Progress& progress = Progress::none()) {
    cursor.GoFirst();
    const int count = cursor.RecordCount();
    ProgressScope scope(progress, count);
    for (int n = 1; n <= count; ++n, cursor.Skip()) {
        scope.step(n);
        if (!visit())
            return false;
    }
    return true;
}

// Deletes every record of an open cursor for which matches() is true, visiting
// each record once (after a delete the same number holds the next record).
// False as soon as a delete fails. Safe inside a transaction.
template <typename Matches>
bool DeleteMatching(SqliteTable& cursor, Matches matches, Progress& progress = Progress::none()) {
    cursor.GoFirst();
    const int count = cursor.RecordCount();
    ProgressScope scope(progress, count);
    for (int visited = 0; visited < count; ++visited) {
        scope.step(visited);
        if (matches()) {
            const int n = cursor.RecordNumber();
            if (!cursor.DeleteCurrent())
                return false;
            cursor.GoTo(n);
        } else {
            cursor.Skip();
        }
    }
    return true;
}
