#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QLineEdit;
class QWidget;

// A scanner types a code faster than any hand: at least four characters, each
// within a few tens of milliseconds of the one before, then Enter. Such a
// burst on the sales page is a scan wherever the focus is: its characters are
// taken back from the box that got them (the quantity, the price, the remark)
// and go to the code box, and its Enter scans instead of adding to the cart.
// Typing by hand goes where it always went.
class ScanBurst : public QObject {
    Q_OBJECT

public:
    // gapMs: the longest pause between a burst's keys (a setting of this computer).
    ScanBurst(QWidget& page, QLineEdit& code, std::function<void()> scanned, int gapMs);

    static constexpr int kShortest = 4;
    static constexpr int kDefaultGapMs = 30;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void begin(QWidget* focus);
    void forget() { typed_.clear(); }

    QWidget& page_;
    QLineEdit& code_;
    std::function<void()> scanned_;
    const int gapMs_;
    QElapsedTimer clock_;
    qint64 lastKey_ = 0;
    QString typed_; // the burst so far
    // The box the burst's first key went to, and what it held before.
    QPointer<QLineEdit> box_;
    QString boxBefore_;
    int cursorBefore_ = 0;
};
