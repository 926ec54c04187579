#include "Clock.h"

#include "OleDate.h"

// The current time from now(), converted to an OLE date number.
double Clock::nowOle() const {
    return OleDate::fromQDateTime(now());
}
