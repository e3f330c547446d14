#pragma once
// Number, date and time conventions every text conversion of the platform layer takes explicitly.
// The screen uses the program-wide default; file readers and writers pass the file's own settings
// instead of changing the default, so the bytes they produce never depend on the user's locale and
// nothing is left changed when a file operation fails.

#include <QChar>
#include <QString>

#include <array>

struct TFormatSettings {
    // A null character means "none": no thousands grouping, no separator written.
    QChar DecimalSeparator = u'.';
    QChar ThousandSeparator = u',';
    QChar ListSeparator = u',';
    QChar DateSeparator = u'/';
    QChar TimeSeparator = u':';
    // Date and time patterns in the platform's format language (see FormatDateTime).
    QString ShortDateFormat = QStringLiteral("MM/dd/yyyy");
    QString LongDateFormat = QStringLiteral("dddd, dd MMMMM yyyy HH:mm:ss");
    QString ShortTimeFormat = QStringLiteral("HH:mm");
    QString LongTimeFormat = QStringLiteral("HH:mm:ss");
    QString TimeAMString = QStringLiteral("AM");
    QString TimePMString = QStringLiteral("PM");
    std::array<QString, 12> ShortMonthNames;
    std::array<QString, 12> LongMonthNames;
    // Indexed by day of week - 1, Sunday first.
    std::array<QString, 7> ShortDayNames;
    std::array<QString, 7> LongDayNames;
    // A two-digit year read from text lands within this many years before the current year (0: the
    // current century).
    int TwoDigitYearCenturyWindow = 50;

    TFormatSettings();

    // Locale-independent conventions: '.' decimal, ',' thousands and list, "MM/dd/yyyy", "HH:mm:ss",
    // English names.
    static TFormatSettings Invariant();
};

// The program-wide settings the screen uses; starts as TFormatSettings::Invariant() so that results do
// not depend on the machine until the program installs the user's settings. Change it from the main
// thread only.
TFormatSettings& DefaultFormatSettings();
void SetDefaultFormatSettings(const TFormatSettings& Settings);

// The user's regional conventions as the system locale gives them, translated into the platform's
// format language.
TFormatSettings SystemFormatSettings();
