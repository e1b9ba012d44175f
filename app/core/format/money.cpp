#include "core/format/money.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace money {

namespace {

std::string printFixed(double value, int decimals)
{
    char buffer[512];
    const int length = std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    if (length < 0)
        return {};
    if (static_cast<std::size_t>(length) < sizeof buffer)
        return std::string(buffer, static_cast<std::size_t>(length));
    std::string big(static_cast<std::size_t>(length) + 1, '\0');
    std::snprintf(big.data(), big.size(), "%.*f", decimals, value);
    big.resize(static_cast<std::size_t>(length));
    return big;
}

// Adds one unit in the last place of a non-negative decimal text ("0.12" -> "0.13", "9.99" -> "10.00").
void incrementLastDigit(std::string &digits)
{
    for (auto i = digits.size(); i-- > 0;) {
        char &c = digits[i];
        if (c == '.')
            continue;
        if (c == '9') {
            c = '0';
            continue;
        }
        ++c;
        return;
    }
    digits.insert(digits.begin(), '1');
}

// A double lies exactly halfway between two neighbours at `decimals` places only when
// value * 2^(decimals + 1) is an odd integer (a tie needs a terminating 5 at the next place).
bool isExactTie(double magnitude, int decimals)
{
    const double scaled = std::ldexp(magnitude, decimals + 1);
    if (!std::isfinite(scaled) || scaled != std::floor(scaled))
        return false;
    return std::fmod(scaled, 2.0) == 1.0;
}

} // namespace

double roundHalfAwayFromZero(double amount)
{
    return std::round(amount);
}

QString toFixed(double amount, int decimals)
{
    if (decimals < 0)
        decimals = 0;
    if (decimals > 15)
        decimals = 15;
    if (!std::isfinite(amount))
        return QString::number(amount);

    const bool negative = std::signbit(amount);
    const double magnitude = std::fabs(amount);
    std::string text;
    if (isExactTie(magnitude, decimals)) {
        // printf rounds exact ties to even; print the one extra digit (a 5) and round up by hand.
        text = printFixed(magnitude, decimals + 1);
        text.pop_back();
        if (!text.empty() && text.back() == '.')
            text.pop_back();
        incrementLastDigit(text);
    } else {
        text = printFixed(magnitude, decimals);
    }

    const bool allZero = text.find_first_not_of("0.") == std::string::npos;
    if (negative && !allZero)
        text.insert(text.begin(), '-');
    return QString::fromStdString(text);
}

QString wholeAmount(double amount)
{
    return toFixed(amount, 0);
}

QString twoDecimals(double amount)
{
    return toFixed(amount, 2);
}

QString dollarsWhole(double amount)
{
    return QStringLiteral("$") + wholeAmount(amount);
}

QString dollarsTwoDecimals(double amount)
{
    return QStringLiteral("$") + twoDecimals(amount);
}

} // namespace money
