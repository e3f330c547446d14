/*
 * Shows the value pairs of a TVMTHolder as rows and lets the user edit, load, save and exchange
 * them with a device. The holder has the data: edit methods change it, its link callbacks redraw
 * the rows, and ReportItemChange refreshes the buttons and tells the window. Device transfers are
 * requested through the OnVMT events, while files go through FSaveAndLoader, which is lent the
 * holder for the length of a call. Until SetVMT_Holders installs a holder the list is empty and
 * disabled. Row i of the list stands for item i of the holder throughout.
 */
#include "devicewindows/TVMTList_Frame.h"
#include "ui_TVMTList_Frame.h"

#include "devicewindows/TSharedDeviceDialogs.h"
#include "devicewindows/TVMTEditForm.h"
#include "params/SettingsFileErrorTexts.h"
#include "params/TVMTHolder.h"
#include "params/TVMTHolderEventsLink.h"
#include "params/TVMTItem.h"
#include "params/TVMTSaveAndLoader.h"
#include "platform/SysUtils.h"
#include "platform/UserDialogs.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QTreeWidget>

namespace {

// Marked for translation here and translated by tr() at each use, since translators are not yet
// installed when this constant is initialised.
const char* const VMTListLoadFailed
    = QT_TRANSLATE_NOOP("TVMTList_Frame", "The file failed to load!\r\nCheck the file!");
// LoadFromFile shows no message for this error code, unlike for other non-zero codes of a failed
// load.
constexpr int VMTListLoadDeclined = -2000;

} // namespace

TVMTList_Frame::TVMTList_Frame(QWidget* Parent)
    : QWidget(Parent)
    , TComponent(nullptr)
    , FPopup(new QMenu(this))
    , FLinkVMTHolder(std::make_unique<TVMTHolderEventsLink>(this))
    , FSaveAndLoader(new TVMTSaveAndLoader(this))
{
    setObjectName(QStringLiteral("TVMTList_Frame"));
    Ui::TVMTList_Frame ui;
    ui.setupUi(this);
    VMTListView = ui.VMTListView;
    // Columns 0 to 4 hold the number, the input, its unit, the output and its unit. Column 5, the
    // status, is not sized here.
    const int widths[] = { 40, 80, 45, 80, 45 };
    for (int column = 0; column < 5; ++column)
        VMTListView->setColumnWidth(column, widths[column]);
    // The filter sees the list's keys before the tree widget does, so Enter, Delete and
    // Ctrl+Insert act on the table.
    VMTListView->installEventFilter(this);

    // The menu's actions carry shortcuts, so they are made here.
    AddMenuAction(
        QStringLiteral("EditItem"), tr("Edit item"), QKeySequence(Qt::Key_Return), &TVMTList_Frame::EditSelectedItem);
    AddMenuAction(QStringLiteral("AddNewItem"), tr("Add new item"), QKeySequence(Qt::CTRL | Qt::Key_Insert),
        &TVMTList_Frame::AddNewItem);
    AddMenuAction(QStringLiteral("InsertNewItem"), tr("Insert new item"), QKeySequence(Qt::SHIFT | Qt::Key_Insert),
        &TVMTList_Frame::InsertNewItem);
    FPopup->addSeparator();
    AddMenuAction(QStringLiteral("ClearItems"), tr("Delete the item(s) contents"), QKeySequence(Qt::SHIFT | Qt::Key_D),
        &TVMTList_Frame::ClearSelectedItems);
    AddMenuAction(QStringLiteral("ClearAllItems"), tr("Delete the contents of the all items"), {},
        &TVMTList_Frame::ClearAllItems);
    AddMenuAction(QStringLiteral("DeleteItems"), tr("Delete item(s)"), QKeySequence(Qt::CTRL | Qt::Key_D),
        &TVMTList_Frame::DeleteSelectedItems);
    AddMenuAction(QStringLiteral("DeleteEmptyItems"), tr("Delete \"Empty\" items"),
        QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_D), &TVMTList_Frame::DeleteEmptyItems);
    AddMenuAction(QStringLiteral("Renumbering"), tr("Renumbering"), {}, &TVMTList_Frame::Renumbering);
    FPopup->addSeparator();
    QAction* all
        = FPopup->addAction(tr("Select all"), QKeySequence(Qt::CTRL | Qt::Key_A), VMTListView, &QTreeWidget::selectAll);
    all->setObjectName(QStringLiteral("SelectAll"));
    FPopup->addAction(tr("Deselect all"), VMTListView, &QTreeWidget::clearSelection)
        ->setObjectName(QStringLiteral("DeselectAll"));
    FPopup
        ->addAction(tr("Select invert"), this,
            [this] {
                for (int i = 0; i < VMTListView->topLevelItemCount(); ++i)
                    VMTListView->topLevelItem(i)->setSelected(!VMTListView->topLevelItem(i)->isSelected());
            })
        ->setObjectName(QStringLiteral("SelectInvert"));
    FPopup->addSeparator();
    AddMenuAction(
        QStringLiteral("GetItems"), tr("Get VMT items from the device..."), {}, &TVMTList_Frame::GetVMTItemsFromDevice);
    AddMenuAction(
        QStringLiteral("SendItems"), tr("Send VMT items to the device..."), {}, &TVMTList_Frame::SendVMTItemsToDevice);
    AddMenuAction(QStringLiteral("DeleteAllItems"), tr("Deletes All VMT items from the device..."), {},
        &TVMTList_Frame::DeleteAllFromDevice);
    AddMenuAction(
        QStringLiteral("LoadItems"), tr("Load VMT list items from file..."), {}, &TVMTList_Frame::LoadFromFile);
    AddMenuAction(QStringLiteral("SaveItems"), tr("Save VMT list items to file..."), {}, &TVMTList_Frame::SaveToFile);
    connect(VMTListView, &QWidget::customContextMenuRequested, this, [this](const QPoint& At) {
        // The actions' states are worked out just before the menu opens; nothing keeps them up to
        // date in between.
        UpdatePopupMenu();
        FPopup->popup(VMTListView->viewport()->mapToGlobal(At));
    });
    connect(VMTListView, &QTreeWidget::itemDoubleClicked, this, [this] { EditSelectedItem(); });

    FLinkVMTHolder->SetOnChanged([this](TObject*) {
        // The rows come first: both refreshes below read their answer from the list, not from the
        // holder.
        RebuildList();
        RefreshSendAndSaveButtons();
        RefreshDelAllState();
    });
    FLinkVMTHolder->SetOnItemChanged([this](TObject*, int32_t Index, TVMTItem*) {
        // Rewriting one row keeps the selection and the scroll position, which a rebuild would
        // lose.
        WriteRow(Index);
        RefreshSendAndSaveButtons();
    });
    // Adding, inserting and deleting shift positions, so the list is rebuilt. The edit methods
    // refresh the buttons afterwards through ReportItemChange.
    FLinkVMTHolder->SetOnItemAdd([this](TObject*, int32_t, TVMTItem*) { RebuildList(); });
    FLinkVMTHolder->SetOnItemInsert([this](TObject*, int32_t, TVMTItem*) { RebuildList(); });
    FLinkVMTHolder->SetOnItemDel([this](TObject*, int32_t) { RebuildList(); });
    FSaveAndLoader->SetOnLoadedDeviceInfoMismatch([](TObject*, TDeviceIdentData*, TDeviceIdentData*, bool& Continue) {
        // The answer goes back to the loader through Continue; anything but Yes sets it to false.
        Continue = UserDialogs().MessageDlg(QCoreApplication::translate("TVMTList_Frame",
                                                "The device type does not match the current one!\r\nAre you sure you "
                                                "want to continue loading the data from the file?"),
                       TMsgDlgType::mtWarning, { TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo })
            == TModalResult::mrYes;
    });
    VMTListView->setEnabled(false);
}

TVMTList_Frame::~TVMTList_Frame()
{
    // Takes the link off the holder before the link is freed with this frame; a holder that lives
    // on would otherwise call into freed memory.
    SetVMT_Holders(nullptr);
}

QAction* TVMTList_Frame::AddMenuAction(
    const QString& Name, const QString& Caption, const QKeySequence& Shortcut, void (TVMTList_Frame::*Slot)())
{
    QAction* action = FPopup->addAction(Caption, this, Slot);
    // UpdatePopupMenu finds the actions by this name, so a rename has to be made in both places.
    action->setObjectName(Name);
    action->setShortcut(Shortcut);
    return action;
}

void TVMTList_Frame::SetVMT_Holders(TVMTHolder* Value)
{
    // Setting the same holder again must not register the link a second time or drop the user's
    // selection.
    if (Value == FVMTHolder)
        return;
    if (FVMTHolder)
        FVMTHolder->UnRegisterLink(FLinkVMTHolder.get());
    // The swap comes before RebuildList, which reads FVMTHolder and not Value.
    ReplaceWatched(FVMTHolder, Value);
    FButtonsEnabled = Value != nullptr;
    if (Value) {
        Value->RegisterLink(FLinkVMTHolder.get());
        RebuildList();
        UpdateAllButtons(true);
    } else {
        VMTListView->clear();
        UpdateAllButtons(false);
    }
    VMTListView->setEnabled(Value != nullptr);
}

void TVMTList_Frame::Notification(TComponent* AComponent, TOperation Operation)
{
    TComponent::Notification(AComponent, Operation);
    if (Operation == TOperation::opRemove && AComponent == FVMTHolder) {
        // The pointer is cleared first, so that the button updates no longer reach the dying
        // holder. Its link is not unregistered, as the list it sits in goes away too.
        FVMTHolder = nullptr;
        FButtonsEnabled = false;
        VMTListView->clear();
        UpdateAllButtons(false);
        VMTListView->setEnabled(false);
    }
}

void TVMTList_Frame::SetVMT_DeviceInfo(TDeviceIdentData* Value)
{
    FDeviceInfo = Value;
    FSaveAndLoader->SetDeviceInfo(Value);
}

QString TVMTList_Frame::GetInputDim() const
{
    return FVMTHolder ? FVMTHolder->GetInputDimStr() : QString();
}

QString TVMTList_Frame::GetOutputDim() const
{
    return FVMTHolder ? FVMTHolder->GetOutputDimStr() : QString();
}

// ---- The list ----

void TVMTList_Frame::RebuildList()
{
    // This frees the row objects and the selection with them, so row pointers and selected rows
    // must not be kept across a rebuild. Without a holder the list just stays empty.
    VMTListView->clear();
    if (!FVMTHolder)
        return;
    for (int i = 0; i < FVMTHolder->GetTableSize(); ++i) {
        // The constructor appends the row to the list, which owns it; WriteRow then finds it at
        // position i.
        new QTreeWidgetItem(VMTListView);
        WriteRow(i);
    }
}

void TVMTList_Frame::WriteRow(int Index)
{
    QTreeWidgetItem* row = VMTListView->topLevelItem(Index);
    const TVMTItem* item = FVMTHolder ? FVMTHolder->GetItem(Index) : nullptr;
    // An index without a row or without an item is passed over.
    if (!row || !item)
        return;
    row->setText(0, Format(QStringLiteral("%0.2d"), { item->GetNoIndex() }));
    // An item without valid values keeps its number and shows blanks in the other columns.
    // FilledRowCount relies on these blanks.
    const bool filled = item->GetValueOkValid();
    row->setText(1, filled ? Format(QStringLiteral("%0.3f"), { item->GetInputValue() }) : QString());
    row->setText(2, filled ? item->GetInputDimStr() : QString());
    row->setText(3, filled ? Format(QStringLiteral("%0.3f"), { item->GetOutputValue() }) : QString());
    row->setText(4, filled ? item->GetOutputDimStr() : QString());
    row->setText(5, filled ? item->GetStatus() : QString());
}

int TVMTList_Frame::FilledRowCount() const
{
    int n = 0;
    for (int i = 0; i < VMTListView->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* row = VMTListView->topLevelItem(i);
        // Counts what the list shows, so the rows must be written before the buttons are
        // refreshed. One value of the pair is enough.
        if (!row->text(1).isEmpty() || !row->text(3).isEmpty())
            ++n;
    }
    return n;
}

QList<int> TVMTList_Frame::SelectedRows() const
{
    QList<int> rows;
    // Walking from the top gives ascending positions, which DeleteSelectedItems and InsertNewItem
    // depend on.
    for (int i = 0; i < VMTListView->topLevelItemCount(); ++i)
        if (VMTListView->topLevelItem(i)->isSelected())
            rows << i;
    return rows;
}

void TVMTList_Frame::RefreshSendAndSaveButtons()
{
    UpdateSendAndSaveButtons(FilledRowCount() > 0);
}

void TVMTList_Frame::RefreshDelAllState()
{
    // Needs both a row in the list and the permission from SetDelAllGombEnabled.
    UpdateDelAllButton(VMTListView->topLevelItemCount() > 0 && FDeleteGombEnabled);
}

void TVMTList_Frame::SetDelAllGombEnabled(bool Value)
{
    FDeleteGombEnabled = Value;
    RefreshDelAllState();
}

void TVMTList_Frame::SetVMTEnabled(bool Value)
{
    if (Value == FVMTEnabled)
        return;
    FVMTEnabled = Value;
    // Enabling alone does not open the list; it needs a holder as well.
    VMTListView->setEnabled(Value && FVMTHolder);
    UpdateAllButtons(Value);
}

void TVMTList_Frame::ReportItemChange()
{
    // The buttons are brought up to date before the window's handler runs.
    RefreshSendAndSaveButtons();
    CallEvent(OnVMTItemChange, this);
}

// ---- Editing ----

bool TVMTList_Frame::EditPair(float& Input, QString& InputDim, float& Output, QString& OutputDim, int Number)
{
    TVMTEditForm* dialog = TSharedDeviceDialogs::VMTEditForm();
    // The dialog is shared with other editors, so the values, units and number are loaded anew
    // before each opening.
    dialog->SetSourceValue(Input);
    dialog->SetSourceDim(InputDim);
    dialog->SetOutputValue(Output);
    dialog->SetOutputDim(OutputDim);
    dialog->SetValuesPairName(Format(tr("No. %0.2d"), { Number }));
    // After a cancel the caller's variables are untouched.
    if (dialog->exec() != QDialog::Accepted)
        return false;
    Input = dialog->GetSourceValue();
    Output = dialog->GetOutputValue();
    InputDim = dialog->GetSourceDim();
    OutputDim = dialog->GetOutputDim();
    return true;
}

void TVMTList_Frame::EditSelectedItem()
{
    const QList<int> rows = SelectedRows();
    // Editing needs exactly one selected row; with none or several the call does nothing.
    if (!FVMTHolder || rows.size() != 1)
        return;
    const TVMTItem* item = FVMTHolder->GetItem(rows.first());
    if (!item)
        return;
    // The dialog works on copies, so a cancelled edit leaves the item as it was.
    float input = item->GetInputValue();
    float output = item->GetOutputValue();
    QString inputDim = item->GetInputDimStr();
    QString outputDim = item->GetOutputDimStr();
    if (!EditPair(input, inputDim, output, outputDim, rows.first() + 1))
        return;
    // The status is passed back unchanged, as UpdateItem takes the whole item.
    FVMTHolder->UpdateItem(rows.first(), input, inputDim, output, outputDim, item->GetStatus());
    ReportItemChange();
}

void TVMTList_Frame::AddNewItem()
{
    if (!FVMTHolder)
        return;
    if (FVMTHolder->TableIsFull()) {
        UserDialogs().MessageDlg(tr("You can not add more items, reached the maximum number of items!"),
            TMsgDlgType::mtWarning, { TMsgDlgBtn::mbOK });
    } else {
        float input = 0;
        float output = 0;
        QString inputDim = FVMTHolder->GetInputDimStr();
        QString outputDim = FVMTHolder->GetOutputDimStr();
        // The dialog shows the number the new item will get at the end: with 5 items, number 6.
        if (EditPair(input, inputDim, output, outputDim, FVMTHolder->GetTableSize() + 1)) {
            FVMTHolder->AddNewItem(input, output, QString());
            ReportItemChange();
        }
    }
    // Runs after a cancel or a full table too; a first row added here can turn "Del All" on.
    RefreshDelAllState();
}

void TVMTList_Frame::InsertNewItem()
{
    const QList<int> rows = SelectedRows();
    if (!FVMTHolder || rows.isEmpty()) {
        // With no row selected there is no position to insert at, so the item goes to the end.
        AddNewItem();
        return;
    }
    if (FVMTHolder->TableIsFull()) {
        UserDialogs().MessageDlg(tr("You can not add more items, reached the maximum number of items!"),
            TMsgDlgType::mtWarning, { TMsgDlgBtn::mbOK });
        return;
    }
    float input = 0;
    float output = 0;
    QString inputDim = FVMTHolder->GetInputDimStr();
    QString outputDim = FVMTHolder->GetOutputDimStr();
    if (!EditPair(input, inputDim, output, outputDim, FVMTHolder->GetTableSize() + 1))
        return;
    FVMTHolder->InsertNewItem(rows.first(), input, output, QString());
    // The items behind the new one have moved, so the numbers are given out again. AddNewItem
    // appends and needs no such step.
    Renumbering();
    ReportItemChange();
}

void TVMTList_Frame::ClearSelectedItems()
{
    // The positions are collected once, before the loop, so list updates during it do not matter.
    // Items are emptied and not removed, so the positions hold.
    for (int row : SelectedRows())
        if (TVMTItem* item = FVMTHolder ? FVMTHolder->GetItem(row) : nullptr) {
            item->SetValueOkValid(false);
            ReportItemChange();
        }
}

void TVMTList_Frame::ClearAllItems()
{
    if (!FVMTHolder)
        return;
    for (int i = 0; i < FVMTHolder->GetTableSize(); ++i)
        FVMTHolder->GetItem(i)->SetValueOkValid(false);
    // Refreshes the buttons without raising OnVMTItemChange; DeleteAllFromDevice ends here as
    // well.
    RefreshSendAndSaveButtons();
}

void TVMTList_Frame::DeleteSelectedItems()
{
    // Copied up front, because each deletion rebuilds the list and loses the selection. The loop
    // tests FVMTHolder each time, since a handler called by ReportItemChange could take the holder
    // away.
    const QList<int> rows = SelectedRows();
    // From the bottom, so the positions of the rows still to go stay right.
    for (auto it = rows.crbegin(); FVMTHolder && it != rows.crend(); ++it) {
        FVMTHolder->DelItem(*it);
        ReportItemChange();
    }
}

void TVMTList_Frame::DeleteEmptyItems()
{
    if (!FVMTHolder)
        return;
    const int before = FVMTHolder->GetTableSize();
    FVMTHolder->DelEmptyItems();
    // The size tells whether something was removed; a table without empty items reports no change.
    if (FVMTHolder->GetTableSize() != before)
        ReportItemChange();
}

void TVMTList_Frame::Renumbering()
{
    if (FVMTHolder)
        FVMTHolder->ReNumbering();
    // The numbers follow the row position, so row 0 shows number 1 whatever stood there before.
    for (int i = 0; i < VMTListView->topLevelItemCount(); ++i)
        VMTListView->topLevelItem(i)->setText(0, Format(QStringLiteral("%0.2d"), { i + 1 }));
}

void TVMTList_Frame::UpdatePopupMenu()
{
    // A name that matches no action gives null and would crash at setEnabled, so these names must
    // be the ones set in the constructor.
    auto action = [this](const char* Name) { return FPopup->findChild<QAction*>(QString::fromLatin1(Name)); };
    const bool rows = VMTListView->topLevelItemCount() > 0;
    const bool full = FVMTHolder && FVMTHolder->TableIsFull();
    const int selected = static_cast<int>(SelectedRows().size());
    action("AddNewItem")->setEnabled(!full);
    action("InsertNewItem")->setEnabled(!full);
    for (const char* name : { "SelectAll", "DeselectAll", "SelectInvert", "Renumbering", "SendItems", "SaveItems",
             "ClearItems", "ClearAllItems", "DeleteItems", "DeleteEmptyItems" })
        action(name)->setEnabled(rows);
    action("EditItem")->setEnabled(rows && selected == 1);
    action("GetItems")->setEnabled(FButtonsEnabled);
    action("LoadItems")->setEnabled(FButtonsEnabled);
    action("DeleteAllItems")->setEnabled(FButtonsEnabled && FDeleteGombEnabled);
    // Has to follow the loop above, which has just enabled these two according to the rows alone.
    if (!FButtonsEnabled) {
        action("SendItems")->setEnabled(false);
        action("SaveItems")->setEnabled(false);
    }
}

bool TVMTList_Frame::eventFilter(QObject* Watched, QEvent* Event)
{
    if (Watched != VMTListView || Event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(Watched, Event);
    const auto* key = static_cast<QKeyEvent*>(Event);
    const bool ctrl = key->modifiers() & Qt::ControlModifier;
    switch (key->key()) {
    case Qt::Key_Return:
    // Key_Enter is the one on the numeric keypad.
    case Qt::Key_Enter:
        EditSelectedItem();
        return true;
    case Qt::Key_Delete:
        // Delete empties the selected rows and keeps them; with Ctrl the rows themselves go.
        ctrl ? DeleteSelectedItems() : ClearSelectedItems();
        return true;
    case Qt::Key_Insert:
        if (ctrl) {
            AddNewItem();
            return true;
        }
        // Insert without Ctrl is left to the list.
        break;
    default:
        break;
    }
    return QWidget::eventFilter(Watched, Event);
}

// ---- Device actions ----

void TVMTList_Frame::GetVMTItemsFromDevice()
{
    // The rows stay until the device's replace them: the read overwrites every row of the table, and a read
    // the user declines or that fails loses no row typed and not yet sent.
    CallEvent(OnVMTGetButton, this);
}

void TVMTList_Frame::SendVMTItemsToDevice()
{
    if (!FVMTHolder)
        return;
    // Empty items go first and the numbering follows, so the numbers sent have no gaps. The old
    // statuses are then cleared in the holder and in the list, so that they are not taken for
    // results of this transfer.
    FVMTHolder->DelEmptyItems();
    Renumbering();
    for (int i = 0; i < FVMTHolder->GetTableSize(); ++i)
        FVMTHolder->GetItem(i)->SetStatus(QString());
    for (int i = 0; i < VMTListView->topLevelItemCount(); ++i)
        VMTListView->topLevelItem(i)->setText(5, QString());
    // Dropping the empty items can leave nothing to send, and then the window is not asked.
    if (FVMTHolder->GetTableSize() > 0)
        CallEvent(OnVMTSendButton, this);
}

void TVMTList_Frame::DeleteAllFromDevice()
{
    // The handler can set this to false to keep the rows. Without a handler it stays true and the
    // contents are cleared.
    bool enabled = true;
    if (OnVMTDelAllButton)
        OnVMTDelAllButton(this, enabled);
    if (enabled)
        ClearAllItems();
}

bool TVMTList_Frame::CheckVMTTable(int& ErrorCode, int& ErrorHely)
{
    // The leading :: calls the free function; the bare name would mean this method.
    const TVMTCheckResult result = ::CheckVMTTable(FVMTHolder, LehetNullaKetOutElem);
    ErrorCode = result.ErrorCode;
    ErrorHely = result.ErrorHely;
    return result.Ok;
}

void TVMTList_Frame::SelectVMTItem(int n)
{
    // n counts from 1, so n = 1 selects row 0. Numbers outside the list are ignored, and so is a
    // call while the frame is hidden or disabled.
    if (n < 1 || n > VMTListView->topLevelItemCount() || !isEnabled() || !isVisible())
        return;
    VMTListView->clearSelection();
    VMTListView->setFocus();
    QTreeWidgetItem* row = VMTListView->topLevelItem(n - 1);
    row->setSelected(true);
    // The current item is set too, so the arrow keys go on from this row.
    VMTListView->setCurrentItem(row);
}

// ---- Files ----

void TVMTList_Frame::LoadFromFile()
{
    const std::optional<QString> name = UserDialogs().OpenFileName(tr("Load VMT list from file..."),
        tr("VMT table file|*.lin|*.csv file|*.csv|All Supported file|*.lin;*.csv|Any file|*.*"), QString());
    if (!name)
        return;
    if (!FVMTHolder) {
        UserDialogs().MessageDlg(tr(VMTListLoadFailed), TMsgDlgType::mtWarning, { TMsgDlgBtn::mbOK });
        return;
    }
    FSaveAndLoader->SetSavingVMTHolder(FVMTHolder);
    FSaveAndLoader->SetDeviceInfo(FDeviceInfo);
    const int32_t result = FSaveAndLoader->LoadFromFile(*name);
    // Taken back at once, so the loader keeps no pointer to a holder that may be destroyed later.
    FSaveAndLoader->SetSavingVMTHolder(nullptr);
    // Read after a success too, since a loaded file can still carry a warning.
    const int32_t error = FSaveAndLoader->LastErrorCodeATLoad();
    if (result > 0) {
        ReportItemChange();
        // A table changed outside the program is loaded; the user hears so before it can be sent.
        if (const QString warning = SettingsFileLoadWarning(error); !warning.isEmpty())
            UserDialogs().MessageDlg(warning, TMsgDlgType::mtWarning, { TMsgDlgBtn::mbOK });
        return;
    }
    // A refused file leaves the table as it was; the message says why.
    if (error != 0 && error != VMTListLoadDeclined)
        UserDialogs().MessageDlg(tr(VMTListLoadFailed) + QStringLiteral("\r\n")
                + SettingsFileLoadReason(error, FSaveAndLoader->LastLoadErrorText()),
            TMsgDlgType::mtWarning, { TMsgDlgBtn::mbOK });
}

void TVMTList_Frame::SaveToFile()
{
    FSaveAndLoader->SetSavingVMTHolder(FVMTHolder);
    FSaveAndLoader->SetDeviceInfo(FDeviceInfo);
    // The loop starts over when the user refuses to overwrite, offering another name; every other
    // outcome leaves it.
    for (;;) {
        const std::optional<TSaveFileChoice> choice = UserDialogs().SaveFileNameAndFilter(
            tr("Save VMT list to file..."), tr("VMT table file|*.lin|*.csv file|*.csv"), QString());
        if (!choice)
            break;
        // The extension follows the chosen filter: ".csv" for the second, ".lin" otherwise.
        const QFileInfo info(choice->FileName);
        // Just the last extension is replaced: "tank.v2.csv" saved with the first filter becomes
        // "tank.v2.lin".
        const std::optional<QString> name = info.path() + QLatin1Char('/') + info.completeBaseName()
            + (choice->FilterIndex == 2 ? QStringLiteral(".csv") : QStringLiteral(".lin"));
        // Asked here for the rebuilt name, because the name chosen in the dialog may have had
        // another extension.
        if (QFileInfo::exists(*name)) {
            if (UserDialogs().MessageDlg(tr("The file already exists!\r\nOverwrite?"), TMsgDlgType::mtWarning,
                    { TMsgDlgBtn::mbYes, TMsgDlgBtn::mbCancel })
                != TModalResult::mrYes)
                continue;
            FSaveAndLoader->SaveToFile(*name, true);
            break;
        }
        if (FVMTHolder)
            FSaveAndLoader->SaveToFile(*name, false);
        break;
    }
    FSaveAndLoader->SetSavingVMTHolder(nullptr);
}
