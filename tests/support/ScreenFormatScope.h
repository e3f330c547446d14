#pragma once
// The program's screen number format with other separators for a part of a test (the test main keeps the
// invariant one), restored when the object goes.

#include "platform/FormatSettings.h"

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
