/*
 * Writes a date-time as text by walking a format pattern field by field. FormatDateTime and its
 * shorthands hand the pattern to a TDateTimeWriter, whose Append finds each field and passes it to
 * AppendToken, which adds the text to FOut and returns the index to go on from. Fields that stand
 * for a settings pattern call Append again one level deeper, so nested text lands in the same
 * output. The date and the time are each decoded at the first field that needs them and kept for
 * the rest.
 */
#include "platform/TDateTime.h"

#include <optional>

namespace {

// Nested patterns (c, ddddd, t...) may expand once more; a pattern that names itself stops there.
constexpr int MaxNesting = 2;

// Maps a to z only: QChar::toUpper would also turn a letter such as the long s into S and make it
// a field.
QChar upperAscii(QChar c)
{
    return (c >= u'a' && c <= u'z') ? QChar(c.unicode() - 32) : c;
}

bool startsWithAt(const QString& text, qsizetype at, QLatin1StringView what)
{
    return QStringView(text).mid(at).startsWith(what, Qt::CaseInsensitive);
}

// Holds a reference to the settings, so they must outlive the writer. One writer serves one value:
// the decoded parts are cached and FOut only grows.
class TDateTimeWriter {
public:
    TDateTimeWriter(TDateTime value, const TFormatSettings& settings)
        : FValue(value)
        , FSettings(settings)
    {
    }

    QString Result() const { return FOut; }

    void Append(const QString& format, int level)
    {
        // DateTimeToStr runs "c" at level 0 and the short date format at level 1; a "ddddd" inside
        // that format would be level 2 and writes nothing.
        if (level >= MaxNesting)
            return;
        // Only letters change lastToken, so in "hh:mm" the colon leaves H in place and mm becomes
        // minutes. The field is then remembered as N, so in "hh:mm dd.mm" the second mm is the
        // month again. A nested pattern starts afresh.
        QChar lastToken = u' ';
        qsizetype i = 0;
        while (i < format.size()) {
            const QChar starter = format.at(i);
            QChar token = upperAscii(starter);
            if (token >= u'A' && token <= u'Z') {
                // "m" right after an hour field means minutes.
                if (token == u'M' && lastToken == u'H')
                    token = u'N';
                lastToken = token;
            }
            i = AppendToken(format, i, starter, token, level);
        }
    }

private:
    TDateTime FValue;
    const TFormatSettings& FSettings;
    QString FOut;
    std::optional<QDate> FDate;
    uint16_t FHour = 0, FMin = 0, FSec = 0, FMSec = 0;
    bool FTimeDecoded = false;

    const QDate& Date()
    {
        if (!FDate) {
            uint16_t year = 0, month = 0, day = 0;
            DecodeDate(FValue, year, month, day);
            FDate = QDate(year, month, day);
        }
        return *FDate;
    }

    void DecodeTimeOnce()
    {
        if (!FTimeDecoded)
            DecodeTime(FValue, FHour, FMin, FSec, FMSec);
        FTimeDecoded = true;
    }

    // Pads with zeros but never cuts: 5 with two digits gives 05, 12 with one digit gives 12.
    void AppendNumber(int value, int digits) { FOut += QString::number(value).rightJustified(digits, u'0'); }

    // Handles the field starting at i; returns the index after it.
    qsizetype AppendToken(const QString& format, qsizetype i, QChar starter, QChar token, int level)
    {
        qsizetype next = i + 1;
        // A field is a run of one character in one case, so "Dd" is two one-letter fields.
        while (next < format.size() && format.at(next) == starter)
            ++next;
        const int count = static_cast<int>(next - i);
        switch (token.unicode()) {
        case 'Y':
            // One or two letters give the year within its century (2005 as 05), three or more the
            // full year.
            AppendNumber(count <= 2 ? Date().year() % 100 : Date().year(), count <= 2 ? 2 : 4);
            return next;
        case 'M':
            AppendMonth(count);
            return next;
        case 'D':
            AppendDay(count, level);
            return next;
        case 'H':
            AppendHour(format, next, count);
            return next;
        case 'N':
            DecodeTimeOnce();
            AppendNumber(FMin, std::min(count, 2));
            return next;
        case 'S':
            DecodeTimeOnce();
            AppendNumber(FSec, std::min(count, 2));
            return next;
        case 'Z':
            DecodeTimeOnce();
            AppendNumber(FMSec, std::min(count, 3));
            return next;
        case 'T':
            Append(count == 1 ? FSettings.ShortTimeFormat : FSettings.LongTimeFormat, level + 1);
            return next;
        case 'C':
            AppendShortDateTime(level);
            return next;
        case 'A':
            // Takes i rather than next, as a marker such as "am/pm" mixes characters and is not a
            // run.
            return AppendMarker(format, i);
        default:
            return AppendOther(format, i, starter);
        }
    }

    void AppendMonth(int count)
    {
        const int month = Date().month();
        if (count <= 2)
            AppendNumber(month, count);
        else
            FOut += count == 3 ? FSettings.ShortMonthNames[month - 1] : FSettings.LongMonthNames[month - 1];
    }

    void AppendDay(int count, int level)
    {
        const int weekday = Date().dayOfWeek() % 7; // Sunday = 0
        switch (count) {
        case 1:
        case 2:
            AppendNumber(Date().day(), count);
            break;
        case 3:
            FOut += FSettings.ShortDayNames[weekday];
            break;
        case 4:
            FOut += FSettings.LongDayNames[weekday];
            break;
        case 5:
            Append(FSettings.ShortDateFormat, level + 1);
            break;
        default:
            Append(FSettings.LongDateFormat, level + 1);
        }
    }

    // The hour follows the 12-hour clock when the next marker field (before any further hour field)
    // is "am/pm", "a/p" or "ampm".
    void AppendHour(const QString& format, qsizetype from, int count)
    {
        DecodeTimeOnce();
        bool twelveHour = false;
        // Null outside quotes. Quoted text is skipped, so the h in "hh 'hours' am/pm" does not end
        // the search.
        QChar quote;
        for (qsizetype p = from; p < format.size(); ++p) {
            const QChar c = format.at(p);
            if (!quote.isNull()) {
                if (c == quote)
                    quote = QChar();
            } else if (c == u'"' || c == u'\'') {
                quote = c;
            } else if (c == u'h' || c == u'H') {
                break;
            } else if (c == u'a' || c == u'A') {
                twelveHour = startsWithAt(format, p, QLatin1StringView("am/pm"))
                    || startsWithAt(format, p, QLatin1StringView("a/p"))
                    || startsWithAt(format, p, QLatin1StringView("ampm"));
                break;
            }
        }
        int hour = FHour;
        // 0 becomes 12, 13 becomes 1, and 12 stays 12.
        if (twelveHour)
            hour = hour == 0 ? 12 : (hour > 12 ? hour - 12 : hour);
        AppendNumber(hour, std::min(count, 2));
    }

    void AppendShortDateTime(int level)
    {
        Append(FSettings.ShortDateFormat, level + 1);
        // The date format may hold no time field, so the time must be decoded before it is tested.
        // At 00:00:00 only the date is written.
        DecodeTimeOnce();
        if (FHour != 0 || FMin != 0 || FSec != 0) {
            FOut += u' ';
            Append(FSettings.LongTimeFormat, level + 1);
        }
    }

    // "am/pm" and "a/p" are written in the case the format uses; "ampm" writes the settings' markers;
    // "aaa"/"aaaa" are day names. Any other "a" is literal.
    qsizetype AppendMarker(const QString& format, qsizetype i)
    {
        DecodeTimeOnce();
        const bool pm = FHour >= 12;
        if (startsWithAt(format, i, QLatin1StringView("am/pm"))) {
            // The PM half starts three characters in, past "am/".
            FOut += format.mid(pm ? i + 3 : i, 2);
            return i + 5;
        }
        if (startsWithAt(format, i, QLatin1StringView("a/p"))) {
            FOut += format.at(pm ? i + 2 : i);
            return i + 3;
        }
        if (startsWithAt(format, i, QLatin1StringView("ampm"))) {
            FOut += pm ? FSettings.TimePMString : FSettings.TimeAMString;
            return i + 4;
        }
        const int weekday = Date().dayOfWeek() % 7;
        // Must come before "aaa", which would match the first three letters and leave the fourth
        // as a literal.
        if (startsWithAt(format, i, QLatin1StringView("aaaa"))) {
            FOut += FSettings.LongDayNames[weekday];
            return i + 4;
        }
        if (startsWithAt(format, i, QLatin1StringView("aaa"))) {
            FOut += FSettings.ShortDayNames[weekday];
            return i + 3;
        }
        FOut += format.at(i);
        return i + 1;
    }

    qsizetype AppendOther(const QString& format, qsizetype i, QChar starter)
    {
        if (starter == u'/') {
            if (!FSettings.DateSeparator.isNull())
                FOut += FSettings.DateSeparator;
        } else if (starter == u':') {
            if (!FSettings.TimeSeparator.isNull())
                FOut += FSettings.TimeSeparator;
        } else if (starter == u'"' || starter == u'\'') {
            const qsizetype close = format.indexOf(starter, i + 1);
            // An unclosed quote takes the rest of the format. For 'at' starting at index 0 the
            // closing quote is at 3, so two characters are copied and the walk goes on at 4.
            const qsizetype end = close < 0 ? format.size() : close;
            FOut += format.mid(i + 1, end - i - 1);
            return close < 0 ? format.size() : close + 1;
        } else {
            // Copies one character only; Append comes back for the rest of a run.
            FOut += starter;
        }
        return i + 1;
    }
};

} // namespace

QString FormatDateTime(const QString& Format, TDateTime Value, const TFormatSettings& Settings)
{
    TDateTimeWriter writer(Value, Settings);
    writer.Append(Format.isEmpty() ? QStringLiteral("c") : Format, 0);
    return writer.Result();
}

QString DateTimeToStr(TDateTime Value, const TFormatSettings& Settings)
{
    return FormatDateTime(QStringLiteral("c"), Value, Settings);
}

QString DateToStr(TDateTime Value, const TFormatSettings& Settings)
{
    // Five d's make AppendDay expand ShortDateFormat.
    return FormatDateTime(QStringLiteral("ddddd"), Value, Settings);
}

QString TimeToStr(TDateTime Value, const TFormatSettings& Settings)
{
    return FormatDateTime(QStringLiteral("tt"), Value, Settings);
}
