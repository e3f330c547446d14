#pragma once
// Shared by the formatting tests: readable QString failures, the conventions of a decimal-comma file,
// and the message of an expected exception.

#include "platform/FormatSettings.h"

#include <QString>

#include <ostream>

// Lets GoogleTest show QString values as text in failure messages instead of UTF-16 code units.
inline void PrintTo(const QString& value, std::ostream* os)
{
    *os << '"' << value.toStdString() << '"';
}

// The conventions of a file written on a machine with a decimal comma.
inline TFormatSettings commaSettings()
{
    TFormatSettings s;
    s.DecimalSeparator = u',';
    s.ThousandSeparator = u'.';
    s.ListSeparator = u';';
    return s;
}

// The message of the E that call raises, or a marker text when it raises nothing.
template <class E, class F> QString thrownMessage(F&& call)
{
    try {
        call();
    } catch (const E& e) {
        return e.Message();
    }
    return QStringLiteral("<nothing thrown>");
}
