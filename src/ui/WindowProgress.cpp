/*
 * Implements Progress as a stack of WorkProgress scopes: begin pushes one, end pops the innermost,
 * and step updates the innermost before letting events run. An end or step with nothing open
 * leaves the stack unchanged.
 */
#include "WindowProgress.h"

#include "EventPump.h"
#include "WorkProgress.h"

#include <memory>
#include <vector>

namespace {
std::vector<std::unique_ptr<WorkProgress>>& scopes() {
    static std::vector<std::unique_ptr<WorkProgress>> open;
    return open;
}
} // namespace

void WindowProgress::begin(qint64 total) {
    scopes().push_back(std::make_unique<WorkProgress>(total));
}

void WindowProgress::step(qint64 done) {
    if (!scopes().empty())
        scopes().back()->setDone(done);
    PumpEvents();
}

void WindowProgress::waiting() {
    PumpEvents();
}

void WindowProgress::end() {
    if (!scopes().empty())
        scopes().pop_back();
}

WindowProgress& WindowProgress::instance() {
    static WindowProgress watcher;
    return watcher;
}
