/*
 * Serves a table whose rows exist only as a count and whose columns are a vector of tag and
 * caption. A request for a cell is checked against the count, its column is translated to a tag,
 * and the subclass's virtual methods supply text, images and check mark. Column changes and resets
 * are announced through the begin and end calls that Qt requires around them, since attached views
 * track the structure by these.
 */
#include "echowindows/rules/TTaggedListModel.h"

TTaggedListModel::TTaggedListModel(QObject* Parent)
    : QAbstractTableModel(Parent)
{
}

int TTaggedListModel::rowCount(const QModelIndex& Parent) const
{
    return Parent.isValid() ? 0 : FRowCount;
}

int TTaggedListModel::columnCount(const QModelIndex& Parent) const
{
    return Parent.isValid() ? 0 : static_cast<int>(FColumns.size());
}

QVariant TTaggedListModel::data(const QModelIndex& Index, int Role) const
{
    if (!Index.isValid() || Index.row() >= FRowCount)
        return {};
    const int row = Index.row();
    switch (Role) {
    case Qt::DisplayRole:
        return CellText(row, ColumnTag(Index.column()));
    case Qt::CheckStateRole:
        // The check mark sits in the first column only. A row without a mark returns an empty
        // variant, for which Qt views draw no check box.
        if (Index.column() != 0)
            return {};
        if (const std::optional<bool> checked = RowChecked(row))
            return *checked ? Qt::Checked : Qt::Unchecked;
        return {};
    case ListRole::ImageIndex:
        return RowImageIndex(row);
    case ListRole::StateImage:
        return RowStateImage(row);
    default:
        return {};
    }
}

bool TTaggedListModel::setData(const QModelIndex& Index, const QVariant& Value, int Role)
{
    if (!Index.isValid() || Index.row() >= FRowCount || Role != Qt::CheckStateRole)
        return false;
    // A partially checked value counts as unchecked. When the subclass refuses the write, no
    // change is announced.
    if (!SetRowChecked(Index.row(), Value.toInt() == Qt::Checked))
        return false;
    // The whole row is announced, because other cells or the row image may depend on the mark.
    emit dataChanged(index(Index.row(), 0), index(Index.row(), columnCount() - 1));
    return true;
}

QVariant TTaggedListModel::headerData(int Section, Qt::Orientation Orientation, int Role) const
{
    if (Orientation != Qt::Horizontal || Role != Qt::DisplayRole || Section < 0
        || Section >= static_cast<int>(FColumns.size()))
        return {};
    return FColumns[Section].Caption;
}

bool TTaggedListModel::setHeaderData(int Section, Qt::Orientation Orientation, const QVariant& Value, int Role)
{
    if (Orientation != Qt::Horizontal || (Role != Qt::DisplayRole && Role != Qt::EditRole) || Section < 0
        || Section >= static_cast<int>(FColumns.size()))
        return false;
    FColumns[Section].Caption = Value.toString();
    emit headerDataChanged(Orientation, Section, Section);
    return true;
}

bool TTaggedListModel::insertColumns(int Column, int Count, const QModelIndex& Parent)
{
    if (Parent.isValid() || Count <= 0 || Column < 0 || Column > static_cast<int>(FColumns.size()))
        return false;
    // Qt wants the first and last new index, inclusive: two columns inserted at 1 are announced as
    // 1 to 2.
    beginInsertColumns(Parent, Column, Column + Count - 1);
    // New columns start with tag 0 and no caption until SetColumnTag and setHeaderData fill them
    // in.
    FColumns.insert(FColumns.begin() + Column, Count, TColumn {});
    endInsertColumns();
    return true;
}

bool TTaggedListModel::removeColumns(int Column, int Count, const QModelIndex& Parent)
{
    // The range must fit completely: with four columns, removing two from column 3 is refused, as
    // 3 + 2 exceeds 4.
    if (Parent.isValid() || Count <= 0 || Column < 0 || Column + Count > static_cast<int>(FColumns.size()))
        return false;
    beginRemoveColumns(Parent, Column, Column + Count - 1);
    FColumns.erase(FColumns.begin() + Column, FColumns.begin() + Column + Count);
    endRemoveColumns();
    return true;
}

Qt::ItemFlags TTaggedListModel::flags(const QModelIndex& Index) const
{
    if (!Index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable;
}

void TTaggedListModel::SetColumnTag(int Column, int Tag)
{
    if (Column >= 0 && Column < static_cast<int>(FColumns.size()))
        FColumns[Column].Tag = Tag;
}

// Returns 0 for a column out of range, the same value an untagged column has, so CellText must
// cope with tag 0.
int TTaggedListModel::ColumnTag(int Column) const
{
    return Column >= 0 && Column < static_cast<int>(FColumns.size()) ? FColumns[Column].Tag : 0;
}

// The first match wins if a tag occurs twice.
int TTaggedListModel::ColumnOfTag(int Tag) const
{
    for (size_t i = 0; i < FColumns.size(); ++i)
        if (FColumns[i].Tag == Tag)
            return static_cast<int>(i);
    return -1;
}

// Existing captions are dropped along with the old columns.
void TTaggedListModel::SetColumns(const std::vector<int>& Tags)
{
    beginResetModel();
    FColumns.clear();
    for (int tag : Tags)
        FColumns.push_back({ tag, {} });
    endResetModel();
}

void TTaggedListModel::SetRowCount(int Count)
{
    Count = std::max(Count, 0);
    // With an unchanged count the cells are merely refreshed; a model reset would make attached
    // views lose their selection and current item.
    if (Count == FRowCount) {
        InvalidateRows();
        return;
    }
    beginResetModel();
    FRowCount = Count;
    endResetModel();
}

void TTaggedListModel::InvalidateRows()
{
    // Without rows or columns there is no valid corner index to announce.
    if (FRowCount > 0 && !FColumns.empty())
        emit dataChanged(index(0, 0), index(FRowCount - 1, columnCount() - 1));
}

int TTaggedListModel::RowImageIndex(int) const
{
    return -1;
}

int TTaggedListModel::RowStateImage(int) const
{
    return -1;
}

std::optional<bool> TTaggedListModel::RowChecked(int) const
{
    return std::nullopt;
}

bool TTaggedListModel::SetRowChecked(int, bool)
{
    return false;
}
