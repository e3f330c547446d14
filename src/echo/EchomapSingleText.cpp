/*
 * Formats a single by way of its shortest decimal: that text is read back as a double, whose
 * general form then shows no widening digits.
 */
#include "echo/EchomapSingleText.h"

#include "platform/NumberText.h"

#include <charconv>
#include <cmath>

QString EchomapSingleText(float Value, QChar DecimalSeparator)
{
    if (!std::isfinite(Value))
        return GeneralFloatText(Value, DecimalSeparator);
    // to_chars and from_chars, unlike strtod, take "." whatever the process locale.
    char buffer[32];
    // Value must stay a float here, as the double overload would write 0.1f as
    // 0.10000000149011612.
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, Value);
    double shortest = Value;
    std::from_chars(buffer, written.ptr, shortest);
    return GeneralFloatText(shortest, DecimalSeparator);
}
