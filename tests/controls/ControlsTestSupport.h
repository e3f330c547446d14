#pragma once
// Shared helpers of the control tests: pictures of controls for a person to look at, a beep counter and
// the program-wide number format set for one test.

#include "controls/ControlEx.h"
#include "platform/FormatSettings.h"
#include "support/ScreenFormatScope.h"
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

// Readable texts in failure messages.
inline void PrintTo(const QString& Text, std::ostream* Out)
{
    *Out << '"' << Text.toStdString() << '"';
}
