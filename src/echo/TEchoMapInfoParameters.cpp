/*
 * Keeps a list of displayed parameter entries tied to the matching parameter items of a
 * replaceable holder. Two links made in the constructor drive it: a change in the holder's
 * collection rebinds the list, and a change in the list rebinds it and then raises OnChanged, or
 * only marks it while an update bracket is open. Setting, replacing or losing the holder ends in
 * the same bind and unbind loops. The user access setters work apart from this and announce their
 * changes even inside a bracket.
 */
#include "echo/TEchoMapInfoParameters.h"

#include "params/TParameterHolderV3.h"
#include "params/TParameterItemsPHV3.h"
#include "params/TParameterItemsPHV3EventLink.h"

namespace {

struct TDefaultInfoItem {
    int32_t Number;
    bool UsedOn;
    const char* Caption;
    int32_t GroupID;
};

// The default list, in the order of TInfoIndex.
constexpr TDefaultInfoItem DefaultInfoItems[] = {
    { 4, true, "Max. distance", 1 },
    { 5, true, "Dead zone", 1 },
    { 6, true, "Far block", 1 },
    { 10, true, "4mA value", 1 },
    { 11, true, "20mA value", 1 },
    { 29, true, "Treshold", 1 },
    { 70, true, "Echo count", 2 },
    { 71, true, "Measured window", 2 },
    { 72, true, "Echo ampl. in window", 2 },
    { 73, true, "Echo position in window", 2 },
    { 74, true, "SNR", 2 },
    { 75, true, "Block value", 2 },
    { 31, false, "Sound velocity at 20 degC", 1 },
};

constexpr uint16_t DefaultSecurityLevel = 0xC0FF;

} // namespace

TEchoMapInfoParameters::TEchoMapInfoParameters(TComponent* AOwner)
    : TMyComponent(AOwner)
    , FPHItemsLink(std::make_unique<TParameterItemsPHV3EventLink>(this))
    , FListLink(std::make_unique<TEchoMapInfoParamItemsEventLink>(this))
    , FEchoMapInfoParamItems(std::make_unique<TEchoMapInfoParamItems>(this))
{
    FPHItemsLink->SetOnChanged([this](TObject*) { BindAllItems(); });
    FListLink->SetOnChanged([this](TObject*) { ListChanged(); });
    CreateDefaultItems();
    // Registered only after the defaults are in, so filling the list does not run ListChanged.
    FEchoMapInfoParamItems->RegisterLink(FListLink.get());
}

TEchoMapInfoParameters::~TEchoMapInfoParameters()
{
    Destroying();
    // The holder goes while the list still exists, because letting it go unbinds the items.
    SetParameterHolder(nullptr);
    FEchoMapInfoParamItems->UnRegisterLink(FListLink.get());
    FEchoMapInfoParamItems.reset();
}

void TEchoMapInfoParameters::CreateDefaultItems()
{
    // Row order becomes list position, which the index getters depend on: MaxDistanceIndex is 0,
    // so the row for number 4 must come first.
    for (const TDefaultInfoItem& entry : DefaultInfoItems)
        FEchoMapInfoParamItems->AddNew(entry.Number, TParamDigitSType::pdst_NotSegmented, entry.UsedOn, nullptr,
            QString::fromLatin1(entry.Caption), entry.GroupID, DefaultSecurityLevel);
}

void TEchoMapInfoParameters::Assign(TPersistent* Source)
{
    auto* source = dynamic_cast<TEchoMapInfoParameters*>(Source);
    if (!source) {
        TMyComponent::Assign(Source);
        return;
    }
    if (source == this)
        return;
    // The holder comes first, so a change reported by the list copy binds against the new holder.
    // The user access settings are not copied.
    SetParameterHolder(source->GetParameterHolder());
    FEchoMapInfoParamItems->Assign(source->GetEchoMapInfoParameters());
}

void TEchoMapInfoParameters::BeginUpdate()
{
    FUpdate.Begin();
}

void TEchoMapInfoParameters::EndUpdate()
{
    // With two nested brackets and a list change inside, the inner end raises nothing and keeps
    // the mark; the outer end takes it and raises OnChanged once.
    if (FUpdate.End() && FUpdate.TakeChanged())
        CallEvent(TNotifyEvent(OnChanged), this);
}

void TEchoMapInfoParameters::ListChanged()
{
    BindAllItems();
    if (FUpdate.Active()) {
        FUpdate.Mark();
        return;
    }
    CallEvent(TNotifyEvent(OnChanged), this);
}

void TEchoMapInfoParameters::SetEchoMapInfoParameters(TEchoMapInfoParamItems* Value)
{
    FEchoMapInfoParamItems->Assign(Value);
}

// ---- binding -------------------------------------------------------------------------------------------------

void TEchoMapInfoParameters::SetParameterHolder(TParameterHolderV3* Value)
{
    if (FParameterHolder == Value)
        return;
    if (TParameterHolderV3* old = FParameterHolder) {
        old->UnRegisterLink(FPHItemsLink.get());
        RemoveFreeNotification(old);
        // Cleared before unbinding, so a rebind triggered meanwhile finds no holder and cannot
        // attach items to the old one again.
        FParameterHolder = nullptr;
        UnbindAllItems();
    }
    FParameterHolder = Value;
    if (Value) {
        Value->RegisterLink(FPHItemsLink.get());
        // Asks for the opRemove call in which Notification forgets a freed holder; without it the
        // raw pointer would dangle.
        FreeNotification(Value);
        BindAllItems();
    }
}

// The null test on AComponent keeps a null argument from matching when no holder is set.
void TEchoMapInfoParameters::Notification(TComponent* AComponent, TOperation Operation)
{
    TMyComponent::Notification(AComponent, Operation);
    // The holder has already freed its collection (and with it our link's registration): only forget it.
    if (Operation == TOperation::opRemove && AComponent && AComponent == FParameterHolder) {
        FParameterHolder = nullptr;
        UnbindAllItems();
    }
}

void TEchoMapInfoParameters::BindItem(TEchoMapInfoParamItem* Item)
{
    if (!Item)
        return;
    // No holder and a holder without a collection both give null here, which unbinds the item.
    TParameterItemsPHV3* parameters = FParameterHolder ? FParameterHolder->GetParameters() : nullptr;
    Item->SetParamItem(parameters
            ? parameters->GetItemByParamNumberIDAndParamDigitSType(Item->GetItemNumberID(), Item->GetItemDigit())
            : nullptr);
}

void TEchoMapInfoParameters::BindAllItems()
{
    if (!FEchoMapInfoParamItems)
        return;
    for (int i = 0; i < FEchoMapInfoParamItems->Count(); ++i)
        BindItem(FEchoMapInfoParamItems->GetItem(i));
}

void TEchoMapInfoParameters::UnbindAllItems()
{
    if (!FEchoMapInfoParamItems)
        return;
    for (int i = 0; i < FEchoMapInfoParamItems->Count(); ++i)
        FEchoMapInfoParamItems->GetItem(i)->SetParamItem(nullptr);
}

void TEchoMapInfoParameters::SetInfoParamItemByIndex(int aIndex, TEchoMapInfoParamItem* aValue)
{
    TEchoMapInfoParamItem* item = GetInfoParamItemByIndex(aIndex);
    // Copies into the existing item, so pointers obtained from the getters keep referring to the
    // same object.
    if (item && aValue && item != aValue)
        item->Assign(aValue);
}

// ---- user access -----------------------------------------------------------------------------------------------

void TEchoMapInfoParameters::SetActualUserTypeAccessLevel(TUserTypeAccessLevel Value)
{
    if (FActualUserTypeAccessLevel == Value)
        return;
    FActualUserTypeAccessLevel = Value;
    // The special user keeps the previous code until SetActualUserSecurityLevel writes another:
    // going from the initial uALev_NUser straight to special leaves 0xC003. That setter ignores
    // calls under other types, so the type must be set first.
    if (Value != TUserTypeAccessLevel::uALev_Special)
        FActualUserSecurityLevel = TParameterHolderV3::SecurityCodeOf(Value);
    UserSecurityLevelChanged();
}

void TEchoMapInfoParameters::SetActualUserSecurityLevel(uint16_t Value)
{
    if (FActualUserTypeAccessLevel != TUserTypeAccessLevel::uALev_Special || FActualUserSecurityLevel == Value)
        return;
    FActualUserSecurityLevel = Value;
    UserSecurityLevelChanged();
}

void TEchoMapInfoParameters::SetCheckOnUserSecurityLevel(bool Value)
{
    if (FCheckOnUserSecurityLevel == Value)
        return;
    FCheckOnUserSecurityLevel = Value;
    UserSecurityLevelChanged();
}

void TEchoMapInfoParameters::UserSecurityLevelChanged()
{
    FEchoMapInfoParamItems->FireUserSecurityLevelChanged();
    CallEvent(TNotifyEvent(OnUserSecurityLevelChanged), this);
}
