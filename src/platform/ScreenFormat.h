#pragma once
// The screen format: DefaultFormatSettings() (FormatSettings.h), which every shown or typed number, date and
// time uses. It starts as TFormatSettings::Invariant(), which tools, hartsim and the test main keep; the
// program installs the user's regional settings (SystemFormatSettings()) at start. Nothing that writes a
// file, a device value, a line read back or the probe's output may take it: those pass their own or the
// invariant settings.

#include "platform/FormatSettings.h"

#include <QString>

class QLocale;

// The conventions of Locale, translated into the platform's format language (SystemFormatSettings() is
// FormatSettingsOf(QLocale::system())).
TFormatSettings FormatSettingsOf(const QLocale& Locale);

// A shown number: fixed notation with Decimals decimals in the screen format, its decimal separator
// ("2,400" for 2.4 and 3 under a decimal comma), no grouping.
QString ScreenFixed(double Value, int Decimals);
