#pragma once
// One parameter of the older parameter model: its number ("P00", "P01", ...), name and description, a value
// of one of four kinds with its default, limits, display precision, HART unit, group, security byte and the
// marks the windows use (changed, checked for sending, marked for download/upload, status text and index).
//
// Values are Singles. A four-character item keeps its four characters packed into the Single's 32 bits
// (first character in the lowest byte); the item stores every value as its raw bits and never runs a
// four-character value through floating-point arithmetic, so the characters survive whatever pattern they
// make as a float (most are denormals). GetValueBits and SetValueFromBits give exact access.
//
// Notification: every change goes to the collection's hook and, outside the item's update bracket, to the
// registered links (in registration order) and then to the item's own events.
//
// Items are made by their collection (TParameterItems::Add); Create runs Init before the item joins it.

#include "foundation/EventLinkList.h"
#include "params/ParameterContainerTypes.h"
#include "params/TParamEventsLink.h"
#include "platform/FormatSettings.h"
#include "platform/TCollection.h"
#include "platform/TDateTime.h"
#include "platform/TUpdateCount.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

class TParameterItem : public TCollectionItem {
public:
    using TParamValueType = parametercontener::TParamValueType;

    void Create(TCollection* Collection) override;
    // Sets every value field to its default (links, events and the update state stay). The full item reader
    // calls it again on an item it reads a second time.
    virtual void Init();

    // Onto another TParameterItem: every value field (not links, events or update state), the unit text and
    // code as read, then one pChangedAll notification of Dest. Anything else raises EConvertError.
    void AssignTo(TPersistent* Dest) override;
    // NumStr, or "Pxx" when it is empty.
    QString GetDisplayName() const override;

    // Number. Writing the number sets NumStr to "P%0.2d" of it (empty for -1) and notifies pChangeAny.
    int32_t GetParameterNumberID() const { return FPNum; }
    void SetParameterNumberID(int32_t Value);
    // Made at its first read after the number changed.
    const QString& GetNumStr() const
    {
        if (FNumStrPending)
            MakePendingNumStr();
        return FPNumStr;
    }
    // Accepts "P" or "p" followed by a non-negative integer (stored upper-cased, with its number) or an
    // empty text (number -1); false and no change for anything else.
    bool SetNumStr(const QString& Value);

    bool GetUsed() const { return FPUsed; }
    void SetUsed(bool Value);
    const QString& GetName() const { return FPName; }
    void SetName(const QString& Value);
    const QString& GetDescription() const { return FPDescript; }
    void SetDescription(const QString& Value);

    // The value. Writing goes through the limits (see InternalSetValue); true when it was taken.
    float GetValue() const;
    bool SetValue(float Value) { return InternalSetValue(Value); }
    // The value's raw 32 bits (the four characters of a four-character item).
    uint32_t GetValueBits() const { return FPValue; }
    // Sets the value to exactly these bits and makes the item a four-character item; notifies only when the
    // bits changed on an item that already was one. Always true.
    bool SetValueFromBits(uint32_t Bits);
    // The value before the last assignment, the last confirmed value and the one confirmed before it.
    float GetOldValue() const;
    float GetLastOkValue() const;
    float GetBeforeLastOkValue() const;
    // Whether SetValue would take Value: never for text items, otherwise inside the switched-on limits.
    bool ThisValueIsPossibleAssignIn(float Value) const;

    float GetDefaultValue() const;
    void SetDefaultValue(float Value);
    const QString& GetDefaultValueInStr() const { return FPDefValueStr; }
    // Only text items take a default text.
    void SetDefaultValueInStr(const QString& Value);

    // The value as text. A numeric value's text is made at its first read after the value changed, in the
    // form (type, decimals, separators) of the moment the value was set, so that loading many values formats
    // none that nobody reads.
    const QString& GetValueInStr() const
    {
        if (FValueTextPending)
            MakePendingValueText();
        return FPValueStr;
    }
    // Four-character items pack a non-empty text (at most four characters); text items store a different
    // text, cut to ValueInStrMaxLength; numeric items ignore it.
    void SetValueInStr(const QString& Value);

    // Unit text and HART code: read as empty and 0, and not writable, while the unit is not visible.
    QString GetValueUnitDim() const;
    void SetValueUnitDim(const QString& Value);
    uint8_t GetValueUnitDimCode() const;
    void SetValueUnitDimCode(uint8_t Value);
    bool GetValueUnitDimVisible() const { return FPValueUnitDimVisible; }
    void SetValueUnitDimVisible(bool Value) { FPValueUnitDimVisible = Value; }

    // Decimals of the value text, 0 to 4 (larger values store 4).
    uint8_t GetValueDecimalNum() const { return FPValueDecimalNum; }
    void SetValueDecimalNum(uint8_t Value);
    // Maximum length of a text value, 0 = no limit.
    uint16_t GetValueInStrMaxLength() const { return FPValueStrMaxLength; }
    void SetValueInStrMaxLength(uint16_t Value);

    bool GetValueChanged() const { return FPValueChange; }
    void SetValueChanged(bool Value) { FPValueChange = Value; }
    bool GetValueChangedAtLastAssign() const { return FPValueChangedAtLastAssignment; }
    // The value came from somewhere real (a device reply, a file, the user): set by every value change
    // and by a device reply even when it left the value as it was. A holder just built from its
    // definitions clears it, so a default is never saved or sent as if it were the device's.
    bool GetValueKnown() const { return FValueKnown; }
    void SetValueKnown(bool Value) { FValueKnown = Value; }
    // The device was asked for the value and gave none: it refused the read, the read failed, or it ended
    // before reaching the item. What the item holds is then not the device's value, whatever it held before;
    // it is shown apart, never saved or sent as the device's. A device reply or any new value (typed,
    // loaded) ends it.
    bool GetValueNotRead() const { return FValueNotRead; }
    void SetValueNotRead(bool Value)
    {
        // The device's value a later read gave none for still says what the digits no page shows hold.
        if (Value && !FValueNotRead)
            FHeldDeviceDigits = FValueKnown && !FPValueChange;
        FValueNotRead = Value;
        FDigitsGiven = 0;
    }
    // The digits (bit 0 the units digit, bit 3 the thousands) given by digit writes since the device gave no
    // value: such a write leaves the value not read, for the digits not given are not known.
    uint8_t GetDigitsGiven() const { return FDigitsGiven; }
    // Once every digit of Layout (the digits asked for, as SelectorDigits counts them) was given while the
    // value was not read, the value made of them becomes the item's own, a new value even when it equals what
    // the item held: true then. A digit outside Layout (one no page asks for) keeps what the device last gave,
    // when it gave the item a value before the read that gave none; else it is the default value's digit.
    // False for a value that was read and while a digit of Layout is still to be given (an empty Layout is
    // never complete).
    bool TakeGivenDigits(uint8_t Layout);
    // The digits a selector writes: 1 to 4 one, 11 and 1100 two, 110 and 111 and 1110 as many; 0 (the whole
    // value) and 1111 all four; none for another selector.
    static uint8_t SelectorDigits(int32_t Selector);
    // The value a file gave is no number this item can hold ("INF", "abc", "1e39", or nothing at all): the
    // item's value is then NaN, which no check accepts, and GetUnusableValueText is the value as the file
    // wrote it (empty for an empty one), which the user is shown to correct. Both end once the item holds a
    // number again.
    bool GetValueUnusable() const;
    QString GetUnusableValueText() const;
    void SetUnusableValueText(const QString& Value);

    // 17 selects hexadecimal digit access.
    uint8_t GetAttrib() const { return FPAttribute; }
    void SetAttrib(uint8_t Value) { FPAttribute = Value; }

    // Security byte and its attribute set; each write derives the other and the read-only flag. No
    // notification.
    uint8_t GetSecurityLevel() const { return static_cast<uint8_t>(FPSecurityLevel & 0xFF); }
    void SetSecurityLevel(uint8_t Value);
    const TParamAttributeType& GetSecurityLevelAttribute() const { return FPSecurityAttr; }
    void SetSecurityLevelAttribute(const TParamAttributeType& Value);
    bool GetReadOnlyParameter() const { return FPReadOnly; }
    void SetReadOnlyParameter(bool Value);
    uint8_t GetParamUserVisibilityLevel() const { return GetSecurityLevel() & 0x0F; }
    uint8_t GetParamUserEditLevel() const { return (GetSecurityLevel() & 0x38) >> 3; }
    // A user level is a byte of the security byte's layout holding the bits of the user's levels.
    bool IsVisibleMe(uint8_t UserLevel) const;
    bool IsEditableMe(uint8_t UserLevel) const;
    // Whether a user of UserLevel may write the parameter: not read-only, and a security byte of 0 or one
    // whose parameter the user both sees and may edit (what the windows let the user change).
    bool IsWritableMe(uint8_t UserLevel) const;

    float GetMaxValue() const { return FPMaxValue; }
    void SetMaxValue(float Value);
    bool GetMaxValueCheck() const { return FPMaxValueCheck; }
    void SetMaxValueCheck(bool Value) { FPMaxValueCheck = Value; }
    float GetMinValue() const { return FPMinValue; }
    void SetMinValue(float Value);
    bool GetMinValueCheck() const { return FPMinValueCheck; }
    void SetMinValueCheck(bool Value) { FPMinValueCheck = Value; }
    // The limits checked against another parameter (-1: none) and the special-item mark are set by the item's
    // owner; AssignTo copies neither.
    bool GetMaxValueCheckOtherParameter() const { return FPMaxValueCheckOtherParameter; }
    void SetMaxValueCheckOtherParameter(bool Value) { FPMaxValueCheckOtherParameter = Value; }
    int32_t GetMaxCheckOtherParamID() const { return FPMaxCheckOtherParamID; }
    void SetMaxCheckOtherParamID(int32_t Value) { FPMaxCheckOtherParamID = Value; }
    bool GetMinValueCheckOtherParameter() const { return FPMinValueCheckOtherParameter; }
    void SetMinValueCheckOtherParameter(bool Value) { FPMinValueCheckOtherParameter = Value; }
    int32_t GetMinCheckOtherParamID() const { return FPMinCheckOtherParamID; }
    void SetMinCheckOtherParamID(int32_t Value) { FPMinCheckOtherParamID = Value; }
    bool GetNotVisibleSpecialItem() const { return FNotVisibleSpecialItem; }
    void SetNotVisibleSpecialItem(bool Value) { FNotVisibleSpecialItem = Value; }
    double GetValueDouble() const { return FPValueDouble; }
    void SetValueDouble(double Value) { FPValueDouble = Value; }

    bool GetChecked() const { return FPChecked; }
    void SetChecked(bool Value);
    bool GetCheckedForDownloadUpload() const { return FPCheckedForDwnUpL; }
    void SetCheckedForDownloadUpload(bool Value) { FPCheckedForDwnUpL = Value; }
    const QString& GetStatus() const { return FPStatusStr; }
    void SetStatus(const QString& Value);
    // -1 means the item has no status.
    int32_t GetStatusIndex() const { return FPStatusIndex; }
    void SetStatusIndex(int32_t Value);

    TDateTime GetValueChangedTime() const { return FPChangedTimeStamp; }
    TDateTime GetLastChanged() const { return FLastChangedTimeStamp; }
    bool GetLastChangedExcludedOn() const { return FExcludedOnLastChangedTimeStamp; }
    void SetLastChangedExcludedOn(bool Value) { FExcludedOnLastChangedTimeStamp = Value; }

    TParamValueType GetValueType() const { return FPValueType; }
    // Switching to a four-character item shows the current value's bits as four characters.
    void SetValueType(TParamValueType Value);
    TParamItemBesorolasType GetParamGroup() const { return FParamBesorolas; }
    void SetParamGroup(TParamItemBesorolasType Value) { FParamBesorolas = Value; }
    // A single-precision item is never segmented.
    TParamDigitSegmentedType GetDigitSegmentedType() const { return FPDigitSegmentedTyp; }
    void SetDigitSegmentedType(TParamDigitSegmentedType Value);
    const TParamDigitSegmentedSet& GetDigitSegmentedTypeUsedFree() const { return FPDigitSegmentedUsedState; }

    int32_t GetIndexID_SetByUser() const { return FUserIndexID; }
    void SetIndexID_SetByUser(int32_t Value) { FUserIndexID = Value; }

    // Status text cleared; the value goes back to the default (text items: the default text).
    void ResetValueDefault();
    // Status text cleared; the value goes back to the last confirmed one (text items keep theirs) and the
    // changed mark is cleared.
    void ResetValueToLastOkValue();
    void SetLastOkValue(float Value);
    // Confirms the current value: changed mark cleared, the confirmed values move on; notifies pChangeAny.
    void ValueChangeOK();
    void ValueChangeOKAndClearCheckedState();
    // What the device last said of the item: the value it gave, with the reply's status, or none (not read)
    // and why. KeepDeviceWord takes it from the item as it stands (the parameter transfer keeps it at every
    // reply and every read that gave no value). BackToDeviceWord makes the item that again, as if no value was
    // given to it since: the value, its text, the status and the read state, with no changed mark, tick or
    // transfer mark and no digits given; one change notification. False, and nothing changed, when no word
    // was kept.
    void KeepDeviceWord();
    bool BackToDeviceWord();
    // The device may no longer hold what it last said (a write whose outcome is unknown): what it said becomes
    // "not read", with Status as why. The item itself is unchanged.
    void DeviceWordNotRead(const QString& Status);
    // The number the device last gave for the item (its word, not the value the item holds now); none when
    // it gave none, or no number.
    std::optional<float> DeviceWordNumber() const;

    // Digit access. Selectors count decimal digits from the right, 1 = units: 0 and 1111 the last four, 1 to
    // 4 one digit, 11 digits 2-1, 110 digits 3-2, 111 digits 3-1, 1100 digits 4-3, 1110 digits 4-2. With
    // Attrib 17 the digits are hexadecimal. An unknown selector or a value that has no integer form gives
    // false and Value -1.
    bool GetValueATDigit(int32_t Selector, int32_t& Value) const;
    // Writes DigitValue (0 to 99) into the five-digit decimal form of the value (taken modulo 65536) at
    // Position (1 to 4): 0 to 9 as one digit, or with Pair as "0d" over Position and the digit to its right;
    // 10 to 99 as two digits over Position and the digit to its right. Refused (false, value unchanged) for a
    // negative value, a position or digit value out of range, a two-digit write at position 1 (it would land
    // right of the units digit) and a result above 65535; otherwise the result goes through SetValue.
    bool SetValueATDigit(int32_t DigitValue, int32_t Position, bool Pair);
    // By selector: 0 the whole value, 1 to 4 one digit, 11 the pair at digits 2-1, 1100 the pair at 4-3, 1111
    // the value truncated to an integer, 9999 the value's bits as four characters. A negative value with a
    // selector other than 0, and any other selector, are refused.
    bool SetValueATDigit(int32_t Selector, float Value);
    // Whether SetValueATDigit(Selector, Value) would store the value the item holds: a write that changes
    // nothing, which the item would still count as an assignment. False when it would refuse the write or
    // store another value, and for selector 9999; false too while the device gave no value (GetValueNotRead):
    // whatever the write stores is then a value given, not the one the item holds.
    bool DigitWriteKeepsValue(int32_t Selector, float Value) const;

    void BeginUpdate();
    void EndUpdate();
    bool GetUpdateModeOn() const { return FUpdateModeOn; }
    // Registers a link once; null is ignored.
    void RegisterLink(TParamEventsLink* Link)
    {
        if (Link)
            Observers().Links.Register(Link);
    }
    void UnRegisterLink(TParamEventsLink* Link)
    {
        if (FObservers)
            FObservers->Links.Unregister(Link);
    }

    void SetOnItemChanged(TParamItemChangeEvent Value)
    {
        if (Value || FObservers)
            Observers().OnChanged = std::move(Value);
    }
    void SetOnItemValueChange(TParamItemValueChangeEvent Value)
    {
        if (Value || FObservers)
            Observers().OnValueChange = std::move(Value);
    }
    void SetOnItemValueTooBig(TParamItemValueTooBigEvent Value)
    {
        if (Value || FObservers)
            Observers().OnValueTooBig = std::move(Value);
    }
    void SetOnItemValueTooSmall(TParamItemValueTooSmallEvent Value)
    {
        if (Value || FObservers)
            Observers().OnValueTooSmall = std::move(Value);
    }
    // The owning collection's hook.
    void SetOnSpecChange(TParamItemSpecChangeEvent Value) { FOnSpecChange = std::move(Value); }

protected:
    // Value assignment of Value, the digit writers and the readers: limits with their events, the text
    // rebuilt, the change notified. False for text items and refused values.
    bool InternalSetValue(float Value);
    void NotifyChange(TParamChangedState State);

private:
    // The parameter number changed: the collection's number index is out of date.
    void PNumChanged();
    friend class TParameterItems;
    void RebuildValueText();
    void MakePendingValueText() const;
    void MakePendingNumStr() const;
    // The text of a number: integer items "%0.4d" of the truncated value, others with Decimals and
    // thousands separators.
    static QString NumberText(float Value, bool Integer, uint8_t Decimals, const TFormatSettings& Settings);
    void SetString4FromBits(uint32_t Bits);
    // The value with DigitValue written as SetValueATDigit(DigitValue, Position, Pair) writes it; none when
    // that write is refused.
    std::optional<int32_t> ValueWithDigits(int32_t DigitValue, int32_t Position, bool Pair) const;
    // Stores a value made by ValueWithDigits, whose digits Given were written.
    bool WriteDigits(int32_t Result, uint8_t Given);
    // The value a selector's write stores, and whether it is one of digits; none when the write is refused
    // (selector 9999 aside, which takes bits).
    struct TSelectorWrite {
        float Value;
        bool Digits;
    };
    std::optional<TSelectorWrite> SelectorWrite(int32_t Selector, float Value) const;

    // The links and the item's own events; made when the first is set, as most items (all those of a loaded
    // file) never have any, and a parameter set of many items is held in memory twice while it loads.
    struct TObservers {
        TEventLinkList<TParamEventsLink> Links;
        TParamItemChangeEvent OnChanged;
        TParamItemValueChangeEvent OnValueChange;
        TParamItemValueTooBigEvent OnValueTooBig;
        TParamItemValueTooSmallEvent OnValueTooSmall;
    };
    TObservers& Observers();

    TUpdateCount FUpdate;
    bool FUpdateModeOn = false;
    std::unique_ptr<TObservers> FObservers;
    TParamItemSpecChangeEvent FOnSpecChange;
    bool FNotVisibleSpecialItem = false;
    // "P%0.2d" of FPNum is still to be made while FNumStrPending is set (see GetNumStr).
    mutable QString FPNumStr;
    mutable bool FNumStrPending = false;
    int32_t FPNum = -1;
    bool FPUsed = false;
    QString FPName;
    QString FPDescript;
    // Values as the raw bits of their Singles.
    uint32_t FPDefValue = 0;
    QString FPDefValueStr;
    uint32_t FPOldval = 0;
    uint32_t FPValue = 0;
    double FPValueDouble = 0;
    uint32_t FPLastValue = 0;
    uint32_t FPBeforeLastValue = 0;
    // Made on demand while FValueTextPending is set (see GetValueInStr).
    mutable QString FPValueStr;
    QString FPValueUnitDim;
    uint8_t FPValueUnitDimCode = 0;
    bool FPValueUnitDimVisible = true;
    uint8_t FPValueDecimalNum = 3;
    uint16_t FPValueStrMaxLength = 0;
    bool FPValueChange = false;
    bool FPValueChangedAtLastAssignment = false;
    uint8_t FPAttribute = 0;
    uint16_t FPSecurityLevel = 0;
    TParamAttributeType FPSecurityAttr;
    bool FPReadOnly = false;
    float FPMaxValue = 0;
    bool FPMaxValueCheck = false;
    // The maximum and minimum may be checked against another parameter's value (-1: none); they belong to this
    // item's place in its list, so AssignTo leaves them, as it leaves FNotVisibleSpecialItem.
    bool FPMaxValueCheckOtherParameter = false;
    int32_t FPMaxCheckOtherParamID = -1;
    float FPMinValue = 0;
    bool FPMinValueCheck = false;
    bool FPMinValueCheckOtherParameter = false;
    int32_t FPMinCheckOtherParamID = -1;
    bool FPChecked = false;
    bool FPCheckedForDwnUpL = false;
    QString FPStatusStr;
    int32_t FPStatusIndex = -1;
    TDateTime FPChangedTimeStamp = 0;
    TDateTime FLastChangedTimeStamp = 0;
    bool FExcludedOnLastChangedTimeStamp = false;
    bool FValueKnown = false;
    bool FValueNotRead = false;
    uint8_t FDigitsGiven = 0;
    // While not read: the value held is the one the device gave last (see SetValueNotRead).
    bool FHeldDeviceDigits = false;
    struct TDeviceWord {
        uint32_t Bits = 0;
        TParamValueType Type = TParamValueType::t_pvalue_single;
        QString Text; // a text item's value
        bool Known = false;
        bool NotRead = false;
        bool HeldDeviceDigits = false;
        QString Status;
        int32_t StatusIndex = -1;
    };
    std::optional<TDeviceWord> FDeviceWord;
    bool FValueUnusable = false;
    QString FUnusableValueText;
    // The numeric value's text is still to be made, in the form the item had when the value was set.
    mutable bool FValueTextPending = false;
    bool FValueTextInteger = false;
    uint8_t FValueTextDecimals = 0;
    QChar FValueTextDecimal;
    QChar FValueTextThousand;
    TParamValueType FPValueType = TParamValueType::t_pvalue_single;
    TParamItemBesorolasType FParamBesorolas = TParamItemBesorolasType::pt_Normal;
    TParamDigitSegmentedType FPDigitSegmentedTyp = TParamDigitSegmentedType::pdst_single_not_segmented;
    TParamDigitSegmentedSet FPDigitSegmentedUsedState;
    int32_t FUserIndexID = -1;
};

// Packs the first four characters of Text (first in the lowest byte, missing ones 0; characters outside
// Latin-1 become '?').
uint32_t PackString4(const QString& Text);
// The characters of Bits, lowest byte first, up to the first zero byte (all zero: empty).
QString UnpackString4(uint32_t Bits);
