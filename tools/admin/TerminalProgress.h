#pragma once

#include "store/Progress.h"

#include <QElapsedTimer>
#include <QString>

#include <vector>

// Progress as one line on a terminal ("导入商品 42%"), rewritten in place a
// few times a second; nothing at all when the output goes to a file or a
// scheduler's log, so those hold only the outcome.
class TerminalProgress : public Progress {
public:
    explicit TerminalProgress(QString task);
    ~TerminalProgress() override;

    void begin(qint64 total) override;
    void step(qint64 done) override;
    void end() override;

private:
    void show(const QString& text);

    const QString task_;
    const bool terminal_;
    std::vector<qint64> totals_;
    QElapsedTimer sinceShown_;
    bool shown_ = false;
};
