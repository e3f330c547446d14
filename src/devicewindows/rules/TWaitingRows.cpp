/*
 * Saves the state of rows whose value the device does not hold and restores it after a parameter
 * set was applied. Remember takes the copies, GiveBack matches them to the items by parameter
 * number and notes which rows the set took, and Waits answers from those notes.
 */
#include "devicewindows/rules/TWaitingRows.h"

#include "hart/TParameterTransfer.h"
#include "params/TParameterItem.h"
#include "params/TParameterItems.h"

#include <algorithm>

void TWaitingRows::Remember(const TParameterItems& Items)
{
    FRows.clear();
    for (int i = 0; i < Items.Count(); ++i) {
        const TParameterItem* item = Items.GetItem(i);
        if (!TParameterTransfer::HoldsDeviceValue(*item))
            FRows.push_back({ item->GetParameterNumberID(), item->GetChecked(), item->GetStatus(),
                item->GetStatusIndex(), item->GetValueChanged() });
    }
}

void TWaitingRows::ConfirmHeldAndRemember(TParameterItems& Items)
{
    // The waiting rows are copied before the confirming touches any item.
    Remember(Items);
    TParameterTransfer::ConfirmHeldValues(Items);
}

void TWaitingRows::GiveBack(TParameterItems& Items)
{
    if (FRows.empty())
        return;
    // One update of the items: the lists that rebuild at its end show the ticks given back (an item's own
    // change rewrites its row's cells, not its tick).
    Items.BeginUpdate();
    for (TRow& row : FRows) {
        TParameterItem* item = Items.GetItemByPID(row.Number);
        // A tick found now means that the set was applied to this row, so its newer state is kept;
        // the note is made anew at each call.
        row.TakenBySet = item && item->GetChecked();
        if (!item || row.TakenBySet)
            continue;
        item->BeginUpdate();
        item->SetChecked(row.Checked);
        item->SetStatus(row.Status);
        item->SetStatusIndex(row.StatusIndex);
        item->EndUpdate();
    }
    Items.EndUpdate();
}

bool TWaitingRows::Waits(int32_t Number) const
{
    return std::any_of(FRows.begin(), FRows.end(),
        [Number](const TRow& Row) { return Row.Number == Number && Row.Given && !Row.TakenBySet; });
}
