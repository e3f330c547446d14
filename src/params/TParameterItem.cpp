/*
 * Implements a parameter item that holds its numeric values as raw 32-bit patterns and makes their
 * text only when it is read. A number written to the item passes the limits in InternalSetValue,
 * is stored as bits, has its text form captured by RebuildValueText and is announced by
 * NotifyChange. NotifyChange stamps the time, updates the value marks and calls the collection's
 * hook, then the links and the item's own events unless an update bracket is open. Four-character
 * values bypass the limits through SetString4FromBits. FDeviceWord is a separate snapshot of the
 * device's last answer, which BackToDeviceWord can put back over later edits.
 */
#include "params/TParameterItem.h"

#include "params/TParameterItems.h"

#include "platform/Clock.h"
#include "platform/SysUtils.h"

#include <bit>
#include <cmath>

namespace {

using parametercontener::TParamValueType;

float AsFloat(uint32_t Bits)
{
    // Copies the bit pattern without converting the number: 0x3F800000 becomes 1.0, not
    // 1065353216.0.
    return std::bit_cast<float>(Bits);
}

uint32_t AsBits(float Value)
{
    return std::bit_cast<uint32_t>(Value);
}

// A NaN on either side counts as a change.
bool FloatsDiffer(float A, float B)
{
    // Compares numbers, not bits, so 0.0 and -0.0 count as equal although their patterns differ.
    return std::isnan(A) || std::isnan(B) || A != B;
}

// "P%0.2d" of a parameter number, empty for -1.
QString NumberToNumStr(int32_t Number)
{
    // The precision is a minimum width: 5 gives "P05" and 123 gives "P123".
    return Number == -1 ? QString() : Format(QStringLiteral("P%0.2d"), { Number });
}

} // namespace

uint32_t PackString4(const QString& Text)
{
    uint32_t bits = 0;
    // At most four characters keeps the largest shift at 24, inside the 32-bit word.
    const qsizetype count = std::min<qsizetype>(Text.size(), 4);
    for (qsizetype i = 0; i < count; ++i) {
        const char16_t unit = Text.at(i).unicode();
        // A code above 0xFF would spill into the byte of the next character, so it is replaced
        // before the shift.
        const uint32_t byte = unit <= 0xFF ? unit : uint32_t('?');
        // "AB" packs as 0x41 | 0x42 << 8 = 0x4241, with the two upper bytes left 0.
        bits |= byte << (8 * i);
    }
    return bits;
}

QString UnpackString4(uint32_t Bits)
{
    QString text;
    for (int i = 0; i < 4; ++i) {
        // 0x4241 yields "A", then "B", then stops at the zero third byte; a non-zero byte above a
        // zero one stays in the bits but is not shown.
        const auto byte = static_cast<char16_t>((Bits >> (8 * i)) & 0xFF);
        if (byte == 0)
            break;
        text.append(QChar(byte));
    }
    return text;
}

TParameterItem::TObservers& TParameterItem::Observers()
{
    // Allocates on the first call. Code that only fires events tests FObservers itself, so that an
    // item nobody listens to never gets the block.
    if (!FObservers)
        FObservers = std::make_unique<TObservers>();
    return *FObservers;
}

void TParameterItem::Create(TCollection* Collection)
{
    // The fields must hold their defaults before the base class attaches the item to its
    // collection.
    Init();
    TCollectionItem::Create(Collection);
}

void TParameterItem::Init()
{
    // The fields are written directly instead of through the setters, so a reset sends no change
    // notification.
    FNotVisibleSpecialItem = false;
    FPNumStr.clear();
    FNumStrPending = false;
    FPNum = -1;
    // Matters when Init runs again on an item already in a collection: its number has just gone
    // back to -1, so the index built on the old number no longer holds.
    PNumChanged();
    FPUsed = false;
    FPName.clear();
    FPDescript.clear();
    FPDefValue = 0;
    // A fixed text with a decimal comma, whatever the current separators are. As no text is
    // pending, it is shown as it stands until a value is assigned.
    FPDefValueStr = QStringLiteral("0,000");
    FPOldval = 0;
    FPValue = 0;
    FPValueDouble = 0;
    FPLastValue = 0;
    FPBeforeLastValue = 0;
    FPValueStr = QStringLiteral("0,000");
    FValueTextPending = false;
    FPValueUnitDim.clear();
    FPValueUnitDimCode = 0;
    FPValueUnitDimVisible = true;
    FPValueDecimalNum = 3;
    FPValueStrMaxLength = 0;
    FPValueChange = false;
    FPValueChangedAtLastAssignment = false;
    FPAttribute = 0;
    FPSecurityLevel = 0;
    FPSecurityAttr = {};
    FPReadOnly = false;
    FPMaxValue = 0;
    FPMaxValueCheck = false;
    FPMaxValueCheckOtherParameter = false;
    FPMaxCheckOtherParamID = -1;
    FPMinValue = 0;
    FPMinValueCheck = false;
    FPMinValueCheckOtherParameter = false;
    FPMinCheckOtherParamID = -1;
    FPChecked = false;
    FPCheckedForDwnUpL = false;
    FPStatusStr.clear();
    FPStatusIndex = -1;
    FPChangedTimeStamp = 0;
    FLastChangedTimeStamp = 0;
    FExcludedOnLastChangedTimeStamp = false;
    FValueKnown = false;
    FValueNotRead = false;
    FDigitsGiven = 0;
    FHeldDeviceDigits = false;
    // Without a kept word, BackToDeviceWord returns false and DeviceWordNumber gives none.
    FDeviceWord.reset();
    FPValueType = TParamValueType::t_pvalue_single;
    FParamBesorolas = TParamItemBesorolasType::pt_Normal;
    FPDigitSegmentedTyp = TParamDigitSegmentedType::pdst_single_not_segmented;
    FPDigitSegmentedUsedState = { TParamDigitSegmentedItems::DigitA, TParamDigitSegmentedItems::DigitB,
        TParamDigitSegmentedItems::DigitC, TParamDigitSegmentedItems::DigitD };
    FUserIndexID = -1;
}

void TParameterItem::AssignTo(TPersistent* Dest)
{
    auto* dest = dynamic_cast<TParameterItem*>(Dest);
    if (!dest) {
        TCollectionItem::AssignTo(Dest);
        return;
    }
    // Copying field to field avoids the setters, which would each notify Dest and refuse unit
    // texts while its unit is hidden.
    dest->FPNumStr = FPNumStr;
    // The pending mark travels with the text, so copying an item does not force its number text to
    // be made.
    dest->FNumStrPending = FNumStrPending;
    dest->FPNum = FPNum;
    dest->PNumChanged();
    dest->FPUsed = FPUsed;
    dest->FPName = FPName;
    dest->FPDescript = FPDescript;
    dest->FPDefValue = FPDefValue;
    dest->FPDefValueStr = FPDefValueStr;
    dest->FPOldval = FPOldval;
    dest->FPValue = FPValue;
    dest->FPValueDouble = FPValueDouble;
    dest->FPLastValue = FPLastValue;
    dest->FPBeforeLastValue = FPBeforeLastValue;
    dest->FPValueStr = FPValueStr;
    // A text still to be made is copied together with its captured form, so Dest later formats the
    // number just as the source would have.
    dest->FValueTextPending = FValueTextPending;
    dest->FValueTextInteger = FValueTextInteger;
    dest->FValueTextDecimals = FValueTextDecimals;
    dest->FValueTextDecimal = FValueTextDecimal;
    dest->FValueTextThousand = FValueTextThousand;
    // Read through the getters, so a hidden unit arrives in Dest as an empty text and code 0, and
    // making it visible there does not bring it back.
    dest->FPValueUnitDim = GetValueUnitDim();
    dest->FPValueUnitDimCode = GetValueUnitDimCode();
    dest->FPValueUnitDimVisible = FPValueUnitDimVisible;
    dest->FPValueDecimalNum = FPValueDecimalNum;
    dest->FPValueStrMaxLength = FPValueStrMaxLength;
    dest->FPValueChange = FPValueChange;
    dest->FPValueChangedAtLastAssignment = FPValueChangedAtLastAssignment;
    dest->FPAttribute = FPAttribute;
    dest->FPSecurityLevel = FPSecurityLevel;
    dest->FPSecurityAttr = FPSecurityAttr;
    dest->FPReadOnly = FPReadOnly;
    dest->FPMaxValue = FPMaxValue;
    dest->FPMaxValueCheck = FPMaxValueCheck;
    dest->FPMinValue = FPMinValue;
    dest->FPMinValueCheck = FPMinValueCheck;
    dest->FPChecked = FPChecked;
    dest->FPCheckedForDwnUpL = FPCheckedForDwnUpL;
    dest->FPStatusStr = FPStatusStr;
    dest->FPStatusIndex = FPStatusIndex;
    dest->FPChangedTimeStamp = FPChangedTimeStamp;
    dest->FLastChangedTimeStamp = FLastChangedTimeStamp;
    dest->FExcludedOnLastChangedTimeStamp = FExcludedOnLastChangedTimeStamp;
    dest->FValueKnown = FValueKnown;
    dest->FValueNotRead = FValueNotRead;
    dest->FDigitsGiven = FDigitsGiven;
    dest->FHeldDeviceDigits = FHeldDeviceDigits;
    dest->FDeviceWord = FDeviceWord;
    dest->FPValueType = FPValueType;
    dest->FParamBesorolas = FParamBesorolas;
    dest->FPDigitSegmentedTyp = FPDigitSegmentedTyp;
    dest->FPDigitSegmentedUsedState = FPDigitSegmentedUsedState;
    dest->FUserIndexID = FUserIndexID;
    // pChangedAll leaves the changed, known and not-read marks as they were just copied;
    // pChangedValue would overwrite them.
    dest->NotifyChange(TParamChangedState::pChangedAll);
}

QString TParameterItem::GetDisplayName() const
{
    return GetNumStr().isEmpty() ? QStringLiteral("Pxx") : GetNumStr();
}

void TParameterItem::SetParameterNumberID(int32_t Value)
{
    if (Value == FPNum)
        return;
    FPNum = Value;
    FNumStrPending = true;
    // The index is invalidated before the notification, so that a handler looking up items by
    // number does not meet the old one.
    PNumChanged();
    NotifyChange(TParamChangedState::pChangeAny);
}

bool TParameterItem::SetNumStr(const QString& Value)
{
    if (Value.isEmpty()) {
        // Unlike SetParameterNumberID, this method sends no notification in any of its cases.
        FPNum = -1;
        FPNumStr.clear();
        FNumStrPending = false;
        PNumChanged();
        return true;
    }
    if (Value.at(0) != u'P' && Value.at(0) != u'p')
        return false;
    const QString digits = Value.mid(1);
    bool ok = false;
    const int number = digits.toInt(&ok);
    // toInt also accepts a sign or leading blanks, so "P+5" would parse; requiring a digit right
    // after the letter rejects it.
    if (!ok || number < 0 || digits.isEmpty() || !digits.at(0).isDigit())
        return false;
    FPNum = number;
    FPNumStr = Value.toUpper();
    // The text is kept as given: "p5" becomes "P5" with number 5. A mark left pending would make
    // the next read replace it with "P05".
    FNumStrPending = false;
    PNumChanged();
    return true;
}

void TParameterItem::PNumChanged()
{
    // The cast gives null for an item without a collection or in one of another class, and there
    // is then no index to invalidate.
    if (auto* items = dynamic_cast<TParameterItems*>(GetCollection()))
        items->InvalidatePIDIndex();
}

void TParameterItem::SetUsed(bool Value)
{
    // An equal value ends here without a notification, so a handler that writes the same value
    // back does not start another round.
    if (Value == FPUsed)
        return;
    FPUsed = Value;
    NotifyChange(TParamChangedState::pChangeAny);
}

void TParameterItem::SetName(const QString& Value)
{
    if (Value == FPName)
        return;
    FPName = Value;
    NotifyChange(TParamChangedState::pChangedName);
}

void TParameterItem::SetDescription(const QString& Value)
{
    if (Value == FPDescript)
        return;
    FPDescript = Value;
    NotifyChange(TParamChangedState::pChangedDescriptor);
}

float TParameterItem::GetValue() const
{
    // For a four-character item this is merely the float that its character bits happen to form;
    // GetValueBits gives the exact content.
    return AsFloat(FPValue);
}

float TParameterItem::GetOldValue() const
{
    return AsFloat(FPOldval);
}

float TParameterItem::GetLastOkValue() const
{
    return AsFloat(FPLastValue);
}

float TParameterItem::GetBeforeLastOkValue() const
{
    return AsFloat(FPBeforeLastValue);
}

float TParameterItem::GetDefaultValue() const
{
    return AsFloat(FPDefValue);
}

bool TParameterItem::ThisValueIsPossibleAssignIn(float Value) const
{
    if (FPValueType == TParamValueType::t_pvalue_string)
        return false;
    // Must stay in step with the tests in InternalSetValue. The limits are inclusive: with a
    // maximum of 100, 100 is possible and 100.5 is not.
    if (FPMaxValueCheck && Value > FPMaxValue)
        return false;
    return !(FPMinValueCheck && Value < FPMinValue);
}

QString TParameterItem::NumberText(float Value, bool Integer, uint8_t Decimals, const TFormatSettings& Settings)
{
    if (Integer) {
        // 12.7 is truncated to 12 and shown as "0012". A value without a whole-number form falls
        // back to the plain float text.
        const std::optional<int64_t> whole = TruncValue(Value);
        return whole ? Format(QStringLiteral("%0.4d"), { *whole }, Settings) : FloatToStr(Value, Settings);
    }
    // Rounds in double to four decimals, the most SetValueDecimalNum allows, which drops the noise
    // of a Single: 0.1 held as 0.10000000149 becomes 0.1. Infinity and NaN skip the step.
    double rounded = Value;
    if (std::isfinite(rounded))
        rounded = std::round(rounded * 10000.0) / 10000.0;
    return FloatToStrF(rounded, TFloatFormat::ffNumber, 15, Decimals, Settings);
}

void TParameterItem::RebuildValueText()
{
    // A four-character item keeps showing its characters; only numeric items show a number, made when it
    // is first read, in the form the item has now.
    if (FPValueType == TParamValueType::t_pvalue_string4) {
        FPValueStr = UnpackString4(FPValue);
        FValueTextPending = false;
    } else if (FPValueType != TParamValueType::t_pvalue_string) {
        // The type, decimals and separators are captured now because each may change before the
        // text is read. A text item takes neither branch, since its FPValueStr is the value
        // itself.
        const TFormatSettings& settings = DefaultFormatSettings();
        FValueTextInteger = FPValueType == TParamValueType::t_pvalue_integer;
        FValueTextDecimals = FPValueDecimalNum;
        FValueTextDecimal = settings.DecimalSeparator;
        FValueTextThousand = settings.ThousandSeparator;
        FValueTextPending = true;
    }
}

void TParameterItem::MakePendingNumStr() const
{
    // Fills the mutable cache behind GetNumStr, so reading the text through a const item can write
    // to it.
    FNumStrPending = false;
    FPNumStr = NumberToNumStr(FPNum);
}

bool TParameterItem::GetValueUnusable() const
{
    // Storing a number does not clear FValueUnusable; the finite test ends the state, so after 5.0
    // is stored this is false with the mark still set.
    return FValueUnusable && !std::isfinite(GetValue());
}

QString TParameterItem::GetUnusableValueText() const
{
    return GetValueUnusable() ? FUnusableValueText : QString();
}

void TParameterItem::SetUnusableValueText(const QString& Value)
{
    // Sets only the mark and the text. The value itself must be made NaN separately, or
    // GetValueUnusable stays false.
    FValueUnusable = true;
    FUnusableValueText = Value;
}

void TParameterItem::MakePendingValueText() const
{
    // The text is made from the bits held now, so code that changes FPValue must either call
    // RebuildValueText or clear the pending mark along with setting its own text.
    FValueTextPending = false;
    const TFormatSettings& settings = DefaultFormatSettings();
    if (settings.DecimalSeparator == FValueTextDecimal && settings.ThousandSeparator == FValueTextThousand) {
        FPValueStr = NumberText(GetValue(), FValueTextInteger, FValueTextDecimals, settings);
        return;
    }
    // The separators changed since the value was set: the text is the one the value had then.
    TFormatSettings then = settings;
    // Only the local copy is altered, so the default settings stay as they are. With three
    // decimals, 1.5 set under a decimal comma still reads "1,500" after a switch to a point.
    then.DecimalSeparator = FValueTextDecimal;
    then.ThousandSeparator = FValueTextThousand;
    FPValueStr = NumberText(GetValue(), FValueTextInteger, FValueTextDecimals, then);
}

bool TParameterItem::InternalSetValue(float Value)
{
    if (FPValueType == TParamValueType::t_pvalue_string)
        return false;
    // Taken before the limits are tested, so after a refused value GetOldValue equals the
    // unchanged current value.
    FPOldval = FPValue;
    FPValueChangedAtLastAssignment = false;
    bool stored = false;
    // NaN compares false with both limits and therefore reaches the storing branch, which is how
    // an unusable file value can be held.
    if (FPMaxValueCheck && Value > FPMaxValue) {
        // The handlers get the limit and the refused value, links first and then the item's own
        // event; the item still holds its previous value.
        if (FObservers) {
            FObservers->Links.Fire(&TParamEventsLink::GetOnValueTooBig, static_cast<TObject*>(this), FPMaxValue, Value);
            CallEvent(FObservers->OnValueTooBig, this, FPMaxValue, Value);
        }
    } else if (FPMinValueCheck && Value < FPMinValue) {
        if (FObservers) {
            FObservers->Links.Fire(
                &TParamEventsLink::GetOnValueTooSmall, static_cast<TObject*>(this), FPMinValue, Value);
            CallEvent(FObservers->OnValueTooSmall, this, FPMinValue, Value);
        }
    } else {
        FPValue = AsBits(Value);
        stored = true;
        // A number written to a four-character item turns it into a single-precision one. This has
        // to precede RebuildValueText, which would otherwise unpack the number's bits as
        // characters.
        if (FPValueType == TParamValueType::t_pvalue_string4)
            FPValueType = TParamValueType::t_pvalue_single;
    }
    // Runs after a refusal too, so the unchanged value picks up the decimals and separators in
    // force now.
    RebuildValueText();
    if (!stored)
        return false;
    // A value given to an item the device gave none for is a new value, even when it equals what the item
    // held (which was never shown as a value).
    if (FloatsDiffer(Value, AsFloat(FPOldval)) || FValueNotRead) {
        // Set before the notification so that handlers already read the right mark.
        FPValueChangedAtLastAssignment = true;
        NotifyChange(TParamChangedState::pChangedValue);
    } else if (!FPValueChange) {
        // Writing the same number again still counts once as an assignment. An item holding a
        // confirmed 5 notifies when 5 is written and sets the changed mark; further writes of 5
        // are silent until that mark is cleared.
        NotifyChange(TParamChangedState::pChangedValue);
    }
    return true;
}

void TParameterItem::SetString4FromBits(uint32_t Bits)
{
    // Leaves the limits untested and sends no notification; each caller decides whether the change
    // is announced.
    FPOldval = FPValue;
    FPValue = Bits;
    FPValueStr = UnpackString4(Bits);
    FValueTextPending = false;
    FPValueType = TParamValueType::t_pvalue_string4;
    FPValueStrMaxLength = 4;
}

bool TParameterItem::SetValueFromBits(uint32_t Bits)
{
    // This and the comparison of bits must come before SetString4FromBits, which overwrites both
    // the type and the value.
    const bool wasString4 = FPValueType == TParamValueType::t_pvalue_string4;
    const bool changed = Bits != FPValue;
    SetString4FromBits(Bits);
    if (!wasString4 || changed)
        NotifyChange(TParamChangedState::pChangedValue);
    return true;
}

void TParameterItem::SetDefaultValue(float Value)
{
    // An equal default returns before its text is remade, so setting 0 on a fresh item keeps the
    // "0,000" from Init.
    if (!FloatsDiffer(Value, GetDefaultValue()))
        return;
    FPDefValue = AsBits(Value);
    // Made at once, unlike the current value's text, so later changes of type, decimals or
    // separators do not reach it.
    FPDefValueStr = NumberText(
        Value, FPValueType == TParamValueType::t_pvalue_integer, FPValueDecimalNum, DefaultFormatSettings());
    NotifyChange(TParamChangedState::pChangedDefaultValue);
}

void TParameterItem::SetDefaultValueInStr(const QString& Value)
{
    if (FPValueType != TParamValueType::t_pvalue_string || Value == FPDefValueStr)
        return;
    FPDefValueStr = Value;
    NotifyChange(TParamChangedState::pChangedDefaultValue);
}

void TParameterItem::SetValueInStr(const QString& Value)
{
    if (FPValueType == TParamValueType::t_pvalue_string4) {
        // An empty text would pack to four zero bytes and wipe the characters, so it is ignored.
        if (Value.isEmpty())
            return;
        SetString4FromBits(PackString4(Value));
        // Notifies even when the characters are the same as before, unlike SetValueFromBits.
        NotifyChange(TParamChangedState::pChangedValue);
    } else if (FPValueType == TParamValueType::t_pvalue_string) {
        if (Value == FPValueStr)
            return;
        // The maximum counts characters and 0 means no cut: with a maximum of 3, "ABCD" is stored
        // as "ABC".
        FPValueStr = FPValueStrMaxLength > 0 ? Value.left(FPValueStrMaxLength) : Value;
        NotifyChange(TParamChangedState::pChangedValue);
    }
}

QString TParameterItem::GetValueUnitDim() const
{
    // Hiding the unit only masks it; the stored text reads again once the unit is made visible.
    return FPValueUnitDimVisible ? FPValueUnitDim : QString();
}

void TParameterItem::SetValueUnitDim(const QString& Value)
{
    if (!FPValueUnitDimVisible || Value == FPValueUnitDim)
        return;
    FPValueUnitDim = Value;
    NotifyChange(TParamChangedState::pChangeAny);
}

uint8_t TParameterItem::GetValueUnitDimCode() const
{
    return FPValueUnitDimVisible ? FPValueUnitDimCode : 0;
}

void TParameterItem::SetValueUnitDimCode(uint8_t Value)
{
    if (!FPValueUnitDimVisible || Value == FPValueUnitDimCode)
        return;
    FPValueUnitDimCode = Value;
    NotifyChange(TParamChangedState::pChangeAny);
}

void TParameterItem::SetValueDecimalNum(uint8_t Value)
{
    if (Value == FPValueDecimalNum)
        return;
    // Neither rebuilds the text nor notifies: the current text keeps the decimals it was captured
    // with until the next assignment.
    FPValueDecimalNum = std::min<uint8_t>(Value, 4);
}

void TParameterItem::SetValueInStrMaxLength(uint16_t Value)
{
    if (Value == FPValueStrMaxLength)
        return;
    FPValueStrMaxLength = Value;
    // Only a text item is shortened on the spot, and losing characters counts as a value change.
    // For other types the limit is merely stored.
    if (FPValueType == TParamValueType::t_pvalue_string && Value > 0 && FPValueStr.size() > Value) {
        FPValueStr.truncate(Value);
        NotifyChange(TParamChangedState::pChangedValue);
    }
}

void TParameterItem::SetSecurityLevel(uint8_t Value)
{
    FPSecurityLevel = Value;
    FPSecurityAttr = SecurityAttributeFromByte(Value);
    // Bit 7 is the read-only flag: 0x83 means read-only with visibility bits 0x03. The byte, the
    // attribute set and the flag describe one state and must be written together.
    FPReadOnly = (Value & 0x80) != 0;
}

void TParameterItem::SetSecurityLevelAttribute(const TParamAttributeType& Value)
{
    FPSecurityAttr = Value;
    FPSecurityLevel = SecurityByteFromAttribute(Value);
    FPReadOnly = Value.Contains(TParamAttrTypusok::ptAttrAllUser_ReadOnlyParam);
}

void TParameterItem::SetReadOnlyParameter(bool Value)
{
    FPReadOnly = Value;
    if (Value) {
        // Only bit 7 is touched, so the level bits survive: 0x03 becomes 0x83 and, when cleared
        // again, 0x03.
        FPSecurityLevel |= 0x80;
        FPSecurityAttr.Include(TParamAttrTypusok::ptAttrAllUser_ReadOnlyParam);
    } else {
        FPSecurityLevel &= static_cast<uint16_t>(~0x80u);
        FPSecurityAttr.Exclude(TParamAttrTypusok::ptAttrAllUser_ReadOnlyParam);
    }
}

bool TParameterItem::IsVisibleMe(uint8_t UserLevel) const
{
    const uint8_t security = GetSecurityLevel();
    // One shared bit among the lowest four is enough: security 0x03 is visible to level 0x02 but
    // not to 0x04. A security byte of 0 is open to everyone.
    return security == 0 || (security & UserLevel & 0x0F) != 0;
}

bool TParameterItem::IsEditableMe(uint8_t UserLevel) const
{
    const uint8_t security = GetSecurityLevel();
    // Bits 3 to 6 grant editing, and bit 3 also lies in the visibility mask. Security 0x18 with
    // level 0x10 is therefore editable yet not visible, since 0x10 has none of the lowest four
    // bits.
    return security == 0 || ((security & 0x80) == 0 && (security & UserLevel & 0x78) != 0);
}

bool TParameterItem::IsWritableMe(uint8_t UserLevel) const
{
    // Both tests are needed because editing rights do not imply visibility. Security 0x11 with
    // level 0x11 passes both.
    return !GetReadOnlyParameter() && (GetSecurityLevel() == 0 || (IsVisibleMe(UserLevel) && IsEditableMe(UserLevel)));
}

void TParameterItem::SetMaxValue(float Value)
{
    if (!FloatsDiffer(Value, FPMaxValue))
        return;
    // The value already held is not tested against the new limit; only the next assignment is, and
    // only while the check is switched on.
    FPMaxValue = Value;
    NotifyChange(TParamChangedState::pChangedMaxValue);
}

void TParameterItem::SetMinValue(float Value)
{
    if (!FloatsDiffer(Value, FPMinValue))
        return;
    FPMinValue = Value;
    NotifyChange(TParamChangedState::pChangedMinValue);
}

void TParameterItem::SetChecked(bool Value)
{
    if (Value == FPChecked)
        return;
    FPChecked = Value;
    NotifyChange(TParamChangedState::pChangedCheckedState);
}

void TParameterItem::SetStatus(const QString& Value)
{
    if (Value == FPStatusStr)
        return;
    FPStatusStr = Value;
    NotifyChange(TParamChangedState::pChangedStatusStr);
}

void TParameterItem::SetStatusIndex(int32_t Value)
{
    if (Value == FPStatusIndex)
        return;
    FPStatusIndex = Value;
    NotifyChange(TParamChangedState::pChangedStatusStateIndex);
}

void TParameterItem::SetValueType(TParamValueType Value)
{
    if (Value == FPValueType)
        return;
    // A text item's value is its text: a number's text still to be made is made now, in its own form.
    if (Value == TParamValueType::t_pvalue_string && FValueTextPending)
        MakePendingValueText();
    // The bits stay as they are and nobody is notified. An item switched from single to integer
    // shows its earlier number form until the next assignment.
    FPValueType = Value;
    if (Value == TParamValueType::t_pvalue_string4) {
        FPValueStr = UnpackString4(FPValue);
        FValueTextPending = false;
        FPValueStrMaxLength = 4;
    }
}

void TParameterItem::SetDigitSegmentedType(TParamDigitSegmentedType Value)
{
    // The request is overridden for a single-precision item, so the value type has to be set
    // before the segmentation.
    if (FPValueType == TParamValueType::t_pvalue_single)
        Value = TParamDigitSegmentedType::pdst_single_not_segmented;
    if (Value == FPDigitSegmentedTyp)
        return;
    FPDigitSegmentedTyp = Value;
    // The set of digits is derived from the type and must be replaced along with it.
    FPDigitSegmentedUsedState = DigitSegmentedUsedFree(Value);
}

void TParameterItem::ResetValueDefault()
{
    SetStatus(QString());
    switch (FPValueType) {
    case TParamValueType::t_pvalue_string:
        SetValueInStr(FPDefValueStr);
        break;
    case TParamValueType::t_pvalue_string4:
        // The default goes over as raw bits, so the characters never pass through a float.
        SetValueFromBits(FPDefValue);
        break;
    default:
        // The default passes the limits like any other value: one outside them fires the limit
        // event and leaves the current value in place.
        InternalSetValue(GetDefaultValue());
    }
}

void TParameterItem::ResetValueToLastOkValue()
{
    SetStatus(QString());
    if (FPValueType == TParamValueType::t_pvalue_string4)
        SetValueFromBits(FPLastValue);
    else if (FPValueType != TParamValueType::t_pvalue_string)
        InternalSetValue(GetLastOkValue());
    // Must come last, because the stores above notify pChangedValue, which sets the changed mark
    // again.
    FPValueChange = false;
}

void TParameterItem::SetLastOkValue(float Value)
{
    FPLastValue = AsBits(Value);
}

void TParameterItem::ValueChangeOK()
{
    FPValueChange = false;
    // The older value has to move first: with 5 confirmed and 7 held, the confirmed pair becomes 5
    // and 7; in the other order both would be 7.
    FPBeforeLastValue = FPLastValue;
    FPLastValue = FPValue;
    // pChangeAny leaves the changed mark cleared; a pChangedValue here would set it again.
    NotifyChange(TParamChangedState::pChangeAny);
}

void TParameterItem::ValueChangeOKAndClearCheckedState()
{
    ValueChangeOK();
    SetChecked(false);
}

void TParameterItem::KeepDeviceWord()
{
    // Only a text item's text is kept, since the other types get theirs back from the bits. The
    // value, read marks and status must already be set on the item when this is called.
    FDeviceWord
        = TDeviceWord { FPValue, FPValueType, FPValueType == TParamValueType::t_pvalue_string ? FPValueStr : QString(),
              FValueKnown, FValueNotRead, FHeldDeviceDigits, FPStatusStr, FPStatusIndex };
}

void TParameterItem::DeviceWordNotRead(const QString& Status)
{
    // With no word kept yet, the item's present content is taken first, so that BackToDeviceWord
    // has a value and type to restore.
    if (!FDeviceWord)
        KeepDeviceWord();
    TDeviceWord& word = *FDeviceWord;
    word.Known = false;
    word.NotRead = true;
    // The bits remain in the word, but its digits no longer count as ones the device gave.
    word.HeldDeviceDigits = false;
    word.Status = Status;
    word.StatusIndex = -1;
}

std::optional<float> TParameterItem::DeviceWordNumber() const
{
    if (!FDeviceWord || !FDeviceWord->Known || FDeviceWord->NotRead
        || FDeviceWord->Type == TParamValueType::t_pvalue_string)
        return std::nullopt;
    // A kept NaN or infinity is no number to report, so it gives none.
    const float value = AsFloat(FDeviceWord->Bits);
    return std::isfinite(value) ? std::optional<float>(value) : std::nullopt;
}

bool TParameterItem::BackToDeviceWord()
{
    if (!FDeviceWord)
        return false;
    // The kept word itself stays in place, so the item can be taken back to it again after further
    // edits.
    const TDeviceWord word = *FDeviceWord;
    // The fields are restored directly inside a bracket. Going through InternalSetValue could
    // refuse the value at the limits, and its notification would mark the item as known and
    // changed.
    BeginUpdate();
    FPOldval = FPValue;
    FPValue = word.Bits;
    FPValueType = word.Type;
    if (word.Type == TParamValueType::t_pvalue_string)
        FPValueStr = word.Text;
    // Needs the restored bits and type. It does nothing for a text item, whose text was put back
    // just before.
    RebuildValueText();
    FValueUnusable = false;
    FUnusableValueText.clear();
    FPValueChange = false;
    FPValueChangedAtLastAssignment = false;
    FValueKnown = word.Known;
    FValueNotRead = word.NotRead;
    FHeldDeviceDigits = word.HeldDeviceDigits;
    FDigitsGiven = 0;
    FPStatusStr = word.Status;
    FPStatusIndex = word.StatusIndex;
    FPChecked = false;
    FPCheckedForDwnUpL = false;
    EndUpdate();
    return true;
}

void TParameterItem::BeginUpdate()
{
    if (FUpdate.Begin())
        FUpdateModeOn = true;
}

void TParameterItem::EndUpdate()
{
    if (FUpdate.End()) {
        // Cleared before notifying, or NotifyChange would stop at the hook. The pChangedAll goes
        // out even when nothing changed within the bracket.
        FUpdateModeOn = false;
        NotifyChange(TParamChangedState::pChangedAll);
    }
}

void TParameterItem::NotifyChange(TParamChangedState State)
{
    const TDateTime now = ChangeStamp();
    FLastChangedTimeStamp = now;
    // Only pChangedValue means a new value was given: it ends the not-read state and forgets
    // digits given so far. The marks are set before any handler runs.
    if (State == TParamChangedState::pChangedValue) {
        FPValueChange = true;
        FValueKnown = true;
        FValueNotRead = false;
        FDigitsGiven = 0;
        FPChangedTimeStamp = now;
    }
    const int32_t index = GetIndex();
    // The hook is called inside an update bracket too and gets the mode as an argument, while the
    // links and events below wait for EndUpdate.
    CallEvent(FOnSpecChange, this, index, State, FUpdateModeOn);
    if (FUpdateModeOn || !FObservers)
        return;
    const bool valueState = State == TParamChangedState::pChangedAll || State == TParamChangedState::pChangedValue;
    // Both numbers are read once before the handlers run, so every listener of this round gets the
    // same pair even if one of them writes to the item.
    const float value = GetValue();
    const float oldValue = GetOldValue();
    FObservers->Links.ForEach([&](TParamEventsLink* link) {
        if (const TParamItemChangeEvent changed = link->GetOnChanged())
            changed(this, index);
        // A name, limit or status change stops here; value handlers hear only pChangedValue and
        // pChangedAll.
        if (!valueState)
            return;
        if (const TParamItemValueChangeEvent valueChange = link->GetOnValueChange())
            valueChange(this, value, oldValue);
    });
    // A handler may have set the events anew; the block stays once made.
    CallEvent(FObservers->OnChanged, this, index);
    if (valueState)
        CallEvent(FObservers->OnValueChange, this, value, oldValue);
}
