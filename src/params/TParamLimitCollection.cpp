/*
 * Notify and Update both end in LimitsChanged, which sets the modified flag and then tells the
 * owner, if there is one. OnChanged takes a separate route through DoChanged, which stays silent
 * while an update is in progress.
 */
#include "params/TParamLimitCollection.h"

#include "params/TBaseParamItem.h"
#include "platform/UpdateBracket.h"

TParamLimitCollection::TParamLimitCollection(TPersistent* AOwner, TCollectionItemClass ItemClass)
    : TMyOwnedCollection(AOwner, ItemClass)
    , FOwnerParamItem(dynamic_cast<TBaseParamItem*>(AOwner))
{
}

void TParamLimitCollection::DelAllItems()
{
    BeginUpdate();
    while (Count() > 0)
        Delete(0);
    EndUpdate();
}

void TParamLimitCollection::AssignLimitsFrom(const TParamLimitCollection& aSource)
{
    InUpdate(*this, [this, &aSource] {
        // aSource must be another collection, since this would empty it before the copying starts.
        Clear();
        for (int i = 0; i < aSource.Count(); ++i)
            AddCopyOfLimit(aSource.TMyCollection::GetItem(i));
        AssignLimitStateFrom(aSource);
        FModified = aSource.FModified;
    });
}

void TParamLimitCollection::LimitsChanged()
{
    FModified = true;
    if (!FOwnerParamItem)
        return;
    try {
        TellOwnerLimitsChanged(*FOwnerParamItem);
    } catch (const std::exception&) {
        // The owner's reaction failing must not undo the limit change that caused it.
    }
}

void TParamLimitCollection::Notify(TCollectionItem* Item, TCollectionNotification Action)
{
    TMyOwnedCollection::Notify(Item, Action);
    LimitsChanged();
}

void TParamLimitCollection::Update(TCollectionItem* Item)
{
    LimitsChanged();
    TMyOwnedCollection::Update(Item);
}

void TParamLimitCollection::DoChanged()
{
    if (!UpdateInProgress())
        CallEvent(OnChanged, this);
}
