// The node window's in-place editing of a row's address, tag, descriptor and message, and the marks of
// rows whose polling addresses collide.

#include "app/TNodeListForm.h"
#include "hart/HARTTypes.h"
#include "hart/TBaseHARTNetwork.h"
#include "hart/THART_Generic.h"
#include "params/TDeviceIdentData.h"
#include "platform/SysUtils.h"
#include "platform/UserDialogs.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTreeWidget>

namespace {

// Describes one column that can be edited in place. SubItem is the column number less one, as
// ListDoubleClicked passes it; SyntaxError is null for the address, which has its own messages in
// CommitAddress.
struct TNodeEditableCell {
    int SubItem;
    int MaxLength; // 0: the address
    const char* SyntaxError;
};

// Sub-item 3 is missing, so that column cannot be edited. The lengths are the HART field sizes in
// characters. The texts are only marked for translation here; CommitText translates them when they
// are shown.
const TNodeEditableCell nodeEditCells[] = {
    { 0, 0, nullptr },
    { 1, 8, QT_TRANSLATE_NOOP("TNodeListForm", "Error! Incorrect syntax for Tag fields!") },
    { 2, 16, QT_TRANSLATE_NOOP("TNodeListForm", "Error! Incorrect syntax for Descriptor fields!") },
    { 4, 32, QT_TRANSLATE_NOOP("TNodeListForm", "Error! Incorrect syntax for Message fields!") },
};

// Null means that the column is not editable. The pointer refers to the static table, so callers
// may keep it.
const TNodeEditableCell* nodeEditCellOf(int SubItem)
{
    for (const TNodeEditableCell& cell : nodeEditCells)
        if (cell.SubItem == SubItem)
            return &cell;
    return nullptr;
}

void nodeEditWarn(const QString& Text)
{
    UserDialogs().MessageDlg(Text, TMsgDlgType::mtWarning, { TMsgDlgBtn::mbOK });
}

// The two states that ReevaluateAddressConflicts may exchange for each other; rows in other states
// are left alone.
bool nodeEditMovable(TDeviceRowState State)
{
    return State == TDeviceRowState::Valid || State == TDeviceRowState::AddressConflict;
}

} // namespace

// Returning true keeps the event from its receiver: Escape and Enter never reach the line edit,
// and the tree does not act on the double click itself. Everything else goes on to QWidget.
bool TNodeListForm::eventFilter(QObject* Watched, QEvent* Event)
{
    if (Watched == FDeviceListEdit) {
        if (Event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(Event)->key();
            if (key == Qt::Key_Escape) {
                CancelCellEdit();
                return true;
            }
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                CommitCellEdit();
                return true;
            }
        } else if (Event->type() == QEvent::FocusOut && FDeviceListEdit->isVisible()) {
            // A message box of the commit takes the focus too; only a real move elsewhere abandons the edit.
            if (static_cast<QFocusEvent*>(Event)->reason() != Qt::PopupFocusReason
                && !QApplication::activeModalWidget())
                CancelCellEdit();
        }
    } else if (Watched == FDeviceListView->viewport() && Event->type() == QEvent::MouseButtonDblClick) {
        // Opening a window may raise as the menu actions may: the user is told and the node window goes on.
        const QPoint point = static_cast<QMouseEvent*>(Event)->position().toPoint();
        RunShowingExceptions([this, point] { ListDoubleClicked(point); });
        return true;
    }
    return QWidget::eventFilter(Watched, Event);
}

// Finds the cell under the pointer, tries to edit it and otherwise opens the device's window.
// While polling runs a double click does nothing.
void TNodeListForm::ListDoubleClicked(const QPoint& Point)
{
    if (PollingRuns())
        return;
    QTreeWidgetItem* item = FDeviceListView->itemAt(Point);
    if (!item)
        return;
    const int row = FDeviceListView->indexOfTopLevelItem(item);
    // The header offset adds the horizontal scroll, then the widths are taken off one by one. With
    // widths 50 and 80, scroll 30 and a click at 40, x is 70, then 20, which falls in column 1,
    // sub-item 0.
    int x = Point.x() + FDeviceListView->header()->offset();
    int column = -1;
    for (int c = 0; c < dlcColumnCount; ++c) {
        const int width = FDeviceListView->header()->sectionSize(c);
        if (x < width) {
            column = c;
            break;
        }
        x -= width;
    }
    // A click to the right of the last column leaves column at -1.
    if (column < 0 || !FRows.HasRow(row))
        return;
    // A row with an invalid identifier gets neither editor nor window. Column 0 gives sub-item -1,
    // which BeginCellEdit refuses, so a double click there opens the window.
    if (FRows.Row(row).State != TDeviceRowState::InvalidID && !BeginCellEdit(row, column - 1))
        OpenDeviceProgWindow(row);
}

bool TNodeListForm::BeginCellEdit(int Row, int SubItem)
{
    FEditedDeviceIndex = Row;
    FEditedItemIndex = Row;
    FEditedSubItemIndex = SubItem;
    FEditedOtherDevIndex = -1;
    if (SubItem < 0 || !FItemSubItemEditEnabled || !FRows.HasRow(Row))
        return false;
    const TNodeEditableCell* cell = nodeEditCellOf(SubItem);
    const TDeviceRowState state = FRows.Row(Row).State;
    // The address has a looser condition than the texts: it can be edited in any state but
    // InvalidID, so a row in address conflict can still be given a new address. The texts need a
    // row that accepts actions.
    if (!cell || (cell->MaxLength == 0 ? state == TDeviceRowState::InvalidID : !FRows.RowAcceptsActions(Row)))
        return false;
    QTreeWidgetItem* item = FDeviceListView->topLevelItem(Row);
    const QRect rect = FDeviceListView->visualItemRect(item);
    if (!rect.isValid())
        return false;
    const int column = SubItem + 1;
    const int left = FDeviceListView->header()->sectionViewportPosition(column);
    FDeviceListEdit->setGeometry(left, rect.top(), FDeviceListView->columnWidth(column), rect.height());
    // Kept so that CommitCellEdit can recognise an unchanged text and send nothing.
    FOldEditSubItemValue = FRows.Row(Row).Cells[column];
    FDeviceListEdit->setText(FOldEditSubItemValue);
    FDeviceListEdit->show();
    FDeviceListEdit->setFocus();
    return true;
}

void TNodeListForm::CancelCellEdit()
{
    // Does nothing when no edit is open, so DetectClick and PollingClick can call it without
    // asking first.
    if (!FDeviceListEdit || !FDeviceListEdit->isVisible())
        return;
    FDeviceListEdit->hide();
    FDeviceListEdit->clear();
    FEditedDeviceIndex = FEditedItemIndex = FEditedSubItemIndex = FEditedOtherDevIndex = -1;
    FOldEditSubItemValue.clear();
    FocusDeviceList();
}

void TNodeListForm::CommitCellEdit()
{
    const QString text = FDeviceListEdit->text();
    // An unchanged text is treated like a cancelled edit, which saves a needless write to the
    // device.
    if (text == FOldEditSubItemValue || FEditedItemIndex < 0) {
        CancelCellEdit();
        return;
    }
    const TNodeEditableCell* cell = nodeEditCellOf(FEditedSubItemIndex);
    if (!cell)
        return;
    const bool done = cell->MaxLength == 0 ? CommitAddress(text) : CommitText(text);
    // A rejected input leaves the editor open, and the warning box has taken the focus, so it is
    // given back for another try.
    if (!done && FDeviceListEdit->isVisible())
        FDeviceListEdit->setFocus();
}

// False while the editor stays open for another try.
bool TNodeListForm::CommitAddress(const QString& Text)
{
    THART_Generic* engine = FHartNetworks ? FHartNetworks->GetDevice(FEditedDeviceIndex) : nullptr;
    if (!engine)
        return false;
    bool number = false;
    // Surrounding blanks are accepted, but an empty text or one like "12a" leaves number false and
    // is refused.
    const int address = Text.trimmed().toInt(&number);
    if (!number) {
        nodeEditWarn(tr("Error! The \"address\" Only can be numbers!"));
        return false;
    }
    TDeviceIdentData* identity = engine->DeviceIdentData();
    if (address < 0 || address > identity->GetMaxPossibleDevShortAddress()) {
        nodeEditWarn(Format(
            tr("Error! The address used to be between 0 and %d!"), { identity->GetMaxPossibleDevShortAddress() }));
        return false;
    }
    // The edited row is left out of the search, or it could collide with itself. The colliding row
    // is stored in FEditedOtherDevIndex, where ReevaluateAddressConflicts picks it up.
    if (FindAddressConflict(address, 0, FEditedDeviceIndex, FEditedOtherDevIndex)) {
        const TModalResult answer
            = UserDialogs().MessageDlg(Format(tr("Error! Address conflict! The specified address (%d) is already in "
                                                 "use!\r\nTo keep this a new address or change?"),
                                           { address }),
                TMsgDlgType::mtWarning, { TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo, TMsgDlgBtn::mbCancel });
        if (answer == TModalResult::mrNo)
            return false;
        // No keeps the editor open and Yes goes on with the shared address. Anything else,
        // including closing the box, drops the edit; true is returned because the editor is
        // finished with.
        if (answer != TModalResult::mrYes) {
            CancelCellEdit();
            return true;
        }
    }
    // Only hidden, not cancelled: CancelCellEdit would reset the edited indexes that
    // ReevaluateAddressConflicts still uses.
    FDeviceListEdit->hide();
    identity->SetShortAddress(static_cast<uint8_t>(address));
    if (engine->WrPollAddr())
        FHartNetworks->SendOneCmd(engine->GetIndex());
    return true;
}

bool TNodeListForm::CommitText(const QString& Text)
{
    THART_Generic* engine = FHartNetworks ? FHartNetworks->GetDevice(FEditedDeviceIndex) : nullptr;
    const TNodeEditableCell* cell = nodeEditCellOf(FEditedSubItemIndex);
    if (!engine || !cell)
        return false;
    if (Text.size() > cell->MaxLength) {
        nodeEditWarn(Format(tr("Too long, max length is: %d"), { cell->MaxLength }));
        return false;
    }
    // Checked after the length and before the device object is touched, so a refused text changes
    // nothing in it.
    if (!IsPackedASCIIText(Text)) {
        nodeEditWarn(QCoreApplication::translate("TNodeListForm", cell->SyntaxError));
        return false;
    }
    FDeviceListEdit->hide();
    bool prepared = false;
    // Tag and descriptor go out through the same write, which carries the date as well, so
    // changing one sends the present value of the others too. The default branch is the message,
    // the only editable text left.
    switch (FEditedSubItemIndex) {
    case 1:
        engine->SetTag(Text);
        prepared = engine->WrTagDescDate();
        break;
    case 2:
        engine->SetDescriptor(Text);
        prepared = engine->WrTagDescDate();
        break;
    default:
        engine->SetMessage(Text);
        prepared = engine->WrMessage();
        break;
    }
    if (prepared)
        FHartNetworks->SendOneCmd(engine->GetIndex());
    return true;
}

// Returns the first row from First on that shows the same address, or false with Other at -1. Rows
// with an invalid or zero identifier do not count, nor do the edited row and LeftOut. The cells
// are compared as text.
bool TNodeListForm::FindAddressConflict(int Address, int First, int LeftOut, int& Other) const
{
    Other = -1;
    const QString text = QString::number(Address);
    for (int r = std::max(0, First); r < FRows.Count(); ++r) {
        const TDeviceRow& row = FRows.Row(r);
        if (row.Cells[dlcAddress] != text || row.State == TDeviceRowState::InvalidID
            || row.State == TDeviceRowState::ZeroIDAllowed || r == FEditedDeviceIndex || r == LeftOut)
            continue;
        Other = r;
        return true;
    }
    return false;
}

// Rows move only between "valid" and "address conflict": a row whose identifier is invalid (or 0) keeps
// its state and its warning, so re-evaluation never makes such a device usable.
void TNodeListForm::ReevaluateAddressConflicts(int Edited)
{
    // Reads the state anew at each call, because the steps below change states that later steps
    // depend on.
    const auto stateOf = [this](int r) { return FRows.Row(r).State; };
    QString address;
    if (FRows.HasRow(Edited)) {
        // The edited row wins its address: it becomes valid and the others with that address are
        // marked. If row 1 is changed to 5 while row 0 has 5, row 1 is valid and row 0 is in
        // conflict.
        if (nodeEditMovable(stateOf(Edited)))
            SetRowState(Edited, TDeviceRowState::Valid);
        address = FRows.Row(Edited).Cells[dlcAddress];
    }
    if (FRows.HasRow(FEditedOtherDevIndex) && nodeEditMovable(stateOf(FEditedOtherDevIndex)))
        SetRowState(FEditedOtherDevIndex, TDeviceRowState::AddressConflict);
    if (FRows.HasRow(Edited))
        for (int r = 0; r < FRows.Count(); ++r)
            if (r != Edited && FRows.Row(r).Cells[dlcAddress] == address && nodeEditMovable(stateOf(r)))
                SetRowState(r, TDeviceRowState::AddressConflict);
    for (int r = 0; r < FRows.Count(); ++r) {
        // These two were settled above and must not be judged again by the general rule.
        if (r == Edited || r == FEditedOtherDevIndex)
            continue;
        int other = -1;
        const bool collides = FindAddressConflict(FRows.Row(r).Cells[dlcAddress].toInt(), 0, r, other);
        // Both rows must still be valid, so only one of a pair is marked. If rows 2 and 4 both
        // have 7, row 2 is marked first; row 4 then finds row 2 no longer valid and stays usable.
        if (collides && stateOf(r) == TDeviceRowState::Valid && stateOf(other) == TDeviceRowState::Valid)
            SetRowState(r, TDeviceRowState::AddressConflict);
        else if (!collides && stateOf(r) == TDeviceRowState::AddressConflict)
            SetRowState(r, TDeviceRowState::Valid);
    }
    // Reset last, since the loop and FindAddressConflict read these indexes until here.
    FEditedDeviceIndex = -1;
    FEditedOtherDevIndex = -1;
}
