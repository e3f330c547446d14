/*
 * Owns the echo list, the named echo maps, two threshold maps and the information parameters, and
 * ties them to a parameter holder and a unit-code table that it merely references. Setters for
 * contents copy into the owned objects, so pointers handed out earlier stay usable across an
 * assignment. Setters for references register for removal notices, and Notification drops a
 * reference when its component goes away. Changes and requests are announced to the event links
 * first and to the store's own handlers afterwards.
 */
#include "echo/TEchoInfoStorageHolder.h"

#include "echo/TBaseThresholdCurveDescriptorSettings.h"
#include "foundation/TCustomUnitCodeTableComp.h"
#include "params/TParameterHolderV3.h"
#include "platform/UpdateBracket.h"

namespace {

struct TNamedMap {
    int32_t ID;
    const char* Caption;
};

// The named maps in position order; 1 and 3, 2 and 4 are siblings.
constexpr TNamedMap NamedMaps[]
    = { { 1, "LF-EchoMap" }, { 2, "SF-EchoMap" }, { 3, "LW-EchoMap" }, { 4, "SW-EchoMap" } };

} // namespace

TEchoInfoStorageHolder::TEchoInfoStorageHolder(TComponent* AOwner)
    : TMyComponent(AOwner)
    , FEchoListItems(std::make_unique<TEchoListItems>(this))
    , FEchoMapsItems(std::make_unique<TEchoMapsItems>(this))
    , FThresholdMapItems(std::make_unique<TThresholdMapItems>(this))
    , FInterfaceThresholdMapItems(std::make_unique<TThresholdMapItems>(this))
{
    // All four items are added before any are paired, so both ends of a sibling link exist when it
    // is made.
    for (const TNamedMap& map : NamedMaps)
        FEchoMapsItems->AddNewItem(map.ID, QString::fromLatin1(map.Caption));
    FEchoMapsItems->SetItemSibling(1, 3);
    FEchoMapsItems->SetItemSibling(2, 4);
    FEchoMapInfoParameters.SetOwn(*this, MakeOwnedObject<TEchoMapInfoParameters>(this));
    FEchoMapInfoParameters.Get()->SetName(QStringLiteral("EchoInfoParameters"));
    // The callback captures this object, so it must be detached before the store is torn down; the
    // destructor does that early.
    FEchoMapInfoParameters.Get()->OnChanged = [this](TObject*) { DoParamInfoChanged(); };
}

TEchoInfoStorageHolder::~TEchoInfoStorageHolder()
{
    Destroying();
    // Detached first, because releasing the parameter holder below calls into the parameters, and
    // a change reported from there would run event handlers on a store that is being destroyed.
    FEchoMapInfoParameters.Get()->OnChanged = nullptr;
    // Both references are released while the collections and parameters still exist, since these
    // setters pass the null on to them. The parameters go last for the same reason.
    SetParameterHolder(nullptr);
    SetUnitCodeTableComp(nullptr);
    FEchoMapsItems.reset();
    FThresholdMapItems.reset();
    FInterfaceThresholdMapItems.reset();
    FEchoListItems.reset();
    FThresholdCurveDescriptorSettings = nullptr;
    FEchoMapInfoParameters.Clear(this);
}

QString TEchoInfoStorageHolder::GetModuleVersionStr() const
{
    return ModuleVersionText(GetModuleVersion());
}

QString TEchoInfoStorageHolder::GetLastLoadedModuleVersionStr() const
{
    return ModuleVersionText(FLastLoadedModuleVersion);
}

// Copies contents and the FMDist values, but leaves this store's parameter holder, unit table,
// refresh flag and event handlers as they are. A source of another type is left to the base class.
void TEchoInfoStorageHolder::Assign(TPersistent* Source)
{
    auto* source = dynamic_cast<TEchoInfoStorageHolder*>(Source);
    if (!source) {
        TMyComponent::Assign(Source);
        return;
    }
    if (source == this)
        return;
    FEchoListItems->Assign(source->GetEchoList());
    FEchoMapsItems->Assign(source->GetEchoMaps());
    FThresholdMapItems->Assign(source->GetThresholdMap());
    FInterfaceThresholdMapItems->Assign(source->GetInterfaceThresholdMap());
    FEchoMapInfoParameters.Get()->Assign(source->GetEchoMapParamInfos());
    FMDistValue = source->FMDistValue;
    FMDistValueValid = source->FMDistValueValid;
    FMDistValueUnitStr = source->FMDistValueUnitStr;
    FMDistValueUnitCode = source->FMDistValueUnitCode;
    // Settings are copied only between two distinct objects. If both stores point to the same one
    // there is nothing to copy, and if this store has none, the source's object is not adopted.
    if (FThresholdCurveDescriptorSettings && source->FThresholdCurveDescriptorSettings
        && FThresholdCurveDescriptorSettings != source->FThresholdCurveDescriptorSettings)
        FThresholdCurveDescriptorSettings->Assign(source->FThresholdCurveDescriptorSettings);
}

// ---- references ----------------------------------------------------------------------------------------------

void TEchoInfoStorageHolder::SetParameterHolder(TParameterHolderV3* Value)
{
    if (FParameterHolder == Value)
        return;
    if (FParameterHolder)
        RemoveFreeNotification(FParameterHolder);
    FParameterHolder = Value;
    FEchoMapInfoParameters.Get()->SetParameterHolder(Value);
    if (!Value)
        return;
    FreeNotification(Value);
    // The holder's table is only a default: a table already set here stays, and one adopted this
    // way also remains when the holder is later set to null.
    if (!FUnitCodeToUnitStrConverter && Value->GetUnitCodeTableComp())
        SetUnitCodeTableComp(Value->GetUnitCodeTableComp());
}

void TEchoInfoStorageHolder::SetUnitCodeTableComp(TCustomUnitCodeTableComp* Value)
{
    if (FUnitCodeToUnitStrConverter == Value)
        return;
    ReplaceWatched(FUnitCodeToUnitStrConverter, Value);
    HandUnitTable(Value);
}

void TEchoInfoStorageHolder::HandUnitTable(TCustomUnitCodeTableComp* Value)
{
    // The collections may be null, as they are once the destructor has reset them. A null table is
    // passed on like any other, which withdraws the old one from the list and from the curve
    // inside each echo map.
    if (FEchoListItems)
        FEchoListItems->SetUnitCodeTableComp(Value);
    if (!FEchoMapsItems)
        return;
    for (int i = 0; i < FEchoMapsItems->Count(); ++i)
        FEchoMapsItems->GetItem(i)->GetEchoMap()->SetUnitCodeTableComp(Value);
}

void TEchoInfoStorageHolder::Notification(TComponent* AComponent, TOperation Operation)
{
    TMyComponent::Notification(AComponent, Operation);
    if (Operation != TOperation::opRemove || !AComponent)
        return;
    if (AComponent == FParameterHolder) {
        // The information parameters watch the holder themselves and let it go on their own notice; the
        // holder's collection is already gone, so nothing may be unregistered from it here.
        FParameterHolder = nullptr;
    } else if (AComponent == static_cast<TComponent*>(FUnitCodeToUnitStrConverter)) {
        // The field is cleared directly because the component is already being removed. The null
        // must still reach the list and the curves, which were given the same pointer.
        FUnitCodeToUnitStrConverter = nullptr;
        HandUnitTable(nullptr);
    } else {
        FEchoMapInfoParameters.Forget(AComponent);
    }
}

// ---- contents --------------------------------------------------------------------------------------------------

void TEchoInfoStorageHolder::SetEchoList(TEchoListItems* Value)
{
    // Ownership of the passed list stays with the caller, as only its contents are copied. Null
    // and the store's own list are ignored; the other content setters follow the same rule.
    if (Value && Value != FEchoListItems.get())
        FEchoListItems->Assign(Value);
}

void TEchoInfoStorageHolder::SetEchoMaps(TEchoMapsItems* Value)
{
    if (Value && Value != FEchoMapsItems.get())
        FEchoMapsItems->Assign(Value);
}

void TEchoInfoStorageHolder::SetThresholdMap(TThresholdMapItems* Value)
{
    if (Value && Value != FThresholdMapItems.get())
        FThresholdMapItems->Assign(Value);
}

void TEchoInfoStorageHolder::SetInterfaceThresholdMap(TThresholdMapItems* Value)
{
    if (Value && Value != FInterfaceThresholdMapItems.get())
        FInterfaceThresholdMapItems->Assign(Value);
}

void TEchoInfoStorageHolder::SetEchoMapParamInfos(TEchoMapInfoParameters* Value)
{
    if (Value && Value != FEchoMapInfoParameters.Get())
        FEchoMapInfoParameters.Get()->Assign(Value);
}

void TEchoInfoStorageHolder::SetEchoMapsItemByIndex(int aIndex, TEchoMapsItem* Value)
{
    // When the lookup gives no item, the call does nothing; no item is created for the index.
    TEchoMapsItem* item = GetEchoMapsItemByIndex(aIndex);
    if (item && Value && item != Value)
        item->Assign(Value);
}

TEchoMapItems* TEchoInfoStorageHolder::GetEchoMapByIndex(int aIndex) const
{
    TEchoMapsItem* item = GetEchoMapsItemByIndex(aIndex);
    return item ? item->GetEchoMap() : nullptr;
}

// Replaces only the curve inside the item, whereas SetEchoMapsItemByIndex assigns the whole item.
void TEchoInfoStorageHolder::SetEchoMapByIndex(int aIndex, TEchoMapItems* Value)
{
    TEchoMapItems* curve = GetEchoMapByIndex(aIndex);
    if (curve && Value && curve != Value)
        curve->Assign(Value);
}

// ---- events ------------------------------------------------------------------------------------------------------

void TEchoInfoStorageHolder::DoParamInfoChanged()
{
    FEventLinks.Fire(&TEchoInfoSHEventLink::GetOnParamInfoChanged, static_cast<TObject*>(this));
    // The handler is passed as a copy, so it may reassign OnParamInfoChanged while it runs.
    CallEvent(TNotifyEvent(OnParamInfoChanged), this);
}

void TEchoInfoStorageHolder::SetRefreshFlag()
{
    if (!FRefreshFlag) {
        // The flag changes before the events go out, so a handler sees the new state, and a nested
        // call does not announce the flip again. Two calls in a row give one changed event but two
        // set events.
        FRefreshFlag = true;
        FEventLinks.Fire(&TEchoInfoSHEventLink::GetOnRefreshFlagChanged, static_cast<TObject*>(this), true);
        CallEvent(TEchoInfoSHRefreshFlagChangedEvent(OnRefreshFlagChanged), this, true);
    }
    FEventLinks.Fire(&TEchoInfoSHEventLink::GetOnSetRefreshFlag, static_cast<TObject*>(this));
    CallEvent(TNotifyEvent(OnSetRefreshFlag), this);
}

void TEchoInfoStorageHolder::ClearRefreshFlag()
{
    // Mirrors SetRefreshFlag: clearing an already clear flag skips the changed event and still
    // sends the clear event.
    if (FRefreshFlag) {
        FRefreshFlag = false;
        FEventLinks.Fire(&TEchoInfoSHEventLink::GetOnRefreshFlagChanged, static_cast<TObject*>(this), false);
        CallEvent(TEchoInfoSHRefreshFlagChangedEvent(OnRefreshFlagChanged), this, false);
    }
    FEventLinks.Fire(&TEchoInfoSHEventLink::GetOnClearRefreshFlag, static_cast<TObject*>(this));
    CallEvent(TNotifyEvent(OnClearRefreshFlag), this);
}

// The work is done by the start handlers, synchronously. If none is set, no end event is sent and
// the result is false; if one is, the end events reach every link, including those without a start
// handler.
bool TEchoInfoStorageHolder::StartReCalcThresholdMaps()
{
    bool heard = false;
    FEventLinks.ForEach([&](TEchoInfoSHEventLink* link) {
        if (TNotifyEvent handler = link->GetOnStartReCalcThreholdMaps()) {
            heard = true;
            handler(this);
        }
    });
    if (TNotifyEvent own = OnStartReCalcThreholdMaps) {
        heard = true;
        own(this);
    }
    if (heard) {
        FEventLinks.Fire(&TEchoInfoSHEventLink::GetOnEndReCalcThresholdMaps, static_cast<TObject*>(this));
        CallEvent(TNotifyEvent(OnEndReCalcThresholdMaps), this);
    }
    return heard;
}

bool TEchoInfoStorageHolder::ApplyThresholdCurveDescriptorSettingsTo()
{
    // The last handler called decides. If a link answers true and the store's own handler then
    // answers false, the result is false; with no handler at all it is also false.
    bool answer = false;
    FEventLinks.ForEach([&](TEchoInfoSHEventLink* link) {
        if (auto handler = link->GetOnApplyThresholdCurveDescriptorSettingsTo())
            answer = handler(this);
    });
    if (auto own = OnApplyThresholdCurveDescriptorSettingsTo)
        answer = own(this);
    return answer;
}
