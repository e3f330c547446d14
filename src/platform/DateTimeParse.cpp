/*
 * Parses dates and times from text, following the separators, field order and AM/PM markers of the
 * format settings. Each TryStrTo function builds a TDateScanner, whose Date and Time move one
 * shared cursor through Number, Char and Word, and then requires AtEnd so that trailing text is
 * refused. The caller's Value is written only on success. The StrTo functions wrap these and throw
 * EConvertError instead of returning false.
 */
#include "platform/Clock.h"
#include "platform/TDateTime.h"
#include "platform/TObject.h"

namespace {

enum class TDateOrder { MDY, DMY, YMD };

// The order of the fields is that of the first day, month or year letter of the short date format.
TDateOrder dateOrderOf(const QString& format)
{
    // The first matching letter decides, so "dd.mm.yyyy" gives DMY; a format with none of them
    // counts as MDY.
    for (const QChar c : format) {
        switch (c.toUpper().unicode()) {
        case 'D':
            return TDateOrder::DMY;
        case 'M':
            return TDateOrder::MDY;
        case 'Y':
            return TDateOrder::YMD;
        default:
            break;
        }
    }
    return TDateOrder::MDY;
}

// Reads the program's clock, so the result follows a clock put in place by SetClock.
int currentYear()
{
    uint16_t year = 0, month = 0, day = 0;
    DecodeDate(Now(), year, month, day);
    return year;
}

// A cursor over the text with the platform's scanning rules: blanks before every field are skipped.
class TDateScanner {
public:
    TDateScanner(const QString& text, const TFormatSettings& settings)
        : FText(text)
        , FSettings(settings)
    {
    }

    bool AtEnd() const { return FPos >= FText.size(); }

    void SkipBlanks()
    {
        while (FPos < FText.size() && FText.at(FPos) == u' ')
            ++FPos;
    }

    // Reads digits until the number reaches four digits' worth; length is the count of digits read.
    bool Number(int& value, int& length)
    {
        SkipBlanks();
        const qsizetype start = FPos;
        int n = 0;
        // The limit keeps n at 9999 or less, so a long run of digits cannot overflow: "20240105"
        // reads 2024 and leaves 0105 for the next field.
        while (FPos < FText.size() && FText.at(FPos) >= u'0' && FText.at(FPos) <= u'9' && n < 1000)
            n = n * 10 + (FText.at(FPos++).unicode() - '0');
        length = static_cast<int>(FPos - start);
        value = n;
        return length > 0;
    }

    bool Char(QChar c)
    {
        SkipBlanks();
        // A null separator in the settings matches nothing. Blanks stay skipped even when the
        // match fails.
        if (c.isNull() || FPos >= FText.size() || FText.at(FPos) != c)
            return false;
        ++FPos;
        return true;
    }

    bool Word(const QString& word)
    {
        SkipBlanks();
        if (word.isEmpty() || !QStringView(FText).mid(FPos).startsWith(word, Qt::CaseInsensitive))
            return false;
        FPos += word.size();
        return true;
    }

    // On false the cursor stays where reading stopped, so trying another form needs a new scanner,
    // as TryStrToDateTime gets through TryStrToTime.
    bool Date(TDateTime& value)
    {
        int n1 = 0, n2 = 0, n3 = 0, l1 = 0, l2 = 0, l3 = 0;
        if (!(Number(n1, l1) && Char(FSettings.DateSeparator) && Number(n2, l2)))
            return false;
        const TDateOrder order = dateOrderOf(FSettings.ShortDateFormat);
        int year = 0, month = 0, day = 0;
        if (Char(FSettings.DateSeparator)) {
            if (!Number(n3, l3))
                return false;
            switch (order) {
            case TDateOrder::MDY:
                year = WindowedYear(n3, l3), month = n1, day = n2;
                break;
            case TDateOrder::DMY:
                year = WindowedYear(n3, l3), month = n2, day = n1;
                break;
            case TDateOrder::YMD:
                year = WindowedYear(n1, l1), month = n2, day = n3;
                break;
            }
        } else {
            // Two fields mean the current year: "5/3" is 5 March for DMY, but 3 May for MDY and
            // YMD, which both put the month first.
            year = currentYear();
            month = order == TDateOrder::DMY ? n2 : n1;
            day = order == TDateOrder::DMY ? n1 : n2;
        }
        // Matched or not, this also skips trailing blanks, which the callers' AtEnd test relies
        // on.
        Char(FSettings.DateSeparator); // a closing separator ("2024. 01. 05.") is allowed
        return year <= 9999 && TryEncodeDate(year, month, day, value);
    }

    bool Time(TDateTime& value)
    {
        // The marker may stand before or after the time. When one is found here, a second at the
        // end stays unread and fails the callers' AtEnd test.
        int base = MarkerBase();
        int hour = 0, min = 0, sec = 0, msec = 0, length = 0;
        if (!Number(hour, length))
            return false;
        if (Char(FSettings.TimeSeparator)) {
            if (!Number(min, length))
                return false;
            if (Char(FSettings.TimeSeparator)) {
                if (!Number(sec, length))
                    return false;
                if (Char(FSettings.DecimalSeparator) && !Number(msec, length))
                    return false;
            }
        }
        if (base < 0)
            base = MarkerBase();
        if (base >= 0) {
            // With a marker the hour must be 1 to 12, and 12 counts as 0 before the base is added:
            // 12 AM gives 0, 12 PM gives 12, 1 PM gives 13.
            if (hour == 0 || hour > 12)
                return false;
            hour = (hour == 12 ? 0 : hour) + base;
        }
        SkipBlanks();
        return hour <= 23 && min <= 59 && sec <= 59 && msec <= 999 && TryEncodeTime(hour, min, sec, msec, value);
    }

private:
    // The text and the settings are only referenced and must outlive the scanner.
    const QString& FText;
    const TFormatSettings& FSettings;
    qsizetype FPos = 0;

    // 0 after an AM marker, 12 after a PM marker, -1 when there is none.
    int MarkerBase()
    {
        if (Word(FSettings.TimeAMString) || Word(QStringLiteral("AM")))
            return 0;
        if (Word(FSettings.TimePMString) || Word(QStringLiteral("PM")))
            return 12;
        return -1;
    }

    // A year written with one or two digits lands in the window of TwoDigitYearCenturyWindow years
    // before the current year (the current century when the window is 0).
    int WindowedYear(int year, int length) const
    {
        // Three or more digits are taken as written, so "024" is the year 24.
        if (length > 2 || year > 99)
            return year;
        // With the current year 2024 and a window of 50, centuryBase is 1974: 80 becomes 1980,
        // while 24 first becomes 1924, lies before 1974 and moves on to 2024.
        const int centuryBase = currentYear() - FSettings.TwoDigitYearCenturyWindow;
        year += centuryBase / 100 * 100;
        if (FSettings.TwoDigitYearCenturyWindow > 0 && year < centuryBase)
            year += 100;
        return year;
    }
};

QString quoted(const QString& s)
{
    return u'\'' + s + u'\'';
}

} // namespace

bool TryStrToDate(const QString& S, TDateTime& Value, const TFormatSettings& Settings)
{
    TDateScanner scanner(S, Settings);
    TDateTime date = 0;
    if (!scanner.Date(date) || !scanner.AtEnd())
        return false;
    Value = date;
    return true;
}

bool TryStrToTime(const QString& S, TDateTime& Value, const TFormatSettings& Settings)
{
    TDateScanner scanner(S, Settings);
    TDateTime time = 0;
    if (!scanner.Time(time) || !scanner.AtEnd())
        return false;
    Value = time;
    return true;
}

bool TryStrToDateTime(const QString& S, TDateTime& Value, const TFormatSettings& Settings)
{
    TDateScanner scanner(S, Settings);
    TDateTime date = 0;
    TDateTime time = 0;
    // A date alone is enough and leaves the time at 0. Otherwise the whole text is tried again as
    // a time, so "10:30" is accepted when the date separator is not a colon.
    if (!scanner.Date(date) || !(scanner.AtEnd() || (scanner.Time(time) && scanner.AtEnd())))
        return TryStrToTime(S, Value, Settings);
    // Before 1899-12-30 the whole days count backwards while the time still counts forwards.
    Value = date >= 0 ? date + time : date - time;
    return true;
}

TDateTime StrToDate(const QString& S, const TFormatSettings& Settings)
{
    TDateTime value = 0;
    if (!TryStrToDate(S, value, Settings))
        throw EConvertError(quoted(S) + QStringLiteral(" is not a valid date"));
    return value;
}

TDateTime StrToTime(const QString& S, const TFormatSettings& Settings)
{
    TDateTime value = 0;
    if (!TryStrToTime(S, value, Settings))
        throw EConvertError(quoted(S) + QStringLiteral(" is not a valid time"));
    return value;
}

TDateTime StrToDateTime(const QString& S, const TFormatSettings& Settings)
{
    TDateTime value = 0;
    if (!TryStrToDateTime(S, value, Settings))
        throw EConvertError(quoted(S) + QStringLiteral(" is not a valid date and time"));
    return value;
}
