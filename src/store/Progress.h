#pragma once

#include <QtGlobal>

// How long work tells how far it has come. The window's watcher shows a bar
// and lets the window repaint at each step; work run without a window (tests,
// tools) passes Progress::none().
class Progress {
public:
    virtual ~Progress() = default;
    // Work of total steps begins; 0 when the amount is not known. Scopes nest.
    virtual void begin(qint64 total) { Q_UNUSED(total); }
    // done steps of the innermost work are behind us.
    virtual void step(qint64 done) { Q_UNUSED(done); }
    virtual void end() {}
    // The work waits for other threads; the window may repaint meanwhile.
    virtual void waiting() {}

    // Reports nowhere.
    static Progress& none();
};

// begin() on construction, end() on leaving the scope.
class ProgressScope {
public:
    ProgressScope(Progress& progress, qint64 total) : progress_(progress) { progress_.begin(total); }
    ~ProgressScope() { progress_.end(); }
    ProgressScope(const ProgressScope&) = delete;
    ProgressScope& operator=(const ProgressScope&) = delete;

    void step(qint64 done) { progress_.step(done); }

private:
    Progress& progress_;
};
