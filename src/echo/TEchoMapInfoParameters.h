#pragma once
// The device parameters shown beside an echo map: a list of TEchoMapInfoParamItem, created with thirteen
// default items (maximum distance, dead zone, far block, 4 mA and 20 mA distances, threshold, echo count,
// measuring window, echo amplitude and position in the window, signal-to-noise ratio, block value, sound
// velocity).
//
// Binding: given a parameter holder, every item is bound to the holder's parameter item with the same
// number and digit (none: unbound). The items are bound again when the holder is set or replaced, when the
// holder's collection changes, when an item's number or digit changes and whenever the list reports a
// change; they are unbound when the holder is removed or freed.
//
// OnChanged follows the list's change (after the binding), held back inside BeginUpdate/EndUpdate and sent
// once at the outermost EndUpdate when anything changed. The user-level notification goes to
// OnUserSecurityLevelChanged of every list link, then to the component's own event.

#include "echo/TEchoMapInfoParamItems.h"
#include "foundation/TMyBaseComponent.h"
#include "params/ParamItemTypes.h"
#include "platform/TUpdateCount.h"

#include <memory>

class TParameterHolderV3;
class TParameterItemsPHV3EventLink;

class TEchoMapInfoParameters : public TMyComponent {
public:
    // Positions of the default items.
    enum TInfoIndex {
        MaxDistanceIndex,
        BlockingValue1Index,
        BlockingValue2Index,
        Assigned4mAValueIndex,
        Assigned20mAValueIndex,
        TresholdValueIndex,
        EchoNumberIndex,
        MeasureWindowPlaceIndex,
        EchoSizeInWindowIndex,
        EchoPlaceInWindowIndex,
        SignalNosieRatioIndex,
        BlockingValueP75Index,
        SoundVelocityIndex
    };

    explicit TEchoMapInfoParameters(TComponent* AOwner);
    // Sets the holder to null (unbinding every item), then frees the list.
    ~TEchoMapInfoParameters() override;

    // From another TEchoMapInfoParameters: its holder becomes this one's (through SetParameterHolder) and its
    // list is copied into the owned one. Other sources go to the component's assignment.
    void Assign(TPersistent* Source) override;

    void BeginUpdate();
    void EndUpdate();

    TEchoMapInfoParamItems* GetEchoMapInfoParameters() const { return FEchoMapInfoParamItems.get(); }
    // Copies Value into the owned list.
    void SetEchoMapInfoParameters(TEchoMapInfoParamItems* Value);
    bool GetEnabled() const { return FEchoMapInfoParamItems->GetEnabled(); }
    void SetEnabled(bool Value) { FEchoMapInfoParamItems->SetEnabled(Value); }

    TParameterHolderV3* GetParameterHolder() const { return FParameterHolder; }
    // A different holder: the old one is let go and the items unbound, then the new one is watched (also
    // for its removal) and the items bound to its parameter items.
    void SetParameterHolder(TParameterHolderV3* Value);
    // Binds Item to the holder's parameter item with the same number and digit; unbinds without a holder
    // or such a parameter item.
    void BindItem(TEchoMapInfoParamItem* Item);

    // User access. A new user type sets the user's code (except for the special user, whose code is
    // written directly and only then); each change is announced.
    TUserTypeAccessLevel GetActualUserTypeAccessLevel() const { return FActualUserTypeAccessLevel; }
    void SetActualUserTypeAccessLevel(TUserTypeAccessLevel Value);
    uint16_t GetActualUserSecurityLevel() const { return FActualUserSecurityLevel; }
    void SetActualUserSecurityLevel(uint16_t Value);
    bool GetCheckOnUserSecurityLevel() const { return FCheckOnUserSecurityLevel; }
    void SetCheckOnUserSecurityLevel(bool Value);

    // The item at aIndex, or null.
    TEchoMapInfoParamItem* GetInfoParamItemByIndex(int aIndex) const { return FEchoMapInfoParamItems->GetItem(aIndex); }
    // Assigns aValue into the item at aIndex when both exist and differ.
    void SetInfoParamItemByIndex(int aIndex, TEchoMapInfoParamItem* aValue);

    TEchoMapInfoParamItem* GetMaxDistance() const { return GetInfoParamItemByIndex(MaxDistanceIndex); }
    TEchoMapInfoParamItem* GetBlockingValue1() const { return GetInfoParamItemByIndex(BlockingValue1Index); }
    TEchoMapInfoParamItem* GetBlockingValue2() const { return GetInfoParamItemByIndex(BlockingValue2Index); }
    TEchoMapInfoParamItem* GetAssigned4mAValue() const { return GetInfoParamItemByIndex(Assigned4mAValueIndex); }
    TEchoMapInfoParamItem* GetAssigned20mAValue() const { return GetInfoParamItemByIndex(Assigned20mAValueIndex); }
    TEchoMapInfoParamItem* GetTresholdValue() const { return GetInfoParamItemByIndex(TresholdValueIndex); }
    TEchoMapInfoParamItem* GetEchoNumber() const { return GetInfoParamItemByIndex(EchoNumberIndex); }
    TEchoMapInfoParamItem* GetMeasureWindowPlace() const { return GetInfoParamItemByIndex(MeasureWindowPlaceIndex); }
    TEchoMapInfoParamItem* GetEchoSizeInWindow() const { return GetInfoParamItemByIndex(EchoSizeInWindowIndex); }
    TEchoMapInfoParamItem* GetEchoPlaceInWindow() const { return GetInfoParamItemByIndex(EchoPlaceInWindowIndex); }
    TEchoMapInfoParamItem* GetSignalNosieRatio() const { return GetInfoParamItemByIndex(SignalNosieRatioIndex); }
    TEchoMapInfoParamItem* GetBlockingValueP75() const { return GetInfoParamItemByIndex(BlockingValueP75Index); }
    TEchoMapInfoParamItem* GetSoundVelocity() const { return GetInfoParamItemByIndex(SoundVelocityIndex); }

    TNotifyEvent OnChanged;
    TNotifyEvent OnUserSecurityLevelChanged;

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    void CreateDefaultItems();
    void BindAllItems();
    void UnbindAllItems();
    void ListChanged();
    void UserSecurityLevelChanged();

    TParameterHolderV3* FParameterHolder = nullptr;
    std::unique_ptr<TParameterItemsPHV3EventLink> FPHItemsLink;
    std::unique_ptr<TEchoMapInfoParamItemsEventLink> FListLink;
    std::unique_ptr<TEchoMapInfoParamItems> FEchoMapInfoParamItems;
    TUpdateCount FUpdate;
    uint16_t FActualUserSecurityLevel = 0xC003;
    TUserTypeAccessLevel FActualUserTypeAccessLevel = TUserTypeAccessLevel::uALev_NUser;
    bool FCheckOnUserSecurityLevel = false;
};
