/*
 * Draws Progress as one line on stderr, only when stderr is a terminal. begin pushes a total and
 * end pops it, so steps report against the innermost total. The destructor ends the line if
 * anything was drawn.
 */
#include "TerminalProgress.h"

#include <algorithm>
#include <cstdio>

#ifdef _WIN32
#include <io.h>
#define isatty _isatty
#define fileno _fileno
#else
#include <unistd.h>
#endif

TerminalProgress::TerminalProgress(QString task) : task_(std::move(task)), terminal_(isatty(fileno(stderr)) != 0) {}

TerminalProgress::~TerminalProgress() {
    if (shown_)
        std::fputs("\n", stderr);
}

void TerminalProgress::begin(qint64 total) {
    totals_.push_back(total);
}

void TerminalProgress::step(qint64 done) {
    // Redraws at most every 200 ms, the first step always; 42 of 100 shows 42%, clamped to 0–100.
    if (!terminal_ || (sinceShown_.isValid() && !sinceShown_.hasExpired(200)))
        return;
    sinceShown_.start();
    const qint64 total = totals_.empty() ? 0 : totals_.back();
    if (total > 0)
        show(QStringLiteral("%1 %2%").arg(task_).arg(std::clamp<qint64>(done * 100 / total, 0, 100)));
    else
        show(task_ + QStringLiteral(" …"));
}

void TerminalProgress::end() {
    if (!totals_.empty())
        totals_.pop_back();
}

void TerminalProgress::show(const QString& text) {
    std::fprintf(stderr, "\r%s\x1b[K", text.toLocal8Bit().constData());
    std::fflush(stderr);
    shown_ = true;
}
