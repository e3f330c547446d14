/*
 * Shows the parameters of a TParameterHolder as a tree with check boxes, and lets the user read,
 * send, edit, save and load them. Each row is written from its item, and handlers find the item
 * again through the number in the row's key column. Three states must be kept apart: the tick of
 * the row, the item's own Checked flag (an edit waiting to be sent) and its download/upload mark,
 * which the buttons set just before a transfer or save. Get and Send only set the marks and raise
 * an event; the host does the transfer and reports back through the update methods. FUpdating is
 * shared by all of this and keeps the frame's own writes from being taken for user input.
 */
#include "devicewindows/TParameters_Frame.h"
#include "ui_TParameters_Frame.h"

#include "devicewindows/ParameterFileDialogs.h"
#include "devicewindows/ParameterTreeRows.h"
#include "devicewindows/TParameterEditForm.h"
#include "devicewindows/TParameterListActions.h"
#include "devicewindows/TUserFigyKritikusParamChangeForm.h"
#include "devicewindows/rules/ParameterEditorRules.h"
#include "devicewindows/rules/ParameterRows.h"
#include "devicewindows/rules/TWaitingRows.h"
#include "hart/THART_VtlGenericTypes.h"
#include "hart/TParameterTransfer.h"
#include "params/ParameterContainerTypes.h"
#include "params/SettingsFileErrorTexts.h"
#include "params/TParameterHolder.h"
#include "params/TParameterHolderEventLinks.h"
#include "params/TParameterItem.h"
#include "params/TParameterItems.h"
#include "params/TParameterSaveAndLoader.h"
#include "platform/SysUtils.h"
#include "platform/UserDialogs.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>

// Builds the widgets and wires the events. No holder is attached yet, so the list stays empty
// until SetParameterHolder is called.
TParameters_Frame::TParameters_Frame(QWidget* Parent)
    : QWidget(Parent)
    , TComponent(nullptr)
    , FHolderLink(std::make_unique<TParameterHolderEventLinks>())
    , FSaveAndLoader(new TParameterSaveAndLoader(this))
{
    setObjectName(QStringLiteral("TParameters_Frame"));
    Ui::TParameters_Frame ui;
    ui.setupUi(this);
    ParametersListView = ui.ParametersListView;
    GetGomb = ui.GetGomb;
    SendGomb = ui.SendGomb;
    DefaultGomb = ui.DefaultGomb;
    LoadGomb = ui.LoadGomb;
    SaveGomb = ui.SaveGomb;
    FActions = new TParameterListActions(ParametersListView, this);
    SetupParameterTree(ParametersListView, tr("Dim."), 40);
    ParametersListView->installEventFilter(this);

    auto* settings = FSaveAndLoader->GetSaveAndLoadSettings();
    settings->SetTitle(QStringLiteral("parameter list"));
    settings->SetDefaultFileExt(QStringLiteral(".par"));
    // The saver is set to the marked items, which is why SaveParameters turns the ticks into
    // download/upload marks before it writes.
    FSaveAndLoader->GetParamSaveAndLoadSettings()->SetSavedModeSettings(TParamSLSSet::SL_DownloadUploadSelected_param);
    // Only a clear Yes lets the load go on; closing the question in another way counts as No.
    // ReportLoad stays silent about a mismatch because the user has already answered here.
    FSaveAndLoader->SetOnLoadedDeviceInfoMismatch([](TObject*, TDeviceIdentData*, TDeviceIdentData*, bool& Continue) {
        Continue = UserDialogs().MessageDlg(QCoreApplication::translate("TParameters_Frame",
                                                "The device type does not match the current one!\r\nAre you sure you "
                                                "want to continue loading the data from the file?"),
                       TMsgDlgType::mtWarning, { TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo })
            == TModalResult::mrYes;
    });

    // The end of a bulk update rebuilds the whole tree, since the set of visible items may have
    // changed. A change of a single item rewrites just its row.
    FHolderLink->SetOnEndUpdate([this](TObject*) { RebuildList(); });
    FHolderLink->SetOnItemChanged([this](TObject*, int32_t, TParameterItem* Item) {
        if (FUpdating || !Item)
            return;
        if (QTreeWidgetItem* row = RowOf(Item->GetParameterNumberID()))
            WriteRow(row, *Item);
    });
    // itemChanged comes for every cell and for text as well as check state, so the column test and
    // FUpdating together leave just the boxes the user clicks.
    connect(ParametersListView, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* Row, int Column) {
        if (Column == ColCaption && !FUpdating)
            RowCheckChanged(Row);
    });
    connect(ParametersListView, &QTreeWidget::itemDoubleClicked, this, [this] { EditSelectedParameter(); });
    connect(ParametersListView, &QTreeWidget::currentItemChanged, this, [this] { UpdatePopupActions(); });
    FActions->OnEditParameters = [this] { EditSelectedParameter(); };
    FActions->OnSetToDefaultValue = [this] { ResetSelectedParameter(true); };
    FActions->OnSetToLastValue = [this] { ResetSelectedParameter(false); };
    connect(GetGomb, &QPushButton::clicked, this, [this] { ParametersGetButtonClick(); });
    connect(SendGomb, &QPushButton::clicked, this, [this] { ParametersSendButtonClick(); });
    // The frame changes no value here; the reset is left to the host, and without a handler the
    // click does nothing.
    connect(DefaultGomb, &QPushButton::clicked, this, [this] {
        bool setDefault = true;
        if (FDefaultGombUseable && OnParametersDefaultButton)
            OnParametersDefaultButton(this, setDefault);
    });
    connect(SaveGomb, &QPushButton::clicked, this, [this] { SaveParameters(); });
    connect(LoadGomb, &QPushButton::clicked, this, [this] { LoadParamFromFileExecute(); });
}

TParameters_Frame::~TParameters_Frame()
{
    // Takes the link out of the holder's parameter list while FHolderLink still exists; otherwise
    // a holder that outlives the frame would keep a dangling pointer.
    SetParameterHolder(nullptr);
}

// Moves the frame to another holder, or to none with null. Setting the same holder again returns
// early and so keeps ticks and statuses, while a new one goes through FillList(false), which
// clears them for items that hold the device's value.
void TParameters_Frame::SetParameterHolder(TParameterHolder* Value)
{
    if (Value == FParameterHolder)
        return;
    // Has to come before ReplaceWatched, while FParameterHolder still points to the old holder.
    if (FParameterHolder)
        FParameterHolder->GetParameters()->UnRegisterLink(FHolderLink.get());
    ReplaceWatched(FParameterHolder, Value);
    if (!Value) {
        ParametersListView->clear();
        UpdateCheckedButtons();
        return;
    }
    Value->GetParameters()->RegisterLink(FHolderLink.get());
    FillList(false);
}

void TParameters_Frame::Notification(TComponent* AComponent, TOperation Operation)
{
    TComponent::Notification(AComponent, Operation);
    // The holder is being destroyed, so the pointer is dropped without unregistering the link from
    // it. The rows go as well, because they could no longer be matched to items.
    if (Operation == TOperation::opRemove && AComponent == FParameterHolder) {
        FParameterHolder = nullptr;
        ParametersListView->clear();
        UpdateCheckedButtons();
    }
}

// The frame keeps the pointer and hands it to the saver again before each save and load, so the
// object must stay alive as long as it is set here.
void TParameters_Frame::SetDeviceInfo(TDeviceIdentData* Value)
{
    FDeviceInfo = Value;
    FSaveAndLoader->SetDeviceInfo(Value);
}

void TParameters_Frame::SetUserSecurityLevel(uint8_t Value)
{
    if (Value == FUserSecurityLevel)
        return;
    FUserSecurityLevel = Value;
    RebuildList();
}

void TParameters_Frame::SetGroupOnParameters(bool Value)
{
    if (Value == FGroupOn)
        return;
    FGroupOn = Value;
    RebuildList();
}

// Turning this off greys the button at once. Turning it on is seen at the button with the next
// FillList, which also requires at least one row.
void TParameters_Frame::SetDefaultGombUseable(bool Value)
{
    FDefaultGombUseable = Value;
    if (!Value)
        DefaultGomb->setEnabled(false);
}

void TParameters_Frame::RebuildList()
{
    // Passing true keeps the ticks and statuses held by the items, so a new level or grouping does
    // not lose pending edits. A tick that exists only on the row, set by the user without an edit,
    // is not carried over.
    FillList(true);
}

// ---- Rows ----

void TParameters_Frame::FillList(bool KeepItemStates)
{
    // Set for the whole loop, so that neither the new check boxes nor the changes to the items run
    // the handlers for a half-built list.
    FUpdating = true;
    ParametersListView->clear();
    TParameterItems* items = FParameterHolder ? FParameterHolder->GetParameters() : nullptr;
    for (int i = 0; items && i < items->Count(); ++i) {
        TParameterItem* item = items->GetItem(i);
        // A row that waits to be sent (a set declined before, a row a failed session left) keeps its tick and
        // the reason it waits on a new list too: it is not the device's value.
        const bool keep = KeepItemStates || !TParameterTransfer::HoldsDeviceValue(*item);
        if (!keep) {
            item->SetChecked(false);
            item->SetStatus(QString());
        }
        // Stays -1 for an item without a row; an item with a row gets its position in the holder
        // below. With three items of which the second is hidden, the values end up as 0, -1 and 2.
        item->SetIndexID_SetByUser(-1);
        if (!item->GetUsed() || !item->IsVisibleMe(FUserSecurityLevel))
            continue;
        const TParameterRow cells = ParameterRowOf(*item, FUserSecurityLevel);
        QTreeWidgetItem* row
            = AddParameterTreeRow(ParametersListView, cells.Group, FGroupOn, keep && item->GetChecked());
        WriteRow(row, *item);
        item->SetIndexID_SetByUser(i);
    }
    ParametersListView->expandAll();
    FUpdating = false;
    const bool rows = !ParameterTreeRows(ParametersListView).isEmpty();
    // Load needs rows but no ticks, unlike Get, Send and Save, which UpdateCheckedButtons handles.
    LoadGomb->setEnabled(rows);
    DefaultGomb->setEnabled(rows && FDefaultGombUseable);
    UpdateCheckedButtons();
}

// Fills every cell of the row from the item but leaves the check box alone; callers set that
// themselves when it has to follow.
void TParameters_Frame::WriteRow(QTreeWidgetItem* Row, const TParameterItem& Item)
{
    const TParameterRow cells = ParameterRowOf(Item, FUserSecurityLevel);
    // The former value is put back rather than false, because FillList and others call this with
    // FUpdating already set. Clearing it here would let the rest of their loop trigger the
    // handlers.
    const bool wasUpdating = FUpdating;
    FUpdating = true;
    Row->setText(ColCaption, cells.Caption);
    Row->setToolTip(ColCaption, cells.Caption);
    Row->setText(ColValue, cells.Value);
    Row->setText(ColUnit, cells.Unit);
    Row->setText(ColStatus, cells.Status);
    Row->setToolTip(ColStatus, cells.Status);
    Row->setText(ColReadOnly, cells.ReadOnly);
    Row->setText(ColChanged, cells.Changed);
    Row->setText(ColKey, cells.Key);
    // Bold red for a status that is not "OK!", bold for a changed value, blue for service parameters.
    StyleParameterRow(Row, !cells.Status.isEmpty() && cells.Status != QLatin1String("OK!"),
        !Row->text(ColChanged).isEmpty(), Item.GetParamGroup() == TParamItemBesorolasType::pt_Service);
    FUpdating = wasUpdating;
}

// Number is the parameter's own number, not its position in the holder. Gives null without a
// holder, and callers test for null before they use the item.
TParameterItem* TParameters_Frame::GetParameterItemATPIndexNum(int Number) const
{
    return FParameterHolder ? FParameterHolder->GetParameters()->GetItemByPID(Number) : nullptr;
}

// Counts ticked rows, not items with the Checked flag. The two differ: ticking a row for a read
// leaves the item's flag as it was.
int TParameters_Frame::GetParamCheckedNum() const
{
    int n = 0;
    for (QTreeWidgetItem* row : ParameterTreeRows(ParametersListView))
        if (row->checkState(ColCaption) == Qt::Checked)
            ++n;
    return n;
}

void TParameters_Frame::UpdateCheckedButtons()
{
    const bool any = GetParamCheckedNum() > 0;
    GetGomb->setEnabled(any);
    SendGomb->setEnabled(any);
    SaveGomb->setEnabled(any);
    UpdatePopupActions();
}

// Works from the texts of the current row: one without a key stands for no parameter, and "RDO" in
// the read-only column rules out editing. Called on each change of the current row and after the
// ticks are counted.
void TParameters_Frame::UpdatePopupActions()
{
    const QTreeWidgetItem* current = ParametersListView->currentItem();
    const bool editable
        = current && !current->text(ColKey).isEmpty() && current->text(ColReadOnly) != QLatin1String("RDO");
    FActions->UpdateEnabled(!ParameterTreeRows(ParametersListView).isEmpty(), editable);
}

// Puts the selected parameter back to its default or its last good value and tells the host, as a
// typed edit does. The check box of the row is not touched here.
void TParameters_Frame::ResetSelectedParameter(bool ToDefault)
{
    QTreeWidgetItem* row = ParametersListView->currentItem();
    TParameterItem* item = row ? GetParameterItemATPIndexNum(ParameterRowNumber(row->text(ColKey))) : nullptr;
    if (!item)
        return;
    // Checked on the item again and not left to the greyed menu, so the user gets the reason as a
    // message.
    if (!item->IsEditableMe(FUserSecurityLevel) || item->GetReadOnlyParameter()) {
        UserDialogs().MessageDlg(ParameterNotEditableText(*item), TMsgDlgType::mtWarning, { TMsgDlgBtn::mbOK });
        return;
    }
    // A row the device gave no value has no last value the window could go back to: what the item keeps
    // (an earlier read's, an earlier window's) is no one's now.
    if (!ToDefault && item->GetValueNotRead())
        return;
    if (ToDefault)
        item->ResetValueDefault();
    else
        item->ResetValueToLastOkValue();
    WriteRow(row, *item);
    if (OnParametersChange)
        OnParametersChange(this, item->GetParameterNumberID(), item->GetValue());
}

// Passes an untick on to the item, so that a later Send does not treat it as a pending edit and
// tick the row again. A tick is not passed on, because choosing a row to read or save does not
// make it an edit.
void TParameters_Frame::RowCheckChanged(QTreeWidgetItem* Row)
{
    if (Row->checkState(ColCaption) != Qt::Checked)
        if (TParameterItem* item = GetParameterItemATPIndexNum(ParameterRowNumber(Row->text(ColKey))))
            item->SetChecked(false);
    UpdateCheckedButtons();
}

// ---- Buttons ----

void TParameters_Frame::ParametersGetButtonClick()
{
    if (!FParameterHolder)
        return;
    TParameterItems* items = FParameterHolder->GetParameters();
    // Clears the marks on all items, including those without a row; a mark left from an earlier
    // transfer would otherwise be read along with the ticked ones.
    for (int i = 0; i < items->Count(); ++i)
        items->GetItem(i)->SetCheckedForDownloadUpload(false);
    // The rows keep their statuses until the host has asked about unsent edits: a read the user declines
    // changes nothing in them (ClearMarkedStatuses clears those the read takes).
    for (QTreeWidgetItem* row : ParameterTreeRows(ParametersListView))
        if (row->checkState(ColCaption) == Qt::Checked)
            if (TParameterItem* item = GetParameterItemATPIndexNum(ParameterRowNumber(row->text(ColKey))))
                item->SetCheckedForDownloadUpload(true);
    CallEvent(OnParametersGetButton, this);
}

// Works on the marks, so it has to run after ParametersGetButtonClick has set them and before
// anything else changes them. An item without a row has its status cleared too.
void TParameters_Frame::ClearMarkedStatuses()
{
    if (!FParameterHolder)
        return;
    TParameterItems* items = FParameterHolder->GetParameters();
    for (int i = 0; i < items->Count(); ++i)
        if (TParameterItem* item = items->GetItem(i); item->GetCheckedForDownloadUpload()) {
            item->SetStatus(QString());
            if (QTreeWidgetItem* row = RowOf(item->GetParameterNumberID()))
                WriteRow(row, *item);
        }
}

// Marks what is to be sent and asks the host to send it. For example, with A ticked, B ticked but
// not editable at this level, and C unticked but edited, A and C are marked, B loses its tick, and
// two rows count as ticked.
void TParameters_Frame::ParametersSendButtonClick()
{
    if (!FParameterHolder)
        return;
    TParameterItems* items = FParameterHolder->GetParameters();
    // Empties the status cell only; the item keeps its status, and the next WriteRow shows that
    // again. The change is in another column than the check box, so it needs no FUpdating.
    for (QTreeWidgetItem* row : ParameterTreeRows(ParametersListView))
        if (row->checkState(ColCaption) == Qt::Checked)
            row->setText(ColStatus, QString());
    for (int i = 0; i < items->Count(); ++i)
        items->GetItem(i)->SetCheckedForDownloadUpload(false);
    // Without this, unticking a row below would run RowCheckChanged and clear the item's Checked
    // flag, dropping an edit the user made.
    FUpdating = true;
    for (int i = 0; i < items->Count(); ++i) {
        TParameterItem* item = items->GetItem(i);
        QTreeWidgetItem* row = item->GetUsed() ? RowOf(item->GetParameterNumberID()) : nullptr;
        if (!row)
            continue;
        if (!item->IsEditableMe(FUserSecurityLevel)) {
            row->setCheckState(ColCaption, Qt::Unchecked);
            continue;
        }
        if (row->checkState(ColCaption) == Qt::Checked) {
            // A user's untick clears the Checked flag, but TickParameterRow unticks the box alone,
            // so such a row can still arrive here as an edit.
            item->SetCheckedForDownloadUpload(true);
        } else if (item->GetChecked()) {
            // An edited parameter goes along even when its row was unticked.
            item->SetCheckedForDownloadUpload(true);
            row->setCheckState(ColCaption, Qt::Checked);
        }
    }
    FUpdating = false;
    UpdateCheckedButtons();
    // Counted again after the loop: if every ticked row was refused and no edit was waiting, the
    // host is not called.
    if (GetParamCheckedNum() > 0)
        CallEvent(OnParametersSendButton, this);
}

// ---- Editing ----

bool TParameters_Frame::eventFilter(QObject* Watched, QEvent* Event)
{
    if (Watched == ParametersListView && IsParameterEditKey(Event)) {
        EditSelectedParameter();
        // Returning true ends the handling of the key, so the tree does not act on it as well.
        return true;
    }
    return QWidget::eventFilter(Watched, Event);
}

// Runs one edit from the selected row to the host's event. Each early return before SetValue
// leaves the item as it was.
void TParameters_Frame::EditSelectedParameter()
{
    if (RaiseOpenDialogOf(this))
        return;
    QTreeWidgetItem* row = ParametersListView->currentItem();
    // A row without a key, such as a group heading, has nothing to edit, so a double click on it
    // ends here without a message.
    if (!row || row->text(ColKey).isEmpty())
        return;
    TParameterItem* item = GetParameterItemATPIndexNum(ParameterRowNumber(row->text(ColKey)));
    if (!item) {
        UserDialogs().MessageDlg(
            tr("ERROR: Parameter Holder empty! Err. Code: 91007"), TMsgDlgType::mtError, { TMsgDlgBtn::mbOK });
        return;
    }
    if (!item->IsEditableMe(FUserSecurityLevel) || item->GetReadOnlyParameter()) {
        UserDialogs().MessageDlg(ParameterNotEditableText(*item), TMsgDlgType::mtWarning, { TMsgDlgBtn::mbOK });
        return;
    }
    // Calibration parameters need an extra confirmation above level 126: at 126 the editor opens
    // directly, at 127 the question comes first. Any answer but Yes ends the edit.
    if (item->GetParamGroup() == TParamItemBesorolasType::pt_Calibrate && FUserSecurityLevel > 126) {
        TUserFigyKritikusParamChangeForm question(this);
        if (question.exec() != TUserFigyKritikusParamChangeForm::ResultYes)
            return;
    }
    TParameterEditForm editor(this);
    editor.SetParameterIsIntNum(item->GetValueType() == TParameterItem::TParamValueType::t_pvalue_integer);
    // A row the device gave no value for offers none: what the item holds is no one's value. Otherwise the
    // dialog starts from the row's own number, not from the rounded text the row shows, so "2,4" typed over
    // the device's 2.4004 (shown "2,400") is a change.
    if (item->GetValueNotRead())
        editor.SetNoParameterValue();
    else
        editor.SetParameterValue(item->GetValue());
    editor.SetParameterName(row->text(ColCaption));
    editor.SetParameterDim(row->text(ColUnit));
    if (editor.exec() != QDialog::Accepted)
        return;
    const float value = editor.GetParameterValue();
    item->SetValue(value);
    // The item may refuse or alter the value, and reading it back is how that is noticed. In that
    // case the row is not ticked and the host is not told of an edit.
    if (item->GetValue() != value) {
        UserDialogs().MessageDlg(
            tr("The entered parameter value is not correct!"), TMsgDlgType::mtWarning, { TMsgDlgBtn::mbOK });
        return;
    }
    // The flag marks the value as an unsent edit, which makes Send take it and a rebuild keep its
    // tick. The old status is dropped because it belonged to the former value.
    item->SetChecked(true);
    item->SetStatus(QString());
    FUpdating = true;
    row->setCheckState(ColCaption, Qt::Checked);
    WriteRow(row, *item);
    // Comes after WriteRow, which would otherwise overwrite the star with the text made from the
    // item.
    row->setText(ColChanged, QStringLiteral("*"));
    FUpdating = false;
    UpdateCheckedButtons();
    if (OnParametersChange)
        OnParametersChange(this, item->GetParameterNumberID(), value);
}

// ---- Values from the device ----

void TParameters_Frame::UpdateParameterItem(int Number, const THART_VtlGenericParamItem& Param)
{
    TParameterItem* item = GetParameterItemATPIndexNum(Number);
    if (!item)
        return;
    TParameterTransfer::TakeDeviceRow(*item, Param);
    if (QTreeWidgetItem* row = RowOf(Number))
        WriteRow(row, *item);
}

// Puts a failure text on the item and its row, leaving the value and the tick alone. As the text
// is stored in the item, it survives a RebuildList.
void TParameters_Frame::UpdateParameterItemATError(int Number, const QString& Text)
{
    TParameterItem* item = GetParameterItemATPIndexNum(Number);
    if (!item)
        return;
    item->SetStatus(Text);
    if (QTreeWidgetItem* row = RowOf(Number))
        WriteRow(row, *item);
}

// Sets the box alone. FUpdating holds back RowCheckChanged, so unticking here does not clear the
// item's Checked flag as a click would; the buttons therefore have to be updated by hand.
void TParameters_Frame::TickParameterRow(int Number, bool Ticked)
{
    QTreeWidgetItem* row = RowOf(Number);
    if (!row)
        return;
    const bool wasUpdating = FUpdating;
    FUpdating = true;
    row->setCheckState(ColCaption, Ticked ? Qt::Checked : Qt::Unchecked);
    FUpdating = wasUpdating;
    UpdateCheckedButtons();
}

// Rewrites the existing rows in place, so none are added or removed; a changed set of visible
// items needs RebuildList instead.
void TParameters_Frame::RefreshAllParameterItemFromParametersHolder()
{
    FUpdating = true;
    for (QTreeWidgetItem* row : ParameterTreeRows(ParametersListView)) {
        TParameterItem* item = GetParameterItemATPIndexNum(ParameterRowNumber(row->text(ColKey)));
        if (!item || !item->GetUsed() || !item->IsVisibleMe(FUserSecurityLevel))
            continue;
        // A row still waiting to be sent keeps why (a failed session's reason): the user must see that the
        // device does not hold it, whichever page or mode shows the list.
        if (TParameterTransfer::HoldsDeviceValue(*item))
            item->SetStatus(QString());
        WriteRow(row, *item);
        // The box follows the item here, so a row ticked by the user without an edit loses its
        // tick.
        row->setCheckState(ColCaption, item->GetChecked() ? Qt::Checked : Qt::Unchecked);
    }
    FUpdating = false;
    UpdateCheckedButtons();
}

// ---- Files ----

void TParameters_Frame::SaveParameters()
{
    if (!FParameterHolder || GetParamCheckedNum() == 0)
        return;
    // Asked before any mark is touched, so cancelling the dialog changes nothing.
    const QString name = ShowSaveDialogAndGetSaveFileName();
    if (name.isEmpty())
        return;
    TParameterItems* items = FParameterHolder->GetParameters();
    // The save marks what it writes; the marks a Send or read would take stay as they were.
    const TKeptMarks kept(*items);
    for (int i = 0; i < items->Count(); ++i)
        items->GetItem(i)->SetCheckedForDownloadUpload(false);
    for (QTreeWidgetItem* row : ParameterTreeRows(ParametersListView))
        if (row->checkState(ColCaption) == Qt::Checked)
            if (TParameterItem* item = GetParameterItemATPIndexNum(ParameterRowNumber(row->text(ColKey))))
                item->SetCheckedForDownloadUpload(true);
    SaveParamToFileExecute(name);
}

// An empty string means the user cancelled.
QString TParameters_Frame::ShowSaveDialogAndGetSaveFileName()
{
    const std::optional<TParameterSaveName> name = AskParameterSaveFileName();
    return name ? name->FileName : QString();
}

// Writes the marked items and reports the result to the user. The marks must be set beforehand, as
// SaveParameters does; with none set, or no holder, it returns 0 without a message. The holder is
// lent to the saver for the call and taken back at the end.
int TParameters_Frame::SaveParamToFileExecute(const QString& FileName, const QString& Notes)
{
    if (!FParameterHolder || FParameterHolder->GetParameters()->GetDownloadUploadCheckedNum() <= 0)
        return 0;
    FSaveAndLoader->SetSaveLoadParameterHolder(FParameterHolder);
    FSaveAndLoader->SetDeviceInfo(FDeviceInfo);
    const int32_t saved = FSaveAndLoader->SaveToFile(FileName, true);
    const TParameterSaveReport report = ParameterSaveReport(saved, FSaveAndLoader->LastErrorCodeATSave() != 0, Notes);
    UserDialogs().MessageDlg(report.Text, report.Type, { TMsgDlgBtn::mbOK });
    FSaveAndLoader->SetSaveLoadParameterHolder(nullptr);
    return saved;
}

// Loads a file into the present holder and returns true when at least one value was applied. The
// order after the load matters: waiting rows get their state back first, then the result is
// reported, the list is rebuilt from the items, and last the host hears of the new edits.
bool TParameters_Frame::LoadParamFromFileExecute()
{
    const std::optional<QString> name
        = UserDialogs().OpenFileName(tr("Load parameters from file..."), ParameterOpenFilter(false), QString());
    if (!name || !FParameterHolder)
        return false;
    FSaveAndLoader->SetSaveLoadParameterHolder(FParameterHolder);
    FSaveAndLoader->SetDeviceInfo(FDeviceInfo);
    FSaveAndLoader->SetUserSecurityLevel(FUserSecurityLevel);
    // A set whose check failed applies what passed; what did not is named to the user, with the reason.
    QStringList refused;
    // The handler holds a reference to the local list of refusals, so it is removed again right
    // after the load, before that list goes out of scope.
    FSaveAndLoader->SetOnParameterMatchingError(
        [&refused](TObject*, TParameterHolder*, TParameterHolder* Loaded, TApplyParameters& Answer) {
            refused = ParameterRefusalTexts(*Loaded);
            Answer = TApplyParameters::mApplyParameter;
        });
    // The apply clears every row's tick and state: a row that waited to be sent gets its own back, so Send
    // still writes it and it still says why. Also when nothing was applied: a set whose every value was
    // refused is applied all the same, and clears the rows.
    TWaitingRows waiting;
    // Has to be taken before LoadFromFile, since afterwards the state to remember is gone.
    waiting.Remember(*FParameterHolder->GetParameters());
    const int32_t loaded = FSaveAndLoader->LoadFromFile(*name);
    FSaveAndLoader->SetOnParameterMatchingError(nullptr);
    waiting.GiveBack(*FParameterHolder->GetParameters());
    ReportLoad(loaded, FSaveAndLoader->LastErrorCodeATLoad(), refused);
    FSaveAndLoader->SetSaveLoadParameterHolder(nullptr);
    // Needed even if the load already refreshed the list, because GiveBack changed ticks and
    // statuses after that.
    RebuildList();
    if (loaded > 0)
        ReportLoadedChanges();
    return loaded > 0;
}

// The Checked flag together with the validated status picks out the loaded values, so other ticked
// items are not reported.
void TParameters_Frame::ReportLoadedChanges()
{
    // The values a load applied are unsent edits as typed ones are: the host hears of each in the same way.
    if (!OnParametersChange || !FParameterHolder)
        return;
    const TParameterItems* items = FParameterHolder->GetParameters();
    for (int i = 0; i < items->Count(); ++i)
        if (const TParameterItem* item = items->GetItem(i);
            item->GetChecked() && item->GetStatusIndex() == static_cast<int32_t>(TParamStatusIndexek::pstValidated))
            OnParametersChange(this, item->GetParameterNumberID(), item->GetValue());
}

// Two separate decisions, so one load can show two messages: with five values applied, none
// refused and a warning for the error code, the success message comes first and the warning
// second. With nothing applied, nothing refused and no error, no message appears.
void TParameters_Frame::ReportLoad(int32_t Loaded, int32_t Error, const QStringList& Refused)
{
    // A load either applied what passed its check (the rest named, or a file changed outside the program
    // said so before anything can be sent) or failed with the loader's reason.
    const QString warning = SettingsFileLoadWarning(Error);
    const QString notLoaded = tr("Not loaded:") + QStringLiteral("\r\n") + Refused.join(QStringLiteral("\r\n"));
    if (Loaded > 0 && !Refused.isEmpty())
        UserDialogs().MessageDlg(Format(tr("The loading parameters are now complete! (Loaded num: %0.2d)"), { Loaded })
                + QStringLiteral("\r\n") + notLoaded,
            TMsgDlgType::mtWarning, { TMsgDlgBtn::mbOK });
    else if (!Refused.isEmpty())
        UserDialogs().MessageDlg(
            tr("The parameters failed to load!\r\nCheck the file!") + QStringLiteral("\r\n") + notLoaded,
            TMsgDlgType::mtError, { TMsgDlgBtn::mbOK });
    else if (Loaded > 0)
        UserDialogs().MessageDlg(Error != 0 && warning.isEmpty()
                ? Format(tr("The loading parameters are now complete! (Loaded num: %0.2d)"), { Loaded })
                : Format(tr("The parameters are loaded successfully! (Loaded num: %0.2d)"), { Loaded }),
            TMsgDlgType::mtInformation, { TMsgDlgBtn::mbOK });
    if (Loaded > 0 && !warning.isEmpty())
        UserDialogs().MessageDlg(warning, TMsgDlgType::mtWarning, { TMsgDlgBtn::mbOK });
    else if (Error != 0 && Error != SettingsFileError::DeviceMismatch)
        UserDialogs().MessageDlg(tr("The parameters failed to load!\r\nCheck the file!") + QStringLiteral("\r\n")
                + SettingsFileLoadReason(Error, FSaveAndLoader->LastLoadErrorText()),
            TMsgDlgType::mtError, { TMsgDlgBtn::mbOK });
}

// Null when the parameter has no row, for example when it is hidden at the user level; callers
// have to test for it.
QTreeWidgetItem* TParameters_Frame::RowOf(int Number) const
{
    return ParameterTreeRowOf(ParametersListView, Number);
}
