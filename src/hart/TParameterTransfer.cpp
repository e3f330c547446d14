#include "hart/TParameterTransfer.h"

#include "hart/THART_VtlGeneric.h"
#include "params/ParameterSaveAndLoaderTypes.h"
#include "params/TParameterItem.h"
#include "params/TParameterItems.h"

#include <QCoreApplication>

#include <cmath>

namespace {

constexpr int32_t TransferTooLowIndex = static_cast<int32_t>(TParamStatusIndexek::pstTooLow);
constexpr int32_t TransferTooHighIndex = static_cast<int32_t>(TParamStatusIndexek::pstTooHigh);

bool TransferOutOfLimitsIndex(int32_t Index)
{
    return Index == TransferTooLowIndex || Index == TransferTooHighIndex;
}

// Stores Value past the item's limit checks (the checks stay as they were).
void StoreAsReported(TParameterItem& Item, float Value)
{
    const bool maxCheck = Item.GetMaxValueCheck();
    const bool minCheck = Item.GetMinValueCheck();
    Item.SetMaxValueCheck(false);
    Item.SetMinValueCheck(false);
    Item.SetValue(Value);
    Item.SetMaxValueCheck(maxCheck);
    Item.SetMinValueCheck(minCheck);
}

} // namespace

TParameterTransfer::TParameterTransfer(THART_VtlGeneric& Engine, TParameterItems& Items)
    : FEngine(Engine)
    , FItems(Items)
{
}

TKeptMarks::TKeptMarks(TParameterItems& Items)
{
    for (int i = 0; i < Items.Count(); ++i) {
        TParameterItem* item = Items.GetItem(i);
        FMarks.append({ item, item->GetCheckedForDownloadUpload(), item->GetChecked() });
    }
}

TKeptMarks::~TKeptMarks()
{
    for (const TMarks& marks : std::as_const(FMarks)) {
        marks.Item->SetCheckedForDownloadUpload(marks.Marked);
        marks.Item->SetChecked(marks.Checked);
    }
}

bool TParameterTransfer::IsUnsentEdit(const TParameterItem& Item)
{
    // A row whose write the device confirmed keeps its edited mark until the batch's end confirms it, and an
    // assignment of the value the item already held sets no edited mark: neither is an edit. A row that was
    // not read is no edit either: nothing of it may be sent until the user gives it a value.
    return Item.GetChecked() && Item.GetValueChanged();
}

bool TParameterTransfer::HoldsDeviceValue(const TParameterItem& Item)
{
    return !Item.GetValueChanged() && !Item.GetValueNotRead();
}

bool TParameterTransfer::IsDeviceValue(const TParameterItem& Item)
{
    return Item.GetValueKnown() && HoldsDeviceValue(Item);
}

void TParameterTransfer::MarkNotRead(TParameterItem& Item, const QString& Reason)
{
    Item.BeginUpdate();
    Item.SetValueNotRead(true);
    Item.SetValueKnown(false);
    Item.SetStatus(Reason.isEmpty() ? NotReadText() : Reason);
    Item.SetStatusIndex(-1);
    Item.EndUpdate();
    Item.KeepDeviceWord();
}

void TParameterTransfer::TakeNothingOver(TParameterItems& Items)
{
    for (int i = 0; i < Items.Count(); ++i) {
        TParameterItem* item = Items.GetItem(i);
        item->BeginUpdate();
        item->SetChecked(false);
        item->SetCheckedForDownloadUpload(false);
        item->SetValueChanged(false);
        // Nothing of the value is the device's, not even the digits no page shows.
        item->SetValueKnown(false);
        item->SetValueNotRead(false);
        MarkNotRead(*item);
        item->EndUpdate();
    }
}

QString TParameterTransfer::NotReadText()
{
    return QCoreApplication::translate("TParameterTransfer", "Not read");
}

QString TParameterTransfer::NoNumberText()
{
    return QCoreApplication::translate("TParameterTransfer", "The device gave no number as the value");
}

QString TParameterTransfer::NotReadReason(const TParameterItem& Item)
{
    return Item.GetStatus().isEmpty() ? NotReadText() : Item.GetStatus();
}

void TParameterTransfer::ConfirmHeldValues(TParameterItems& Items)
{
    for (int i = 0; i < Items.Count(); ++i)
        if (TParameterItem* item = Items.GetItem(i); HoldsDeviceValue(*item))
            item->ValueChangeOKAndClearCheckedState();
}

QList<TParameterItem*> TParameterTransfer::DropDeclinedChanges(TParameterItems& Items)
{
    QList<TParameterItem*> dropped;
    for (int i = 0; i < Items.Count(); ++i) {
        TParameterItem* item = Items.GetItem(i);
        if (!item->GetValueChanged() && !(item->GetValueNotRead() && item->GetDigitsGiven() != 0))
            continue;
        if (!item->BackToDeviceWord()) {
            // Nothing the device said of it is known: it holds none of the device's values.
            item->BeginUpdate();
            item->SetChecked(false);
            item->SetCheckedForDownloadUpload(false);
            item->SetValueChanged(false);
            item->SetValueKnown(false);
            MarkNotRead(*item);
            item->EndUpdate();
        }
        dropped.append(item);
    }
    return dropped;
}

void TParameterTransfer::MarkUnsentEdit(TParameterItem& Item, const std::optional<QString>& Status)
{
    Item.BeginUpdate();
    if (Status) {
        Item.SetStatus(*Status);
        Item.SetStatusIndex(-1);
    }
    Item.SetValueChanged(true);
    Item.SetChecked(true);
    Item.EndUpdate();
}

QString TParameterTransfer::TooLowText()
{
    return QCoreApplication::translate(
        "TParameterTransfer", "The parameter is outside the allowable range, the value is too small");
}

QString TParameterTransfer::TooHighText()
{
    return QCoreApplication::translate(
        "TParameterTransfer", "The parameter is outside the allowable range, the value is too large");
}

void TParameterTransfer::ClearMarks()
{
    FItems.ClearAll_DownloadUploadCheckedState();
    FEngine.ClearParamTableChecked();
}

int TParameterTransfer::Mark(const std::function<bool(const TParameterItem&)>& Pick)
{
    ClearMarks();
    int marked = 0;
    for (int i = 0; i < FItems.Count(); ++i) {
        TParameterItem* item = FItems.GetItem(i);
        if (!item->GetUsed() || !Pick(*item))
            continue;
        item->SetCheckedForDownloadUpload(true);
        FEngine.SetParamChecked(item->GetParameterNumberID(), true);
        ++marked;
    }
    return marked;
}

int TParameterTransfer::HandMarkedToEngine(TTransferDirection Direction)
{
    FEngine.ClearParamTableChecked();
    int handed = 0;
    for (int i = 0; i < FItems.Count(); ++i) {
        const TParameterItem* item = FItems.GetItem(i);
        if (!item->GetUsed() || !item->GetCheckedForDownloadUpload())
            continue;
        // A value neither read from the device nor given by the user or a file is the holder's default; one
        // that is no number (NaN, an infinity) is nothing a device can take.
        if (Direction == TTransferDirection::Write && (!item->GetValueKnown() || !std::isfinite(item->GetValue())))
            continue;
        const int number = item->GetParameterNumberID();
        if (Direction == TTransferDirection::Write)
            FEngine.SetParam(number, static_cast<double>(item->GetValue()));
        FEngine.SetParamChecked(number, true);
        ++handed;
    }
    if (Direction == TTransferDirection::Read)
        BeginRead();
    return handed;
}

int TParameterTransfer::MarkForRead(const std::function<bool(const TParameterItem&)>& Pick)
{
    const int marked = Mark(Pick);
    BeginRead();
    return marked;
}

int TParameterTransfer::BeginRead()
{
    QList<int> rows;
    for (int number = 0; number < VtlParamCount; ++number) {
        if (!FEngine.GetParam(number).Checked)
            continue;
        TParameterItem* item = FItems.GetItemByPID(number);
        if (!item || !item->GetUsed() || IsUnsentEdit(*item))
            continue;
        MarkNotRead(*item);
        rows.append(number);
    }
    FEngine.ParameterRowsNotRead(rows, {});
    return static_cast<int>(rows.size());
}

bool TParameterTransfer::TakeDeviceRow(TParameterItem& Item, const THART_VtlGenericParamItem& Row)
{
    // No number is no value: the row is not read, whatever it held, never 0.
    if (Row.NoNumber) {
        MarkNotRead(Item, NoNumberText());
        return false;
    }
    const auto value = static_cast<float>(Row.Value);
    const bool text = Item.GetValueType() == TParameterItem::TParamValueType::t_pvalue_string;
    // A text item takes no number from the table; its limits do not apply.
    const bool inLimits = text || Item.ThisValueIsPossibleAssignIn(value);
    Item.BeginUpdate();
    if (!text)
        StoreAsReported(Item, value);
    if (inLimits) {
        Item.SetStatus(Row.Status);
        if (TransferOutOfLimitsIndex(Item.GetStatusIndex()))
            Item.SetStatusIndex(-1);
    } else {
        const bool tooLow = Item.GetMinValueCheck() && value < Item.GetMinValue();
        Item.SetStatus(tooLow ? TooLowText() : TooHighText());
        Item.SetStatusIndex(tooLow ? TransferTooLowIndex : TransferTooHighIndex);
    }
    // Unit code 0: the device names no unit for the value (a count, a code, a time), and the item keeps
    // the unit its parameter list gives it.
    if (Row.DimCode != 0) {
        Item.SetValueUnitDim(Row.Dim);
        Item.SetValueUnitDimCode(Row.DimCode);
    }
    Item.SetAttrib(Row.Attrib);
    Item.SetValueKnown(true);
    Item.SetValueNotRead(false);
    // The item holds the device's value: that, not the status text, is what "written" means.
    Item.SetValueChanged(false);
    Item.EndUpdate();
    Item.KeepDeviceWord();
    return inLimits;
}

QList<TTakenParameter> TParameterTransfer::TakeReply()
{
    QList<TTakenParameter> taken;
    for (int number : FEngine.ReplyParameterRows()) {
        TParameterItem* item = FItems.GetItemByPID(number);
        if (!item)
            continue;
        const THART_VtlGenericParamItem row = FEngine.GetParam(number);
        const bool inLimits = TakeDeviceRow(*item, row);
        if (!row.NoNumber)
            taken.append({ item, inLimits });
    }
    return taken;
}

QList<TParameterItem*> TParameterTransfer::TakeError()
{
    QList<TParameterItem*> marked;
    const TReplyChanges changes = FEngine.ReplyChanges();
    const bool page = changes.Contains(TReplyChange::TablePage);
    const bool wrote = changes.Contains(TReplyChange::Written);
    const std::optional<QString> replyText = FEngine.LastReplyErrorStatusText();
    if (!page && !replyText)
        return marked;
    for (int number : FEngine.ReplyParameterRows()) {
        TParameterItem* item = FItems.GetItemByPID(number);
        // A refused read gave no value and says nothing of an unsent edit: it keeps its status (its outcome).
        if (!item || (!wrote && IsUnsentEdit(*item)))
            continue;
        // A refused page carries no rows (theirs still speak of an earlier reply): each says what the device
        // answered the page.
        const QString reason = replyText.value_or(QString());
        if (wrote)
            item->SetStatus(reason);
        else
            MarkNotRead(*item, reason);
        marked.append(item);
    }
    if (!wrote) {
        QList<int> rows;
        for (const TParameterItem* item : marked)
            rows.append(item->GetParameterNumberID());
        FEngine.ParameterRowsNotRead(rows, replyText.value_or(QString()));
    }
    return marked;
}

QList<TParameterItem*> TParameterTransfer::TakeFailedWrite()
{
    const std::optional<int> failing = FEngine.RequestParameterRow();
    TWriteSessionRecord& session = FEngine.WriteSession();
    const QList<int> sent = session.SentParameters();
    QList<TParameterItem*> changed;
    for (int number = 0; number < VtlParamCount; ++number) {
        // The failing request is part of the session even when its row is no longer marked: the key
        // parameter, written in a session of its own, loses its mark once the batch decides to write it.
        const bool inSession = FEngine.GetParam(number).Checked || number == failing || sent.contains(number);
        TParameterItem* item = inSession ? FItems.GetItemByPID(number) : nullptr;
        const TWriteOutcome outcome = session.Outcome(number);
        // Never sent and still the device's value: nothing of it waits.
        if (!item || outcome == TWriteOutcome::Kept || (outcome == TWriteOutcome::NotSent && HoldsDeviceValue(*item)))
            continue;
        MarkUnsentEdit(*item, session.OutcomeText(number));
        // The device may hold the value sent or the one it gave before: a change dropped later leaves the
        // row not read, not as the earlier read had it.
        if (outcome == TWriteOutcome::Unknown)
            item->DeviceWordNotRead(session.OutcomeText(number));
        session.HandBack(number, number);
        if (number == failing)
            changed.prepend(item);
        else
            changed.append(item);
    }
    return changed;
}

QList<TParameterItem*> TParameterTransfer::TakeCancelAnswered()
{
    const TWriteSessionRecord& session = FEngine.WriteSession();
    QList<TParameterItem*> changed;
    if (session.Cancel() != TCancelSeen::Answered)
        return changed;
    for (const auto& [row, parameter] : session.HandedBack()) {
        TParameterItem* item = FItems.GetItemByPID(row);
        if (!item || !IsUnsentEdit(*item) || !session.ShowsHandedBack(row, item->GetStatus()))
            continue;
        // Still the unsent edit TakeFailedWrite made it; only what is known of it changes.
        item->SetStatus(session.OutcomeText(parameter));
        changed.append(item);
    }
    return changed;
}
