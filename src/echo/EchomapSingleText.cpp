#include "echo/EchomapSingleText.h"

#include "platform/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

QString EchomapSingleText(float Value, QChar DecimalSeparator)
{
    if (!std::isfinite(Value))
        return GeneralFloatText(Value, DecimalSeparator);
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer - 1, Value);
    *result.ptr = '\0';
    return GeneralFloatText(std::strtod(buffer, nullptr), DecimalSeparator);
}
