#pragma once
// Shared helpers of the control tests: pictures of controls for a person to look at, a beep counter and
// the program-wide number format set for one test.

#include "controls/ControlEx.h"
#include "platform/FormatSettings.h"
#include "support/Shots.h"

#include <QDir>
#include <QWidget>

#include <ostream>

// Counts the beeps of refused input while it lives.
class TBeepCounter {
public:
    TBeepCounter()
        : FSaved(ErrorBeepHook())
    {
        ErrorBeepHook() = [this] { ++Count; };
    }
    ~TBeepCounter() { ErrorBeepHook() = FSaved; }
    int Count = 0;

private:
    std::function<void()> FSaved;
};

// Sets the program-wide number separators while it lives.
class TFormatScope {
public:
    TFormatScope(QChar Decimal, QChar Thousand)
        : FSaved(DefaultFormatSettings())
    {
        TFormatSettings settings = FSaved;
        settings.DecimalSeparator = Decimal;
        settings.ThousandSeparator = Thousand;
        SetDefaultFormatSettings(settings);
    }
    ~TFormatScope() { SetDefaultFormatSettings(FSaved); }

private:
    TFormatSettings FSaved;
};

// Readable texts in failure messages.
inline void PrintTo(const QString& Text, std::ostream* Out)
{
    *Out << '"' << Text.toStdString() << '"';
}
