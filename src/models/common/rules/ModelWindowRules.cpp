/*
 * Turns raw parameter values and list items into what the model windows show or send. Most version
 * texts share one path: SafeInteger makes the value a whole number that an int can hold,
 * FourDigits pads it, and the DR600 and K400 functions then split the digits in their own way; the
 * HZ800 text formats the double directly. The other functions work independently and keep no state
 * beyond one constant colour table. Wherever a double becomes an integer, its range is settled
 * before the cast.
 */
#include "models/common/rules/ModelWindowRules.h"

#include "params/TParameterItem.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

// The integer a version parameter holds, truncated or rounded; 0 for NaN or a value an int cannot hold.
int64_t SafeInteger(double Value, bool Round)
{
    if (!std::isfinite(Value))
        return 0;
    const double whole = Round ? std::round(Value) : std::trunc(Value);
    // The limit is symmetric, so -2147483648 gives 0 too, although an int could hold it.
    if (std::fabs(whole) > static_cast<double>(std::numeric_limits<int>::max()))
        return 0;
    return static_cast<int64_t>(whole);
}

QString FourDigits(int64_t Value)
{
    // Four is a minimum width: 123 becomes "0123", but 10203 keeps its five digits, so callers
    // must expect longer texts.
    return QStringLiteral("%1").arg(Value, 4, 10, QLatin1Char('0'));
}

QString HexPart(const QString& Digits)
{
    bool ok = false;
    const int value = Digits.toInt(&ok);
    return ok ? QString::number(value, 16) : Digits;
}

} // namespace

QString FamilyVersionText(double Value)
{
    return FourDigits(SafeInteger(Value, false));
}

QString DR600SoftwareVersionText(double Value)
{
    // Rounding takes 122.9999 as 123, which is padded to "0123" and split into "0:1.23". Digits
    // after the fourth are dropped: 12345 gives "1:2.34".
    const QString digits = FourDigits(SafeInteger(Value, true) & 0xFFFFFF);
    return digits.left(1) + QLatin1Char(':') + digits.mid(1, 1) + QLatin1Char('.') + digits.mid(2, 2);
}

QString DR600HardwareVersionText(double Value)
{
    const QString digits = FourDigits(SafeInteger(Value, false));
    // With five digits the first part takes two of them: "10203" splits into 10, 2, 0 and 3, and
    // only the 10 changes in hexadecimal, to "a".
    if (digits.size() == 4)
        return HexPart(digits.mid(0, 1)) + HexPart(digits.mid(1, 1)) + HexPart(digits.mid(2, 1))
            + HexPart(digits.mid(3, 1));
    return HexPart(digits.mid(0, 2)) + HexPart(digits.mid(2, 1)) + HexPart(digits.mid(3, 1))
        + HexPart(digits.mid(4, 1));
}

QString K400SoftwareVersionText(double Value)
{
    // The padding guarantees the positions used below: 203 becomes "0203", then "02.03", then
    // "0:2.03".
    QString digits = FourDigits(SafeInteger(Value, false));
    digits.insert(digits.size() - 2, QLatin1Char('.'));
    digits.insert(1, QLatin1Char(':'));
    return digits;
}

QString HZ800SoftwareVersionText(double Value)
{
    // QString::number never uses the locale, so the separator is "." for every user.
    return QString::number(std::isfinite(Value) ? Value : 0.0, 'f', 2);
}

THardwareGroups HardwareGroupsOfP98TensDigit(int TensDigit)
{
    return { TensDigit == 1 || TensDigit == 3, TensDigit == 2 || TensDigit == 3 };
}

const TDevErrorStatusColorArrayTypes& ModelStatusBitColors()
{
    static const TDevErrorStatusColorArrayTypes colors = [] {
        TDevErrorStatusColorArrayTypes all {};
        all.fill(TWinColor::clLime);
        return all;
    }();
    return colors;
}

int LevelBarPosition(double Percent, int Min, int Max)
{
    if (std::isnan(Percent))
        return std::clamp(0, Min, Max);
    // Clamping is done in double, so infinities and huge values end at Min or Max before the cast.
    // Min must not exceed Max.
    const double clamped = std::clamp(std::round(Percent), static_cast<double>(Min), static_cast<double>(Max));
    return static_cast<int>(clamped);
}

TEchoMapGetAction EchoMapGetActionOfMode(int Mode)
{
    switch (Mode) {
    case 0:
        return TEchoMapGetAction::Stop;
    case 1:
        return TEchoMapGetAction::ReadOnce;
    case 2:
        return TEchoMapGetAction::AutoRepeat;
    default:
        return TEchoMapGetAction::None;
    }
}

TSimCycleTimeRange SimCycleTimeRange(bool MinCheck, double Min, bool MaxCheck, double Max)
{
    static constexpr double fieldMax = std::numeric_limits<uint16_t>::max();
    const auto inField = [](double Value, double Otherwise) {
        return std::isfinite(Value) ? std::clamp(std::trunc(Value), 0.0, fieldMax) : Otherwise;
    };
    const double low = MinCheck ? inField(Min, 0.0) : 0.0;
    const double high = MaxCheck ? inField(Max, fieldMax) : fieldMax;
    // Contradictory limits, such as 100 to 50, are both discarded in favour of the full field.
    if (low > high)
        return { 0, static_cast<int>(fieldMax) };
    return { static_cast<int>(low), static_cast<int>(high) };
}

int SimulationWholeValue(double Value)
{
    // The bounds are one beyond the int range and exclusive, so 2147483647.9 still passes and
    // truncates to 2147483647.
    if (!std::isfinite(Value) || Value >= double(std::numeric_limits<int>::max()) + 1.0
        || Value <= double(std::numeric_limits<int>::min()) - 1.0)
        return 0;
    return static_cast<int>(Value);
}

int CaptionValueOfItem(const QString& Item)
{
    // The last "=" counts, so "a=b=3" gives 3. A genuine value of -1 cannot be told from a
    // failure.
    const qsizetype separator = Item.lastIndexOf(u'=');
    if (separator < 0)
        return -1;
    bool ok = false;
    const int value = Item.mid(separator + 1).trimmed().toInt(&ok);
    return ok ? value : -1;
}
