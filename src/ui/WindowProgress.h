#pragma once

#include "store/Progress.h"

// Long work watched by the window: each piece of work shows in the status
// bar's progress bar, and every step lets the window repaint (throttled, with
// no user input delivered, so no handler starts in the middle of another).
class WindowProgress : public Progress {
public:
    void begin(qint64 total) override;
    void step(qint64 done) override;
    void end() override;
    void waiting() override;

    // The one watcher of the window.
    static WindowProgress& instance();
};
