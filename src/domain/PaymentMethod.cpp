/*
 * Maps each payment method to the text stored in sale records and back. A value outside the enum
 * is stored as settled, and stored text matching none of the three states gives no method.
 */
#include "PaymentMethod.h"

const QString& storedText(PaymentMethod method) {
    switch (method) {
    case PaymentMethod::Cash:
        return PaymentState::kSettled;
    case PaymentMethod::OnAccount:
        return PaymentState::kOnAccount;
    case PaymentMethod::Prepaid:
        return PaymentState::kPrepaid;
    }
    return PaymentState::kSettled;
}

std::optional<PaymentMethod> paymentMethodOf(const QString& stored) {
    if (stored == PaymentState::kSettled)
        return PaymentMethod::Cash;
    if (stored == PaymentState::kOnAccount)
        return PaymentMethod::OnAccount;
    if (stored == PaymentState::kPrepaid)
        return PaymentMethod::Prepaid;
    return std::nullopt;
}
