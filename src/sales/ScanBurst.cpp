#include "ScanBurst.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

ScanBurst::ScanBurst(QWidget& page, QLineEdit& code, std::function<void()> scanned, int gapMs)
    : QObject(&page), page_(page), code_(code), scanned_(std::move(scanned)), gapMs_(gapMs) {
    clock_.start();
    qApp->installEventFilter(this);
}

void ScanBurst::begin(QWidget* focus) {
    typed_.clear();
    box_ = qobject_cast<QLineEdit*>(focus);
    if (box_) {
        boxBefore_ = box_->text();
        cursorBefore_ = box_->cursorPosition();
    }
}

bool ScanBurst::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return false;
    // Once per key: the widget with the focus, not the parents an ignored key travels on to.
    QWidget* focus = QApplication::focusWidget();
    if (watched != focus || !page_.isVisible() || !page_.isAncestorOf(focus))
        return false;
    if (focus == &code_) {
        forget(); // the code box takes its scans itself
        return false;
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    const qint64 now = clock_.elapsed();
    const bool inTime = !typed_.isEmpty() && now - lastKey_ <= gapMs_;
    switch (key->key()) {
    case Qt::Key_Shift: // a scanner holds Shift for capitals
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_Meta:
        return false;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!inTime || typed_.size() < kShortest) {
            forget();
            return false;
        }
        break;
    default: {
        const QString text = key->text();
        const bool printable = text.size() == 1 && text.at(0).isPrint() &&
                               !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
        if (!printable) {
            forget();
            return false;
        }
        if (!inTime)
            begin(focus);
        typed_ += text;
        lastKey_ = now;
        return false;
    }
    }
    // A scan: what it typed elsewhere is taken back, and the code box scans it.
    if (box_ && box_->text() != boxBefore_) {
        box_->setText(boxBefore_);
        box_->setCursorPosition(cursorBefore_);
    }
    code_.setText(typed_);
    forget();
    code_.setFocus();
    scanned_();
    return true;
}
