#pragma once

#include <QList>
#include <QString>

#include <functional>

class QLabel;
class QWidget;

// The till from the keyboard: an F-key for each action of the sales page
// (the buttons keep their captions; the keys are named beside them and in the
// list F1 shows over the page). Keys act only while the sales page is shown.
class TillKeys {
public:
    struct Key {
        int key;        // Qt::Key_F1 …
        QString name;   // "F12"
        QString action; // "结账"
        std::function<void()> run;
    };

    // page: where the keys act; hint: the label beside the buttons that names the main keys.
    TillKeys(QWidget& page, QLabel& hint, const QList<Key>& keys);

    // F1: the list of every key over the page; F1 again, Esc or a click closes it.
    void ToggleHelp();
    bool helpShown() const;

private:
    QWidget& page_;
    QLabel* help_;
};
