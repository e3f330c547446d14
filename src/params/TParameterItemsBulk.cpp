// Counts and bulk operations of TParameterItems.

#include "params/TParameterItems.h"

// Visits in index order, unused items included, and skips a null slot. Count() is read again
// before every step. None of the operations built on this opens the collection's update bracket,
// so a caller who wants one notification for the whole run puts BeginUpdate and EndUpdate around
// the call.
template <class Visit> void TParameterItems::ForEachItem(Visit&& visit) const
{
    for (int i = 0; i < Count(); ++i)
        if (TParameterItem* item = GetItem(i))
            visit(item);
}

template <class Visit> void TParameterItems::ForEachUsedItem(Visit&& visit) const
{
    ForEachItem([&](TParameterItem* item) {
        if (item->GetUsed())
            visit(item);
    });
}

// Gives -1 for an empty collection but 0 when items exist and none matches, so callers can tell
// the two apart. With three items, two of them used and one of those checked, GetParamCheckedNum
// gives 1.
template <class Pred> int TParameterItems::CountUsed(Pred&& pred) const
{
    if (Count() == 0)
        return -1;
    int count = 0;
    ForEachUsedItem([&](TParameterItem* item) {
        if (pred(item))
            ++count;
    });
    return count;
}

int TParameterItems::GetParamCheckedNum() const
{
    return CountUsed([](const TParameterItem* item) { return item->GetChecked(); });
}

int TParameterItems::GetParamChangedNum() const
{
    return CountUsed([](const TParameterItem* item) { return item->GetValueChanged(); });
}

int TParameterItems::GetDownloadUploadCheckedNum() const
{
    return CountUsed([](const TParameterItem* item) { return item->GetCheckedForDownloadUpload(); });
}

int TParameterItems::GetUsedParamNum() const
{
    // Turns away the empty collection first, because CountUsed would answer -1 where this count
    // promises 0.
    if (Count() == 0)
        return 0;
    return CountUsed([](const TParameterItem*) { return true; });
}

int TParameterItems::GetNotReadOnlyItemNum() const
{
    if (Count() == 0)
        return 0;
    return CountUsed([](const TParameterItem* item) { return !item->GetReadOnlyParameter(); });
}

void TParameterItems::ResetValueToDefault()
{
    ForEachItem([](TParameterItem* item) { item->ResetValueDefault(); });
}

void TParameterItems::ResetValueToLastOkValue()
{
    ForEachItem([](TParameterItem* item) { item->ResetValueToLastOkValue(); });
}

void TParameterItems::ValuesChangedOK()
{
    ForEachItem([](TParameterItem* item) { item->ValueChangeOK(); });
}

void TParameterItems::AllCheckedStateClear()
{
    // Reaches unused items too, unlike UnCheckedAll, so no mark is left on an item that is later
    // set to used.
    ForEachItem([](TParameterItem* item) { item->SetChecked(false); });
}

void TParameterItems::AllValuesChangedOKAndClearCheckedState()
{
    ForEachItem([](TParameterItem* item) { item->ValueChangeOKAndClearCheckedState(); });
}

void TParameterItems::ClearAll_DownloadUploadCheckedState()
{
    ForEachItem([](TParameterItem* item) { item->SetCheckedForDownloadUpload(false); });
}

void TParameterItems::AllValuesChangedOKAndClearCheckedStateWhenDownloadUploadStateChecked()
{
    ForEachItem([](TParameterItem* item) {
        // The download/upload mark only selects the items here; an item without it keeps both its
        // pending change and its checked mark.
        if (item->GetCheckedForDownloadUpload())
            item->ValueChangeOKAndClearCheckedState();
    });
}

void TParameterItems::ClearAllStatusStr()
{
    ForEachUsedItem([](TParameterItem* item) { item->SetStatus(QString()); });
}

void TParameterItems::ClearAllStatusIndex()
{
    ForEachUsedItem([](TParameterItem* item) { item->SetStatusIndex(-1); });
}

namespace {

// The item's own bracket holds both writes together, so the collection does not pass them on one
// by one. BeginUpdate and EndUpdate must stay paired on the same item.
void ClearStatusStrAndIndex(TParameterItem* Item)
{
    Item->BeginUpdate();
    Item->SetStatus(QString());
    Item->SetStatusIndex(-1);
    Item->EndUpdate();
}

} // namespace

void TParameterItems::ClearAllStatusStrAndIndex()
{
    ForEachUsedItem(ClearStatusStrAndIndex);
}

void TParameterItems::CheckedAll()
{
    ForEachUsedItem([](TParameterItem* item) { item->SetChecked(true); });
}

void TParameterItems::UnCheckedAll()
{
    ForEachUsedItem([](TParameterItem* item) { item->SetChecked(false); });
}

void TParameterItems::CheckedAllNOTReadOnly()
{
    // Writes the mark either way: a used read-only item that was checked before loses its mark.
    ForEachUsedItem([](TParameterItem* item) { item->SetChecked(!item->GetReadOnlyParameter()); });
}

void TParameterItems::ClearAllStatusStrWhenChecked()
{
    ForEachUsedItem([](TParameterItem* item) {
        if (item->GetChecked())
            item->SetStatus(QString());
    });
}

void TParameterItems::ClearAllStatusIndexWhenChecked()
{
    ForEachUsedItem([](TParameterItem* item) {
        if (item->GetChecked())
            item->SetStatusIndex(-1);
    });
}

void TParameterItems::ClearAllStatusStrAndIndexWhenChecked()
{
    ForEachUsedItem([](TParameterItem* item) {
        if (item->GetChecked())
            ClearStatusStrAndIndex(item);
    });
}

void TParameterItems::CheckedAllByGroups(const TParamSortedGroupTypeSet& Groups)
{
    // Sets the mark to the result of the group test, so it replaces the earlier selection instead
    // of adding to it. A checked item whose group is not in Groups becomes unchecked, and an empty
    // set unchecks every used item.
    ForEachUsedItem([&](TParameterItem* item) { item->SetChecked(Groups.Contains(item->GetParamGroup())); });
}

void TParameterItems::CheckedAllNotReadOnlyByGroups(const TParamSortedGroupTypeSet& Groups)
{
    ForEachUsedItem([&](TParameterItem* item) {
        // Both conditions decide the mark, so a read-only item is unchecked even when its group is
        // in Groups.
        item->SetChecked(!item->GetReadOnlyParameter() && Groups.Contains(item->GetParamGroup()));
    });
}

void TParameterItems::CheckAllDwlUplByGroups(const TParamSortedGroupTypeSet& Groups)
{
    // Works on the download/upload mark and leaves the checked mark alone; as with
    // CheckedAllByGroups, used items of other groups lose the mark.
    ForEachUsedItem(
        [&](TParameterItem* item) { item->SetCheckedForDownloadUpload(Groups.Contains(item->GetParamGroup())); });
}

void TParameterItems::CheckAllDwnlUplNotReadOnlyByGroups(const TParamSortedGroupTypeSet& Groups)
{
    ForEachUsedItem([&](TParameterItem* item) {
        item->SetCheckedForDownloadUpload(!item->GetReadOnlyParameter() && Groups.Contains(item->GetParamGroup()));
    });
}
