#pragma once
// Runs part of a test under another locale as the program takes one from its environment at start: the
// C library's (setlocale LC_ALL, which strtod, printf and strerror follow), Qt's default locale
// (QLocale()) and the program's screen format (DefaultFormatSettings()), so that nothing a file holds may
// follow what the screen shows. The regional settings the settings files record in Auto mode (QLocale::system()) are
// read from the environment once and stay; a test that needs other ones sets them on the file component.
//
// The locales the tests use are built into the build folder (tests/support/make-test-locales, the target
// levra_test_locales): when the environment names no LOCPATH, that folder is searched while the locale is
// set. Both locales and LOCPATH are restored when the object goes.

#include "platform/FormatSettings.h"

#include <QLocale>
#include <QString>

#include <string>

// The folder make-test-locales builds into.
QString TestLocaleFolder();

class TScopedProcessLocale {
public:
    // Name as setlocale takes it ("de_DE.UTF-8", "C").
    explicit TScopedProcessLocale(const char* Name);
    ~TScopedProcessLocale();
    TScopedProcessLocale(const TScopedProcessLocale&) = delete;
    TScopedProcessLocale& operator=(const TScopedProcessLocale&) = delete;

    // False when the locale is neither on the system nor in the test folder; nothing was changed then.
    bool IsSet() const { return FSet; }
    // For a test's skip: the locale that could not be set and where it was looked for.
    std::string NotSetReason() const;

private:
    std::string FName;
    std::string FSavedLocale;
    QLocale FSavedDefault;
    TFormatSettings FSavedScreenFormat = DefaultFormatSettings();
    bool FSearchPathSet = false;
    bool FSet = false;
};
