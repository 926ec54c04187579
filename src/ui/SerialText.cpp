#include "SerialText.h"

#include <vector>

const QString& SerialText(int n) {
    static std::vector<QString> made;
    if (n < 1) { // not a serial number; made each time
        static QString other;
        other = QString::number(n);
        return other;
    }
    while (made.size() < size_t(n))
        made.push_back(QString::number(made.size() + 1));
    return made[size_t(n) - 1];
}
