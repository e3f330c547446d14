/*
 * Implements an echo-map parameter that works in two modes. While a parameter item is bound, most
 * getters and setters go straight to it and the own fields lie idle; unbound, the own fields
 * answer. A value change in the bound item comes back through FParamItemLink and is passed on to
 * this item's own links. Changing the number or digit asks the list, and through it the owning
 * component, to choose the binding again.
 */
#include "echo/TEchoMapInfoParamItem.h"

#include "echo/EchoFloat.h"
#include "echo/TEchoMapInfoParamItems.h"
#include "platform/SysUtils.h"
#include "platform/UpdateBracket.h"

namespace {

// A word without restriction bits is open to everyone. Otherwise word and user code must have a
// bit in common within Bits, so a user code of 0 passes only for an unrestricted word.
bool SharesBit(uint16_t Word, uint16_t Code, uint16_t Bits)
{
    return (Word & SecurityWord::RestrictionBits) == 0 || (Word & Code & Bits) != 0;
}

// Null means the digit has no letter, and GetShortName then leaves the suffix out.
const char* DigitLetter(TParamDigitSType Digit)
{
    switch (Digit) {
    case TParamDigitSType::pdst_DigitA:
        return "A";
    case TParamDigitSType::pdst_DigitB:
        return "B";
    case TParamDigitSType::pdst_DigitC:
        return "C";
    case TParamDigitSType::pdst_DigitD:
        return "D";
    default:
        return nullptr;
    }
}

// Pads to two places: 4 gives "P04", 123 gives "P123", and the unset number -1 gives "P-1".
QString NumberText(int32_t Number)
{
    return QStringLiteral("P%1").arg(Number, 2, 10, QLatin1Char('0'));
}

} // namespace

TEchoMapInfoParamItem::TEchoMapInfoParamItem()
    : FParamItemLink(std::make_unique<TParamItemEventLink>(this))
{
    // Only value changes of the parameter item are followed. The handler captures this, so the
    // link must be unregistered before the item goes away.
    FParamItemLink->SetOnValueChanged([this](TObject*) { ValueChanged(); });
}

TEchoMapInfoParamItem::~TEchoMapInfoParamItem()
{
    // Must precede the release of the member FParamItemLink, or the parameter item would keep a
    // pointer to a freed link. After DoDestroy the binding is already empty and nothing happens
    // here.
    if (TBaseParamItem* item = FParamItem.Get())
        item->UnRegisterLink(FParamItemLink.get());
}

TEchoMapInfoParamItems* TEchoMapInfoParamItem::GetList() const
{
    // Null without a collection or in one of another type; callers check for it.
    return dynamic_cast<TEchoMapInfoParamItems*>(GetCollection());
}

void TEchoMapInfoParamItem::Init()
{
    // The fields are written directly, not through the setters, so resetting them asks for no
    // rebinding and reports no selection change.
    TBaseItem::Init();
    FSecurityLevel = 0xC0FF;
    FUseSecurityLevelSeparetFromParamItem = false;
    FWriteSecurityLevelValueToParamItemEnabled = false;
    FUsedOn = true;
    FChecked = FUplDwlChecked = FSelected = false;
    FParamItemNID = -1;
    FParamItemDigit = TParamDigitSType::pdst_NotSegmented;
    FGroupID = -1;
    FParamCaption.clear();
    FParamValue = -1.0;
    FParamValueInStr.clear();
    FParamValueUnitStr.clear();
    FParamValueUnitCode = 0;
    FParamValueValid = false;
    FSelectedToDownload = false;
    FStatus.clear();
}

void TEchoMapInfoParamItem::DoDestroy()
{
    // Observers are told first, while the parameter item is still bound and its value and caption
    // can still be read through this item.
    FEventLinkList.Fire(&TEchomapInfoParamItemEventLink::GetOnBeforeDestroy, this);
    SetParamItem(nullptr);
    TBaseItem::DoDestroy();
}

QString TEchoMapInfoParamItem::GetDisplayName() const
{
    // Read once through GetCaption, so a bound item shows the parameter item's caption and not the
    // own copy.
    const QString caption = GetCaption();
    return caption.isEmpty() ? NumberText(FParamItemNID) : NumberText(FParamItemNID) + u'_' + caption;
}

QString TEchoMapInfoParamItem::GetShortName() const
{
    if (FParamItemNID < 0)
        return QString();
    if (const char* letter = DigitLetter(FParamItemDigit))
        return NumberText(FParamItemNID) + u'_' + QLatin1String(letter);
    return NumberText(FParamItemNID);
}

void TEchoMapInfoParamItem::Changed(bool AllItems)
{
    TBaseItem::Changed(AllItems);
    // Inside an update bracket the links hear nothing from here, whereas value and validity
    // changes below are reported even then.
    if (!UpdateInProgress())
        FEventLinkList.Fire(&TEchomapInfoParamItemEventLink::GetOnChanged, this);
}

void TEchoMapInfoParamItem::ValueChanged()
{
    // Set before anyone is notified, so a handler already finds the flag raised on an unbound
    // item. This method also runs when the bound parameter item reports a new value.
    FParamValueChanged = true;
    TBaseItem::ValueChanged();
    FEventLinkList.Fire(&TEchomapInfoParamItemEventLink::GetOnValueChanged, this);
}

void TEchoMapInfoParamItem::ValidChanged()
{
    TBaseItem::ValidChanged();
    FEventLinkList.Fire(&TEchomapInfoParamItemEventLink::GetOnValidChanged, this);
}

void TEchoMapInfoParamItem::DoBeginUpdate()
{
    TBaseItem::DoBeginUpdate();
    FEventLinkList.Fire(&TEchomapInfoParamItemEventLink::GetOnBeginUpdate, this);
}

void TEchoMapInfoParamItem::DoEndUpdate()
{
    TBaseItem::DoEndUpdate();
    FEventLinkList.Fire(&TEchomapInfoParamItemEventLink::GetOnEndUpdate, this);
}

void TEchoMapInfoParamItem::DoSelectedChange()
{
    // The item's own observers hear of the change before those of the list.
    Changed(false);
    if (TEchoMapInfoParamItems* list = GetList())
        list->DoSelectedItem(this);
}

void TEchoMapInfoParamItem::SetSelected(bool Value)
{
    if (FSelected == Value)
        return;
    FSelected = Value;
    DoSelectedChange();
}

bool TEchoMapInfoParamItem::SetValue(double aValue)
{
    // The own FParamValue is not touched while bound, so after unbinding the value from before
    // shows again. The value report then depends on the parameter item calling the link.
    if (TBaseParamItem* item = FParamItem.Get())
        return item->SetValueAsDouble(aValue);
    if (FloatDiffers(FParamValue, aValue)) {
        FParamValue = aValue;
        ValueChanged();
    }
    return false;
}

bool TEchoMapInfoParamItem::SetValue(const QString& aValue)
{
    if (TBaseParamItem* item = FParamItem.Get()) {
        item->SetValueInStr(aValue);
        return true;
    }
    // Text and number are separate fields when unbound: after SetValue("12.5") on a fresh item,
    // GetValueInStr gives "12.5" while GetValueInFloat still gives -1.0.
    if (FParamValueInStr != aValue) {
        FParamValueInStr = aValue;
        ValueChanged();
    }
    return false;
}

double TEchoMapInfoParamItem::GetValueInFloat() const
{
    if (TBaseParamItem* item = FParamItem.Get()) {
        double value = -1.0;
        // A failed read answers -1.0, the same value an unbound item starts with.
        return item->GetValueAsDouble(value) ? value : -1.0;
    }
    return FParamValue;
}

QString TEchoMapInfoParamItem::GetValueInStr() const
{
    TBaseParamItem* item = FParamItem.Get();
    return item ? item->GetValueInStr() : FParamValueInStr;
}

QString TEchoMapInfoParamItem::GetValueUnit() const
{
    TBaseParamItem* item = FParamItem.Get();
    return item ? item->GetValueUnit() : FParamValueUnitStr;
}

void TEchoMapInfoParamItem::SetValueUnit(const QString& Value)
{
    if (TBaseParamItem* item = FParamItem.Get())
        item->SetValueUnit(Value);
    else
        Store(FParamValueUnitStr, Value);
}

uint8_t TEchoMapInfoParamItem::GetValueUnitCode() const
{
    TBaseParamItem* item = FParamItem.Get();
    return item ? item->GetValueUnitCode() : FParamValueUnitCode;
}

void TEchoMapInfoParamItem::SetValueUnitCode(uint8_t Value)
{
    if (TBaseParamItem* item = FParamItem.Get())
        item->SetValueUnitCode(Value);
    else
        Store(FParamValueUnitCode, Value);
}

QString TEchoMapInfoParamItem::GetCaption() const
{
    TBaseParamItem* item = FParamItem.Get();
    return item ? item->GetCaption() : FParamCaption;
}

void TEchoMapInfoParamItem::SetCaption(const QString& Value)
{
    if (TBaseParamItem* item = FParamItem.Get()) {
        item->SetCaption(Value);
        // The own copy is kept in step, so the caption survives when the parameter item is freed
        // or unbound. Value unit and unit code are not mirrored this way.
        FParamCaption = Value;
    } else {
        Store(FParamCaption, Value);
    }
}

void TEchoMapInfoParamItem::SetValueValid(bool Value)
{
    // The flag is kept here even when bound. A bound item reports validity on each call, an
    // unbound one only when the flag really changes.
    if (!FParamItem.Get() && FParamValueValid == Value)
        return;
    FParamValueValid = Value;
    ValidChanged();
}

bool TEchoMapInfoParamItem::GetValueChanged() const
{
    TBaseParamItem* item = FParamItem.Get();
    return item ? item->GetValueChanged() : FParamValueChanged;
}

void TEchoMapInfoParamItem::SetValueChanged(bool Value)
{
    if (TBaseParamItem* item = FParamItem.Get()) {
        item->SetValueChangedState(Value);
        FParamValueChanged = Value;
    } else {
        Store(FParamValueChanged, Value);
    }
}

uint16_t TEchoMapInfoParamItem::GetSecurityLevel() const
{
    TBaseParamItem* item = FParamItem.Get();
    return (item && !FUseSecurityLevelSeparetFromParamItem) ? item->GetSecurityLevel() : FSecurityLevel;
}

void TEchoMapInfoParamItem::SetSecurityLevel(uint16_t Value)
{
    // Compares with the own word, not the effective one: a bound item ignores a value equal to its
    // own word even if the parameter item holds another.
    if (FSecurityLevel == Value)
        return;
    FSecurityLevel = Value;
    TBaseParamItem* item = FParamItem.Get();
    // The word reaches the parameter item only if it is bound, not kept separate, and writing is
    // enabled. With the defaults from Init writing is off, so GetSecurityLevel goes on returning
    // the parameter item's word.
    if (item && !FUseSecurityLevelSeparetFromParamItem && FWriteSecurityLevelValueToParamItemEnabled)
        item->SetSecurityLevel(Value);
    Changed(false);
}

bool TEchoMapInfoParamItem::IsReadAccess() const
{
    return (GetSecurityLevel() & SecurityWord::ReadAccess) != 0;
}

bool TEchoMapInfoParamItem::IsWriteAccess() const
{
    return (GetSecurityLevel() & SecurityWord::WriteAccess) != 0;
}

bool TEchoMapInfoParamItem::IsReadOnly() const
{
    TBaseParamItem* item = FParamItem.Get();
    // When the parameter item's word applies, its own verdict is taken instead of testing the two
    // access bits here.
    if (item && !FUseSecurityLevelSeparetFromParamItem)
        return item->IsReadOnly();
    return IsReadAccess() && !IsWriteAccess();
}

bool TEchoMapInfoParamItem::IsWriteOnly() const
{
    return !IsReadAccess() && IsWriteAccess();
}

bool TEchoMapInfoParamItem::IsVisibleMe(uint16_t user_security_level) const
{
    return SharesBit(GetSecurityLevel(), user_security_level, SecurityWord::VisibleBits);
}

bool TEchoMapInfoParamItem::IsEditableMe(uint16_t user_security_level) const
{
    // Tests only the user's bits; IsWriteableMe adds the check for write access.
    return SharesBit(GetSecurityLevel(), user_security_level, SecurityWord::EditableBits);
}

void TEchoMapInfoParamItem::SetParamItem(TBaseParamItem* Value)
{
    if (FParamItem.Holds(Value))
        return;
    // The link has to leave the old parameter item before joining the new one, otherwise changes
    // of both would arrive as changes of this item. An old item already freed yields null and
    // needs no step.
    if (TBaseParamItem* old = FParamItem.Get())
        old->UnRegisterLink(FParamItemLink.get());
    FParamItem.Reset(Value);
    if (Value)
        Value->RegisterLink(FParamItemLink.get());
}

void TEchoMapInfoParamItem::AskRebind()
{
    if (TEchoMapInfoParamItems* list = GetList())
        list->RebindItem(this);
}

void TEchoMapInfoParamItem::SetItemNumberID(int32_t Value)
{
    if (FParamItemNID == Value)
        return;
    FParamItemNID = Value;
    // The new number must be stored by now, because the component is handed only the item and
    // reads the number from it. Changed comes last, so observers see the new binding.
    AskRebind();
    Changed(false);
}

void TEchoMapInfoParamItem::SetItemDigit(TParamDigitSType Value)
{
    if (FParamItemDigit == Value)
        return;
    FParamItemDigit = Value;
    AskRebind();
    Changed(false);
}

void TEchoMapInfoParamItem::AssignTo(TPersistent* Dest)
{
    auto* target = dynamic_cast<TEchoMapInfoParamItem*>(Dest);
    if (!target) {
        TBaseItem::AssignTo(Dest);
        return;
    }
    // Fields are copied directly inside one bracket of the target, which avoids a rebinding for
    // number and digit and a selection event.
    InUpdate(*target, [&] {
        // Takes the effective word: if the source's own word is 1 and its parameter item's word in
        // force is 3, the target stores 3 as its own.
        target->FSecurityLevel = GetSecurityLevel();
        target->FUseSecurityLevelSeparetFromParamItem = FUseSecurityLevelSeparetFromParamItem;
        target->FWriteSecurityLevelValueToParamItemEnabled = FWriteSecurityLevelValueToParamItemEnabled;
        target->FUsedOn = FUsedOn;
        target->FChecked = FChecked;
        target->FUplDwlChecked = FUplDwlChecked;
        target->FSelected = FSelected;
        target->FParamItemNID = FParamItemNID;
        target->FParamItemDigit = FParamItemDigit;
        target->FGroupID = FGroupID;
        // Goes through the setter because the target's own link must be registered. Afterwards
        // both items follow the same parameter item, each with its own link.
        target->SetParamItem(FParamItem.Get());
        target->FParamValue = FParamValue;
        target->FParamValueInStr = FParamValueInStr;
        target->FParamValueUnitStr = FParamValueUnitStr;
        target->FParamValueUnitCode = FParamValueUnitCode;
        target->FParamCaption = FParamCaption;
        target->FParamValueValid = FParamValueValid;
        target->FSelectedToDownload = FSelectedToDownload;
        TBaseItem::AssignTo(Dest);
    });
}
