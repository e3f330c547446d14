#pragma once
// Text to number the way the program's variant values convert: a text written with the user's locale
// decimal separator is read with the program's format settings. There is no process-wide variant
// conversion to hook on Linux, so callers that convert texts of the user's locale call it directly.

#include "platform/FormatSettings.h"

#include <QChar>
#include <QString>

#include <cstdint>

constexpr uint32_t VariantStrToDoubleOk = 0;
constexpr uint32_t VariantStrToDoubleInvalidArg = 0x80070057;

// Replaces every LocaleDecimalSeparator by the decimal separator of Settings (when they differ) and reads
// the text with Settings. VariantStrToDoubleOk with Value set, or VariantStrToDoubleInvalidArg (Value
// untouched) for an empty or non-numeric text.
uint32_t VariantStrToDouble(
    const QString& Text, QChar LocaleDecimalSeparator, const TFormatSettings& Settings, double& Value);
// The same with the decimal separator of the user's locale (QLocale::system()).
uint32_t VariantStrToDouble(const QString& Text, const TFormatSettings& Settings, double& Value);
