// Digit access of TParameterItem: reading and writing single digits and digit groups of a value, as the
// programming windows show coded parameters (one setting per digit).

#include "params/TParameterItem.h"

#include "platform/NumberText.h"
#include "platform/SysUtils.h"

#include <array>
#include <bit>
#include <limits>

namespace {

// Hexadecimal digit access.
constexpr uint8_t HexDigitAttrib = 17;

struct TDigitSelector {
    int32_t Selector;
    int Highest; // highest digit position from the right (1 = units)
    int Lowest;
};

constexpr std::array<TDigitSelector, 11> DigitSelectors = { {
    { 0, 4, 1 },
    { 1111, 4, 1 },
    { 1, 1, 1 },
    { 2, 2, 2 },
    { 3, 3, 3 },
    { 4, 4, 4 },
    { 11, 2, 1 },
    { 110, 3, 2 },
    { 111, 3, 1 },
    { 1100, 4, 3 },
    { 1110, 4, 2 },
} };

const TDigitSelector* FindSelector(int32_t Selector)
{
    for (const TDigitSelector& entry : DigitSelectors)
        if (entry.Selector == Selector)
            return &entry;
    return nullptr;
}

// The digits from Lowest to Highest (positions from the right, 1 the units).
uint8_t DigitsFromTo(int Lowest, int Highest)
{
    uint8_t digits = 0;
    for (int position = Lowest; position <= Highest; ++position)
        digits |= static_cast<uint8_t>(1U << (position - 1));
    return digits;
}

// The digits a write of DigitValue at Position takes, as ValueWithDigits writes them.
uint8_t DigitsWritten(int32_t DigitValue, int32_t Position, bool Pair)
{
    return DigitValue <= 9 && !Pair ? DigitsFromTo(Position, Position) : DigitsFromTo(Position - 1, Position);
}

constexpr int DigitCount = 4;

// Value with only the digits of Layout kept, every other digit 0.
int64_t DigitsOf(int64_t Value, uint8_t Layout)
{
    int64_t kept = 0;
    int64_t weight = 1;
    for (int position = 1; position <= DigitCount; ++position, weight *= 10)
        if (Layout & (1U << (position - 1)))
            kept += (Value / weight % 10) * weight;
    return kept;
}

// Clamps a truncated value into an int32 argument; out-of-range values become one that the callee refuses.
int32_t ClampToInt32(int64_t Value)
{
    if (Value > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    if (Value < std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(Value);
}

} // namespace

bool TParameterItem::GetValueATDigit(int32_t Selector, int32_t& Value) const
{
    Value = -1;
    const TDigitSelector* selector = FindSelector(Selector);
    const std::optional<int64_t> whole = TruncValue(GetValue());
    if (!selector || !whole || *whole < std::numeric_limits<int32_t>::min()
        || *whole > std::numeric_limits<int32_t>::max())
        return false;
    const auto whole32 = static_cast<int32_t>(*whole);
    const bool hex = GetAttrib() == HexDigitAttrib;
    const QString text
        = hex ? Format(QStringLiteral("%.4x"), { whole32 }).toLower() : Format(QStringLiteral("%0.4d"), { whole32 });
    const qsizetype first = text.size() - selector->Highest;
    const QString part = text.mid(first, selector->Highest - selector->Lowest + 1);
    const std::optional<int32_t> parsed = ParseIntegerText(hex ? QLatin1Char('$') + part : part);
    if (!parsed)
        return false;
    Value = *parsed;
    return true;
}

bool TParameterItem::SetValueATDigit(int32_t DigitValue, int32_t Position, bool Pair)
{
    const std::optional<int32_t> result = ValueWithDigits(DigitValue, Position, Pair);
    return result && WriteDigits(*result, DigitsWritten(DigitValue, Position, Pair));
}

uint8_t TParameterItem::SelectorDigits(int32_t Selector)
{
    const TDigitSelector* selector = FindSelector(Selector);
    return selector ? DigitsFromTo(selector->Lowest, selector->Highest) : 0;
}

std::optional<int32_t> TParameterItem::ValueWithDigits(int32_t DigitValue, int32_t Position, bool Pair) const
{
    if (Position < 1 || Position > 4 || DigitValue < 0 || DigitValue > 99)
        return std::nullopt;
    const std::optional<int64_t> whole = TruncValue(GetValue());
    if (!whole || *whole < 0)
        return std::nullopt;
    const auto current = static_cast<int32_t>(*whole % 65536);
    QString digits = Format(QStringLiteral("%.5d"), { current });
    const qsizetype at = digits.size() - Position;
    if (DigitValue <= 9 && !Pair) {
        digits[at] = QChar(u'0' + DigitValue);
    } else {
        // Two digits: the tens at Position, the units right of it; there is nothing right of the units digit.
        if (Position == 1)
            return std::nullopt;
        digits[at] = QChar(u'0' + DigitValue / 10);
        digits[at + 1] = QChar(u'0' + DigitValue % 10);
    }
    const int32_t result = digits.toInt();
    // The value is a 16-bit quantity; a write that carries it beyond that would corrupt it.
    if (result > 65535)
        return std::nullopt;
    return result;
}

bool TParameterItem::WriteDigits(int32_t Result, uint8_t Given)
{
    // Digits written into a value the device never gave leave the others unknown: the value stays
    // unknown, so it is never sent on the strength of one digit.
    const bool known = FValueKnown;
    const bool notRead = FValueNotRead;
    const uint8_t given = FDigitsGiven;
    const bool written = InternalSetValue(static_cast<float>(Result));
    FValueKnown = known && FValueKnown;
    // Nor does it make a value the device did not give its own; what it gave is kept for TakeGivenDigits.
    if (!known) {
        FValueNotRead = notRead;
        FDigitsGiven = notRead && written ? static_cast<uint8_t>(given | Given) : given;
        // The store told the item's views of a value; they show the state it is left in (no value yet).
        if (notRead && written)
            NotifyChange(TParamChangedState::pChangeAny);
    }
    return written;
}

bool TParameterItem::TakeGivenDigits(uint8_t Layout)
{
    if (!FValueNotRead || Layout == 0 || (FDigitsGiven & Layout) != Layout)
        return false;
    const std::optional<int64_t> whole = TruncValue(GetValue());
    if (!whole || *whole < 0)
        return false;
    // The digits given are in what the item holds; the rest are the device's last value's, or, when the
    // device never gave one, the list's default's: every digit of it the layout does not name, those above
    // the fourth among them.
    const std::optional<int64_t> byDefault = TruncValue(GetDefaultValue());
    const int64_t value = FHeldDeviceDigits
        ? *whole
        : DigitsOf(*whole, Layout) + (byDefault && *byDefault >= 0 ? *byDefault - DigitsOf(*byDefault, Layout) : 0);
    // A value given to an item not read is a new value (InternalSetValue), which ends the not-read mark.
    return InternalSetValue(static_cast<float>(value));
}

std::optional<TParameterItem::TSelectorWrite> TParameterItem::SelectorWrite(int32_t Selector, float Value) const
{
    if (Selector != 0 && Value < 0)
        return std::nullopt;
    if (Selector == 0)
        return TSelectorWrite { Value, false };
    const std::optional<int64_t> whole = TruncValue(Value);
    if (!whole)
        return std::nullopt;
    std::optional<int32_t> digits;
    switch (Selector) {
    case 1:
    case 2:
    case 3:
    case 4:
        digits = ValueWithDigits(ClampToInt32(*whole), Selector, false);
        break;
    case 11:
        digits = ValueWithDigits(ClampToInt32(*whole), 2, true);
        break;
    case 1100:
        digits = ValueWithDigits(ClampToInt32(*whole), 4, true);
        break;
    case 1111:
        return TSelectorWrite { static_cast<float>(*whole), false };
    default:
        return std::nullopt;
    }
    if (!digits)
        return std::nullopt;
    return TSelectorWrite { static_cast<float>(*digits), true };
}

bool TParameterItem::SetValueATDigit(int32_t Selector, float Value)
{
    if (Selector != 0 && Value < 0)
        return false;
    if (Selector == 9999)
        return SetValueFromBits(std::bit_cast<uint32_t>(Value));
    const std::optional<TSelectorWrite> write = SelectorWrite(Selector, Value);
    if (!write)
        return false;
    return write->Digits ? WriteDigits(static_cast<int32_t>(write->Value), SelectorDigits(Selector))
                         : InternalSetValue(write->Value);
}

bool TParameterItem::DigitWriteKeepsValue(int32_t Selector, float Value) const
{
    if (Selector == 9999 || FValueNotRead)
        return false;
    const std::optional<TSelectorWrite> write = SelectorWrite(Selector, Value);
    // Equal as a store compares: a NaN is never equal.
    return write && write->Value == GetValue();
}
