/*
 * Shows a holder's echo map parameters as a flat table of name, value and unit, listing just the
 * items in use. Binding a holder registers an event link with its list and a watcher for its end;
 * list events then either rebuild the rows or repaint them. FRows maps each table row to a
 * position in the list, so it must be renewed whenever the items in use change. The cells are read
 * from the items on demand, after a check of the user's security level.
 */
#include "echowindows/rules/TEchoInfoParamRowsModel.h"

#include "echo/TEchoMapInfoParamEventLinks.h"
#include "echo/TEchoMapInfoParamItem.h"
#include "echo/TEchoMapInfoParamItems.h"
#include "echo/TEchoMapInfoParameters.h"
#include "params/TBaseParamItem.h"
#include "platform/ScreenFormat.h"
#include "platform/TComponent.h"

// Told by the holder when it is freed, so the rows never read a freed list.
class TEchoInfoParamRowsModel::THolderWatcher : public TComponent {
public:
    explicit THolderWatcher(TEchoInfoParamRowsModel* Model)
        : TComponent(nullptr)
        , FModel(Model)
    {
    }

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override
    {
        TComponent::Notification(AComponent, Operation);
        // The pointers are cleared without a call through them, so a later Unbind finds nothing to
        // unregister from. The reset brackets the change because views may still hold indexes of
        // the old rows.
        if (Operation == TOperation::opRemove && AComponent == FModel->FHolder) {
            FModel->beginResetModel();
            FModel->FHolder = nullptr;
            FModel->FItems = nullptr;
            FModel->FRows.clear();
            FModel->endResetModel();
            emit FModel->RowsRebuilt(-1);
        }
    }

private:
    TEchoInfoParamRowsModel* FModel;
};

// The callbacks capture this model, which owns the link, so they cannot outlive it as long as the
// destructor unbinds first.
TEchoInfoParamRowsModel::TEchoInfoParamRowsModel(QObject* Parent)
    : QAbstractTableModel(Parent)
    , FLink(std::make_unique<TEchoMapInfoParamItemsEventLink>(nullptr))
    , FWatcher(std::make_unique<THolderWatcher>(this))
{
    FLink->SetOnChanged([this](TObject*) { ListChanged(); });
    FLink->SetOnItemChanged([this](TObject*, TEchoMapInfoParamItem*) { RowsChanged(); });
    FLink->SetOnUserSecurityLevelChanged([this](TObject*) { RowsChanged(); });
    FLink->SetOnEnabledStateChanged([this](TObject*) {
        if (FItems)
            emit EnabledStateChanged(FItems->GetEnabled());
    });
    // The event names an item, not a row; an item that is not listed has no row and its selection
    // is not passed on.
    FLink->SetOnItemSelected([this](TObject*, TEchoMapInfoParamItem* Item) {
        if (const int row = RowOf(Item); row >= 0)
            emit ItemSelected(row, Item->GetSelected());
    });
}

TEchoInfoParamRowsModel::~TEchoInfoParamRowsModel()
{
    // Must run before the members go: the list and the holder would otherwise keep pointers to a
    // destroyed link and watcher.
    Unbind();
}

// Sends no model signals itself, so a caller with attached views has to bracket it with a model
// reset, as SetHolder does.
void TEchoInfoParamRowsModel::Unbind()
{
    if (FItems)
        FItems->UnRegisterLink(FLink.get());
    if (FHolder)
        FHolder->RemoveFreeNotification(FWatcher.get());
    FHolder = nullptr;
    FItems = nullptr;
    FRows.clear();
}

void TEchoInfoParamRowsModel::SetHolder(TEchoMapInfoParameters* Value)
{
    if (Value == FHolder)
        return;
    beginResetModel();
    Unbind();
    if (Value) {
        FHolder = Value;
        FItems = Value->GetEchoMapInfoParameters();
        Value->FreeNotification(FWatcher.get());
        FItems->RegisterLink(FLink.get());
        FRows = ListedPositions();
    }
    endResetModel();
    // A new binding proposes row 0, or -1 when nothing is listed; the rebuilds after list events
    // report -1 even when rows exist.
    emit RowsRebuilt(rowCount() > 0 ? 0 : -1);
}

// With four items of which those at 1 and 3 are in use, the result is {1, 3}, so table row 1
// stands for list position 3. Without a list it is empty.
QList<int> TEchoInfoParamRowsModel::ListedPositions() const
{
    QList<int> positions;
    for (int i = 0; FItems && i < FItems->Count(); ++i)
        if (const TEchoMapInfoParamItem* item = FItems->GetItem(i); item && item->GetUsedOn())
            positions.append(i);
    return positions;
}

void TEchoInfoParamRowsModel::ListChanged()
{
    beginResetModel();
    FRows = ListedPositions();
    endResetModel();
    emit RowsRebuilt(-1);
}

// Serves every change that leaves the list itself alone: item values, security level, decimals and
// the text for invalid values. As these can touch any cell, all rows are announced and not a
// single one.
void TEchoInfoParamRowsModel::RowsChanged()
{
    // A parameter that starts or stops taking part changes the rows themselves.
    if (ListedPositions() != FRows) {
        ListChanged();
        return;
    }
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1));
}

TEchoMapInfoParamItem* TEchoInfoParamRowsModel::ItemAt(int Row) const
{
    return FItems && Row >= 0 && Row < FRows.size() ? FItems->GetItem(FRows[Row]) : nullptr;
}

// The reverse of ItemAt: for rows {1, 3} the item with index 3 gives row 1, and an item not in use
// gives -1.
int TEchoInfoParamRowsModel::RowOf(const TEchoMapInfoParamItem* Item) const
{
    return Item && FItems ? static_cast<int>(FRows.indexOf(Item->GetIndex())) : -1;
}

void TEchoInfoParamRowsModel::SetCheckUserSecurityLevel(bool Value)
{
    if (Value == FCheckUserSecurityLevel)
        return;
    FCheckUserSecurityLevel = Value;
    RowsChanged();
}

// A true result implies a holder, which is why the row checks may read FHolder straight after it.
bool TEchoInfoParamRowsModel::SecurityCheckInForce() const
{
    return FCheckUserSecurityLevel && FHolder && FHolder->GetCheckOnUserSecurityLevel();
}

bool TEchoInfoParamRowsModel::IsRowReadable(int Row) const
{
    const TEchoMapInfoParamItem* item = ItemAt(Row);
    if (!item)
        return false;
    return !SecurityCheckInForce() || item->IsReadableMe(FHolder->GetActualUserSecurityLevel());
}

// Differs from reading and deleting when this model checks the level but the holder does not:
// those two are granted then, editing is refused.
bool TEchoInfoParamRowsModel::IsRowEditable(int Row) const
{
    const TEchoMapInfoParamItem* item = ItemAt(Row);
    if (!item)
        return false;
    if (!FCheckUserSecurityLevel)
        return true;
    return SecurityCheckInForce() && item->IsWriteableMe(FHolder->GetActualUserSecurityLevel());
}

bool TEchoInfoParamRowsModel::IsRowDeletable(int Row) const
{
    const TEchoMapInfoParamItem* item = ItemAt(Row);
    if (!item)
        return false;
    return !SecurityCheckInForce() || item->IsWriteableMe(FHolder->GetActualUserSecurityLevel());
}

// A number outside 0 to 9 is refused and the former setting stays.
bool TEchoInfoParamRowsModel::SetDecimalNum(int Value)
{
    if (Value < 0 || Value > 9)
        return false;
    FDecimalNum = Value;
    RowsChanged();
    return true;
}

void TEchoInfoParamRowsModel::SetNotValidDisplay(bool ShowNotValidValue, const QString& ReplacementText)
{
    FShowNotValidValue = ShowNotValidValue;
    FNotValidText = ReplacementText;
    RowsChanged();
}

// A bound parameter item decides alone; the row's own state counts only without one. The order
// sets the priority: invalid comes before changed, and changed before insecure, so a changed value
// that is also insecure shows the changed image.
int TEchoInfoParamRowsModel::ImageIndexOf(const TEchoMapInfoParamItem* Item) const
{
    if (const TBaseParamItem* bound = Item->GetParamItem()) {
        if (!bound->GetValueValid())
            return ImageIndexItemValueWrong;
        if (bound->GetValueChanged())
            return ImageIndexItemValueChanged;
        return bound->GetValueInsecure() ? ImageIndexItemValueWrong : ImageIndexItemOk;
    }
    if (!Item->GetValueValid())
        return ImageIndexItemValueWrong;
    return Item->GetValueChanged() ? ImageIndexItemValueChanged : ImageIndexItemOk;
}

bool TEchoInfoParamRowsModel::ShowsValue(const TEchoMapInfoParamItem* Item) const
{
    return Item->GetValueValid() || FShowNotValidValue;
}

QString TEchoInfoParamRowsModel::CellText(const TEchoMapInfoParamItem* Item, int Column) const
{
    switch (Column) {
    case NameColumn:
        // Number 7 gives "P07 - " and the caption. The caption is filled in last, so a percent
        // sign in it is not taken for a place marker.
        return QStringLiteral("P%1 - %2").arg(Item->GetItemNumberID(), 2, 10, QLatin1Char('0')).arg(Item->GetCaption());
    case ValueColumn:
        return ShowsValue(Item) ? ScreenFixed(Item->GetValueInFloat(), FDecimalNum) : FNotValidText;
    case UnitColumn:
        // A row without a value shows no unit either: the unit it holds is the one an earlier reply named (a
        // reply that carried no number, or was cut before the row, named none), so "- m" and "-" would tell
        // apart rows that are alike.
        return ShowsValue(Item) ? Item->GetValueUnit() : QString();
    default:
        return QString();
    }
}

int TEchoInfoParamRowsModel::rowCount(const QModelIndex& Parent) const
{
    // A valid parent is a cell, and cells of a flat table have no children; Qt expects 0 for them.
    return Parent.isValid() || !FItems ? 0 : static_cast<int>(FRows.size());
}

int TEchoInfoParamRowsModel::columnCount(const QModelIndex& Parent) const
{
    return Parent.isValid() ? 0 : ColumnCount;
}

// The readability check stands before the role switch, so a hidden row gives away no image, check
// mark or tooltip either.
QVariant TEchoInfoParamRowsModel::data(const QModelIndex& Index, int Role) const
{
    const TEchoMapInfoParamItem* item = Index.isValid() ? ItemAt(Index.row()) : nullptr;
    // A row the user may not read stays empty.
    if (!item || !IsRowReadable(Index.row()))
        return {};
    switch (Role) {
    case Qt::DisplayRole:
        return CellText(item, Index.column());
    case ImageIndexRole:
        return Index.column() == NameColumn ? QVariant(ImageIndexOf(item)) : QVariant();
    case Qt::CheckStateRole:
        return Index.column() == NameColumn ? QVariant(item->GetChecked() ? Qt::Checked : Qt::Unchecked) : QVariant();
    case Qt::ToolTipRole:
        // A value the device was sent and did not keep: what became of it, as the parameter list says.
        return item->GetStatus().isEmpty() ? QVariant() : QVariant(item->GetStatus());
    default:
        return {};
    }
}

QVariant TEchoInfoParamRowsModel::headerData(int Section, Qt::Orientation Orientation, int Role) const
{
    if (Orientation != Qt::Horizontal || Role != Qt::DisplayRole || Section < 0 || Section >= ColumnCount)
        return {};
    return FHeaders[Section];
}

// Both roles write the same text because Qt's default role for this call is EditRole, while
// headerData answers DisplayRole only.
bool TEchoInfoParamRowsModel::setHeaderData(int Section, Qt::Orientation Orientation, const QVariant& Value, int Role)
{
    if (Orientation != Qt::Horizontal || Section < 0 || Section >= ColumnCount
        || (Role != Qt::DisplayRole && Role != Qt::EditRole))
        return false;
    FHeaders[Section] = Value.toString();
    emit headerDataChanged(Orientation, Section, Section);
    return true;
}

// Takes a check state for any column of a listed row, without asking for the security level. It
// emits no dataChanged itself; a change that the list reports comes back through RowsChanged.
bool TEchoInfoParamRowsModel::setData(const QModelIndex& Index, const QVariant& Value, int Role)
{
    TEchoMapInfoParamItem* item = Index.isValid() ? ItemAt(Index.row()) : nullptr;
    if (!item || Role != Qt::CheckStateRole)
        return false;
    item->BeginUpdate();
    // A partially checked state counts as unchecked.
    item->SetChecked(Value.toInt() == Qt::Checked);
    item->EndUpdate();
    return true;
}

// Without the user-checkable and editable flags, Qt's standard delegates neither toggle the check
// mark nor open an editor; changes have to come through direct calls.
Qt::ItemFlags TEchoInfoParamRowsModel::flags(const QModelIndex& Index) const
{
    return Index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}
