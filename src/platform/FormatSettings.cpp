#include "platform/FormatSettings.h"

#include "platform/ScreenFormat.h"

#include <QLocale>

namespace {

constexpr std::array<const char*, 12> EnglishShortMonths
    = { "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec" };
constexpr std::array<const char*, 12> EnglishLongMonths = { "January", "February", "March", "April", "May", "June",
    "July", "August", "September", "October", "November", "December" };
constexpr std::array<const char*, 7> EnglishShortDays = { "Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat" };
constexpr std::array<const char*, 7> EnglishLongDays
    = { "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday" };

template <size_t N> std::array<QString, N> namesOf(const std::array<const char*, N>& source)
{
    std::array<QString, N> names;
    for (size_t i = 0; i < N; ++i)
        names[i] = QString::fromLatin1(source[i]);
    return names;
}

// The English names, made once: every default record shares their text instead of allocating 38 strings
// (number parsing makes a record per value, so a large file's load made millions of them).
struct TEnglishNames {
    std::array<QString, 12> ShortMonths = namesOf(EnglishShortMonths);
    std::array<QString, 12> LongMonths = namesOf(EnglishLongMonths);
    std::array<QString, 7> ShortDays = namesOf(EnglishShortDays);
    std::array<QString, 7> LongDays = namesOf(EnglishLongDays);
};

const TEnglishNames& englishNames()
{
    static const TEnglishNames names;
    return names;
}

// Copies a quoted literal of a Qt pattern unchanged; returns the index after it.
qsizetype copyQuoted(const QString& pattern, qsizetype i, QString& out)
{
    const qsizetype end = pattern.indexOf(u'\'', i + 1);
    const qsizetype stop = end < 0 ? pattern.size() : end + 1;
    out += pattern.mid(i, stop - i);
    return stop;
}

// Translates a Qt date or time pattern into the platform's format language. The two agree on d, M, y,
// s, z and quoted text; they differ in hours (Qt's H is the 24-hour clock, which is the platform's h
// unless an am/pm marker is present), minutes (written n, so that they never read as months), the
// am/pm marker and the time zone, which the platform has no letter for.
QString translateQtPattern(const QString& pattern, bool isTime)
{
    QString out;
    qsizetype i = 0;
    while (i < pattern.size()) {
        const QChar c = pattern.at(i);
        if (c == u'\'') {
            i = copyQuoted(pattern, i, out);
        } else if (c == u'A' || c == u'a') {
            out += QStringLiteral("AMPM");
            i += (i + 1 < pattern.size() && pattern.at(i + 1).toUpper() == u'P') ? 2 : 1;
        } else if (c == u't') {
            while (i < pattern.size() && pattern.at(i) == u't')
                ++i;
            while (out.endsWith(u' '))
                out.chop(1);
        } else if (c == u'H') {
            out += u'h';
            ++i;
        } else if (isTime && c == u'm') {
            out += u'n';
            ++i;
        } else {
            out += c;
            ++i;
        }
    }
    return out.trimmed();
}

// The first character of a pattern that separates its fields, or the fallback.
QChar separatorOf(const QString& pattern, QChar fallback)
{
    bool quoted = false;
    for (const QChar c : pattern) {
        if (c == u'\'' || c == u'"')
            quoted = !quoted;
        else if (!quoted && !c.isLetter() && !c.isSpace())
            return c;
    }
    return fallback;
}

} // namespace

TFormatSettings::TFormatSettings()
    : ShortMonthNames(englishNames().ShortMonths)
    , LongMonthNames(englishNames().LongMonths)
    , ShortDayNames(englishNames().ShortDays)
    , LongDayNames(englishNames().LongDays)
{
}

TFormatSettings TFormatSettings::Invariant()
{
    return TFormatSettings();
}

TFormatSettings& DefaultFormatSettings()
{
    static TFormatSettings settings = TFormatSettings::Invariant();
    return settings;
}

void SetDefaultFormatSettings(const TFormatSettings& Settings)
{
    DefaultFormatSettings() = Settings;
}

TFormatSettings SystemFormatSettings()
{
    return FormatSettingsOf(QLocale::system());
}

TFormatSettings FormatSettingsOf(const QLocale& Locale)
{
    TFormatSettings s;
    const QString decimal = Locale.decimalPoint();
    const QString group = Locale.groupSeparator();
    s.DecimalSeparator = decimal.isEmpty() ? QChar(u'.') : decimal.at(0);
    s.ThousandSeparator = group.isEmpty() ? QChar() : group.at(0);
    // The locale has no list separator; the usual regional choice avoids the decimal separator.
    s.ListSeparator = s.DecimalSeparator == u',' ? QChar(u';') : QChar(u',');
    s.ShortDateFormat = translateQtPattern(Locale.dateFormat(QLocale::ShortFormat), false);
    s.LongDateFormat = translateQtPattern(Locale.dateFormat(QLocale::LongFormat), false);
    s.ShortTimeFormat = translateQtPattern(Locale.timeFormat(QLocale::ShortFormat), true);
    s.LongTimeFormat = translateQtPattern(Locale.timeFormat(QLocale::LongFormat), true);
    s.DateSeparator = separatorOf(s.ShortDateFormat, u'/');
    s.TimeSeparator = separatorOf(s.LongTimeFormat, u':');
    s.TimeAMString = Locale.amText();
    s.TimePMString = Locale.pmText();
    for (int m = 1; m <= 12; ++m) {
        s.ShortMonthNames[m - 1] = Locale.monthName(m, QLocale::ShortFormat);
        s.LongMonthNames[m - 1] = Locale.monthName(m, QLocale::LongFormat);
    }
    for (int d = 1; d <= 7; ++d) {
        const int index = d % 7; // Qt counts from Monday = 1; the platform from Sunday = 0.
        s.ShortDayNames[index] = Locale.dayName(d, QLocale::ShortFormat);
        s.LongDayNames[index] = Locale.dayName(d, QLocale::LongFormat);
    }
    return s;
}
