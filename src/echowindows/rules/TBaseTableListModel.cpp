/*
 * Answers a list's questions about texts, images and check marks from the table items behind it.
 * Each answer goes through one row lookup, which gives null for a freed list or a row out of
 * range; the callers then return empty text, no image or no check state.
 */
#include "echowindows/rules/TBaseTableListModel.h"

#include "foundation/TBaseTableItem.h"
#include "foundation/TBaseTableItems.h"

TBaseTableListModel::TBaseTableListModel(QObject* Parent)
    : TTaggedListModel(Parent)
{
}

TBaseTableItem* TBaseTableListModel::ItemAt(int Row) const
{
    TBaseTableItems* items = FItems.Get();
    return items && Row >= 0 && Row < items->GetTableSize() ? items->GetItem(Row) : nullptr;
}

QString TBaseTableListModel::CellText(int Row, int Tag) const
{
    const TBaseTableItem* item = ItemAt(Row);
    if (!item)
        return {};
    // Pads to two digits: 7 becomes "07", 123 stays whole.
    if (Tag == TableColumn::No)
        return QString::asprintf("%0.2d", item->GetNoIndex());
    if (Tag == TableColumn::Status)
        return item->GetStatus();
    return {};
}

int TBaseTableListModel::RowImageIndex(int Row) const
{
    const TBaseTableItem* item = ItemAt(Row);
    return item ? BaseTableStateImage(item->ItemState(), Images) : -1;
}

std::optional<bool> TBaseTableListModel::RowChecked(int Row) const
{
    const TBaseTableItem* item = ItemAt(Row);
    if (!item)
        return std::nullopt;
    return item->GetChecked();
}

bool TBaseTableListModel::SetRowChecked(int Row, bool Value)
{
    TBaseTableItem* item = ItemAt(Row);
    if (!item)
        return false;
    // Keep begin and end paired around the change.
    item->BeginUpdate();
    item->SetChecked(Value);
    item->EndUpdate();
    return true;
}
