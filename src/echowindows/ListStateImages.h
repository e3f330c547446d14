#pragma once
// The small state pictures of the model-bound lists, by image list position: 0 written to the device,
// 1 valid, 2 wrong, 3 and 4 changed, 5 not yet read. Drawn, so no image files are needed.

#include <QPixmap>
#include <QString>

class QAbstractItemModel;

QPixmap ListStateImage(int Index);
// The picture a model-bound list's model gives Row (its image index role).
QPixmap ListRowStateImage(const QAbstractItemModel& Model, int Row);

// Writes one property of a list's item inside the item's update bracket, so that its owners hear of the
// change once; nothing for a row without an item.
template <class TItem, class TWrite> void ListItemUpdate(TItem* Item, TWrite Write)
{
    if (!Item)
        return;
    Item->BeginUpdate();
    Write(*Item);
    Item->EndUpdate();
}

// The incremental search key of a row: its item's number, empty for a row without an item.
template <class TItem, class TNumber> QString ListItemNumberKey(const TItem* Item, TNumber Number)
{
    return Item ? QString::number((Item->*Number)()) : QString();
}
