/*
 * Supplies the shared do-nothing Progress for work run without a window.
 */
#include "Progress.h"

Progress& Progress::none() {
    static Progress silent;
    return silent;
}
