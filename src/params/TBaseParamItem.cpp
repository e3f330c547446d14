/*
 * Carries the part of a parameter item that does not depend on its value type: marks, units,
 * security word, value texts, limits, value names and dependences. Create must follow
 * construction, because it makes the two limit collections before the item joins its own
 * collection. Setters store first and notify afterwards. Inside an update bracket the links get no
 * change, value or validity event, and a validity change is made up for at the end; unit, enabled
 * and selected events go out at once. Unit changes and resets reach the value through
 * GetValueAsDouble and SetValueAsDouble, then have it checked by RecheckValueState.
 */
#include "params/TBaseParamItem.h"

#include "params/ParamModelRoutines.h"
#include "params/TBaseMaxMinEqLimitItems.h"
#include "params/TBaseParamItemDependenceSettings.h"
#include "params/TParameterItemsPHV3.h"
#include "params/TRealParamItem.h"
#include "params/TValueNameLists.h"
#include "params/TVersionLimitMaxMinEqItems.h"
#include "platform/SysUtils.h"

#include <cmath>

// Only the dependence settings and the name table exist from here on. The limit collections stay
// null until Create, which is why several methods below test them.
TBaseParamItem::TBaseParamItem()
    : FMyDependenceSettings(new TBaseParamItemDependenceSettings(this))
    , FMyValueNameTable(new TValueNameLists(this))
{
}

TBaseParamItem::~TBaseParamItem()
{
    // In this order, as the item always freed them (the members would go the other way round).
    FMyDependenceSettings.reset();
    FMyValueNameTable.reset();
    FMyValueLimitsList.reset();
    FMyVersionLimitsList.reset();
}

// The short forms fill in what is missing from the item's present ID and type, and the last form
// does the work.
void TBaseParamItem::Create(TCollection* Collection)
{
    Create(Collection, FParamID);
}

void TBaseParamItem::Create(TCollection* Collection, int32_t aParamID)
{
    Create(Collection, aParamID, FParamType);
}

void TBaseParamItem::Create(TCollection* Collection, int32_t aParamID, TParamValueType aParamType)
{
    // ID and type are stored first, so that the limit collections and the base Create already find
    // the final ones.
    FParamID = aParamID;
    FParamType = aParamType;
    // Both limit collections exist before Init runs (a typed Init fills in its default limits) and
    // before the item joins a collection that may look at them.
    if (!FMyValueLimitsList)
        FMyValueLimitsList.reset(CreateValueLimits());
    // A second Create keeps the collections already there, together with their limits.
    if (!FMyVersionLimitsList)
        FMyVersionLimitsList.reset(CreateVersionLimits());
    TBaseItem::Create(Collection);
    // Init leaves these five fields alone, so a later Init by itself keeps the name selection and
    // the conversion switches.
    FMySelectedValueNameListIndexInTable = 0;
    FMySelectedVNLGroupIndexInTable = 0;
    FAutoValueConvertOnByUnitCode = false;
    FAutoValueConvertEnabledByUnitCode = true;
    // With this on, a unit code set inside an update bracket leaves the value unconverted; the
    // methods that restore value and unit together build on it.
    FDisabledAutoValueConvertAtUpdateInProgress = true;
}

// Writes the fields directly, so no event is fired. ID, type, limits, name table and converters
// are not reset here.
void TBaseParamItem::Init()
{
    TBaseItem::Init();
    // A negative number means that none is set, and GetDisplayName then returns an empty text.
    FParamNumberID = -1;
    FParamSegmentTypeID = TParamSegmentedType::pst_NotDefined;
    FParamGroup = TParamItemGroupType::pt_Normal;
    FCaption.clear();
    FUsed = false;
    FEnabled = true;
    FChecked = false;
    FUplDwlChecked = false;
    FSecurityLevel = SecurityWord::ReadAccess;
    FAttribute = -1;
    FValueInStrMaxLength = 0;
    FValueUnit.clear();
    FValueUnitCode = 0;
    FDefaultValueUnit.clear();
    FDefaultValueCode = 0;
    FSavedValueUnit.clear();
    FSavedValueUnitCode = 0;
    FValueUnitVisible = true;
    FAutoValueUnitByValueUnitCodeOn = false;
    // Three decimals with no forced zeros give the mask "0.###".
    FValueDecimalNum = 3;
    FValueLeadingZeroNum = 0;
    FValueTrailingZeroNum = 0;
    FValueInDateTimeModeOn = false;
    FVisualGroupTag = 0;
    FValueValid = true;
    FChanged = false;
    FValueInsecure = false;
    FSelected = false;
    FDisabledWrongValueAssigment = false;
    FValueChangedAtLastAssignment = false;
    FExcludedOnLastChangedTime = false;
}

// No value type is passed, so the plain item gets Float limits.
TBaseMaxMinEqLimitItems* TBaseParamItem::CreateValueLimits()
{
    return new TBaseMaxMinEqLimitItems(this, ItemClassOf<TBaseMaxMinEqLimitItem>);
}

TBaseVersionLimitMaxMinEqItems* TBaseParamItem::CreateVersionLimits()
{
    return new TVersionLimitMaxMinEqItems(this);
}

// Null when the item is in no collection or in one of another class; callers must test it.
TParameterItemsPHV3* TBaseParamItem::GetParameterItems() const
{
    return dynamic_cast<TParameterItemsPHV3*>(GetCollection());
}

QString TBaseParamItem::GetDisplayName() const
{
    if (FParamNumberID < 0)
        return QString();
    static const char* const letters[] = { "A", "B", "C", "D" };
    // The distance from segment A picks the letter, so the four segment values must stay
    // consecutive. With number 7, segment B, caption Gain and ID 12 the result is "P07_B_Gain
    // (PID=12)"; a distance outside 0 to 3 gives "P07_Gain (PID=12)".
    const int segment = static_cast<int>(FParamSegmentTypeID) - static_cast<int>(TParamSegmentedType::pst_SegmentedA);
    if (segment >= 0 && segment < 4)
        return Format(
            QStringLiteral("P%0.2d_%s_%s (PID=%d)"), { FParamNumberID, letters[segment], FCaption, FParamID });
    return Format(QStringLiteral("P%0.2d_%s (PID=%d)"), { FParamNumberID, FCaption, FParamID });
}

// Notifications ---------------------------------------------------------------------------------------

void TBaseParamItem::Changed(bool AllItems)
{
    TBaseItem::Changed(AllItems);
    // The links hear nothing from here while a bracket is open; the base class has been told in
    // either case.
    if (!UpdateInProgress())
        FEventLinkList.Fire(&TParamItemEventLink::GetOnChanged, this);
}

void TBaseParamItem::ValueChanged()
{
    TBaseItem::ValueChanged();
    if (!UpdateInProgress())
        FEventLinkList.Fire(&TParamItemEventLink::GetOnValueChanged, this);
}

void TBaseParamItem::ValidChanged()
{
    TBaseItem::ValidChanged();
    // Inside a bracket the change is only remembered. However often the validity flips,
    // DoEndUpdate fires one event for it.
    if (UpdateInProgress())
        FValidChangedPending = true;
    else
        FEventLinkList.Fire(&TParamItemEventLink::GetOnValidChanged, this);
}

void TBaseParamItem::DoBeginUpdate()
{
    FValidChangedPending = false;
    FEventLinkList.Fire(&TParamItemEventLink::GetOnBeginUpdate, this);
}

void TBaseParamItem::DoEndUpdate()
{
    // The flag is cleared before firing, so a handler that opens and closes a bracket of its own
    // does not fire the same change again. Links hear of the validity before they hear that the
    // update has ended.
    if (FValidChangedPending) {
        FValidChangedPending = false;
        FEventLinkList.Fire(&TParamItemEventLink::GetOnValidChanged, this);
    }
    FEventLinkList.Fire(&TParamItemEventLink::GetOnEndUpdate, this);
}

void TBaseParamItem::DoDestroy()
{
    FEventLinkList.Fire(&TParamItemEventLink::GetOnBeforeDestroy, this);
}

// Unlike ValueChanged, this skips the base class and also fires inside an update bracket.
void TBaseParamItem::DoLinksValueChanged()
{
    FEventLinkList.Fire(&TParamItemEventLink::GetOnValueChanged, this);
}

void TBaseParamItem::FireValueUnitChanged()
{
    FEventLinkList.Fire(&TParamItemEventLink::GetOnValueUnitChanged, this);
}

// Identity and marks ------------------------------------------------------------------------------------

void TBaseParamItem::SetParameterNumberID(int32_t Value)
{
    // The plain setters down to SetValueChangedState leave storing and notifying to
    // StoreAndChange. Setters with a range, a type condition or an event of their own are written
    // out further down.
    StoreAndChange(FParamNumberID, Value);
}
void TBaseParamItem::SetParameterSegmentedType(TParamSegmentedType Value)
{
    StoreAndChange(FParamSegmentTypeID, Value);
}
void TBaseParamItem::SetParamGroup(TParamItemGroupType Value)
{
    StoreAndChange(FParamGroup, Value);
}
void TBaseParamItem::SetCaption(const QString& Value)
{
    StoreAndChange(FCaption, Value);
}
void TBaseParamItem::SetUsed(bool Value)
{
    StoreAndChange(FUsed, Value);
}
void TBaseParamItem::SetChecked(bool Value)
{
    StoreAndChange(FChecked, Value);
}
void TBaseParamItem::SetUplDwnChecked(bool Value)
{
    StoreAndChange(FUplDwlChecked, Value);
}
void TBaseParamItem::SetAttribute(int32_t Value)
{
    StoreAndChange(FAttribute, Value);
}
void TBaseParamItem::SetSecurityLevel(uint16_t Value)
{
    StoreAndChange(FSecurityLevel, Value);
}
void TBaseParamItem::SetValueUnitVisible(bool Value)
{
    StoreAndChange(FValueUnitVisible, Value);
}
void TBaseParamItem::SetLeadingZeroNum(uint8_t Value)
{
    StoreAndChange(FValueLeadingZeroNum, Value);
}
void TBaseParamItem::SetTrailingZeroNum(uint8_t Value)
{
    StoreAndChange(FValueTrailingZeroNum, Value);
}
void TBaseParamItem::SetSelectedValueNameListIndex(int32_t Value)
{
    StoreAndChange(FMySelectedValueNameListIndexInTable, Value);
}
void TBaseParamItem::SetSelectedValueNameListGroupIndex(int32_t Value)
{
    StoreAndChange(FMySelectedVNLGroupIndexInTable, Value);
}
void TBaseParamItem::SetValueInsecure(bool Value)
{
    StoreAndChange(FValueInsecure, Value);
}
void TBaseParamItem::SetDefaultValueUnit(const QString& Value)
{
    StoreAndChange(FDefaultValueUnit, Value);
}
void TBaseParamItem::SetSavedValueUnit(const QString& Value)
{
    StoreAndChange(FSavedValueUnit, Value);
}
void TBaseParamItem::SetValueChangedState(bool Value)
{
    StoreAndChange(FChanged, Value);
}

void TBaseParamItem::SetValueNotRead(bool Value, const QString& Reason)
{
    // A reason belongs only to an unread value, so it is dropped when Value is false. A new reason
    // for a value that is already unread still counts as a change.
    const QString reason = Value ? Reason : QString();
    if (Value == FValueNotRead && reason == FNotReadReason)
        return;
    FValueNotRead = Value;
    FNotReadReason = reason;
    Changed(false);
}

// Turns an unread value into a given one and does nothing for a value already read. The mark is
// cleared and the item set to changed before ValueChanged, so handlers see the final state.
void TBaseParamItem::TakeGivenValue()
{
    if (!FValueNotRead)
        return;
    FValueNotRead = false;
    FNotReadReason.clear();
    FChanged = true;
    ValueChanged();
}

void TBaseParamItem::SetEnabled(bool Value)
{
    if (Value == FEnabled)
        return;
    FEnabled = Value;
    Changed(false);
    // Fired after Changed and also inside an update bracket, where OnChanged itself is held back.
    FEventLinkList.Fire(&TParamItemEventLink::GetOnEnabledStateChanged, this);
}

// The field is stored before anyone is told, so a handler or collection that sets the same state
// again returns at the first test. The collection hears of it before the links do.
void TBaseParamItem::SetSelected(bool Value)
{
    if (Value == FSelected)
        return;
    FSelected = Value;
    Changed(false);
    if (TParameterItemsPHV3* items = GetParameterItems())
        items->ItemSelected(this);
    FEventLinkList.Fire(&TParamItemEventLink::GetOnSelectedChanged, this);
}

void TBaseParamItem::SetMyRealParamItem(TRealParamItem* Value)
{
    FRealParamItem.Reset(Value);
}

void TBaseParamItem::SetDecimalNum(uint8_t Value)
{
    // More than 6 decimals are refused, not cut to 6: after 3, a call with 7 leaves 3 and fires
    // nothing.
    if (Value > 6 || Value == FValueDecimalNum)
        return;
    FValueDecimalNum = Value;
    Changed(false);
}

// Only Float items take this mode; for the other types the call is ignored. No event is fired.
void TBaseParamItem::SetValueInDateTimeModeOn(bool Value)
{
    if (FParamType == TParamValueType::pvt_Float)
        FValueInDateTimeModeOn = Value;
}

// Stores the limit and notifies, but does not itself shorten a text that is already longer.
void TBaseParamItem::SetStrMaxLength(uint16_t Value)
{
    if (Value == FValueInStrMaxLength)
        return;
    FValueInStrMaxLength = Value;
    Changed(false);
}

void TBaseParamItem::SetDisabledWrongValueAssigment(bool Value)
{
    if (Value == FDisabledWrongValueAssigment)
        return;
    FDisabledWrongValueAssigment = Value;
    // Switching the flag on checks the present value at once, and Changed follows only when that
    // check returns false. Switching it off sends no event.
    if (Value && !RecheckValueState())
        Changed(false);
}

void TBaseParamItem::SetValueOkValid(bool Value)
{
    if (Value == FValueValid)
        return;
    FValueValid = Value;
    ValidChanged();
}

// The order sets the priority: an insecure value hides an invalid one, and both hide a
// modification. A changed but invalid value is therefore reported as Invalid.
TParameterModificationStates TBaseParamItem::GetModificationStates() const
{
    if (FValueInsecure)
        return TParameterModificationStates::pMSt_Insecure;
    if (!FValueValid)
        return TParameterModificationStates::pMSt_Invalid;
    if (!FChanged)
        return TParameterModificationStates::pMSt_NoIndication;
    return TParameterModificationStates::pMSt_Modified;
}

// Security --------------------------------------------------------------------------------------------

TParamAccessLevels TBaseParamItem::GetSecurityAccessLevel() const
{
    TParamAccessLevels levels;
    // The low eight bits stand one to one for the first eight access levels: bit 2, value 4, gives
    // the level with number 2. The two all-user levels are derived separately below.
    for (int bit = 0; bit < 8; ++bit)
        if (FSecurityLevel & (1u << bit))
            levels.Include(static_cast<TParamAccessLevel>(bit));
    if (IsWriteAccess())
        levels.Include(TParamAccessLevel::paLev_AllUserWriteAccess);
    if (IsReadAccess())
        levels.Include(TParamAccessLevel::paLev_AllUserReadAccess);
    return levels;
}

void TBaseParamItem::SetSecurityAccessLevel(TParamAccessLevels Value)
{
    if (Value == GetSecurityAccessLevel())
        return;
    // The word is built anew from zero, so bits of the old word that the set does not express are
    // lost. When the set equals the present one the early return keeps the word, such bits
    // included.
    uint16_t word = 0;
    for (int bit = 0; bit < 8; ++bit)
        if (Value.Contains(static_cast<TParamAccessLevel>(bit)))
            word |= static_cast<uint16_t>(1u << bit);
    if (Value.Contains(TParamAccessLevel::paLev_AllUserWriteAccess))
        word |= SecurityWord::WriteAccess;
    if (Value.Contains(TParamAccessLevel::paLev_AllUserReadAccess))
        word |= SecurityWord::ReadAccess;
    FSecurityLevel = word;
    Changed(false);
}

// With no restriction bit set the item is visible to everyone. Otherwise item and user must share
// at least one bit inside the visible mask; IsEditableMe works alike with the editable mask.
bool TBaseParamItem::IsVisibleMe(uint16_t user_security_level) const
{
    return (FSecurityLevel & SecurityWord::RestrictionBits) == 0
        || (FSecurityLevel & user_security_level & SecurityWord::VisibleBits) != 0;
}

bool TBaseParamItem::IsEditableMe(uint16_t user_security_level) const
{
    return (FSecurityLevel & SecurityWord::RestrictionBits) == 0
        || (FSecurityLevel & user_security_level & SecurityWord::EditableBits) != 0;
}

// An item without a version limit collection, as before Create, is shown and editable for every
// version.
bool TBaseParamItem::IsVersionVisibleMe(uint32_t aVersion) const
{
    return !FMyVersionLimitsList || FMyVersionLimitsList->IsValueInLimitsUseable(aVersion);
}

bool TBaseParamItem::IsVersionEditableMe(uint32_t aVersion) const
{
    return !FMyVersionLimitsList || FMyVersionLimitsList->IsValueInLimitsEditable(aVersion);
}

// Does nothing while all version limits are switched off.
void TBaseParamItem::VersionLimitsChanged()
{
    if (FMyVersionLimitsList && FMyVersionLimitsList->IsAnyCheckOn())
        Changed(false);
}

// Value texts -----------------------------------------------------------------------------------------

QString TBaseParamItem::ValueFormatMask(int d, int l, int t)
{
    // Builds a number mask from d decimals, l leading zeros and t trailing zeros; "0" forces a
    // digit and "#" shows one only when needed.
    QString mask = QString(l, u'0') + u'.';
    // More trailing zeros than decimals win: d=2, l=1, t=4 gives "0.0000".
    if (t > d) {
        mask += QString(t, u'0');
    } else if (t > 0 && t < d) {
        // The first t decimals are forced and the rest optional: d=3, l=2, t=1 gives "00.0##",
        // which shows 2.5 as 02.5.
        mask += QString(t, u'0') + QString(d - t, u'#');
    } else {
        // Without leading zeros the mask would begin with the point, so one zero is put in front:
        // d=3, l=0, t=0 gives "0.###".
        if (d > 0 && mask == QLatin1String("."))
            mask.prepend(u'0');
        mask += QString(d, u'#');
    }
    // A mask left with only the point asks for no digit at all and is returned as an empty string.
    return mask == QLatin1String(".") ? QString() : mask;
}

QString TBaseParamItem::FormatValueText(double aValue, int d, int l, int t)
{
    return FormatFloat(ValueFormatMask(d, l, t), aValue);
}

// Sets both texts together and tells whether the first one changed. The comparison has to come
// before the store.
bool TBaseParamItem::StoreValueText(const QString& aText)
{
    const bool changed = aText != FValueInStr;
    FValueInStr = aText;
    FValueInStrFromOut = aText;
    return changed;
}

// Text that is not a number is ignored without a notice. The wording as entered is kept only after
// the assignment succeeded, and it is stored last because StoreValueText writes the same field.
void TBaseParamItem::SetValueInStr(const QString& Value)
{
    double number = 0;
    if (!TryStrToFloat(Value, number))
        return;
    if (SetValueAsDouble(number))
        FValueInStrFromOut = Value;
}

QString TBaseParamItem::GetValueInString() const
{
    if (FParamType == TParamValueType::pvt_String)
        return GetValueInStr();
    const QChar separator = DefaultFormatSettings().DecimalSeparator;
    QString text = FValueInStrFromOut;
    // The kept text may hold a point while the default separator is another character. Only the
    // first point is replaced: "1.25" becomes "1,25" with a comma.
    if (separator != u'.') {
        const int point = text.indexOf(u'.');
        if (point >= 0)
            text[point] = separator;
    }
    return text;
}

// Only ever shortens, and only for string items: 3 makes "ABCDE" into "ABC", while 10 leaves it
// alone. A negative length is ignored and no event is fired.
void TBaseParamItem::SetLen(int aLength)
{
    if (FParamType == TParamValueType::pvt_String && aLength >= 0 && FValueInStr.size() > aLength)
        FValueInStr.truncate(aLength);
}

// Units -----------------------------------------------------------------------------------------------

void TBaseParamItem::SetValueUnit(const QString& Value)
{
    // While unit texts follow the unit code, a text given by hand is ignored; it comes from the
    // code table.
    if (FAutoValueUnitByValueUnitCodeOn || Value == FValueUnit)
        return;
    FValueUnit = Value;
    Changed(false);
    FireValueUnitChanged();
}

bool TBaseParamItem::IsUnitDependenceActive() const
{
    return FMyDependenceSettings && FMyDependenceSettings->GetUnitDependenceSettings()->IsActive();
}

// Converts the value from the present unit code to aNewCode and says whether the result was
// assigned. It must run before FValueUnitCode changes, because that field names the unit to
// convert from. String items, a missing converter and a failed conversion leave the value as it
// is.
bool TBaseParamItem::ConvertValueToUnitCode(uint8_t aNewCode)
{
    if (!FAutoValueConvertOnByUnitCode || !FAutoValueConvertEnabledByUnitCode)
        return false;
    if (FDisabledAutoValueConvertAtUpdateInProgress && UpdateInProgress())
        return false;
    double value = 0;
    if (FParamType == TParamValueType::pvt_String || !FMyValueConverter || !GetValueAsDouble(value))
        return false;
    double converted = 0;
    if (!FMyValueConverter->ConvertValueByUnitCode(value, FValueUnitCode, aNewCode, converted))
        return false;
    return SetValueAsDouble(converted);
}

void TBaseParamItem::SetValueUnitCode(uint8_t Value)
{
    // The same code normally ends here. With automatic unit texts and an active unit dependence it
    // goes on, so that the text is read from the code table again.
    if (Value == FValueUnitCode && !(FAutoValueUnitByValueUnitCodeOn && IsUnitDependenceActive()))
        return;
    // Has to come before the next line, which overwrites the source unit of the conversion.
    const bool converted = ConvertValueToUnitCode(Value);
    FValueUnitCode = Value;
    // Without a code table the old text stays beside the new code.
    if (FAutoValueUnitByValueUnitCodeOn)
        if (TCustomUnitCodeTableComp* table = GetUnitCodeTableComp())
            FValueUnit = table->GetUnitStrByUnitCode(Value);
    Changed(false);
    FireValueUnitChanged();
    // The check comes last, when value, unit code and unit text belong together again. Without a
    // conversion the value is the same and is not checked here.
    if (converted)
        RecheckValueState();
}

// Only the default's code and text change; the default value itself is not converted.
// SetSavedValueUnitCode treats the saved unit in the same way.
void TBaseParamItem::SetDefaultValueUnitCode(uint8_t Value)
{
    if (Value == FDefaultValueCode)
        return;
    FDefaultValueCode = Value;
    if (FAutoValueUnitByValueUnitCodeOn)
        if (TCustomUnitCodeTableComp* table = GetUnitCodeTableComp())
            FDefaultValueUnit = table->GetUnitStrByUnitCode(Value);
    Changed(false);
}

void TBaseParamItem::SetSavedValueUnitCode(uint8_t Value)
{
    if (Value == FSavedValueUnitCode)
        return;
    FSavedValueUnitCode = Value;
    if (FAutoValueUnitByValueUnitCodeOn)
        if (TCustomUnitCodeTableComp* table = GetUnitCodeTableComp())
            FSavedValueUnit = table->GetUnitStrByUnitCode(Value);
    Changed(false);
}

void TBaseParamItem::SetAutoValueUnitByValueUnitCodeOn(bool Value)
{
    if (Value == FAutoValueUnitByValueUnitCodeOn)
        return;
    // Switching on fetches the text for the present code at once. Switching off keeps the last
    // text, which SetValueUnit may then replace.
    FAutoValueUnitByValueUnitCodeOn = Value;
    if (Value)
        if (TCustomUnitCodeTableComp* table = GetUnitCodeTableComp())
            FValueUnit = table->GetUnitStrByUnitCode(FValueUnitCode);
    Changed(false);
    FireValueUnitChanged();
}

// Value with unit ---------------------------------------------------------------------------------------

namespace {

// Keeps an item inside one update bracket for the lifetime of the guard, also when an error leaves it.
class TItemUpdate {
public:
    explicit TItemUpdate(TBaseItem* Item)
        : FItem(Item)
    {
        FItem->BeginUpdate();
    }
    ~TItemUpdate() { FItem->EndUpdate(); }
    // A copy would end the same bracket a second time, so copying is ruled out.
    TItemUpdate(const TItemUpdate&) = delete;
    TItemUpdate& operator=(const TItemUpdate&) = delete;

private:
    TBaseItem* FItem;
};

} // namespace

// The bracket does more than bundle events: with the switch that Create turns on, it keeps
// SetValueUnitCode from converting the restored value, which is already in the default unit.
void TBaseParamItem::SetValueToDefaultWithUnit()
{
    TItemUpdate update(this);
    ResetValueToDefault();
    // Ignored while unit texts are automatic; the text then comes with the unit code on the next
    // line.
    SetValueUnit(FDefaultValueUnit);
    SetValueUnitCode(FDefaultValueCode);
    RecheckValueState();
}

// Works like the reset to default, with the saved value and unit.
// SetValueToFirstLimitOkValueWithUnit also falls back on it.
void TBaseParamItem::SetValueToSavedWithUnit()
{
    TItemUpdate update(this);
    ResetValueToSaved();
    SetValueUnit(FSavedValueUnit);
    SetValueUnitCode(FSavedValueUnitCode);
    RecheckValueState();
}

// The other direction: the present value becomes the saved one and its unit goes with it. Without
// the unit, a later return to the saved value could join it to a wrong one.
void TBaseParamItem::SetValueOkSavedWithUnit()
{
    TItemUpdate update(this);
    MarkValueSaved();
    SetSavedValueUnit(GetValueUnitForced());
    SetSavedValueUnitCode(FValueUnitCode);
    RecheckValueState();
}

void TBaseParamItem::SetValueToFirstLimitOkValueWithUnit()
{
    // While the linked real item is in the middle of changing its value, nothing is assigned, so
    // this method does not interfere with that change.
    if (TRealParamItem* real = FRealParamItem.Get(); real && real->GetValueChangeingProgress())
        return;
    // When no limit supplies a value, the item returns to its saved value and unit.
    if (AssignFirstLimitOkValue())
        RecheckValueState();
    else
        SetValueToSavedWithUnit();
}

// Limit checks without assignment ---------------------------------------------------------------------------

bool TBaseParamItem::NewValueIsPossibleAssignIn(double new_value) const
{
    // A string item has its limits on text, so the number is checked in its text form.
    if (FParamType == TParamValueType::pvt_String)
        return IsTextPossible(FloatToStr(new_value));
    return IsNumberPossible(new_value);
}

// Every 32-bit integer fits a double exactly, so this detour cannot shift a value across a limit;
// the same holds for the byte form.
bool TBaseParamItem::NewValueIsPossibleAssignIn(int32_t new_value) const
{
    return NewValueIsPossibleAssignIn(double(new_value));
}

bool TBaseParamItem::NewValueIsPossibleAssignIn(uint8_t new_value) const
{
    return NewValueIsPossibleAssignIn(double(new_value));
}

// The text must first read as the item's own type, and text that does not is refused. "2.5" is
// therefore possible for a Float item but not for an integer one, whatever the limits say.
bool TBaseParamItem::NewValueIsPossibleAssignIn(const QString& new_value) const
{
    switch (FParamType) {
    case TParamValueType::pvt_String:
        return IsTextPossible(new_value);
    case TParamValueType::pvt_Float: {
        double number = 0;
        return TryStrToFloat(new_value, number) && IsNumberPossible(number);
    }
    default: {
        int32_t number = 0;
        return TryStrToInt(new_value, number) && IsNumberPossible(number);
    }
    }
}

// Value names ---------------------------------------------------------------------------------------------

void TBaseParamItem::SetValueNameListsTable(TValueNameLists* Value)
{
    // The content is copied into the item's own table and the pointer is not kept. Null and the
    // own table are ignored, the latter because it would be assigned to itself.
    if (Value && Value != FMyValueNameTable.get())
        FMyValueNameTable->Assign(Value);
}

TValueNameListsItem* TBaseParamItem::GetSelectedValueNameListsItem() const
{
    // The group must be selected in the table before its rows are asked for. The method is const
    // for the item, yet it changes the table's selected group.
    FMyValueNameTable->SetSelectedGroupID(FMySelectedVNLGroupIndexInTable);
    return FMyValueNameTable->GetSelectedGroupListsItems()->GetItem(FMySelectedValueNameListIndexInTable);
}

TValueNameList* TBaseParamItem::GetSelectedValueNameList() const
{
    TValueNameListsItem* row = GetSelectedValueNameListsItem();
    return row ? row->GetValueNameList() : nullptr;
}

// An empty text means that there is no selected list, no entry for the value, or an entry without
// caption.
QString TBaseParamItem::GetNameFromSelectedVNListByValue(double aValue) const
{
    TValueNameList* list = GetSelectedValueNameList();
    TValueNameListItem* entry = list ? list->GetItemByValue(aValue) : nullptr;
    return entry ? entry->GetCaption() : QString();
}

// 0 is also the answer when no list or entry is found, so the caller cannot tell that from an
// entry whose code is 0.
uint16_t TBaseParamItem::GetCodeFromSelectedVNListByValue(double aValue) const
{
    TValueNameList* list = GetSelectedValueNameList();
    TValueNameListItem* entry = list ? list->GetItemByValue(aValue) : nullptr;
    return entry ? static_cast<uint16_t>(entry->GetCode()) : 0;
}

QString TBaseParamItem::GetNameFromSelectedVNListBySelfValue() const
{
    double value = 0;
    if (FParamType == TParamValueType::pvt_String || !GetValueAsDouble(value))
        return QString();
    // Entries are looked up by the whole part of the value: 2.9 finds the entry for 2, and -2.9
    // the one for -2.
    return GetNameFromSelectedVNListByValue(std::trunc(value));
}

uint16_t TBaseParamItem::GetCodeFromSelectedVNListBySelfValue() const
{
    double value = 0;
    if (FParamType == TParamValueType::pvt_String || !GetValueAsDouble(value))
        return 0;
    return GetCodeFromSelectedVNListByValue(std::trunc(value));
}

// Dependences --------------------------------------------------------------------------------------------

void TBaseParamItem::ReBuildDepencenceSettings()
{
    // Without a parameter collection there is nowhere to look up the IDs, so the present links
    // stay.
    TParameterItemsPHV3* items = GetParameterItems();
    if (!items || !FMyDependenceSettings)
        return;
    // Each dependence keeps the ID of the item it follows; here the ID is turned into the item of
    // the present collection. Needed again whenever those items are replaced.
    for (TBaseDependenceSettings* setting : FMyDependenceSettings->Settings())
        setting->SetDependenceParamItem(items->GetItemByParamID(setting->GetDependenceParamItemID()));
}

void TBaseParamItem::RefreshDependenceParamsValues()
{
    if (FMyDependenceSettings)
        FMyDependenceSettings->RefreshAllDependences();
}

// Without a special function the answer is false, the same as when the function itself declines.
bool TBaseParamItem::CallMySpecValueConvertFunction(
    TBaseParamItem* aDepParamItem, TDependenceValueWhichValueSettings aWhich)
{
    return FMySpecValueConvertFunction && FMySpecValueConvertFunction(this, aDepParamItem, aWhich);
}

// Copy ------------------------------------------------------------------------------------------------------

void TBaseParamItem::AssignFieldsTo(TBaseParamItem* dest) const
{
    // Writes the fields of dest directly, without its setters, so no range test, conversion or
    // event happens on the way.
    dest->FParamID = FParamID;
    dest->FParamType = FParamType;
    dest->FParamNumberID = FParamNumberID;
    dest->FParamSegmentTypeID = FParamSegmentTypeID;
    dest->FRealParamTypeValue = FRealParamTypeValue;
    dest->FParamGroup = FParamGroup;
    dest->FCaption = FCaption;
    dest->FEnabled = FEnabled;
    dest->FUsed = FUsed;
    dest->FChecked = FChecked;
    dest->FUplDwlChecked = FUplDwlChecked;
    dest->FSecurityLevel = FSecurityLevel;
    dest->FAttribute = FAttribute;
    dest->FDisabledWrongValueAssigment = FDisabledWrongValueAssigment;
    dest->FAutoValueConvertOnByUnitCode = FAutoValueConvertOnByUnitCode;
    dest->FAutoValueConvertEnabledByUnitCode = FAutoValueConvertEnabledByUnitCode;
    dest->FDisabledAutoValueConvertAtUpdateInProgress = FDisabledAutoValueConvertAtUpdateInProgress;
    dest->FValueInStrMaxLength = FValueInStrMaxLength;
    // Both texts come from the getters. A numeric copy therefore keeps its text with the default
    // decimal separator already in place.
    dest->FValueInStr = GetValueInStr();
    dest->FValueInStrFromOut = GetValueInString();
    dest->FValueUnit = GetValueUnit();
    dest->FValueUnitCode = GetValueUnitCode();
    dest->FDefaultValueUnit = FDefaultValueUnit;
    dest->FDefaultValueCode = FDefaultValueCode;
    dest->FSavedValueUnit = FSavedValueUnit;
    dest->FSavedValueUnitCode = FSavedValueUnitCode;
    dest->FValueUnitVisible = FValueUnitVisible;
    dest->FValueDecimalNum = FValueDecimalNum;
    dest->FValueLeadingZeroNum = FValueLeadingZeroNum;
    dest->FValueTrailingZeroNum = FValueTrailingZeroNum;
    dest->FValueChangedAtLastAssignment = FValueChangedAtLastAssignment;
    dest->FValueNotRead = FValueNotRead;
    dest->FNotReadReason = FNotReadReason;
    dest->FExcludedOnLastChangedTime = FExcludedOnLastChangedTime;
    dest->FSelected = FSelected;
}

void TBaseParamItem::AssignTo(TPersistent* Dest)
{
    auto* dest = dynamic_cast<TBaseParamItem*>(Dest);
    if (!dest) {
        TBaseItem::AssignTo(Dest);
        return;
    }
    AssignFieldsTo(dest);
    // Settings, name table and limits are copied by content, so each item goes on owning its own
    // objects. A limit collection is copied only when both items have one.
    dest->FMyDependenceSettings->Assign(FMyDependenceSettings.get());
    dest->FMyValueNameTable->Assign(FMyValueNameTable.get());
    if (dest->FMyValueLimitsList && FMyValueLimitsList)
        dest->FMyValueLimitsList->Assign(FMyValueLimitsList.get());
    if (dest->FMyVersionLimitsList && FMyVersionLimitsList)
        dest->FMyVersionLimitsList->Assign(FMyVersionLimitsList.get());
    dest->FMySelectedValueNameListIndexInTable = FMySelectedValueNameListIndexInTable;
    dest->FMySelectedVNLGroupIndexInTable = FMySelectedVNLGroupIndexInTable;
    dest->FVisualGroupTag = FVisualGroupTag;
    // Set after the limits, because assigning those can make the copy check its value and change
    // its validity. The source's state has to be the last word here.
    dest->FValueValid = FValueValid;
    dest->FChanged = FChanged;
    dest->FValueInsecure = FValueInsecure;
    // The copy works with the same converter as the source; no second converter is made.
    dest->FMyUnitCodeToUnitConverter = FMyUnitCodeToUnitConverter;
    dest->FMyValueConverter = FMyValueConverter;
    dest->FAutoValueUnitByValueUnitCodeOn = FAutoValueUnitByValueUnitCodeOn;
    dest->FValueInDateTimeModeOn = FValueInDateTimeModeOn;
    TBaseItem::AssignTo(Dest);
    // The copy's dependences follow the items of its own collection: apply them there. (Applying the
    // source's again would change the source and leave the copy stale.)
    dest->RefreshDependenceParamsValues();
}

// Makes an item of the given class and creates it with the ID. The value type is the one the class
// itself has set, as the two-argument Create keeps FParamType.
TBaseParamItem* NewParamItem(TBaseParamItemClass aItemClass, TCollection* Collection, int32_t aParamID)
{
    TBaseParamItem* item = aItemClass();
    item->Create(Collection, aParamID);
    return item;
}
