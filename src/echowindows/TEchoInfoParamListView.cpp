/*
 * Shows the parameters of one bound holder as rows and lets the edit-mode menu check, edit, add,
 * insert and delete them. The rows model keeps the binding to the holder; the view asks it for
 * items, rights and cell data and answers its signals about rebuilt rows, enabled state and item
 * selection. Edit, add and insert hand a free-standing item to a host callback and touch the bound
 * list only when the callback reports success. Cell drawing puts a coloured dot in front of the
 * text wherever the model gives an image index.
 */
#include "echowindows/TEchoInfoParamListView.h"

#include "echo/TEchoMapInfoParamItem.h"
#include "echo/TEchoMapInfoParamItems.h"
#include "echo/TEchoMapInfoParameters.h"
#include "echowindows/rules/TEchoInfoParamRowsModel.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QPainter>

namespace {

// Edge length of the dot in pixels; the text indent is derived from it, so drawing and text move
// together.
constexpr int echoInfoImageSize = 10;

// Drawn stand-ins for the list's state images: ok, wrong value and changed value.
QColor echoInfoImageColour(int ImageIndex, const TEchoInfoParamRowsModel& Rows)
{
    // The indexes are read from the model on each paint, so a changed index needs no change here.
    if (ImageIndex == Rows.ImageIndexItemOk)
        return QColor(0x2E, 0x9E, 0x3E);
    if (ImageIndex == Rows.ImageIndexItemValueChanged)
        return QColor(0xE0, 0xA8, 0x00);
    // Every index other than the two above is painted red, not just the wrong-value one.
    return QColor(0xD0, 0x30, 0x30);
}

} // namespace

TOwnedObject<TEchoMapInfoParameters> TCustomBaseEchoInfoParamListView::CreateDefaultHolder() const
{
    return MakeOwnedObject<TEchoMapInfoParameters>(nullptr);
}

std::unique_ptr<TCustomBaseEIPLVShowValueValidSettings>
TCustomBaseEchoInfoParamListView::CreateValueValidVisibilitySettings()
{
    // The cast has to happen here: the owner interface is a private base, so make_unique could not
    // convert a plain this pointer itself.
    return std::make_unique<TCustomBaseEIPLVShowValueValidSettings>(static_cast<IValueValidSettingsOwner*>(this));
}

TCustomBaseEchoInfoParamListView::TCustomBaseEchoInfoParamListView(QWidget* Parent)
    : TMyCustomListViewV2(Parent)
    , FRows(new TEchoInfoParamRowsModel(this))
    , FValueValidSettings(CreateValueValidVisibilitySettings())
{
    setObjectName(QStringLiteral("EchoInfoParamListView"));
    setModel(FRows);
    const auto tr = [](const char* Text) { return QCoreApplication::translate("TEchoInfoParamListView", Text); };
    AddColumn(NameColumnTag, tr("Name"), 150, 60, false);
    AddColumn(ValueColumnTag, tr("Value"), 60, 60, false);
    AddColumn(UnitColumnTag, tr("Unit"), 60, 60, false);
    // The column is looked up by its tag, so the alignment does not depend on the column's
    // position.
    SetColumnAlignment(FindColumnByTag(ValueColumnTag), Qt::AlignRight);
    SetEditModeOnAccessSettings({ TEditModeOnAccessSetting::emas_EditItem, TEditModeOnAccessSetting::emas_SelectAll,
        TEditModeOnAccessSetting::emas_DeSelectAll, TEditModeOnAccessSetting::emas_SelectInvert });
    // Hands the model its starting values; later changes reach it through
    // ValueValidSettingsChanged.
    FRows->SetNotValidDisplay(
        FValueValidSettings->GetShowNotValidValue(), FValueValidSettings->GetNotValidValueReplacmentText());
    // A changed list keeps the row in force selected when it still exists.
    connect(FRows, &QAbstractItemModel::modelAboutToBeReset, this,
        [this] { FRememberedRow = currentIndex().isValid() ? currentIndex().row() : -1; });
    // A model reset clears the view's current index, so the row remembered before the reset is
    // what RowsRebuilt can fall back on.
    connect(FRows, &TEchoInfoParamRowsModel::RowsRebuilt, this, &TCustomBaseEchoInfoParamListView::RowsRebuilt);
    connect(FRows, &TEchoInfoParamRowsModel::EnabledStateChanged, this, [this](bool Enabled) {
        if (FCheckEnabledState)
            setEnabled(Enabled);
    });
    // Selection made on the item side is carried into the view. Deselecting leaves the current
    // index where it is, and a hidden list does not ask for the focus.
    connect(FRows, &TEchoInfoParamRowsModel::ItemSelected, this, [this](int Row, bool Selected) {
        if (isVisible())
            setFocus();
        SetItemSelected(Row, Selected);
        if (Selected)
            setCurrentIndex(model()->index(Row, 0));
    });
}

TCustomBaseEchoInfoParamListView::~TCustomBaseEchoInfoParamListView()
{
    // Unbinds while the view's members and overrides still exist, so any signal raised by this
    // still meets a complete object.
    FRows->SetHolder(nullptr);
}

TEchoMapInfoParameters* TCustomBaseEchoInfoParamListView::GetEchoInfoParamHolder() const
{
    return FRows->Holder();
}

void TCustomBaseEchoInfoParamListView::SetEchoInfoParamHolder(TEchoMapInfoParameters* Value)
{
    FRows->SetHolder(Value);
}

void TCustomBaseEchoInfoParamListView::SetEditModeOnAccessSettings(TEditModeOnAccessSettings Value)
{
    FEditModeOnAccessSettings = Value;
    ApplyEditModeAccess(Value);
}

bool TCustomBaseEchoInfoParamListView::GetCheckUserSecurityLevel() const
{
    return FRows->CheckUserSecurityLevel();
}

void TCustomBaseEchoInfoParamListView::SetCheckUserSecurityLevel(bool Value)
{
    FRows->SetCheckUserSecurityLevel(Value);
    viewport()->update();
}

// Only the rule changes here. The control keeps its present enabled state until the model next
// signals one or SetListEnabled is called.
void TCustomBaseEchoInfoParamListView::SetCheckEnabledState(bool Value)
{
    if (Value == FCheckEnabledState)
        return;
    FCheckEnabledState = Value;
    viewport()->update();
}

int TCustomBaseEchoInfoParamListView::GetDecimalNum() const
{
    return FRows->DecimalNum();
}

void TCustomBaseEchoInfoParamListView::SetDecimalNum(int Value)
{
    // The model decides whether the value is taken; a repaint follows only when it reports so.
    if (FRows->SetDecimalNum(Value))
        viewport()->update();
}

void TCustomBaseEchoInfoParamListView::SetListEnabled(bool Value)
{
    // With the check on and no list bound, neither enabling nor disabling gets through, so the
    // state last signalled by the model stays in force.
    if (FCheckEnabledState && !FRows->Items())
        return;
    setEnabled(Value);
}

void TCustomBaseEchoInfoParamListView::ValueValidSettingsChanged()
{
    // The model works with its own two values, so both are passed again whichever setting changed.
    FRows->SetNotValidDisplay(
        FValueValidSettings->GetShowNotValidValue(), FValueValidSettings->GetNotValidValueReplacmentText());
}

// Restores the selection after a rebuild. A negative Row means no particular row was asked for,
// and the remembered one is used. There is no clamping: with row 4 remembered and 3 rows left, 4 <
// 3 fails and nothing is selected.
void TCustomBaseEchoInfoParamListView::RowsRebuilt(int Row)
{
    if (Row < 0)
        Row = FRememberedRow;
    if (Row >= 0 && Row < FRows->rowCount()) {
        setCurrentIndex(FRows->index(Row, 0));
        SetItemSelected(Row, true);
        scrollTo(FRows->index(Row, 0));
    }
    viewport()->update();
    // Comes after the selection is restored, because the edit entry depends on SelectedRow.
    UpdateEditModePopupMenuItems();
}

// Gives the first selected row, else the current row if it counts as selected, else -1. A current
// row that is not selected is therefore never edited or used as an insert position.
int TCustomBaseEchoInfoParamListView::SelectedRow() const
{
    const QList<int> rows = SelectedRows();
    if (!rows.isEmpty())
        return rows.first();
    return currentIndex().isValid() && IsItemSelected(currentIndex().row()) ? currentIndex().row() : -1;
}

void TCustomBaseEchoInfoParamListView::CheckedAll()
{
    // Works on the parameter list rather than on the view's check boxes; without a bound list
    // nothing happens.
    if (FRows->Items())
        FRows->Items()->CheckedAll();
}

void TCustomBaseEchoInfoParamListView::UnCheckedAll()
{
    if (FRows->Items())
        FRows->Items()->UnCheckedAll();
}

void TCustomBaseEchoInfoParamListView::InvertChecked()
{
    if (FRows->Items())
        FRows->Items()->CheckedInvert();
}

void TCustomBaseEchoInfoParamListView::UpdateEditModePopupMenuItems()
{
    if (!GetEditModeOn() || !FRows->Items()) {
        DisableEditModeMenuItems();
        return;
    }
    const bool any = FRows->rowCount() > 0;
    SetEditModeMenuItemEnabled(EditModeTag::EditItem, any && SelectedRow() >= 0);
    // Loading is possible into an empty list, while saving also needs at least one row.
    SetEditModeMenuItemEnabled(EditModeTag::LoadFromFile, FileModes().LoadModeOn);
    SetEditModeMenuItemEnabled(EditModeTag::SaveToFile, FileModes().SaveModeOn && any);
    for (int tag : { EditModeTag::CheckAll, EditModeTag::UncheckAll, EditModeTag::CheckInvertAll })
        SetEditModeMenuItemEnabled(tag, any);
}

void TCustomBaseEchoInfoParamListView::ItemCheckedChanged(int Row)
{
    // Carries a box ticked in the view over to the parameter, inside one update bracket; a row
    // without a parameter is passed over.
    if (TEchoMapInfoParamItem* item = FRows->ItemAt(Row)) {
        item->BeginUpdate();
        item->SetChecked(IsItemChecked(Row));
        item->EndUpdate();
    }
}

void TCustomBaseEchoInfoParamListView::DoEditItem()
{
    const int row = SelectedRow();
    TEchoMapInfoParamItem* item = FRows->ItemAt(row);
    // The row's write right is tested here as well, since the menu entry is enabled by selection
    // alone.
    if (!GetEditModeOn() || !item || !FRows->IsRowEditable(row))
        return;
    // The host works on this copy, so a cancelled edit leaves the parameter as it was. With no
    // callback set, success stays false and nothing changes.
    TEchoMapInfoParamItem copy;
    copy.Assign(item);
    bool success = false;
    if (OnUserEditItem)
        OnUserEditItem(this, &copy, success);
    if (success)
        item->Assign(&copy);
}

void TCustomBaseEchoInfoParamListView::DoAddNewItem()
{
    TEchoMapInfoParamItems* items = FRows->Items();
    if (!GetEditModeOn() || !items)
        return;
    TEchoMapInfoParamItem added;
    bool success = false;
    if (OnUserAddItem)
        OnUserAddItem(this, &added, success);
    // The new item is a local that ends with this method, so the list is given it as a source to
    // add from.
    if (success)
        items->AddFromOtherItem(&added);
}

void TCustomBaseEchoInfoParamListView::DoInsertNewItem()
{
    TEchoMapInfoParamItems* items = FRows->Items();
    const int row = SelectedRow();
    // Without a selected row there is no place to insert, so the item is added instead.
    // DoAddNewItem repeats the edit-mode and list checks, so those two cases end there without
    // effect.
    if (!GetEditModeOn() || !items || row < 0) {
        DoAddNewItem();
        return;
    }
    TEchoMapInfoParamItem inserted;
    bool success = false;
    if (OnUserInsertItem)
        OnUserInsertItem(this, &inserted, success);
    if (success)
        items->InsertNew(row, inserted.GetItemNumberID(), inserted.GetItemDigit(), inserted.GetUsedOn(),
            inserted.GetParamItem(), inserted.GetCaption(), inserted.GetGroupID(), inserted.GetSecurityLevel());
}

void TCustomBaseEchoInfoParamListView::DoDelItems()
{
    TEchoMapInfoParamItems* items = FRows->Items();
    if (!GetEditModeOn() || !items)
        return;
    // Only rows shown that the user may write are taken; a parameter marked earlier is cleared first (the
    // rows' selection is taken before: clearing a mark selects its row anew).
    QList<TEchoMapInfoParamItem*> taken;
    // With rows 1 and 3 selected and row 3 not deletable, only the parameter of row 1 is taken.
    // Pointers are kept rather than row numbers, so later selection changes do not matter.
    for (int row = 0; row < FRows->rowCount(); ++row)
        if (IsItemSelected(row) && FRows->IsRowDeletable(row))
            taken.append(FRows->ItemAt(row));
    // Runs over the whole list, not just the rows shown, because DelAllSelectedItems below goes by
    // the parameters' marks.
    for (int i = 0; i < items->Count(); ++i)
        items->GetItem(i)->SetSelected(false);
    for (TEchoMapInfoParamItem* item : taken)
        item->SetSelected(true);
    items->DelAllSelectedItems();
}

void TCustomBaseEchoInfoParamListView::DrawCellHook(
    QPainter* Painter, int Row, const QRect& BarRect, const QRect& CellRect, int Column) const
{
    Q_UNUSED(BarRect);
    const QVariant image = FRows->index(Row, Column).data(TEchoInfoParamRowsModel::ImageIndexRole);
    if (!image.isValid() || CellTextIndent(Row, Column) == 0)
        return;
    // Leaves 20 pixels for the check box if it sits in this column: a cell starting at 100 gets
    // its dot at 120. The dot is centred vertically, so a centre of 50 puts its top at 45.
    const int left = CellRect.left() + (GetCheckBoxes() && Column == GetCheckBoxPoz() ? 20 : 0);
    const QRect box(left, CellRect.center().y() - echoInfoImageSize / 2, echoInfoImageSize, echoInfoImageSize);
    // Pen, brush and render hint are put back afterwards, so they do not carry over into whatever
    // is painted next.
    Painter->save();
    Painter->setRenderHint(QPainter::Antialiasing);
    Painter->setPen(Qt::NoPen);
    Painter->setBrush(echoInfoImageColour(image.toInt(), *FRows));
    Painter->drawEllipse(box);
    Painter->restore();
}

int TCustomBaseEchoInfoParamListView::CellTextIndent(int Row, int Column) const
{
    // A cell with an image moves its text by 10 + 4 = 14 pixels, the dot plus a gap; other cells
    // are not indented. DrawCellHook takes 0 as "no dot".
    return FRows->index(Row, Column).data(TEchoInfoParamRowsModel::ImageIndexRole).isValid() ? echoInfoImageSize + 4
                                                                                             : 0;
}

QString TCustomBaseEchoInfoParamListView::ItemSearchKey(int Row) const
{
    // The search key is the parameter's number as plain digits, 12 giving "12"; a row without a
    // parameter has an empty key.
    const TEchoMapInfoParamItem* item = FRows->ItemAt(Row);
    return item ? QString::number(item->GetItemNumberID()) : QString();
}
