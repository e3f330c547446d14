#pragma once
// Whether a reason a message quotes is the system's: the text Qt gives for some error number
// (qt_error_string: the C library's strerror in the process's language, a few numbers in Qt's own words).
// A test checks a quoted reason so without assuming its language or its characters (a German reason holds
// parentheses).

#include <QString>
#include <QtGlobal>

inline bool IsSystemErrorText(const QString& Text)
{
    if (Text.isEmpty())
        return false;
    for (int number = 1; number < 256; ++number)
        if (qt_error_string(number) == Text)
            return true;
    return false;
}
