#include "platform/FloatDecimal.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

// Adds one unit in the last place of a digit string; true when the carry ran off the front.
bool incrementDigits(std::string& digits)
{
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return false;
        }
        *it = '0';
    }
    return true;
}

TFloatRec zeroRec()
{
    return TFloatRec {};
}

} // namespace

TFloatRec FloatToDecimal(double Value, int Precision, int Decimals)
{
    TFloatRec rec;
    if (std::isnan(Value)) {
        rec.Kind = TFloatRec::TKind::NaN;
        return rec;
    }
    if (std::isinf(Value)) {
        rec.Kind = Value > 0 ? TFloatRec::TKind::PositiveInfinity : TFloatRec::TKind::NegativeInfinity;
        return rec;
    }
    if (Value == 0)
        return zeroRec();

    // "d.ddddddddddddddddde[+-]xx", as printf's "%.17e" in the C locale: to_chars never follows the process
    // locale (printf writes the locale's decimal point, two bytes in some).
    char buffer[64];
    const auto written = std::to_chars(
        buffer, buffer + sizeof buffer, std::fabs(Value), std::chars_format::scientific, MaxFloatDigits - 1);
    std::string digits(1, buffer[0]);
    digits.append(buffer + 2, MaxFloatDigits - 1);
    const char* exponentText = buffer + 2 + (MaxFloatDigits - 1) + 1;
    if (*exponentText == '+')
        ++exponentText;
    int exponent = 0;
    std::from_chars(exponentText, written.ptr, exponent);
    ++exponent;

    const long long wanted = std::min<long long>(
        std::clamp(Precision, 1, MaxFloatDigits), static_cast<long long>(exponent) + std::max(Decimals, 0));
    if (wanted < 0)
        return zeroRec();
    rec.Negative = Value < 0;
    rec.Exponent = exponent;
    const auto keep = static_cast<size_t>(wanted);
    const bool roundUp = keep < digits.size() && digits[keep] >= '5';
    digits.resize(keep);
    if (roundUp && incrementDigits(digits)) {
        // All nines (or nothing kept): the carry becomes a new leading digit.
        digits.insert(digits.begin(), '1');
        digits.resize(std::max<size_t>(keep, 1));
        ++rec.Exponent;
    }
    while (!digits.empty() && digits.back() == '0')
        digits.pop_back();
    if (digits.empty())
        return zeroRec();
    rec.Digits = std::move(digits);
    return rec;
}
