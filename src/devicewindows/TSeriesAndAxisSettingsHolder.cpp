/*
 * Keeps an ordered list of axis and series settings, each with a byte and bit number, and copies
 * it by value. The list owns its items through unique_ptr, so an item pointer stays valid while
 * others are added or moved, but not after that item is deleted or the list is cleared or assigned
 * to.
 */
#include "devicewindows/TSeriesAndAxisSettingsHolder.h"

#include "platform/SysUtils.h"

TSeriesAndAxisSettingsItem::TSeriesAndAxisSettingsItem(int Index)
{
    FAxisSettings.Name = QStringLiteral("Axis_%1").arg(Index);
    FSeriesSettings.Name = QStringLiteral("Series_%1").arg(Index);
}

void TSeriesAndAxisSettingsItem::SetBitID(uint8_t Value)
{
    if (Value <= 7)
        FBitID = Value;
}

void TSeriesAndAxisSettingsItem::Assign(const TSeriesAndAxisSettingsItem& Source)
{
    FAxisSettings = Source.FAxisSettings;
    FSeriesSettings = Source.FSeriesSettings;
    FByteID = Source.FByteID;
    FBitID = Source.FBitID;
}

QString TSeriesAndAxisSettingsItem::DisplayName(int Index)
{
    return QStringLiteral("SeriesAndAxisSettingsItem_") + Format(QStringLiteral("%0.2d"), { Index });
}

TSeriesAndAxisSettingsItem* TSeriesAndAxisSettingsItems::Add()
{
    // Count() is read before the item is stored, so the first one gets the names Axis_0 and
    // Series_0.
    FItems.push_back(std::make_unique<TSeriesAndAxisSettingsItem>(Count()));
    return FItems.back().get();
}

TSeriesAndAxisSettingsItem* TSeriesAndAxisSettingsItems::Insert(int Index)
{
    TSeriesAndAxisSettingsItem* item = Add();
    // Count() already includes the new item. With three items before, Insert(1) moves the one
    // named Axis_3 to position 1; a negative index, or one of 3 or more, leaves it at the end.
    if (Index >= 0 && Index < Count() - 1) {
        auto moved = std::move(FItems.back());
        FItems.pop_back();
        FItems.insert(FItems.begin() + Index, std::move(moved));
    }
    return item;
}

bool TSeriesAndAxisSettingsItems::Delete(int Index)
{
    if (Index < 0 || Index >= Count())
        return false;
    FItems.erase(FItems.begin() + Index);
    return true;
}

TSeriesAndAxisSettingsItem* TSeriesAndAxisSettingsItems::GetItem(int Index) const
{
    return (Index >= 0 && Index < Count()) ? FItems[static_cast<size_t>(Index)].get() : nullptr;
}

void TSeriesAndAxisSettingsItems::SetItem(int Index, const TSeriesAndAxisSettingsItem& Value)
{
    if (TSeriesAndAxisSettingsItem* item = GetItem(Index))
        item->Assign(Value);
}

void TSeriesAndAxisSettingsItems::Assign(const TSeriesAndAxisSettingsItems& Source)
{
    // Without this check, clearing the list would also empty the source.
    if (&Source == this)
        return;
    FItems.clear();
    // Assign replaces the names Add gave with the source's own.
    for (int i = 0; i < Source.Count(); ++i)
        Add()->Assign(*Source.GetItem(i));
}

TSeriesAndAxisSettingsHolder::TSeriesAndAxisSettingsHolder(TComponent* AOwner)
    : TComponent(AOwner)
{
}

void TSeriesAndAxisSettingsHolder::Assign(TPersistent* Source)
{
    if (auto* holder = dynamic_cast<TSeriesAndAxisSettingsHolder*>(Source)) {
        FItems.Assign(holder->FItems);
        return;
    }
    // Any other source, null included, is left to the base class.
    TComponent::Assign(Source);
}
