/*
 * Maps each PaymentMethod to the state text its records store; any other value falls back to the
 * settled text.
 */
#include "domain/sales/PaymentMethod.h"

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
