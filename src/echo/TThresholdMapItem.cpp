/*
 * Ties a chart point to the threshold settings point behind it and answers where the chart point
 * may be moved. A weak reference reaches the settings point, while the event link registered there
 * brings its changes and its end back here; SetThresholdSettingsItem switches both together.
 * FLockedOn holds the lock as last seen: linking, SettingsItemChanged and GetLocked refresh it,
 * and the movability tests read it without asking the settings point.
 */
#include "echo/TThresholdMapItem.h"

#include "echo/EchoFloat.h"

#include <cmath>

TThresholdMapItem::TThresholdMapItem()
    : FThresholdSettingsItemEventLink(std::make_unique<TThresholdSettingsItemEventLink>(this))
{
    FThresholdSettingsItemEventLink->SetOnChanged([this](TObject*) { SettingsItemChanged(); });
    // A settings point freed while linked leaves no registration behind.
    FThresholdSettingsItemEventLink->SetOnBeforeDestroy([this](TObject*) { SetThresholdSettingsItem(nullptr); });
}

TThresholdMapItem::~TThresholdMapItem()
{
    // The link object dies with this point, so it must be unregistered first, or the settings
    // point would keep a pointer to a freed link. When DoDestroy has already unlinked, nothing is
    // left to do here.
    SetThresholdSettingsItem(nullptr);
}

void TThresholdMapItem::Init()
{
    TEchoCurvePoint::Init();
    FVisible = true;
    FGroupID = -1;
    FTypeID = -1;
    FThreholdSettingsItemID = -1;
    FEditableThisPoint = false;
    // Equal limits would pin the axis, but they count only while the axis check is on, and it
    // starts off.
    FXAxisMovableMinValue = -1.0;
    FXAxisMovableMaxValue = -1.0;
    FXAxisCheckOn = false;
    FYAxisMovableMinValue = -1.0;
    FYAxisMovableMaxValue = -1.0;
    FYAxisCheckOn = false;
    FLockedOn = false;
}

void TThresholdMapItem::DoDestroy()
{
    SetThresholdSettingsItem(nullptr);
    TEchoCurvePoint::DoDestroy();
}

void TThresholdMapItem::StoreFloat(double& Field, double Value)
{
    if (!FloatDiffers(Field, Value))
        return;
    Field = Value;
    Changed(false);
}

// ---- link to the settings point --------------------------------------------------------------------------

void TThresholdMapItem::SetThresholdSettingsItem(TThresholdSettingsItem* Value)
{
    // Setting the same settings point again neither registers the link twice nor takes over
    // identifier and lock anew.
    if (FThresholdSettingsItem.Holds(Value))
        return;
    // The old point has to be fetched before Reset replaces the reference through which it is
    // reached.
    if (TThresholdSettingsItem* old = FThresholdSettingsItem.Get())
        old->UnRegisterLink(FThresholdSettingsItemEventLink.get());
    FThresholdSettingsItem.Reset(Value);
    // After a plain unlink the identifier and the lock keep their last values.
    if (!Value)
        return;
    Value->RegisterLink(FThresholdSettingsItemEventLink.get());
    FThreholdSettingsItemID = Value->GetTSItemID();
    // Taken over silently, as the identifier is, so that the movability tests see the settings point's lock.
    FLockedOn = Value->GetLocked();
}

void TThresholdMapItem::SettingsItemChanged()
{
    const TThresholdSettingsItem* item = FThresholdSettingsItem.Get();
    // Changes of the settings point that leave its lock as it was stop here and do not reach the
    // chart.
    if (!item || item->GetLocked() == FLockedOn)
        return;
    FLockedOn = item->GetLocked();
    Changed(false);
}

bool TThresholdMapItem::GetLocked() const
{
    if (const TThresholdSettingsItem* item = FThresholdSettingsItem.Get())
        FLockedOn = item->GetLocked();
    return FLockedOn;
}

void TThresholdMapItem::SetLocked(bool Value)
{
    if (Value == GetLocked())
        return;
    // Stored before the settings point is written: if that write comes back through
    // SettingsItemChanged, the flags are already equal and the change is reported only once,
    // below.
    FLockedOn = Value;
    if (TThresholdSettingsItem* item = FThresholdSettingsItem.Get())
        item->SetLocked(Value);
    Changed(false);
}

// ---- movability ------------------------------------------------------------------------------------------

bool TThresholdMapItem::InLimit(bool CheckOn, double Min, double Max, double Value)
{
    // NaN needs its own test, since every comparison with it is false and it would count as
    // outside. Both limits are inside the range: with 0 and 5, a value of 5 passes and 5.1 does
    // not.
    if (!CheckOn || std::isnan(Value))
        return true;
    return Min <= Value && Value <= Max;
}

bool TThresholdMapItem::IsThisXValueInLimit(double aXValue) const
{
    return InLimit(FXAxisCheckOn, FXAxisMovableMinValue, FXAxisMovableMaxValue, aXValue);
}

bool TThresholdMapItem::IsThisYValueInLimit(double aYValue) const
{
    return InLimit(FYAxisCheckOn, FYAxisMovableMinValue, FYAxisMovableMaxValue, aYValue);
}

bool TThresholdMapItem::IsThisValuesInLimit(double aXValue, double aYValue) const
{
    return IsThisXValueInLimit(aXValue) && IsThisYValueInLimit(aYValue);
}

bool TThresholdMapItem::IsXAxisMovable() const
{
    // With the check on and limits of 2.0 and 2.0, only one position is left, so the axis counts
    // as fixed even when the point is unlocked.
    if (FXAxisCheckOn && FXAxisMovableMinValue == FXAxisMovableMaxValue)
        return false;
    return !FLockedOn;
}

bool TThresholdMapItem::IsYAxisMovable() const
{
    if (FYAxisCheckOn && FYAxisMovableMinValue == FYAxisMovableMaxValue)
        return false;
    return !FLockedOn;
}

void TThresholdMapItem::AssignTo(TPersistent* Dest)
{
    if (auto* dest = dynamic_cast<TThresholdMapItem*>(Dest)) {
        dest->FVisible = FVisible;
        dest->FGroupID = FGroupID;
        dest->FTypeID = FTypeID;
        CopyCurveValuesTo(dest);
        dest->FThreholdSettingsItemID = FThreholdSettingsItemID;
        // A new link overwrites the identifier just copied with the settings point's own. Without
        // a settings point the copied identifier stays.
        dest->SetThresholdSettingsItem(GetThresholdSettingsItem());
        dest->FEditableThisPoint = FEditableThisPoint;
        dest->FXAxisCheckOn = FXAxisCheckOn;
        dest->FXAxisMovableMinValue = FXAxisMovableMinValue;
        dest->FXAxisMovableMaxValue = FXAxisMovableMaxValue;
        dest->FYAxisCheckOn = FYAxisCheckOn;
        dest->FYAxisMovableMinValue = FYAxisMovableMinValue;
        dest->FYAxisMovableMaxValue = FYAxisMovableMaxValue;
        // Written to the field and not through SetLocked, so copying does not write to the shared
        // settings point.
        dest->FLockedOn = GetLocked();
    }
    // Runs for a TThresholdMapItem as well, to finish the copy with the base class's part; other
    // destinations get only this call.
    TEchoCurvePoint::AssignTo(Dest);
}
