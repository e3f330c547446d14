/*
 * Keeps a list of value limits and decides whether a value passes them. The caller hands in a test
 * for one limit, and the pass over the list picks the limits that take part: by their on switch
 * and, in dependence mode, by the selected dependence value. That value is held both as a number
 * and as text, and the value type given at construction decides which form rules. A new selected
 * value ends in Changed, so the owning item can check its value again. Copies are made limit by
 * limit, each in its own type and mode, and the selected value and last refused index follow.
 */
#include "params/TBaseMaxMinEqLimitItems.h"

#include "params/LimitItemsCommon.h"
#include "params/ParamXml.h"
#include "params/TBaseParamItem.h"
#include "params/TBaseParamItemDependenceSettings.h"
#include "params/TByteParamEqualLimitItem.h"
#include "params/TFloatParamEqualLimitItem.h"
#include "params/TIntegerParamEqualLimitItem.h"
#include "params/TStringParamEqualLimitItem.h"

#include <memory>

namespace {

const QString kItem = QStringLiteral("Item");

bool IsStringType(TMaxMinEqLimitValueType Type)
{
    return Type == TMaxMinEqLimitValueType::mmLvT_String;
}

// An unbound limit of the given type and mode.
TBaseMaxMinEqLimitItem* NewLimitItem(TMaxMinEqLimitValueType Type, bool EqMode)
{
    // The Float case leaves the switch and shares the final return, so a type value outside the
    // enumeration also gives a Float limit, never null.
    switch (Type) {
    case TMaxMinEqLimitValueType::mmLvT_Integer:
        return EqMode ? new TIntegerParamEqualLimitItem() : new TIntegerParamMaxMinLimitItem();
    case TMaxMinEqLimitValueType::mmLvT_Byte:
        return EqMode ? new TByteParamEqualLimitItem() : new TByteParamMaxMinLimitItem();
    case TMaxMinEqLimitValueType::mmLvT_String:
        return EqMode ? new TStringParamEqualLimitItem() : new TStringParamMaxMinLimitItem();
    case TMaxMinEqLimitValueType::mmLvT_Float:
        break;
    }
    return EqMode ? new TFloatParamEqualLimitItem() : new TFloatParamMaxMinLimitItem();
}

} // namespace

// The text starts as the written form of -1 to agree with the number's initial -1, so both forms
// name the same selected value from the start.
TBaseMaxMinEqLimitItems::TBaseMaxMinEqLimitItems(
    TPersistent* AOwner, TCollectionItemClass ItemClass, TMaxMinEqLimitValueType aValueType)
    : TParamLimitCollection(AOwner, ItemClass)
    , FMaxMinEqType(aValueType)
    , FSelectedDependenceValueInStr(ParamXml::FloatText(-1))
{
}

// The cast is unchecked: the ItemClass given to the constructor must make a TBaseMaxMinEqLimitItem
// or a class derived from it.
TBaseMaxMinEqLimitItem* TBaseMaxMinEqLimitItems::Add()
{
    return static_cast<TBaseMaxMinEqLimitItem*>(TMyCollection::Add());
}

// Makes the collection's ordinary item class and only switches its mode. A collection whose
// equality limits are a class of their own has to override this.
TBaseMaxMinEqLimitItem* TBaseMaxMinEqLimitItems::AddEqual()
{
    TBaseMaxMinEqLimitItem* item = Add();
    item->SetEqModeOn(true);
    return item;
}

TBaseMaxMinEqLimitItem* TBaseMaxMinEqLimitItems::Insert(int Index)
{
    return static_cast<TBaseMaxMinEqLimitItem*>(TMyCollection::Insert(Index));
}

// Appends first and then moves the limit, so that the virtual AddEqual decides its class; a plain
// Insert would make the ordinary item class.
TBaseMaxMinEqLimitItem* TBaseMaxMinEqLimitItems::InsertEqual(int Index)
{
    TBaseMaxMinEqLimitItem* item = AddEqual();
    item->SetIndex(Index);
    return item;
}

TBaseMaxMinEqLimitItem* TBaseMaxMinEqLimitItems::GetItem(int Index) const
{
    return static_cast<TBaseMaxMinEqLimitItem*>(TMyCollection::GetItem(Index));
}

bool TBaseMaxMinEqLimitItems::AddFromOtherItem(TBaseMaxMinEqLimitItem* aOtherItem)
{
    if (!aOtherItem)
        return false;
    // Type and mode come from the other limit and not from this collection, so the copy has the
    // class that Assign expects to fill. Create puts it into this collection before the values are
    // copied.
    TBaseMaxMinEqLimitItem* item = NewLimitItem(aOtherItem->GetValueType(), aOtherItem->GetEqModeOn());
    item->Create(this);
    item->Assign(aOtherItem);
    return true;
}

bool TBaseMaxMinEqLimitItems::IsAnyCheckOn() const
{
    for (int i = 0; i < Count(); ++i)
        if (GetItem(i)->GetLimitCheckOn())
            return true;
    return false;
}

// A string collection ignores numbers here because its text is the leading form. For the other
// types the text is rewritten with the number, and an equal value returns early so that no
// needless check follows.
void TBaseMaxMinEqLimitItems::SetSelectedDependenceValueInFloat(double Value)
{
    if (IsStringType(FMaxMinEqType) || Value == FSelectedDependenceValueInFloat)
        return;
    FSelectedDependenceValueInFloat = Value;
    FSelectedDependenceValueInStr = ParamXml::FloatText(Value);
    Changed();
}

QString TBaseMaxMinEqLimitItems::GetSelectedDependenceValueInStr() const
{
    if (IsStringType(FMaxMinEqType))
        return FSelectedDependenceValueInStr;
    return ParamXml::FloatText(FSelectedDependenceValueInFloat);
}

// A numeric collection accepts only text that parses and passes it on as a number; other text
// leaves the selection as it was. A string collection keeps any text and sets the number beside
// it: "2.5" gives 2.5, "abc" gives -1.
void TBaseMaxMinEqLimitItems::SetSelectedDependenceValueInStr(const QString& Value)
{
    double number = 0;
    const bool isNumber = ParamXml::ParseFloat(Value, number);
    if (!IsStringType(FMaxMinEqType)) {
        if (isNumber)
            SetSelectedDependenceValueInFloat(number);
        return;
    }
    if (Value == FSelectedDependenceValueInStr)
        return;
    FSelectedDependenceValueInStr = Value;
    FSelectedDependenceValueInFloat = isNumber ? number : -1;
    Changed();
}

bool TBaseMaxMinEqLimitItems::IsDependenceModeOn() const
{
    const TBaseParamItem* owner = GetOwnerParamItem();
    if (!owner || !owner->GetDependenceSettings())
        return false;
    return owner->GetDependenceSettings()->GetValueLimitsDependenceSettings()->GetDependenceMode()
        != TDependenceValueLimitsMode::dpVLMode_Off;
}

// Equal codes are answered before the owner is looked up, so a collection without owner or
// converter can still compare values given in one unit.
bool TBaseMaxMinEqLimitItems::ConvertValueByUnitCode(
    double aValue, uint8_t aFromUnitCode, uint8_t aToUnitCode, double& aResult) const
{
    if (aFromUnitCode == aToUnitCode) {
        aResult = aValue;
        return true;
    }
    const TBaseParamItem* owner = GetOwnerParamItem();
    THARTValueConverter* converter = owner ? owner->GetValueConverterComp() : nullptr;
    return converter && converter->ConvertValueByUnitCode(aValue, aFromUnitCode, aToUnitCode, aResult);
}

// The comparison is exact, without tolerance: a limit tied to 2 does not apply while the selected
// value is 2.0001.
bool TBaseMaxMinEqLimitItems::TiedToSelectedValue(const TBaseMaxMinEqLimitItem* aItem) const
{
    if (IsStringType(FMaxMinEqType))
        return aItem->GetDependenceValueInStr() == FSelectedDependenceValueInStr;
    return aItem->GetDependenceValueInFloat() == FSelectedDependenceValueInFloat;
}

bool TBaseMaxMinEqLimitItems::IsValueInLimitsBy(const std::function<bool(TBaseMaxMinEqLimitItem*)>& aAccepts)
{
    const bool dependenceMode = IsDependenceModeOn();
    // In dependence mode a non-empty collection starts from false, so a value is refused when no
    // limit takes part. Otherwise the start is true and only a refusing limit turns it to false.
    bool result = !(dependenceMode && Count() > 0);
    FLastNotInLimitsSelectedItemIndex = -1;
    // One pass over the switched-on limits that Takes part; the first that accepts ends it.
    auto pass = [&](const std::function<bool(const TBaseMaxMinEqLimitItem*)>& takesPart) {
        for (int i = 0; i < Count(); ++i) {
            TBaseMaxMinEqLimitItem* item = GetItem(i);
            if (!item->GetLimitCheckOn() || !takesPart(item))
                continue;
            if (aAccepts(item))
                return true;
            // The index is kept even if a later limit accepts. If limit 0 refuses and limit 1
            // accepts, the value passes and the last refused index is 0.
            result = false;
            FLastNotInLimitsSelectedItemIndex = i;
        }
        return false;
    };
    if (!dependenceMode) {
        if (pass([](const TBaseMaxMinEqLimitItem*) { return true; }))
            result = true;
        return result;
    }
    // Limits tied to the selected value go first. An acceptance here ends the check, so the untied
    // limits cannot overwrite the last refused index.
    if (pass([&](const TBaseMaxMinEqLimitItem* item) {
            return item->GetDependenceModeEnabled() && TiedToSelectedValue(item);
        }))
        return true;
    if (pass([](const TBaseMaxMinEqLimitItem* item) { return !item->GetDependenceModeEnabled(); }))
        return true;
    return result;
}

bool TBaseMaxMinEqLimitItems::GetFirstLimitInOkValueBy(const std::function<bool(TBaseMaxMinEqLimitItem*)>& aTake)
{
    const bool dependenceMode = IsDependenceModeOn();
    for (int i = 0; i < Count(); ++i) {
        TBaseMaxMinEqLimitItem* item = GetItem(i);
        if (dependenceMode
            && (!item->GetDependenceModeEnabled()
                || item->GetDependenceValueInFloat() != FSelectedDependenceValueInFloat))
            continue;
        if (aTake(item))
            return true;
    }
    return false;
}

// A null Source fails the cast as well and goes to the inherited assignment.
void TBaseMaxMinEqLimitItems::Assign(TPersistent* Source)
{
    if (auto* source = dynamic_cast<TBaseMaxMinEqLimitItems*>(Source))
        AssignLimitsFrom(*source);
    else
        TParamLimitCollection::Assign(Source);
}

void TBaseMaxMinEqLimitItems::AddCopyOfLimit(TCollectionItem* aItem)
{
    AddFromOtherItem(static_cast<TBaseMaxMinEqLimitItem*>(aItem));
}

void TBaseMaxMinEqLimitItems::AssignLimitStateFrom(const TParamLimitCollection& aSource)
{
    // The unchecked cast relies on Assign, which starts the copy only for a source of this class.
    const auto& source = static_cast<const TBaseMaxMinEqLimitItems&>(aSource);
    FLastNotInLimitsSelectedItemIndex = source.FLastNotInLimitsSelectedItemIndex;
    // Both forms are set because each kind of collection listens to one: a string collection
    // ignores the number and takes the text, a numeric one is already served by the number.
    SetSelectedDependenceValueInFloat(source.FSelectedDependenceValueInFloat);
    SetSelectedDependenceValueInStr(source.GetSelectedDependenceValueInStr());
}

void TBaseMaxMinEqLimitItems::TellOwnerLimitsChanged(TBaseParamItem& aOwner)
{
    aOwner.RecheckValueStateIfLimitsOn();
}

// Made without an owner, so filling the new collection with limits makes no parameter item check
// its value.
TBaseMaxMinEqLimitItems* TBaseMaxMinEqLimitItems::NewSameCollection() const
{
    return new TBaseMaxMinEqLimitItems(nullptr, GetItemClass(), FMaxMinEqType);
}
