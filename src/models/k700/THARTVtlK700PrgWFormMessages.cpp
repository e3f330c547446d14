// The K700 programming window's reactions to the end of a transfer, to the factory identification
// replies, and its two hidden keys.

#include "models/k700/THARTVtlK700PrgWForm.h"

#include "devicewindows/rules/UnsentEditRules.h"

#include "devicewindows/TMeasureConfigFrame_Dx600.h"
#include "models/common/TSzimulaciosSettingsFrame.h"
#include "models/k700/engine/THART_VtlK700.h"
#include "models/k700/frames/TOutputsFrameK700.h"
#include "models/k700/rules/K700PrgWindowRules.h"
#include "params/TParameterHolderV3.h"
#include "params/TParameterItem.h"
#include "params/TParameterItems.h"
#include "params/TRealParamItem.h"
#include "platform/UserDialogs.h"

#include <QKeyEvent>

#include <QLabel>
#include <utility>

namespace {

constexpr int K700MessagesTransferEndLParam = 3;
// The slots of a parameter (A to D).
constexpr int K700MessagesSlots = 4;

// The factory identification tables; their replies carry the short address and the serial number.
bool K700MessagesIsFactoryIDCommand(uint16_t Command)
{
    return Command == HARTCmd::ReadFactoryIDTables || Command == HARTCmd::WriteFactoryIDTables;
}

// Whether Item is a part of a parameter some other part of which holds no value.
bool K700MessagesPartOfParameterNotRead(TBaseParamItem& Item)
{
    const TRealParamItem* real = Item.GetMyRealParamItem();
    return real && real->GetValueNotRead();
}

} // namespace

// ---- End of a transfer ----

void THARTVtlK700PrgWForm::DoTransferEnd(int WParam, int LParam)
{
    TParameterItemsPHV3* items = FParameterHolderV3->GetParameters();
    TParameterItems* old = ParameterItems();
    const TK700TransferEndMarks marks = K700TransferEndMarksOf(WParam);
    // The rows the read did not reach, or that the device refused, hold no value of the device's: the marks
    // below pass them over, and the pages show none.
    TakeReadStateIntoNewRows();
    if (marks.ClearNewChecksFirst)
        items->DwnlUplUnCheckedAll(false, true);
    if (marks.MarkAllSaved)
        MarkAllSavedButUnsentEdits();
    // A cancelled or failed read must not make the values it never reached look read.
    if (marks.MarkReadItemsSaved)
        MarkReadParametersSaved();
    if (WParam == 1 || WParam == 2)
        FReadParameterNumbers.clear();
    if (LParam == K700MessagesTransferEndLParam) {
        items->DwnlUplUnCheckedAll(false, true);
        if (old)
            old->ClearAll_DownloadUploadCheckedState();
    }
}

void THARTVtlK700PrgWForm::MarkAllSavedButUnsentEdits()
{
    // The newer model goes first: its saved values come back into the older list, whose marks are then
    // cleared. An edit the batch neither read nor sent still waits and keeps its mark in both.
    TParameterItems* old = ParameterItems();
    const QSet<int32_t> waiting = std::exchange(FEditsLeftOutOfBatch, {});
    TParameterItemsPHV3* items = FParameterHolderV3->GetParameters();
    // Nor is a value the device gave none for (not read) taken for its own, nor a part the user gave of a
    // parameter the device gave no whole value for: nothing of it was sent, and it waits for its other parts.
    for (int i = 0; i < items->Count(); ++i)
        if (TBaseParamItem* item = items->GetItem(i); !waiting.contains(item->GetParameterNumberID())
            && !item->GetValueNotRead() && !K700MessagesPartOfParameterNotRead(*item))
            item->SetValueOkSavedWithUnit();
    for (int i = 0; old && i < old->Count(); ++i)
        if (TParameterItem* item = old->GetItem(i);
            !waiting.contains(item->GetParameterNumberID()) && !item->GetValueNotRead())
            item->ValueChangeOKAndClearCheckedState();
}

QStringList THARTVtlK700PrgWForm::PartsGivenNotSent() const
{
    QStringList parts = THARTVtlGenericPrgWForm::PartsGivenNotSent();
    const TParameterItems* old = ParameterItems();
    const TRealParamItems* reals = FParameterHolderV3->GetParameters()->GetRealParameterItems();
    for (int i = 0; i < reals->Count(); ++i) {
        const TRealParamItem* real = reals->GetItem(i);
        if (!real->GetValueNotRead())
            continue;
        bool given = false;
        for (int slot = 0; slot < K700MessagesSlots && !given; ++slot)
            if (const TBaseParamItem* part = real->GetParamSubItem(slot))
                given = !part->GetValueNotRead();
        const int32_t number = real->GetParameterNumberID();
        const TParameterItem* item = old ? old->GetItemByPID(number) : nullptr;
        const QString name = item ? item->GetNumStr() : QStringLiteral("P%1").arg(number);
        if (given && !parts.contains(name))
            parts << name;
    }
    return parts;
}

void THARTVtlK700PrgWForm::RememberEditsLeftOutOfBatch()
{
    FEditsLeftOutOfBatch.clear();
    if (const TParameterItems* old = ParameterItems())
        for (int i = 0; i < old->Count(); ++i)
            if (const TParameterItem* item = old->GetItem(i);
                HasUnsentEdit(*item) && !item->GetCheckedForDownloadUpload())
                FEditsLeftOutOfBatch.insert(item->GetParameterNumberID());
}

void THARTVtlK700PrgWForm::MarkReadParametersSaved()
{
    TRealParamItems* reals = FParameterHolderV3->GetParameters()->GetRealParameterItems();
    TParameterItems* old = ParameterItems();
    for (const int number : std::as_const(FReadParameterNumbers)) {
        if (TRealParamItem* real = reals->GetItemByParamNumberID(number))
            real->SetValueOkSaved();
        if (TParameterItem* item = old ? old->GetItemByPID(number) : nullptr)
            item->ValueChangeOKAndClearCheckedState();
    }
    FReadParameterNumbers.clear();
}

// ---- Factory identification replies ----

void THARTVtlK700PrgWForm::DoDeviceChanged(
    TObject* Sender, uint8_t ChangedDeviceIndex, TSystemStatus SystemState, TRetryErrorMode& RetryReSendMode)
{
    THARTVtlGenericPrgWForm::DoDeviceChanged(Sender, ChangedDeviceIndex, SystemState, RetryReSendMode);
    if (const THART_VtlK700* engine = K700Engine();
        engine && engine->ReplyChanges().Contains(TReplyChange::FactoryIdentity))
        UpdateAddressingFields();
}

void THARTVtlK700PrgWForm::DoDeviceError(
    TObject* Sender, uint8_t ErrorDeviceIndex, TSystemStatus SystemState, TRetryErrorMode& RetryReSendMode)
{
    THARTVtlGenericPrgWForm::DoDeviceError(Sender, ErrorDeviceIndex, SystemState, RetryReSendMode);
    const THART_VtlK700* engine = K700Engine();
    if (!engine)
        return;
    if (K700RefusedWriteIsFinal(SystemState, engine->GetLastFrameError(), engine->LastResponseCodes()))
        RetryReSendMode = TRetryErrorMode::rt_errMode_EndErrorQuery;
    if (K700MessagesIsFactoryIDCommand(engine->CmdTransmitted()))
        UpdateAddressingFields();
}

// ---- Output conversion table ----

bool THARTVtlK700PrgWForm::CheckVMTTableForSend(int& ErrorCode, int& ErrorRow)
{
    if (!THARTVtlGenericPrgWForm::CheckVMTTableForSend(ErrorCode, ErrorRow))
        return false;
    const std::optional<int> row = K700VMTEndMarkerRow(FilledVMTPairs(VtlEngine()->VMTTable()));
    if (!row)
        return true;
    ErrorCode = K700VMTEndMarkerCode;
    ErrorRow = *row;
    return false;
}

QString THARTVtlK700PrgWForm::VMTCheckMessage(int ErrorCode, int ErrorRow) const
{
    if (ErrorCode == K700VMTEndMarkerCode)
        return K700VMTEndMarkerMessage(ErrorRow);
    return THARTVtlGenericPrgWForm::VMTCheckMessage(ErrorCode, ErrorRow);
}

// ---- Labels ----

void THARTVtlK700PrgWForm::SetEngineeringUnitLabels(const QString& Unit)
{
    for (QLabel* label : findChildren<QLabel*>())
        if (label->property("Tag").toInt() == TMeasureConfigFrame_Dx600::DistanceUnitLabelTag)
            label->setText(Unit);
    for (TSzimulaciosSettingsFrame* simulation : findChildren<TSzimulaciosSettingsFrame*>())
        simulation->SetSimParamsUnitsStr(Unit);
}

// ---- Hidden keys ----

void THARTVtlK700PrgWForm::keyPressEvent(QKeyEvent* Event)
{
    THARTVtlGenericPrgWForm::keyPressEvent(Event);
    const Qt::KeyboardModifiers all = Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier;
    if ((Event->modifiers() & all) != all)
        return;
    if (Event->key() == Qt::Key_F) {
        // The model's support decides, not the enabled flag: a device whose page test switched the mode
        // off must still be switchable by the user.
        THART_VtlK700* engine = K700Engine();
        if (!engine || !engine->FastTableByPageReadWriteModeSupported())
            return;
        engine->SetUserFastTableByPageReadWriteModeEnabled(!engine->GetUserFastTableByPageReadWriteModeEnabled());
        QString state;
        engine->IsFastTableByPageReadWriteModeEnabledStateInStr(state);
        UserDialogs().MessageDlg(state, TMsgDlgType::mtInformation, { TMsgDlgBtn::mbOK });
        Event->accept();
    } else if (Event->key() == Qt::Key_V) {
        const bool wasOn = FEnabledAutoValueConvertByUnitCodeVMT;
        FEnabledAutoValueConvertByUnitCodeVMT = !wasOn;
        UserDialogs().MessageDlg(wasOn ? tr("VMT Auto value convert disabled!") : tr("VMT Auto value convert enabled!"),
            TMsgDlgType::mtInformation, { TMsgDlgBtn::mbOK });
        Event->accept();
    }
}

void THARTVtlK700PrgWForm::ShowRelayGroup(bool Visible)
{
    if (OutputsFrm)
        OutputsFrm->SetRelayBoxVisible(Visible);
}
