#pragma once
// Number texts as the program's files store them: integers in decimal (or "$"/"0x" hexadecimal, which
// older files may hold), floating-point numbers in the general form with 15 significant digits
// and an explicitly given decimal separator. Readers and writers of a file pass the file's own separator, so
// the bytes never depend on the screen's settings.

#include <QChar>
#include <QString>

#include <cstdint>
#include <optional>

// The value of Text as a 32-bit signed integer: optional sign, decimal digits, or hexadecimal digits after
// "$" or "0x" (which cover the whole 32 bits: "$FFFFFFFF" is -1). Blanks around the number are ignored.
// nullopt for anything else, including an empty text and a value outside the 32-bit range.
std::optional<int32_t> ParseIntegerText(const QString& Text);

// The value of Text as a double: optional sign, digits with at most one DecimalSeparator, optional exponent
// ("E" or "e", optional sign, digits). Blanks around the number are ignored. The texts GeneralFloatText
// writes for the non-finite values ("NAN", "INF", "-INF") read as those values, and the largest double
// written with 15 digits reads as the largest double. nullopt for anything else, for example "1.5" when
// the separator is ",".
std::optional<double> ParseFloatText(const QString& Text, QChar DecimalSeparator);

// Value in the general form: at most 15 significant digits, no trailing zeros, fixed notation while the
// integer part has at most 15 digits and the magnitude is at least 0.00001, otherwise "d.dddE-x"
// ("1E20", "1.5E-7"). Non-finite values give "NAN", "INF" and "-INF".
QString GeneralFloatText(double Value, QChar DecimalSeparator);
