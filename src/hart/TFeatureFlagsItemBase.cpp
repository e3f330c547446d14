/*
 * Tells the links registered on a feature flags item about its state, alongside what TBaseItem
 * does at the same step. Changed, ValueChanged and ValidChanged skip the links while an update
 * bracket is open; the begin, end, destroy and enabled events go out regardless.
 */
#include "hart/TFeatureFlagsItemBase.h"

void TFeatureFlagsItemBase::Init()
{
    TBaseItem::Init();
    FUsedOn = true;
    FEnabled = true;
    FByteIndex = 0;
    FCaptionName.clear();
    FModified = false;
    FDownloadedOk = false;
}

void TFeatureFlagsItemBase::DoDestroy()
{
    // The links hear first, before the base part starts its own teardown.
    FEventLinkList.Fire(&TBaseItemEventLink::GetOnBeforeDestroy, this);
    TBaseItem::DoDestroy();
}

void TFeatureFlagsItemBase::Changed(bool AllItems)
{
    TBaseItem::Changed(AllItems);
    if (!UpdateInProgress())
        FEventLinkList.Fire(&TBaseItemEventLink::GetOnChanged, this);
}

// Inside a bracket the base only records a value change; the outermost EndUpdate reports it once more,
// outside the bracket, and that is when the links hear it.
void TFeatureFlagsItemBase::ValueChanged()
{
    if (!UpdateInProgress())
        FEventLinkList.Fire(&TBaseItemEventLink::GetOnValueChanged, this);
    TBaseItem::ValueChanged();
}

void TFeatureFlagsItemBase::ValidChanged()
{
    if (!UpdateInProgress())
        FEventLinkList.Fire(&TBaseItemEventLink::GetOnValidChanged, this);
    TBaseItem::ValidChanged();
}

void TFeatureFlagsItemBase::DoBeginUpdate()
{
    FEventLinkList.Fire(&TBaseItemEventLink::GetOnBeginUpdate, this);
}

void TFeatureFlagsItemBase::DoEndUpdate()
{
    FEventLinkList.Fire(&TBaseItemEventLink::GetOnEndUpdate, this);
}

// Setting the value already held is silent. Inside a bracket OnEnabledStateChanged still goes out,
// while Changed holds OnChanged back.
void TFeatureFlagsItemBase::SetEnabled(bool Value)
{
    if (Value == FEnabled)
        return;
    FEnabled = Value;
    FEventLinkList.Fire(&TBaseItemEventLink::GetOnEnabledStateChanged, this);
    Changed(false);
}

// Writes the fields directly, so no setter of Dest runs; its holder pointer and its links stay its
// own.
void TFeatureFlagsItemBase::CopyBaseFieldsTo(TFeatureFlagsItemBase& Dest) const
{
    Dest.FUsedOn = FUsedOn;
    Dest.FEnabled = FEnabled;
    Dest.FByteIndex = FByteIndex;
    Dest.FCaptionName = FCaptionName;
    Dest.FModified = FModified;
    Dest.FDownloadedOk = FDownloadedOk;
}
