/*
 * Keeps two sets of sweep settings side by side, the device's in FValues and the user's in an
 * owned settings object, compares them item by item and copies them either way. Each item has a
 * row, found by ID, whose getter reads both sets, so one piece of code serves all items. Single
 * stores notify only when something changed, and the copies of the whole set put their stores
 * between BeginUpdate and EndUpdate.
 */
#include "hart/TSweepControlDataSettingsHolder.h"

#include "platform/Clock.h"

TSweepControlDataSettingsHolder::TSweepControlDataSettingsHolder(TComponent* AOwner)
    : TBasePropertyHolderToSubCommandEngine(AOwner)
    , FUserSweepControlDataSettings(NewObject<TUserSweepControlDataSettings>(nullptr))
{
    // The handler does nothing, so an edit of the user's set does not count as a change of this
    // holder through this callback.
    FUserSweepControlDataSettings->SetOnChanged([](TObject*) {});
}

TSweepControlDataSettingsHolder::~TSweepControlDataSettingsHolder() = default;

void TSweepControlDataSettingsHolder::Init()
{
    TBasePropertyHolderToSubCommandEngine::Init();
    FUplDwnChecked = true;
    FErrorAndStatusBits = {};
    FSensorIndex = 0;
    FValues = {};
    FLongWindowPosInDistance = 0;
    FLongWindowPosDistanceUnitCode = 0;
    FLongDistanceValueValid = false;
    FShortWindowPosInDistance = 0;
    FShortWindowPosDistanceUnitCode = 0;
    FShortDistanceValueValid = false;
    FLongSamplingOffseInUSec = 0;
    FShortSamplingOffsetInUSec = 0;
    // The check lets Init run while there is no user settings object.
    if (FUserSweepControlDataSettings)
        FUserSweepControlDataSettings->Init();
}

void TSweepControlDataSettingsHolder::DoEndUpdate()
{
    TBasePropertyHolderToSubCommandEngine::DoEndUpdate();
    // Stamped after the base call, so code run by that call still sees the earlier time.
    FLastUpdateTime = Now();
}

void TSweepControlDataSettingsHolder::AssignTo(TPersistent* Dest)
{
    auto* dest = dynamic_cast<TSweepControlDataSettingsHolder*>(Dest);
    if (!dest) {
        TBasePropertyHolderToSubCommandEngine::AssignTo(Dest);
        return;
    }
    dest->FErrorAndStatusBits = FErrorAndStatusBits;
    dest->FSensorIndex = FSensorIndex;
    dest->FValues = FValues;
    dest->FLongWindowPosInDistance = FLongWindowPosInDistance;
    dest->FLongWindowPosDistanceUnitCode = FLongWindowPosDistanceUnitCode;
    dest->FLongDistanceValueValid = FLongDistanceValueValid;
    dest->FShortWindowPosInDistance = FShortWindowPosInDistance;
    dest->FShortWindowPosDistanceUnitCode = FShortWindowPosDistanceUnitCode;
    dest->FShortDistanceValueValid = FShortDistanceValueValid;
    dest->FLongSamplingOffseInUSec = FLongSamplingOffseInUSec;
    dest->FShortSamplingOffsetInUSec = FShortSamplingOffsetInUSec;
    dest->FLastUpdateTime = FLastUpdateTime;
    dest->FUplDwnChecked = FUplDwnChecked;
    // Copies the contents, so both holders keep their own settings object.
    dest->FUserSweepControlDataSettings->Assign(FUserSweepControlDataSettings.get());
    dest->Changed();
}

void TSweepControlDataSettingsHolder::SetItemValue(TUSwChangedType Item, double Value)
{
    if (SweepControlStoreItemValue(FValues, Item, Value))
        Changed();
}

void TSweepControlDataSettingsHolder::SetErrorAndStatusBits(const THART_ERRSTAT& Value)
{
    Store(FErrorAndStatusBits, Value);
}

void TSweepControlDataSettingsHolder::SetUserSweepControlSettings(TUserSweepControlDataSettings* Value)
{
    // The values are copied and the caller keeps its object; null or the holder's own object
    // changes nothing.
    if (Value && Value != FUserSweepControlDataSettings.get())
        FUserSweepControlDataSettings->Assign(Value);
}

bool TSweepControlDataSettingsHolder::IsThisUserSettingsChanged(int aUserSettingsID) const
{
    const TSweepControlItemRow* row = SweepControlRowByID(aUserSettingsID);
    // An ID without a row counts as unchanged. The comparison is exact, so the smallest difference
    // counts as a change.
    return row && FUserSweepControlDataSettings
        && row->Get(FUserSweepControlDataSettings->Values()) != row->Get(FValues);
}

TUSwChangedTypes TSweepControlDataSettingsHolder::GetChangedUserSettingsList() const
{
    TUSwChangedTypes changed;
    // The row's Item doubles as its ID, so the two numberings must agree.
    for (const TSweepControlItemRow& row : SweepControlItemRows())
        if (IsThisUserSettingsChanged(static_cast<int>(row.Item)))
            changed.Include(row.Item);
    return changed;
}

void TSweepControlDataSettingsHolder::SetSelectedUserSettingsToDev(int aUserSettingsID)
{
    if (const TSweepControlItemRow* row = SweepControlRowByID(aUserSettingsID))
        SetItemValue(row->Item, row->Get(FUserSweepControlDataSettings->Values()));
}

void TSweepControlDataSettingsHolder::SetSelectedDevSettingsToUser(int aUserSettingsID)
{
    if (const TSweepControlItemRow* row = SweepControlRowByID(aUserSettingsID))
        FUserSweepControlDataSettings->SetItemValue(row->Item, row->Get(FValues));
}

void TSweepControlDataSettingsHolder::SetAllUserSettingsToDev()
{
    BeginUpdate();
    // Relies on the IDs running from 0 to SweepControlItemCount - 1.
    for (int id = 0; id < SweepControlItemCount; ++id)
        SetSelectedUserSettingsToDev(id);
    EndUpdate();
}

void TSweepControlDataSettingsHolder::SetAllDevSettingsToUser()
{
    // The update is opened on the user's set, since that is the object being written.
    FUserSweepControlDataSettings->BeginUpdate();
    for (int id = 0; id < SweepControlItemCount; ++id)
        SetSelectedDevSettingsToUser(id);
    FUserSweepControlDataSettings->EndUpdate();
}
