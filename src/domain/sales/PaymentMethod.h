#pragma once

#include <QString>

// How a sale is paid, and the state its records keep in 方式.
enum class PaymentMethod {
    Cash,      // 现款: paid on the spot, stored as "已结"
    OnAccount, // 记账: owed until marked settled
    Prepaid,   // 代扣: taken from the customer's prepaid balance
};

namespace PaymentState {
inline const QString kSettled = QStringLiteral("已结");
inline const QString kOnAccount = QStringLiteral("记账");
inline const QString kPrepaid = QStringLiteral("代扣");
} // namespace PaymentState

// The text a sales record stores for the method.
const QString& storedText(PaymentMethod method);
