/*
 * Writes a number through a text mask of '0' and '#' placeholders, with separate sections for
 * positive, negative and zero values. FormatFloat splits the mask, picks a section by sign, scans
 * it into a layout, rounds the magnitude to that layout and lets TMaskWriter walk the section
 * again to produce the text. The scan and the writer must agree on what counts as quoted text,
 * exponent or placeholder, since the writer finds its digits by counting placeholders against the
 * layout. Values the mask cannot serve go to FloatToStr.
 */
#include "platform/FloatDecimal.h"
#include "platform/SysUtils.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace {

// Above this decimal exponent the mask is not used and the value is written in the general form.
constexpr int MaxMaskExponent = 18;

bool isQuote(QChar c)
{
    return c == u'"' || c == u'\'';
}

// Index after the quoted literal starting at i (an unterminated literal runs to the end).
qsizetype skipQuoted(const QString& text, qsizetype i)
{
    const qsizetype end = text.indexOf(text.at(i), i + 1);
    return end < 0 ? text.size() : end + 1;
}

// An E counts as an exponent only with a sign right after it, so the E in "0 EUR" stays plain
// text.
bool isExponentAt(const QString& text, qsizetype i)
{
    return (text.at(i) == u'E' || text.at(i) == u'e') && i + 1 < text.size()
        && (text.at(i + 1) == u'+' || text.at(i + 1) == u'-');
}

// The mask's sections ("positive;negative;zero"), split outside quoted text; the first three count.
QStringList splitSections(const QString& mask)
{
    QStringList sections;
    qsizetype start = 0;
    qsizetype i = 0;
    while (i < mask.size()) {
        if (isQuote(mask.at(i))) {
            i = skipQuoted(mask, i);
        } else if (mask.at(i) == u';') {
            sections << mask.mid(start, i - start);
            start = ++i;
        } else {
            ++i;
        }
    }
    // The rest is added even when empty, so the list has at least one section and the caller may
    // use front().
    sections << mask.mid(start);
    return sections.mid(0, 3);
}

// What a section asks for, as counts. "#,##0.00" gives DigitCount 6, DecimalIndex 4,
// ForcedIntegers 1, ForcedDecimals 2 and Grouping.
struct TSectionLayout {
    int DigitCount = 0; // '0' and '#' placeholders
    int DecimalIndex = -1; // placeholders before the decimal point
    int ForcedIntegers = 0; // integer digits always written (from the leftmost '0')
    int ForcedDecimals = 0; // decimals always written (up to the rightmost '0')
    bool Grouping = false;
    bool Scientific = false;

    int DecimalPlaces() const { return DigitCount - DecimalIndex; }
};

TSectionLayout scanSection(const QString& section, const TFormatSettings& s)
{
    TSectionLayout layout;
    int firstZero = -1;
    int lastZero = 0;
    qsizetype i = 0;
    while (i < section.size()) {
        const QChar c = section.at(i);
        if (isQuote(c)) {
            i = skipQuoted(section, i);
            continue;
        }
        if (isExponentAt(section, i)) {
            layout.Scientific = true;
            // The zeros after the sign set the exponent's width; skipping them keeps them out of
            // DigitCount.
            for (i += 2; i < section.size() && section.at(i) == u'0';)
                ++i;
            continue;
        }
        if (c == u'0') {
            if (firstZero < 0)
                firstZero = layout.DigitCount;
            // One past the rightmost '0', while firstZero is the index of the leftmost; both count
            // placeholders, not characters.
            lastZero = ++layout.DigitCount;
        } else if (c == u'#') {
            ++layout.DigitCount;
        } else if (c == u'.' && layout.DecimalIndex < 0) {
            layout.DecimalIndex = layout.DigitCount;
        } else if (c == u',') {
            // A comma anywhere in the section turns grouping on; its position has no effect. A
            // null separator keeps grouping off.
            layout.Grouping = !s.ThousandSeparator.isNull();
        }
        ++i;
    }
    // Without a point, all placeholders are integer ones.
    if (layout.DecimalIndex < 0)
        layout.DecimalIndex = layout.DigitCount;
    if (firstZero >= 0 && firstZero < layout.DecimalIndex)
        layout.ForcedIntegers = layout.DecimalIndex - firstZero;
    // Negative when the rightmost '0' lies left of the point, as in "0#.##" (1 - 2), hence the
    // floor of 0.
    layout.ForcedDecimals = std::max(lastZero - layout.DecimalIndex, 0);
    return layout;
}

// In a scientific section the placeholders on both sides of the point are significant digits:
// 1234.5 under "0.00E+00" keeps "123". Otherwise the decimals alone limit the digits, and the
// integer part may outgrow the mask.
TFloatRec roundForLayout(double magnitude, const TSectionLayout& layout)
{
    if (layout.Scientific)
        return FloatToDecimal(magnitude, std::clamp(layout.DigitCount, 1, MaxFloatDigits), 9999);
    return FloatToDecimal(magnitude, MaxFloatDigits, layout.DecimalPlaces());
}

// Writes one section with the rounded digits in place of its placeholders.
class TMaskWriter {
public:
    TMaskWriter(
        const QString& section, const TSectionLayout& layout, const TFloatRec& rec, const TFormatSettings& settings)
        : FSection(section)
        , FLayout(layout)
        , FRec(rec)
        , FSettings(settings)
    {
        // A scientific section fixes how many digits stand before the point and lets the exponent
        // absorb the difference; a plain one puts the point where the value has it.
        FPoint = layout.Scientific ? layout.DecimalIndex : rec.Exponent;
        // Values below 1 have a point at or left of the first digit, so no significant integer
        // digits.
        FIntegerDigits = rec.IsZero() ? 0 : std::max(FPoint, 0);
        const int significantDecimals
            = rec.IsZero() ? 0 : std::clamp(static_cast<int>(rec.Digits.size()) - FPoint, 0, layout.DecimalPlaces());
        // '#' decimals appear as far as the value has digits, '0' decimals regardless: under
        // "0.0##", 2 gives "2.0" and 2.25 gives "2.25".
        FDecimals = std::max(layout.ForcedDecimals, significantDecimals);
    }

    // FOut and the placeholder count carry on from their last state, so call this once per object.
    QString Write(bool minus)
    {
        if (minus)
            FOut += u'-';
        qsizetype i = 0;
        while (i < FSection.size()) {
            const QChar c = FSection.at(i);
            if (isQuote(c)) {
                const qsizetype close = FSection.indexOf(c, i + 1);
                // An unterminated literal runs to the end of the section.
                FOut += close < 0 ? FSection.mid(i + 1) : FSection.mid(i + 1, close - i - 1);
                i = close < 0 ? FSection.size() : close + 1;
            } else if (isExponentAt(FSection, i)) {
                i = WriteExponent(i);
            } else {
                WriteChar(c);
                ++i;
            }
        }
        return FOut;
    }

private:
    const QString& FSection;
    const TSectionLayout& FLayout;
    const TFloatRec& FRec;
    const TFormatSettings& FSettings;
    QString FOut;
    int FPoint = 0; // digits of the record before the written decimal point
    int FIntegerDigits = 0; // significant integer digits to write
    int FDecimals = 0; // decimals to write
    int FPlaceholder = 0;
    bool FLeadingWritten = false;
    bool FPointSeen = false;

    void WriteChar(QChar c)
    {
        if (c == u'0' || c == u'#') {
            WriteLeadingDigits();
            WritePlaceholder(FPlaceholder++);
        } else if (c == u'.') {
            // A mask such as ".00" has no integer placeholder, so the point itself must bring out
            // the integer digits: 12.5 gives "12.50".
            WriteLeadingDigits();
            // With no decimals to write the point is dropped too, so 3 under "0.##" gives "3".
            // Later points are ignored, as in scanSection.
            if (!FPointSeen && FDecimals > 0)
                FOut += FSettings.DecimalSeparator;
            FPointSeen = true;
        } else if (c != u',') {
            FOut += c;
        }
    }

    // Integer digits beyond the mask's integer placeholders go before the first of them.
    void WriteLeadingDigits()
    {
        // Called for each placeholder and point, but the extra digits may go out just once.
        if (FLeadingWritten)
            return;
        FLeadingWritten = true;
        // For 1234 under "0" this writes places 4, 3 and 2, and the placeholder then writes place
        // 1. Literals ahead of the placeholder are already out, so "$0" gives "$1234".
        for (int k = FIntegerDigits; k > FLayout.DecimalIndex; --k)
            WriteIntegerDigit(k);
    }

    void WritePlaceholder(int index)
    {
        if (index < FLayout.DecimalIndex) {
            const int k = FLayout.DecimalIndex - index;
            // A '#' with no digit writes nothing unless a '0' stands left of it: 7 gives "7" under
            // "##0" but "007" under "0##".
            if (k <= FIntegerDigits || k <= FLayout.ForcedIntegers)
                WriteIntegerDigit(k);
        } else {
            const int j = index - FLayout.DecimalIndex;
            // Negative positions give the zeros after the point: 0.05 has FPoint -1, so j = 0
            // writes '0' and j = 1 writes '5'.
            if (j < FDecimals)
                FOut += digitAt(FPoint + j);
        }
    }

    // Writes the integer digit k places left of the point, then a group separator where one is due.
    void WriteIntegerDigit(int k)
    {
        FOut += k <= FIntegerDigits ? digitAt(FPoint - k) : QChar(u'0');
        // Forced zeros are grouped like real digits, so 7 under "0,000" gives "0,007".
        if (FLayout.Grouping && k > 1 && (k - 1) % 3 == 0)
            FOut += FSettings.ThousandSeparator;
    }

    QChar digitAt(int i) const
    {
        return i >= 0 && i < static_cast<int>(FRec.Digits.size()) ? QChar(FRec.Digits[i]) : QChar(u'0');
    }

    // Takes the index of the E and returns the one after the exponent's zeros, so that Write does
    // not treat them as placeholders.
    qsizetype WriteExponent(qsizetype i)
    {
        const bool forceSign = FSection.at(i + 1) == u'+';
        FOut += FSection.at(i);
        i += 2;
        int minDigits = 0;
        for (; i < FSection.size() && FSection.at(i) == u'0'; ++i)
            ++minDigits;
        // DecimalIndex digits already stand before the point: 1234.5 has Exponent 4, so "0.00E+00"
        // writes "1.23E+03". Zero gets exponent 0.
        const int exponent = FRec.IsZero() ? 0 : FRec.Exponent - FLayout.DecimalIndex;
        if (exponent < 0)
            FOut += u'-';
        else if (forceSign)
            FOut += u'+';
        const QString digits = QString::number(std::abs(exponent));
        // At most four digits are padded; the floor of 0 covers an exponent longer than the mask's
        // zeros.
        FOut += QString(std::max<qsizetype>(std::min(minDigits, 4) - digits.size(), 0), u'0') + digits;
        return i;
    }
};

} // namespace

QString FormatFloat(const QString& Mask, double Value, const TFormatSettings& Settings)
{
    const QStringList sections = splitSections(Mask);
    if (!std::isfinite(Value) || sections.front().isEmpty())
        return FloatToStr(Value, Settings);
    // A missing or empty section falls back to the first, so a negative value then gets a minus
    // sign. A section of its own must supply its marks: -2 under "0.0;(0.0)" gives "(2.0)".
    const auto pick = [&](int index) { return index < sections.size() && !sections[index].isEmpty() ? index : 0; };
    int section = pick(Value > 0 ? 0 : (Value < 0 ? 1 : 2));
    TSectionLayout layout = scanSection(sections[section], Settings);
    TFloatRec rec = roundForLayout(std::fabs(Value), layout);
    // The sign was judged before rounding; a value such as -0.001 under two decimals becomes zero
    // here and moves to the zero section. The record stays zero and is not rounded again for the
    // new layout.
    if (rec.IsZero() && section != 2 && pick(2) == 2) {
        section = 2;
        layout = scanSection(sections[section], Settings);
    }
    // A scientific section can show any size, so the limit applies to plain masks.
    if (!layout.Scientific && rec.Exponent > MaxMaskExponent)
        return FloatToStr(Value, Settings);
    // A value that rounds to zero is written without a sign.
    const bool minus = Value < 0 && section == 0 && !rec.IsZero();
    // The writer refers to these locals, which outlive the temporary.
    return TMaskWriter(sections[section], layout, rec, Settings).Write(minus);
}
