#pragma once

#include <QString>

// Money as the screens show it and the API receives it.
//  - Amounts are plain doubles; nothing here changes the value that is sent.
//  - Rounding is half away from zero (2.5 -> 3, -2.5 -> -3), also at a decimal place.
//  - Text has a '.' decimal point and never a thousands separator, whatever the locale.
namespace money {

// The nearest whole number, halves away from zero.
double roundHalfAwayFromZero(double amount);

// The amount with exactly `decimals` decimals (0 to 15), rounded half away from zero
// on the amount's exact binary value. Never prints "-0" or "-0.00".
QString toFixed(double amount, int decimals);

// "618" for 617.5.
QString wholeAmount(double amount);

// "617.50" for 617.5.
QString twoDecimals(double amount);

// "$618" for 617.5.
QString dollarsWhole(double amount);

// "$617.50" for 617.5.
QString dollarsTwoDecimals(double amount);

} // namespace money
