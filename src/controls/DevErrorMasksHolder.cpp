/*
 * Keeps a 32-bit error mask in three versions (current, default, saved) and mirrors them to a
 * parameter item when one is bound. LookUpItems finds that item and a second one that steers the
 * enabled state; their change events lead to CopyFromMaskItem and EvaluateEnabledMode. The getters
 * prefer the item's text and fall back to the fields, while the setters write the field first and
 * the item second. Byte access cuts the same word into four parts, and a list of bit items carries
 * the modified and downloaded flags. A derived holder fills that list with a fixed set of 16 bits.
 */
#include "controls/DevErrorMasksHolder.h"

#include "params/TBaseParamItem.h"
#include "params/TParameterItemsPHV3.h"
#include "params/TStringParamItem.h"
#include "platform/SysUtils.h"

#include <cmath>

namespace {
// Reads an on or off setting as a number. The first dot is turned into the current decimal
// separator, so "1.5" still parses where the separator is a comma. Empty or unreadable text gives
// no value, which the caller treats as a setting that was not given.
std::optional<double> errorMasksNumber(QString Text)
{
    const QChar decimal = DefaultFormatSettings().DecimalSeparator;
    if (decimal != u'.') {
        const qsizetype dot = Text.indexOf(u'.');
        if (dot >= 0)
            Text[dot] = decimal;
    }
    double value = 0;
    if (Text.isEmpty() || !TryStrToFloat(Text, value))
        return std::nullopt;
    return value;
}

// A mask word from an item's text: the number truncated toward zero, its low 32 bits.
std::optional<uint32_t> errorMasksWord(const QString& Text)
{
    double value = 0;
    // Infinity and NaN are refused because converting them to an integer is undefined.
    if (!TryStrToFloat(Text, value) || !std::isfinite(value))
        return std::nullopt;
    // The step through a signed 64-bit integer lets negative numbers and numbers above 32 bits
    // wrap: "-1" gives 0xFFFFFFFF, "4294967297" gives 1.
    return static_cast<uint32_t>(static_cast<int64_t>(std::trunc(value)));
}

// One row of a fixed bit table, handed to AddNewItem when the list is filled. Byte is the index by
// which the per-byte methods later select the item, and Bit is the position inside that byte.
struct TErrorMasksFixedBit {
    uint8_t Byte;
    uint8_t Bit;
    int32_t Class;
    const char* Caption;
    const char* Hint;
};

// The Dx900Pro family's 16 mask bits.
constexpr TErrorMasksFixedBit errorMasksDx900ProBits[] = {
    { 0, 0, 2, "No echo", "" },
    { 0, 1, 2, "EEPROM comm. error (HW error)", "Communication problems on SPI bus. EEPROM chip test failure!" },
    { 0, 2, 2, "EEPROM checksum error, Logical error in any block", "Logical (CRC16) error detected." },
    { 0, 3, 2, "VM Table: L values monotonicity error", "" },
    { 0, 4, 2, "VM Table: R values monotonicity error", "" },
    { 0, 5, 2, "VM Table: Item count <2", "" },
    { 0, 6, 2, "VM Table: Table overloaded", "" },
    { 0, 7, 1, "EEPROM was unitialized Factory defaulted",
        "EEPROM signature was corrupted. Factory default loaded on all blocks." },
    { 1, 0, 1, "Long fall, Long finish", "" },
    { 1, 1, 1, "Echo in near blocking range", "" },
    { 1, 2, 1, "Echo in far blocking range", "" },
    { 1, 3, 1, "Temperature sensor error",
        "Primary temperature sensor measuring failure. Secondary (not calibrated) temperature sensor is active" },
    { 1, 4, 1, "Calculation overflow or display formating error", "" },
    { 1, 5, 1, "Relay state update error",
        "Internal comm. error, Internal relay update (state change check back failure)" },
    { 1, 6, 1, "Internal integrity error", "Parameter, power, other" },
    { 1, 7, 2, "Sensor power faliure",
        "Sensor puffer voltage charge timed out. Supply voltage may be too low or other HW failure (ex.: no sensor "
        "attached)" },
};
} // namespace

// Decides the enabled state from a parameter value and the on and off settings; no result means
// the caller must keep the present state. With a number the settings are compared as numbers and
// TextValue is ignored. With on "1" and off "0", a value of 2 decides nothing; with on "1" alone,
// 2 means disabled; with off "0" alone, 2 means enabled.
std::optional<bool> ErrorMasksEnabledByOnOff(
    const std::optional<double>& NumberValue, const QString& TextValue, const QString& OnText, const QString& OffText)
{
    if (NumberValue) {
        const std::optional<double> on = errorMasksNumber(OnText);
        const std::optional<double> off = errorMasksNumber(OffText);
        if (on && off) {
            // The on value is tested first, so it wins when both settings are equal.
            if (*NumberValue == *on)
                return true;
            if (*NumberValue == *off)
                return false;
            return std::nullopt;
        }
        if (on)
            return *NumberValue == *on;
        if (off)
            return *NumberValue != *off;
        return std::nullopt;
    }
    // Without a number the texts must match exactly, including case, and an empty setting counts
    // as not given. "01" therefore does not match "1" here, though it would as a number.
    const bool on = !OnText.isEmpty();
    const bool off = !OffText.isEmpty();
    if (on && off) {
        if (TextValue == OnText)
            return true;
        if (TextValue == OffText)
            return false;
        return std::nullopt;
    }
    if (on)
        return TextValue == OnText;
    if (off)
        return TextValue != OffText;
    return std::nullopt;
}

TBaseDevErrorMasksHolder::TBaseDevErrorMasksHolder(TComponent* AOwner)
    : TByteWordHolder(AOwner)
{
}

TBaseDevErrorMasksHolder::~TBaseDevErrorMasksHolder() = default;

// Linked objects hear of the event before the holder's own handler does; the four notifications
// below keep the same order.
void TBaseDevErrorMasksHolder::DoBeginUpdate()
{
    FEventLinks.Fire(&TBaseDevErrorMasksEventLink::GetOnBeginUpdate, static_cast<TObject*>(this));
    CallEvent(OnBeginUpdate, this);
}

void TBaseDevErrorMasksHolder::DoEndUpdate()
{
    FEventLinks.Fire(&TBaseDevErrorMasksEventLink::GetOnEndUpdate, static_cast<TObject*>(this));
    CallEvent(OnEndUpdate, this);
}

void TBaseDevErrorMasksHolder::NotifyChanged()
{
    FEventLinks.Fire(&TBaseDevErrorMasksEventLink::GetOnChanged, static_cast<TObject*>(this));
    CallEvent(OnChanged, this);
}

void TBaseDevErrorMasksHolder::NotifyValueChanged()
{
    FEventLinks.Fire(&TBaseDevErrorMasksEventLink::GetOnValueChanged, static_cast<TObject*>(this));
    CallEvent(OnValueChanged, this);
}

void TBaseDevErrorMasksHolder::NotifyEnabledChanged()
{
    FEventLinks.Fire(&TBaseDevErrorMasksEventLink::GetOnEnabledStateChanged, static_cast<TObject*>(this));
    CallEvent(OnEnabledStateChanged, this);
}

// Passes on just the state flags; the mask values are copied by the derived class before it calls
// this. A destination of another kind is left to the base class.
void TBaseDevErrorMasksHolder::AssignTo(TPersistent* Dest)
{
    if (auto* dest = dynamic_cast<TBaseDevErrorMasksHolder*>(Dest)) {
        dest->CopyStateFlags(*this);
        return;
    }
    TByteWordHolder::AssignTo(Dest);
}

TDevErrorMasksHolder::TDevErrorMasksHolder(TComponent* AOwner)
    : TBaseDevErrorMasksHolder(AOwner)
    , FErrorMasksBitsObj(std::make_unique<TErrorMasksBitsItems>(this))
    , FPHItemsLink(std::make_unique<TParameterItemsPHV3EventLink>(nullptr))
    , FErrorMasksParamItemLink(std::make_unique<TParamItemEventLink>(nullptr))
    , FEnabledUsedModeSettings(new TCompPHSEnabledUsedMode(this))
    , FEnabledUsedModeSettingsLink(std::make_unique<TCompPHSettingsEventLink>())
    , FEnabledUsedModeSettingsParamItemLink(std::make_unique<TParamItemEventLink>(nullptr))
{
    // A change in the parameter list may have added, removed or replaced the items, so both are
    // looked up again.
    FPHItemsLink->SetOnChanged([this](TObject*) { LookUpItems(); });
    FPHItemsLink->SetOnBeforeDestroy([this](TObject*) { ParameterHolderGone(); });
    FErrorMasksParamItemLink->SetOnChanged([this](TObject*) {
        if (!FUsedParameterHolder)
            return;
        CopyFromMaskItem();
        // A read that gave the mask no value (or a value for it after none) changes no bit, yet every box
        // shows it.
        if (const bool notRead = GetMaskNotRead(); notRead != FMaskNotReadShown) {
            // Remembered before the notification, so that a further item event raised by a
            // listener does not report the same state twice.
            FMaskNotReadShown = notRead;
            DoChanged();
        }
    });
    FErrorMasksParamItemLink->SetOnBeforeDestroy([this](TObject*) { BindMaskItem(nullptr); });
    FEnabledUsedModeSettingsParamItemLink->SetOnChanged([this](TObject*) {
        if (FUsedParameterHolder)
            EvaluateEnabledMode();
    });
    FEnabledUsedModeSettingsParamItemLink->SetOnBeforeDestroy([this](TObject*) { BindModeItem(nullptr); });
    FEnabledUsedModeSettingsLink->SetOnChanged([this](TObject*) { EvaluateEnabledMode(); });
    FEnabledUsedModeSettingsLink->SetOnBeforeDestroy([this](TObject*) { FEnabledUsedModeSettings = nullptr; });
    // The settings object made in the initialiser list does not pass through
    // SetEnabledUsedModeSettings, so its link is registered here, after the handlers are in place.
    FEnabledUsedModeSettings->RegisterLink(FEnabledUsedModeSettingsLink.get());
}

TDevErrorMasksHolder::~TDevErrorMasksHolder()
{
    Destroying();
    // Takes the links off the parameter holder and both items while the link objects still exist;
    // the members themselves are destroyed after this body.
    SetParameterHolder(nullptr);
    if (FEnabledUsedModeSettings)
        FEnabledUsedModeSettings->UnRegisterLink(FEnabledUsedModeSettingsLink.get());
    FEnabledUsedModeSettings = nullptr;
    // The bit items were given this holder at construction, so they are freed while its other
    // members are still there.
    FErrorMasksBitsObj.reset();
}

// The bound item's text has precedence: "258" gives 0x00000102. With no item, or with text that is
// no number, the stored field answers, so the last known mask survives an unreadable item.
uint32_t TDevErrorMasksHolder::GetErrorMasksValue() const
{
    if (const TBaseParamItem* item = FErrorMasksParamItem.Get())
        if (const auto word = errorMasksWord(item->GetValueInStr()))
            return *word;
    return FErrorMasksValue;
}

uint32_t TDevErrorMasksHolder::GetDefaultErrorMasksValue() const
{
    if (const TBaseParamItem* item = FErrorMasksParamItem.Get())
        if (const auto word = errorMasksWord(item->GetDefaultValueInStr()))
            return *word;
    return FDefaultErrorMasksValue;
}

uint32_t TDevErrorMasksHolder::GetSavedErrorMasksValue() const
{
    if (const TBaseParamItem* item = FErrorMasksParamItem.Get())
        if (const auto word = errorMasksWord(item->GetSavedValueInStr()))
            return *word;
    return FSavedErrorMasksValue;
}

void TDevErrorMasksHolder::SetErrorMasksValue(uint32_t Value)
{
    // Compared with the field, not with the item, so a value just read from the item still gets
    // through when the field is behind.
    if (Value == FErrorMasksValue)
        return;
    BeginUpdate();
    // A changed mask no longer counts as downloaded.
    SetDownloadedOk(false);
    // The field must be set before the item is written. The item's change event can come back here
    // through CopyFromMaskItem, and the equality test above then ends the round trip.
    FErrorMasksValue = Value;
    if (TBaseParamItem* item = FErrorMasksParamItem.Get())
        item->SetValueInStr(QString::number(Value));
    DoValueChanged();
    EndUpdate();
}

// Follows the same field-then-item order as the current value, but reports a general change
// instead of a value change and leaves the downloaded flag as it is.
void TDevErrorMasksHolder::SetDefaultErrorMasksValue(uint32_t Value)
{
    if (Value == FDefaultErrorMasksValue)
        return;
    FDefaultErrorMasksValue = Value;
    if (TBaseParamItem* item = FErrorMasksParamItem.Get())
        item->SetDefaultValueInStr(QString::number(Value));
    DoChanged();
}

void TDevErrorMasksHolder::SetSavedErrorMasksValue(uint32_t Value)
{
    if (Value == FSavedErrorMasksValue)
        return;
    FSavedErrorMasksValue = Value;
    if (TBaseParamItem* item = FErrorMasksParamItem.Get())
        item->SetSavedValueInStr(QString::number(Value));
    DoChanged();
}

// Copies the content into the holder's own list and never keeps the passed pointer. Null and the
// own list are ignored.
void TDevErrorMasksHolder::SetErrorMasksBits(TErrorMasksBitsItems* Value)
{
    if (Value && Value != FErrorMasksBitsObj.get())
        FErrorMasksBitsObj->Assign(Value);
}

void TDevErrorMasksHolder::SetParameterHolder(TParameterHolderV3* Value)
{
    if (Value != FParameterHolder) {
        // Everything tied to the old holder is released before the pointer moves on, because the
        // bound items belong to its parameter list.
        if (FParameterHolder) {
            FParameterHolder->UnRegisterLink(FPHItemsLink.get());
            RemoveFreeNotification(FParameterHolder);
            BindMaskItem(nullptr);
            BindModeItem(nullptr);
        }
        FParameterHolder = Value;
        if (Value) {
            Value->RegisterLink(FPHItemsLink.get());
            FreeNotification(Value);
        }
    }
    // Runs for an unchanged holder too, so setting the same one again refreshes the bindings.
    LookUpItems();
}

// The parameter holder is going: both items go with it, so their links are taken off and the references
// cleared, and nothing reads them afterwards.
void TDevErrorMasksHolder::ParameterHolderGone()
{
    BindMaskItem(nullptr);
    BindModeItem(nullptr);
    FParameterHolder = nullptr;
}

void TDevErrorMasksHolder::Notification(TComponent* AComponent, TOperation Operation)
{
    TBaseDevErrorMasksHolder::Notification(AComponent, Operation);
    if (Operation != TOperation::opRemove)
        return;
    // If the before-destroy link has already cleared the pointer, this no longer matches and
    // nothing is done twice.
    if (AComponent == FParameterHolder)
        ParameterHolderGone();
    // Without settings there is no parameter number to find the mode item by, so that binding is
    // dropped as well. The enabled state stays as it was, and SetEnabled accepts values again.
    if (AComponent == FEnabledUsedModeSettings) {
        FEnabledUsedModeSettings = nullptr;
        BindModeItem(nullptr);
    }
}

// Switching off unbinds the mask item, after which the getters answer from the fields with the
// values last copied. The mode item may stay bound, but its events are then ignored.
void TDevErrorMasksHolder::SetParameterHolderUsedOn(bool Value)
{
    if (FUsedParameterHolder == Value)
        return;
    FUsedParameterHolder = Value;
    LookUpItems();
}

void TDevErrorMasksHolder::SetErrorMasksParamID(int32_t Value)
{
    if (FErrorMasksParamItemID != Value) {
        FErrorMasksParamItemID = Value;
        LookUpItems();
    }
}

void TDevErrorMasksHolder::SetErrorMasksParamDigit(TParamDigitSType Value)
{
    if (FErrorMasksParamItemDigit != Value) {
        FErrorMasksParamItemDigit = Value;
        LookUpItems();
    }
}

// The former settings object is unlinked here, not deleted.
void TDevErrorMasksHolder::SetEnabledUsedModeSettings(TCompPHSEnabledUsedMode* Value)
{
    if (Value == FEnabledUsedModeSettings)
        return;
    if (FEnabledUsedModeSettings)
        FEnabledUsedModeSettings->UnRegisterLink(FEnabledUsedModeSettingsLink.get());
    FEnabledUsedModeSettings = Value;
    if (Value)
        Value->RegisterLink(FEnabledUsedModeSettingsLink.get());
    LookUpItems();
    // Needed even though a newly bound item is evaluated on binding: when the new settings name
    // the same item, BindModeItem returns early and the new mode would not be applied.
    EvaluateEnabledMode();
}

// Matches both bindings to the present holder and settings; an item that cannot be looked up is
// bound as null, which releases the old one. The mask item also requires the parameter holder to
// be switched on, while the mode item is bound regardless and EvaluateEnabledMode checks the
// switch.
void TDevErrorMasksHolder::LookUpItems()
{
    TParameterItemsPHV3* items = FParameterHolder ? FParameterHolder->GetParameters() : nullptr;
    BindMaskItem(items && FUsedParameterHolder
            ? items->GetItemByParamNumberIDAndParamDigitSType(FErrorMasksParamItemID, FErrorMasksParamItemDigit)
            : nullptr);
    BindModeItem(items && FEnabledUsedModeSettings ? items->GetItemByParamNumberIDAndParamDigitSType(
                     FEnabledUsedModeSettings->GetParameterNumberID(), FEnabledUsedModeSettings->GetParameterDigit())
                                                   : nullptr);
}

void TDevErrorMasksHolder::BindMaskItem(TBaseParamItem* Item)
{
    // A repeated lookup that finds the same item stops here and does not copy the values again.
    if (FErrorMasksParamItem.Holds(Item))
        return;
    // The old item has to be unlinked before Reset, which drops the reference to it. Binding null
    // copies nothing, so the fields keep their last values.
    if (TBaseParamItem* old = FErrorMasksParamItem.Get())
        old->UnRegisterLink(FErrorMasksParamItemLink.get());
    FErrorMasksParamItem.Reset(Item);
    if (Item) {
        Item->RegisterLink(FErrorMasksParamItemLink.get());
        CopyFromMaskItem();
    }
}

void TDevErrorMasksHolder::BindModeItem(TBaseParamItem* Item)
{
    if (FEnabledUsedModeSettingsParamItem.Holds(Item))
        return;
    if (TBaseParamItem* old = FEnabledUsedModeSettingsParamItem.Get())
        old->UnRegisterLink(FEnabledUsedModeSettingsParamItemLink.get());
    FEnabledUsedModeSettingsParamItem.Reset(Item);
    if (Item) {
        Item->RegisterLink(FEnabledUsedModeSettingsParamItemLink.get());
        // The state is brought in line at once instead of waiting for the item's next change.
        EvaluateEnabledMode();
    }
}

// Tells a mask that was never read from one that really holds its value. Reason is written only
// when the result is true, and may be null.
bool TDevErrorMasksHolder::GetMaskNotRead(QString* Reason) const
{
    const TBaseParamItem* item = FErrorMasksParamItem.Get();
    if (!item || !FUsedParameterHolder || !item->GetValueNotRead())
        return false;
    if (Reason)
        *Reason = item->GetNotReadReason();
    return true;
}

void TDevErrorMasksHolder::CopyFromMaskItem()
{
    if (!FErrorMasksParamItem.Get())
        return;
    // The three setters run inside one update bracket. A version whose text is unreadable gets its
    // own field value back, so its setter returns without a change.
    BeginUpdate();
    SetErrorMasksValue(GetErrorMasksValue());
    SetDefaultErrorMasksValue(GetDefaultErrorMasksValue());
    SetSavedErrorMasksValue(GetSavedErrorMasksValue());
    UpdateStates();
    EndUpdate();
}

// A value set by hand counts only while no mode governs the state; with another mode it is
// dropped, even if the mode item was not found. EvaluateEnabledMode calls StoreEnabled directly
// for that reason.
void TDevErrorMasksHolder::SetEnabled(bool Value)
{
    if (!FEnabledUsedModeSettings || FEnabledUsedModeSettings->GetUsedMode() == TCompPHEnabledUsedMode::tcpeUMode_Off)
        StoreEnabled(Value);
}

// Derives the enabled state from the mode item. If the settings, the holder or the item is
// missing, or the holder is switched off, the last state stays.
void TDevErrorMasksHolder::EvaluateEnabledMode()
{
    TBaseParamItem* item = FEnabledUsedModeSettingsParamItem.Get();
    if (!FEnabledUsedModeSettings || !FParameterHolder || !item || !FUsedParameterHolder)
        return;
    switch (FEnabledUsedModeSettings->GetUsedMode()) {
    case TCompPHEnabledUsedMode::tcpeUMode_Off:
        return;
    case TCompPHEnabledUsedMode::tcpeUMode_UsedEnabledState:
        // The item's own flag is not enough: the parameter holder must also accept the item for
        // its version.
        StoreEnabled(item->GetEnabled() && FParameterHolder->GetVersionEditable(item));
        return;
    case TCompPHEnabledUsedMode::tcpeUMode_UsedUsedState:
        StoreEnabled(item->GetUsed() && FParameterHolder->GetVersionUseable(item));
        return;
    case TCompPHEnabledUsedMode::tcpeUMode_UsedParamOnOffValueState: {
        std::optional<double> number;
        double value = 0;
        // String parameters are compared as text even if they look numeric, so "1.0" does not
        // match an on value of "1" there, while a numeric item of 1 does.
        if (!dynamic_cast<TStringParamItem*>(item) && item->GetValueAsDouble(value))
            number = value;
        const auto decision = ErrorMasksEnabledByOnOff(number, item->GetValueInStr(),
            FEnabledUsedModeSettings->GetParamOnValue(), FEnabledUsedModeSettings->GetParamOffValue());
        // A value that is neither on nor off leaves the state untouched.
        if (decision)
            StoreEnabled(*decision);
        return;
    }
    }
}

// Replaces one byte of the current mask, with byte 0 the lowest. Index 1 and value 0xAB turn
// 0x00001234 into 0x0000AB34: the shift is 8, the old 0x12 is masked out and the new byte put in.
// The result tells whether the index was in range, not whether the mask changed.
bool TDevErrorMasksHolder::SetByteValue(uint8_t ByteIndex, uint8_t ByteValue)
{
    // Beyond index 3 the shift would reach 32 bits or more, which is undefined for this type.
    if (ByteIndex > 3)
        return false;
    const uint32_t shift = 8u * ByteIndex;
    SetErrorMasksValue((GetErrorMasksValue() & ~(0xFFu << shift)) | (static_cast<uint32_t>(ByteValue) << shift));
    return true;
}

// ByteValue is left untouched when the index is out of range. For 0x0000AB34, index 1 gives 0xAB
// and index 2 gives 0.
bool TDevErrorMasksHolder::GetByteValue(uint8_t ByteIndex, uint8_t& ByteValue) const
{
    if (ByteIndex > 3)
        return false;
    ByteValue = static_cast<uint8_t>((GetErrorMasksValue() >> (8u * ByteIndex)) & 0xFFu);
    return true;
}

// Works like SetByteValue on the saved mask; the current mask is neither read nor written.
bool TDevErrorMasksHolder::SetSavedByteValue(uint8_t ByteIndex, uint8_t ByteValue)
{
    if (ByteIndex > 3)
        return false;
    const uint32_t shift = 8u * ByteIndex;
    SetSavedErrorMasksValue(
        (GetSavedErrorMasksValue() & ~(0xFFu << shift)) | (static_cast<uint32_t>(ByteValue) << shift));
    return true;
}

bool TDevErrorMasksHolder::GetSavedByteValue(uint8_t ByteIndex, uint8_t& ByteValue) const
{
    if (ByteIndex > 3)
        return false;
    ByteValue = static_cast<uint8_t>((GetSavedErrorMasksValue() >> (8u * ByteIndex)) & 0xFFu);
    return true;
}

// Copies the saved mask into the current one, not the other way round, and then recomputes the
// states.
void TDevErrorMasksHolder::ValueToSavedCore()
{
    BeginUpdate();
    SetErrorMasksValue(GetSavedErrorMasksValue());
    UpdateStates();
    EndUpdate();
}

void TDevErrorMasksHolder::ValueToDefaultCore()
{
    BeginUpdate();
    SetErrorMasksValue(GetDefaultErrorMasksValue());
    // The mask may still count as changed afterwards, since the comparison is with the saved
    // value: default 0xFFFF against saved 0x00FF leaves it changed.
    UpdateStates();
    EndUpdate();
}

// The opposite direction to ValueToSavedCore: the current mask becomes the saved one. The bits'
// modified flags are cleared with it, as there is no longer a difference for them to mark.
void TDevErrorMasksHolder::ValueOkSavedCore()
{
    BeginUpdate();
    SetSavedErrorMasksValue(GetErrorMasksValue());
    FErrorMasksBitsObj->SetAllItemModifyState(false);
    UpdateStates();
    EndUpdate();
}

// Every 32-bit pattern is accepted as valid, so the changed state is the one that depends on the
// values. Call it after the masks are in place, as the copying methods here do.
bool TDevErrorMasksHolder::UpdateStates()
{
    SetValidState(true);
    SetChangedState(GetSavedErrorMasksValue() != GetErrorMasksValue());
    return true;
}

// Visits the bit items of one byte inside two nested update brackets, the holder's outside and the
// list's inside. Visit may change an item but should not add or remove any, because the loop runs
// by index.
void TDevErrorMasksHolder::ForEachBitOfByte(uint8_t ByteIndex, const std::function<void(TErrorMasksBitsItem*)>& Visit)
{
    BeginUpdate();
    FErrorMasksBitsObj->BeginUpdate();
    for (int i = 0; i < FErrorMasksBitsObj->Count(); ++i)
        if (FErrorMasksBitsObj->GetItem(i)->GetByteIndex() == ByteIndex)
            Visit(FErrorMasksBitsObj->GetItem(i));
    FErrorMasksBitsObj->EndUpdate();
    EndUpdate();
}

void TDevErrorMasksHolder::SetSelectedByteModifyState(uint8_t ByteIndex, bool Modified)
{
    ForEachBitOfByte(ByteIndex, [Modified](TErrorMasksBitsItem* item) { item->SetModified(Modified); });
}

// One modified bit is enough. A byte without bit items counts as unmodified.
bool TDevErrorMasksHolder::IsSelectedByteModified(uint8_t ByteIndex) const
{
    for (int i = 0; i < FErrorMasksBitsObj->Count(); ++i)
        if (FErrorMasksBitsObj->GetItem(i)->GetByteIndex() == ByteIndex
            && FErrorMasksBitsObj->GetItem(i)->GetModified())
            return true;
    return false;
}

bool TDevErrorMasksHolder::IsAnyByteModified() const
{
    return FErrorMasksBitsObj->IsAnyItemModified();
}

void TDevErrorMasksHolder::SetSelectedByteDownloadedOk(uint8_t ByteIndex, bool DownloadedOk)
{
    BeginUpdate();
    // The holder has a single flag of its own, so it takes the state of the byte set last, while
    // the bit items keep theirs separately.
    SetDownloadedOk(DownloadedOk);
    ForEachBitOfByte(ByteIndex, [DownloadedOk](TErrorMasksBitsItem* item) { item->SetDownloadedOk(DownloadedOk); });
    EndUpdate();
}

// A single downloaded bit makes the result true, unlike IsAllByteDownlowdedOk, where one bit
// without the flag makes it false.
bool TDevErrorMasksHolder::IsSelectedByteDownloadedOk(uint8_t ByteIndex) const
{
    for (int i = 0; i < FErrorMasksBitsObj->Count(); ++i)
        if (FErrorMasksBitsObj->GetItem(i)->GetByteIndex() == ByteIndex
            && FErrorMasksBitsObj->GetItem(i)->GetDownloadedOk())
            return true;
    return false;
}

void TDevErrorMasksHolder::SetAllByteDownloadedOk()
{
    BeginUpdate();
    FErrorMasksBitsObj->BeginUpdate();
    SetDownloadedOk(true);
    for (int i = 0; i < FErrorMasksBitsObj->Count(); ++i)
        FErrorMasksBitsObj->GetItem(i)->SetDownloadedOk(true);
    FErrorMasksBitsObj->EndUpdate();
    EndUpdate();
}

// An empty bit list gives true, as no item contradicts it.
bool TDevErrorMasksHolder::IsAllByteDownlowdedOk() const
{
    for (int i = 0; i < FErrorMasksBitsObj->Count(); ++i)
        if (!FErrorMasksBitsObj->GetItem(i)->GetDownloadedOk())
            return false;
    return true;
}

void TDevErrorMasksHolder::AssignTo(TPersistent* Dest)
{
    if (auto* dest = dynamic_cast<TDevErrorMasksHolder*>(Dest)) {
        // The source is read through its getters, so values held by its parameter item are
        // included. The destination fields are written directly, without the setters'
        // notifications, and already agree when its own item reports the change below.
        dest->FErrorMasksValue = GetErrorMasksValue();
        dest->FDefaultErrorMasksValue = GetDefaultErrorMasksValue();
        dest->FSavedErrorMasksValue = GetSavedErrorMasksValue();
        dest->FErrorMasksBitsObj->Assign(FErrorMasksBitsObj.get());
        // Copies the settings' content; the destination keeps its own settings object.
        if (FEnabledUsedModeSettings && dest->FEnabledUsedModeSettings)
            FEnabledUsedModeSettings->AssignTo(dest->FEnabledUsedModeSettings);
        if (TBaseParamItem* item = dest->FErrorMasksParamItem.Get()) {
            // The three texts are written in one bracket, so the item is not reported halfway
            // between old and new values.
            item->BeginUpdate();
            item->SetValueInStr(QString::number(dest->FErrorMasksValue));
            item->SetDefaultValueInStr(QString::number(dest->FDefaultErrorMasksValue));
            item->SetSavedValueInStr(QString::number(dest->FSavedErrorMasksValue));
            item->EndUpdate();
        }
    }
    // The state flags come last, so they replace whatever an item event has set on the destination
    // in the meantime.
    TBaseDevErrorMasksHolder::AssignTo(Dest);
}

// Sets up the fixed 16-bit layout, two bytes of eight bits from the table above. The rows are
// added only to an empty list.
TDx900ProDevErrorMasksHolder::TDx900ProDevErrorMasksHolder(TComponent* AOwner)
    : TDevErrorMasksHolder(AOwner)
{
    TErrorMasksBitsItems* bits = GetErrorMasksBits();
    bits->SetMaxItemCount(16);
    if (bits->Count() == 0) {
        bits->BeginUpdate();
        for (const TErrorMasksFixedBit& bit : errorMasksDx900ProBits)
            bits->AddNewItem(
                bit.Byte, bit.Bit, true, true, QString::fromUtf8(bit.Caption), QString::fromUtf8(bit.Hint), bit.Class);
        bits->EndUpdate();
    }
    // Must follow the filling, since the lock is there to stop further items being added.
    bits->LockAddingNewItem();
}
