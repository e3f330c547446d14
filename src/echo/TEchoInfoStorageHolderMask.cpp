// The echo-information store: threshold mask editing and the progress brackets of saving and loading.

#include "echo/TBaseThresholdCurveDescriptorSettings.h"
#include "echo/TEchoInfoStorageHolder.h"
#include "platform/UpdateBracket.h"

namespace {

// Group number a settings item must carry before DelCurrentThresholdMaskPoint will disable it.
constexpr int32_t MaskGroupID = 2;

// Null when the descriptor, its user set or the mask settings are absent. The two methods that add
// or offer mask points treat null as "not possible".
TThresholdSettingsItems* UserMaskItems(TBaseThresholdCurveDescriptorSettings* aDescriptor)
{
    if (!aDescriptor || !aDescriptor->GetUserSettingsSet())
        return nullptr;
    TThresholdSettings* mask = aDescriptor->GetUserSettingsSet()->GetMaskThresholdSettings();
    return mask ? mask->GetThresholdSettingsItems() : nullptr;
}

// Copies the point's values but not its group number, so the target stays in its own group.
void CopyThresholdPoint(TThresholdSettingsItem* aTarget, const TThresholdSettingsItem* aSource)
{
    InUpdate(*aTarget, [&] {
        aTarget->SetEnabled(aSource->GetEnabled());
        aTarget->SetADCValue(aSource->GetADCValue());
        aTarget->SetDistCoarse(aSource->GetDistCoarse());
        aTarget->SetWidthCoarse(aSource->GetWidthCoarse());
        aTarget->SetDistValue(aSource->GetDistValue());
        aTarget->SetDistValueUnitCode(aSource->GetDistValueUnitCode());
        aTarget->SetDistValueUnitStr(aSource->GetDistValueUnitStr());
        aTarget->SetDistWidthValue(aSource->GetDistWidthValue());
        aTarget->SetAmplValue(aSource->GetAmplValue());
        aTarget->SetAmplValueUnitCode(aSource->GetAmplValueUnitCode());
        aTarget->SetAmplValueUnitStr(aSource->GetAmplValueUnitStr());
        // Last on purpose: the flag ends up false whatever the setters above did to it.
        aTarget->SetModified(false);
    });
}

} // namespace

// Null means either no point at this index or a point that may not be edited; callers treat both
// as a refusal.
TThresholdMapItem* TEchoInfoStorageHolder::EditablePoint(int aIndex) const
{
    TThresholdMapItem* point = FThresholdMapItems->GetItem(aIndex);
    return point && point->GetEditableThisPoint() ? point : nullptr;
}

// Nothing is removed from a list: the settings item behind the map point is disabled, so list
// positions stay as they are. Returns false for a point that is not editable, has no settings item
// or belongs to another group than the mask.
bool TEchoInfoStorageHolder::DelCurrentThresholdMaskPoint(int aSelectedThPointIndex, bool aReCalcThresholdMapsEnabled)
{
    TThresholdMapItem* point = EditablePoint(aSelectedThPointIndex);
    TThresholdSettingsItem* item = point ? point->GetThresholdSettingsItem() : nullptr;
    if (!item || item->GetThGroupID() != MaskGroupID)
        return false;
    item->SetEnabled(false);
    // Without this call the map is left as it was, so a caller making several edits can pass false
    // until the last one.
    if (aReCalcThresholdMapsEnabled)
        StartReCalcThresholdMaps();
    return true;
}

bool TEchoInfoStorageHolder::IsPossibleAddNewThresholdMaskPoint() const
{
    TThresholdSettingsItems* items = UserMaskItems(FThresholdCurveDescriptorSettings);
    return items && !items->IsUsedItemCountMax();
}

// Does not ask IsPossibleAddNewThresholdMaskPoint first; the result of ReInitAndOrAddItem decides.
// A refused point starts no recalculation.
bool TEchoInfoStorageHolder::AddToNewThreholdMaskPoint(uint16_t aDistCoarse, uint16_t aADCValue, uint16_t aWidthCoarse,
    double aDistValue, bool aReCalcThresholdMapsEnabled)
{
    TThresholdSettingsItems* items = UserMaskItems(FThresholdCurveDescriptorSettings);
    if (!items || !items->ReInitAndOrAddItem(aDistCoarse, aADCValue, aWidthCoarse, aDistValue))
        return false;
    if (aReCalcThresholdMapsEnabled)
        StartReCalcThresholdMaps();
    return true;
}

// True means the point was found and is editable, even if it already had the requested state.
bool TEchoInfoStorageHolder::SetCurrentThresholdPointLockedStateTo(
    int aSelectedThPointIndex, bool aLockedState, bool aReCalcThresholdMapsEnabled)
{
    TThresholdMapItem* point = EditablePoint(aSelectedThPointIndex);
    if (!point)
        return false;
    point->SetLocked(aLockedState);
    if (aReCalcThresholdMapsEnabled)
        StartReCalcThresholdMaps();
    return true;
}

// Unlike the setter, this also answers for points that are not editable. False can mean unlocked
// or no such point.
bool TEchoInfoStorageHolder::GetCurrentThresholdPointLockedState(int aSelectedThPointIndex) const
{
    TThresholdMapItem* point = FThresholdMapItems->GetItem(aSelectedThPointIndex);
    return point && point->GetLocked();
}

// Overwrites the user's main and mask points with the calibration points at the same index. The
// lists are not resized: with 10 user points and 8 calibration points, the first 8 are copied and
// the last 2 keep their values.
bool TEchoInfoStorageHolder::SetResetUserThresholdSetToCalSet()
{
    TBaseThresholdCurveDescriptorSettings* descriptor = FThresholdCurveDescriptorSettings;
    if (!descriptor || !descriptor->GetUserSettingsSet() || !descriptor->GetCalSettingsSet())
        return false;
    TTHSettingsType* user = descriptor->GetUserSettingsSet();
    TTHSettingsType* cal = descriptor->GetCalSettingsSet();
    TThresholdSettings* userMain = user->GetMainThresholdSettings();
    TThresholdSettings* userMask = user->GetMaskThresholdSettings();
    TThresholdSettingsItems* mainItems = userMain->GetThresholdSettingsItems();
    TThresholdSettingsItems* maskItems = userMask->GetThresholdSettingsItems();
    TThresholdSettingsItems* calMain = cal->GetMainThresholdSettings()->GetThresholdSettingsItems();
    TThresholdSettingsItems* calMask = cal->GetMaskThresholdSettings()->GetThresholdSettingsItems();
    int copied = 0;
    // The four brackets open before the first copy and close in reverse order after the last, so
    // both loops run inside all of them. A return added in between would leave them open.
    userMask->BeginUpdate();
    maskItems->BeginUpdate();
    userMain->BeginUpdate();
    mainItems->BeginUpdate();
    for (int i = 0; i < mainItems->Count() && i < calMain->Count(); ++i, ++copied)
        CopyThresholdPoint(mainItems->GetItem(i), calMain->GetItem(i));
    for (int i = 0; i < maskItems->Count() && i < calMask->Count(); ++i, ++copied)
        CopyThresholdPoint(maskItems->GetItem(i), calMask->GetItem(i));
    mainItems->EndUpdate();
    userMain->EndUpdate();
    maskItems->EndUpdate();
    userMask->EndUpdate();
    // The counter runs across both loops, so one copied point in either list is enough for
    // success.
    if (copied == 0)
        return false;
    // Runs after the brackets are closed, and without the opt-out flag that the point editing
    // methods offer.
    StartReCalcThresholdMaps();
    return true;
}

// ---- progress brackets --------------------------------------------------------------------------------------

void TEchoInfoStorageHolder::BeginProgress(TProgress& P, int n, const TNotifyEvent& Start)
{
    P.LastAktCount = n;
    // Only the outermost bracket resets the counters, sets the total and fires Start. With an
    // outer Begin of 100 and a nested Begin of 40, ItemCount stays 100 and LastAktCount becomes
    // 40.
    if (!P.Update.Active()) {
        P.AktCount = 0;
        P.AllCount = 0;
        P.ItemCount = n;
        // Calls a copy of the event, so a handler may reassign the event member while it runs.
        CallEvent(TNotifyEvent(Start), this);
    }
    P.Update.Begin();
}

void TEchoInfoStorageHolder::EndProgress(
    TProgress& P, int k, const TEchoInfoSHProgressEvent& Progress, const TEchoInfoSHLoadSavedCompleteEvent& Complete)
{
    // An End without a matching Begin is ignored.
    if (!P.Update.Active())
        return;
    // Closing the outermost bracket reports the sum gathered by the nested ones; k is not used
    // here.
    if (P.Update.End()) {
        CallEvent(TEchoInfoSHLoadSavedCompleteEvent(Complete), this, P.AllCount);
        return;
    }
    // Replaces the sum built by the single steps with the count the section really handled.
    // SaveToStream reads AktCount right after each section and depends on this.
    P.AktCount = k;
    P.AllCount += k;
    CallEvent(TEchoInfoSHProgressEvent(Progress), this, P.ItemCount, P.AllCount);
}

void TEchoInfoStorageHolder::BeginSaveProgress(int n)
{
    BeginProgress(FSave, n, OnSaveStart);
}

// Moves the running count within a section; AllCount changes only when a nested bracket closes.
void TEchoInfoStorageHolder::SaveProgressStep(uint16_t k)
{
    FSave.AktCount += k;
    CallEvent(TEchoInfoSHProgressEvent(OnSaveProgress), this, FSave.ItemCount, FSave.AktCount);
}

void TEchoInfoStorageHolder::EndSaveProgress(int k)
{
    EndProgress(FSave, k, OnSaveProgress, OnSaveComplete);
}

void TEchoInfoStorageHolder::BeginLoadProgress(int n)
{
    BeginProgress(FLoad, n, OnLoadStart);
}

void TEchoInfoStorageHolder::LoadProgressStep(uint16_t k)
{
    FLoad.AktCount += k;
    CallEvent(TEchoInfoSHProgressEvent(OnLoadProgress), this, FLoad.ItemCount, FLoad.AktCount);
}

void TEchoInfoStorageHolder::EndLoadProgress(int k)
{
    EndProgress(FLoad, k, OnLoadProgress, OnLoadComplete);
}

// Call it after BeginLoadProgress, because an outermost Begin overwrites ItemCount. The count
// reached so far is kept and reported against the new total.
void TEchoInfoStorageHolder::SetLoadProgressTotal(int n)
{
    FLoad.ItemCount = n;
    CallEvent(TEchoInfoSHProgressEvent(OnLoadProgress), this, n, FLoad.AktCount);
}
