// The bridge between the two parameter models of the K700 programming window. The engine and the generic
// pages work on the older holder (numbers 0 to 99); the page frames show the newer one. A frame's change
// goes into the older holder and is marked for sending; the older holder's changes reach the newer model
// only in Advanced mode, where the parameter list is the editor; every reply's row reaches it directly;
// a loaded settings file is copied over as a whole.

#include "models/k700/THARTVtlK700PrgWForm.h"

#include "devicewindows/rules/UnsentEditRules.h"
#include "hart/THART_VtlGenericTypes.h"
#include "hart/TParameterTransfer.h"
#include "models/k700/engine/THART_VtlK700.h"
#include "models/k700/engine/THART_VtlK700MeasBlock.h"
#include "models/k700/rules/K700PrgWindowRules.h"
#include "params/THARTUnitCodeTableComp.h"
#include "params/TParameterHolder.h"
#include "params/TParameterHolderEventLinks.h"
#include "params/TParameterHolderV3.h"
#include "params/TParameterItem.h"
#include "params/TParameterItems.h"
#include "params/TParameterItemsPHV3EventLink.h"
#include "params/TRealParamItem.h"
#include "params/TVMTHolder.h"
#include "platform/TUpdateCount.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace {

// Only the numbers below this exist in the older holder and the engine's table.
constexpr int32_t K700BridgeFirstNewOnlyNumber = 256;
constexpr int K700BridgeEngineRows = 102;
// The slots of a parameter (A to D): the value of a plain type sits in the first.
constexpr int K700BridgeSlots = 4;
constexpr uint8_t K700BridgeHexAttribute = 17;
constexpr uint8_t K700BridgeDecimalAttribute = 1;
constexpr int32_t K700BridgeUnitSystemParam = 0;
constexpr int32_t K700BridgeApplicableUnitsParam = 2;
constexpr int32_t K700BridgeHardwareCodeParam = 98;
constexpr int32_t K700BridgeZeroLevelParam = 4;
constexpr int32_t K700BridgeFourMAParam = 10;
constexpr int32_t K700BridgeTankShapeParam = 40;
constexpr int K700BridgeMainFirmwareParam = 96;
constexpr int32_t K700BridgeFirmwareVersionParam = 396;

bool K700BridgeIsStringType(const TRealParamItem& Item)
{
    return Item.GetParameterType() == TRParamType::ptype_String;
}

// Runs Do inside one update of the device parameter; the bracket closes also on an error.
template <class F> void K700BridgeInUpdate(TRealParamItem& Item, F&& Do)
{
    Item.BeginUpdate();
    try {
        Do();
    } catch (...) {
        Item.EndUpdate();
        throw;
    }
    Item.EndUpdate();
}

bool K700BridgeIsFlowPageSource(int32_t Number)
{
    const std::span<const TK700FlowPageRow> rows = K700FlowPageRows();
    return std::any_of(rows.begin(), rows.end(), [Number](const TK700FlowPageRow& r) { return r.Source == Number; });
}

// The engine's row a row of the newer model shows: its own, or a flow page row's device parameter.
int32_t K700BridgeEngineRowOf(int32_t Number)
{
    for (const TK700FlowPageRow& r : K700FlowPageRows())
        if (r.Row == Number)
            return r.Source;
    return Number;
}

// Why some filled part of Real holds no value of the device's; empty while every part is read.
QString K700BridgeNotReadReason(const TRealParamItem& Real)
{
    for (int slot = 0; slot < K700BridgeSlots; ++slot)
        if (const TBaseParamItem* part = Real.GetParamSubItem(slot); part && part->GetValueNotRead())
            return part->GetNotReadReason().isEmpty() ? TParameterTransfer::NotReadText() : part->GetNotReadReason();
    return {};
}

} // namespace

void THARTVtlK700PrgWForm::HookParameterBridge()
{
    FNewParameterHolderEventLinks = std::make_unique<TParameterItemsPHV3EventLink>(nullptr);
    FNewParameterHolderEventLinks->SetOnItemChanged([this](TObject*, TBaseParamItem* Item) { NewItemChanged(Item); });
    FParameterHolderV3->RegisterLink(FNewParameterHolderEventLinks.get());
    FOldParameterHolderEventLinks = std::make_unique<TParameterHolderEventLinks>();
    FOldParameterHolderEventLinks->SetOnItemChanged(
        [this](TObject*, int32_t, TParameterItem* Item) { OldItemChanged(Item); });
    if (TParameterItems* items = ParameterItems())
        items->RegisterLink(FOldParameterHolderEventLinks.get());
}

void THARTVtlK700PrgWForm::UnhookParameterBridge()
{
    if (FOldParameterHolderEventLinks)
        if (TParameterItems* items = ParameterItems())
            items->UnRegisterLink(FOldParameterHolderEventLinks.get());
    FOldParameterHolderEventLinks.reset();
    if (FNewParameterHolderEventLinks && FParameterHolderV3)
        FParameterHolderV3->UnRegisterLink(FNewParameterHolderEventLinks.get());
    FNewParameterHolderEventLinks.reset();
}

// ---- New to old ----

void THARTVtlK700PrgWForm::NewItemChanged(TBaseParamItem* Item)
{
    if (!Item || IsLoadFileUpdating())
        return;
    const int32_t number = Item->GetParameterNumberID();
    const TRealParamItem* real = Item->GetMyRealParamItem();
    if (number < 0 || number >= K700BridgeFirstNewOnlyNumber || !real)
        return;
    if (K700BridgeIsFlowPageSource(number))
        ShowFlowPageRows();
    // A parameter some part of which the device gave no value for is nothing the user gave whole: none of
    // it goes to the device, and the parts still missing say so.
    const bool notRead = real->GetValueNotRead();
    if (!FCopyingFromEngine && notRead)
        ShowPartsStillNotRead(*real);
    if (!FCopyingFromEngine && !notRead && !K700BridgeIsStringType(*real)) {
        double value = real->GetValue();
        // A hexadecimal parameter shown as its decimal digits goes back as the hexadecimal value it came as.
        const bool shownAsDecimal = number < K700BridgeEngineRows
            && VtlEngine()->GetParam(number).Attrib == K700BridgeHexAttribute
            && real->GetAttribute() != K700BridgeHexAttribute;
        if (shownAsDecimal) {
            const std::optional<double> hex = K700DecimalAsHexParameter(value);
            if (!hex) {
                LogWarning(QCoreApplication::translate(
                    "THARTVtlK700PrgWForm", "P%1: %2 has no hexadecimal form; the value is not taken.")
                               .arg(number)
                               .arg(value));
                return;
            }
            value = *hex;
        }
        TakeEditIntoOldRow(number, value);
        ShowEditStatus(number);
    }
    RefreshUnitDependentFields();
    // Selections built on digits the device never gave decide nothing.
    if (notRead)
        return;
    if (number == K700BridgeUnitSystemParam)
        if (const TBaseParamItem* digitC = real->GetParameter_C_Segment()) {
            double c = 0;
            digitC->GetValueAsDouble(c);
            SetSystemCalculationMode(c == 1);
        }
    if (number == K700BridgeHardwareCodeParam)
        UpdateFramesByParameterItem(nullptr);
}

void THARTVtlK700PrgWForm::TakeEditIntoOldRow(int32_t Number, double Value)
{
    TParameterItems* old = ParameterItems();
    TParameterItem* item = old ? old->GetItemByPID(Number) : nullptr;
    if (!item || !item->GetValueNotRead()) {
        FrameParameterChangeEventHandler(nullptr, Number, 0, Value);
        return;
    }
    // The device gave the row no value: what the user gave it is an edit, also one equal to what the row
    // held before (which the pages never showed).
    if (!item->SetValueATDigit(0, static_cast<float>(Value)))
        return;
    TParameterTransfer::MarkUnsentEdit(*item, QString());
    item->SetCheckedForDownloadUpload(true);
    RecountParameterEdits();
}

void THARTVtlK700PrgWForm::ShowPartsStillNotRead(const TRealParamItem& Real)
{
    QStringList missing;
    for (int slot = 0; slot < K700BridgeSlots; ++slot)
        if (const TBaseParamItem* part = Real.GetParamSubItem(slot); part && part->GetValueNotRead())
            missing << QString(QChar(u'A' + slot));
    // Said on every part still missing: one a page does not show is given in the parameter list.
    const QString text = QCoreApplication::translate("THARTVtlK700PrgWForm",
        "The device gave no value for %1 %2 of P%3: nothing of P%3 is sent until every part is given (the "
        "parameter list takes the whole value).")
                             .arg(missing.size() == 1 ? QCoreApplication::translate("THARTVtlK700PrgWForm", "part")
                                                      : QCoreApplication::translate("THARTVtlK700PrgWForm", "parts"))
                             .arg(missing.join(QStringLiteral(", ")))
                             .arg(Real.GetParameterNumberID());
    const bool before = FCopyingFromEngine;
    FCopyingFromEngine = true;
    for (int slot = 0; slot < K700BridgeSlots; ++slot)
        if (TBaseParamItem* part = Real.GetParamSubItem(slot); part && part->GetValueNotRead())
            part->SetValueNotRead(true, text);
    FCopyingFromEngine = before;
}

void THARTVtlK700PrgWForm::TakeReadStateIntoNewRow(const TParameterItem& Old, TRealParamItem& New, bool KeepGivenParts)
{
    // An unsent edit is the user's value, never "not read". Any other value of the older row is the device's
    // only when a reply of this window gave it: what the row held when the window opened came from an
    // earlier one.
    const bool notRead
        = !HasUnsentEdit(Old) && (Old.GetValueNotRead() || !FDeviceGaveNumbers.contains(Old.GetParameterNumberID()));
    const QString reason = !notRead ? QString()
        : Old.GetValueNotRead()     ? TParameterTransfer::NotReadReason(Old)
                                    : TParameterTransfer::NotReadText();
    for (int slot = 0; slot < K700BridgeSlots; ++slot) {
        TBaseParamItem* part = New.GetParamSubItem(slot);
        // A part the user has already given of a parameter not read keeps the user's value.
        if (!part || (KeepGivenParts && notRead && !part->GetValueNotRead() && part->GetValueChanged()))
            continue;
        part->SetValueNotRead(notRead, reason);
    }
}

void THARTVtlK700PrgWForm::TakeReadStateIntoNewRows()
{
    QList<TParameterItem*> rows;
    if (const TParameterItems* old = ParameterItems())
        for (int i = 0; i < old->Count(); ++i)
            if (TParameterItem* item = old->GetItem(i); item->GetParameterNumberID() < K700BridgeEngineRows)
                rows << item;
    ForEachNewRowOf(
        rows, [this](const TParameterItem& Old, TRealParamItem& Real) { TakeReadStateIntoNewRow(Old, Real); });
}

void THARTVtlK700PrgWForm::ShowEditStatus(int32_t Number)
{
    // The edit cleared the older model's status (it spoke of the value replaced); the page row says the same.
    const TParameterItems* old = ParameterItems();
    const TParameterItem* item = old ? old->GetItemByPID(Number) : nullptr;
    TRealParamItem* real = FParameterHolderV3->GetParameters()->GetRealParameterItems()->GetItemByParamNumberID(Number);
    if (!item || !real || !HasUnsentEdit(*item) || real->GetStatusStr() == item->GetStatus())
        return;
    const bool before = FCopyingFromEngine;
    FCopyingFromEngine = true;
    real->SetStatusStr(item->GetStatus());
    FCopyingFromEngine = before;
}

void THARTVtlK700PrgWForm::ShowFlowPageRows()
{
    // The page's rows show their device parameter as this window holds it: its value (P40's flow method),
    // unit and changed mark once it is read, nothing while it is not. They are never sent themselves.
    TRealParamItems* reals = FParameterHolderV3->GetParameters()->GetRealParameterItems();
    const bool before = FCopyingFromEngine;
    FCopyingFromEngine = true;
    for (const TK700FlowPageRow& row : K700FlowPageRows()) {
        const TRealParamItem* source = reals->GetItemByParamNumberID(row.Source);
        TRealParamItem* shown = reals->GetItemByParamNumberID(row.Row);
        if (!source || !shown)
            continue;
        const bool method = row.Source == K700BridgeTankShapeParam;
        // A P40 that holds no method (not a number) shows none: -1 is on no list.
        const double value = method ? K700FlowMethodOfP40(source->GetValue()).value_or(-1) : source->GetValue();
        const QString notRead = K700BridgeNotReadReason(*source);
        K700BridgeInUpdate(*shown, [&] {
            if (notRead.isEmpty()) {
                if (!method) {
                    shown->SetValueUnitCode(source->GetValueUnitCode());
                    shown->SetValueUnit(source->GetValueUnitForced());
                }
                shown->SetForcedValue(value);
                shown->SetValueOkSaved();
            }
            for (int slot = 0; slot < K700BridgeSlots; ++slot)
                if (TBaseParamItem* part = shown->GetParamSubItem(slot)) {
                    part->SetValueNotRead(!notRead.isEmpty(), notRead);
                    part->SetValueChangedState(notRead.isEmpty() && source->GetValueChanged());
                }
        });
    }
    FCopyingFromEngine = before;
}

// ---- Old to new ----

void THARTVtlK700PrgWForm::OldItemChanged(TParameterItem* Item)
{
    // While the window is being made its rows take nothing over: the older rows hold what earlier windows
    // left in them.
    if (!Item || !FOldRowsBridged || GetBasicAdvancedMode() || IsLoadFileUpdating())
        return;
    // The copy is the older model's own value: it does not come back into the older model as an edit.
    ForEachNewRowOf({ Item }, [this](const TParameterItem& Old, TRealParamItem& Real) { CopyOldItemToNew(Old, Real); });
}

void THARTVtlK700PrgWForm::CopyOldItemToNew(const TParameterItem& Old, TRealParamItem& New)
{
    New.SetValueUnit(Old.GetValueUnitDim());
    New.SetValueUnitCode(Old.GetValueUnitDimCode());
    if (K700BridgeIsStringType(New))
        New.SetValueInStr(Old.GetValueInStr());
    else
        New.SetForcedValue(static_cast<double>(Old.GetValue()));
    New.SetAttribute(Old.GetAttrib());
    New.SetStatusStr(Old.GetStatus());
    // The copy replaced every part: none holds a value the user gave it apart from the older row.
    TakeReadStateIntoNewRow(Old, New, false);
}

void THARTVtlK700PrgWForm::ForEachNewRowOf(
    const QList<TParameterItem*>& Items, const std::function<void(const TParameterItem&, TRealParamItem&)>& Step)
{
    TRealParamItems* reals = FParameterHolderV3->GetParameters()->GetRealParameterItems();
    const bool before = FCopyingFromEngine;
    FCopyingFromEngine = true;
    for (const TParameterItem* old : Items)
        if (TRealParamItem* real = reals->GetItemByParamNumberID(old->GetParameterNumberID()))
            K700BridgeInUpdate(*real, [&] { Step(*old, *real); });
    FCopyingFromEngine = before;
}

void THARTVtlK700PrgWForm::EditsDiscarded(const QList<TParameterItem*>& Items)
{
    // The frames show the newer model: the discarded values go there as the device's, without coming back.
    ForEachNewRowOf(Items, [&](const TParameterItem& Old, TRealParamItem& Real) {
        CopyOldItemToNew(Old, Real);
        Real.SetValueOkSaved();
    });
    RefreshUnitDependentFields();
}

void THARTVtlK700PrgWForm::EditsNotKept(const QList<TParameterItem*>& Items)
{
    // A write reply within the failed session marked the row saved; the device dropped it. The row keeps the
    // typed value and takes the changed state and the status back.
    ForEachNewRowOf(Items, [](const TParameterItem& Old, TRealParamItem& Real) {
        Real.SetStatusStr(Old.GetStatus());
        for (int slot = 0; slot < K700BridgeSlots; ++slot)
            if (TBaseParamItem* item = Real.GetParamSubItem(slot))
                item->SetValueChangedState(true);
    });
    // The rows of the echo-information list that the session record says the session left, and that still
    // show its outcome, say what became of it once the device has answered the cancel.
    if (THART_VtlK700* engine = K700Engine())
        engine->TakeEchoInfoCancelAnswered();
}

void THARTVtlK700PrgWForm::ServiceBatchMarkedSaved(int Number)
{
    FDeviceGaveNumbers.insert(Number);
    if (TRealParamItem* real
        = FParameterHolderV3->GetParameters()->GetRealParameterItems()->GetItemByParamNumberID(Number))
        real->SetValueOkSaved();
}

// ---- Engine to new ----

void THARTVtlK700PrgWForm::UpdateParameterItem(int Index)
{
    // A service batch reads or writes a parameter for its own sake: an edit the user has not sent stays in
    // both models, marked for Send, as in the other models' windows; only the device's information shows.
    const bool keptEdit = ServiceBatchKeepsEdit(Index);
    TVtlServicePrgWForm::UpdateParameterItem(Index);
    // A read leaves the user's unsent edit in both models; the frames keep showing it.
    if (keptEdit || Index < 0 || Index >= K700BridgeEngineRows || !ReplyReplacesParameter(Index))
        return;
    TRealParamItem* real = FParameterHolderV3->GetParameters()->GetRealParameterItems()->GetItemByParamNumberID(Index);
    if (!real)
        return;
    const THART_VtlGenericParamItem param = VtlEngine()->GetParam(Index);
    FDeviceGaveNumbers.insert(Index);
    const bool before = FCopyingFromEngine;
    FCopyingFromEngine = true;
    try {
        K700BridgeInUpdate(*real, [&] {
            real->SetStatusStr(param.Status);
            // Unit code 0 names no unit: the row keeps the one its parameter list gives it.
            if (param.DimCode != 0) {
                real->SetValueUnit(param.Dim);
                real->SetValueUnitCode(param.DimCode);
            }
            if (param.Attrib == K700BridgeHexAttribute) {
                const std::optional<int64_t> shown = K700HexParameterAsDecimal(param.Value);
                real->SetForcedValue(shown ? static_cast<double>(*shown) : std::trunc(param.Value));
                real->SetAttribute(shown ? K700BridgeDecimalAttribute : K700BridgeHexAttribute);
            } else {
                real->SetForcedValue(param.Value);
                real->SetAttribute(param.Attrib);
            }
            real->SetValueOkSaved();
            if (const TParameterItems* old = ParameterItems())
                if (const TParameterItem* item = old->GetItemByPID(Index))
                    TakeReadStateIntoNewRow(*item, *real);
        });
    } catch (...) {
        FCopyingFromEngine = before;
        throw;
    }
    FCopyingFromEngine = before;
    // A service batch's end marks what it replied about itself.
    if (!ServiceBatchRunning())
        FReadParameterNumbers.insert(Index);
    // The main firmware version also sets the version the tables' items are checked against.
    if (Index == K700BridgeMainFirmwareParam)
        if (TBaseParamItem* version
            = FParameterHolderV3->GetParameters()->GetItemByParamNumberID(K700BridgeFirmwareVersionParam))
            ConvertFirmwareVersionItem(version, real->GetParameter(), true);
}

void THARTVtlK700PrgWForm::UpdateParameterItemsATError(int Index, const QString& Text)
{
    TVtlServicePrgWForm::UpdateParameterItemsATError(Index, Text);
    if (Index < 0 || Index >= K700BridgeEngineRows)
        return;
    TRealParamItem* real = FParameterHolderV3->GetParameters()->GetRealParameterItems()->GetItemByParamNumberID(Index);
    if (!real)
        return;
    real->SetStatusStr(Text);
    // A refused read leaves the row without a value of the device's, on the pages as in the list.
    const TParameterItems* old = ParameterItems();
    if (TParameterItem* item = old ? old->GetItemByPID(Index) : nullptr)
        ForEachNewRowOf(
            { item }, [this](const TParameterItem& Old, TRealParamItem& Real) { TakeReadStateIntoNewRow(Old, Real); });
}

// ---- Settings file to new ----

void THARTVtlK700PrgWForm::LoadSettingsFromFile()
{
    THARTVtlGenericPrgWForm::LoadSettingsFromFile();
    TParameterItems* old = ParameterItems();
    if (!GetLastDevSettingsLoadFromFileIsOk() || IsLoadFileUpdating() || !old)
        return;
    TParameterItemsPHV3* items = FParameterHolderV3->GetParameters();
    TRealParamItems* reals = items->GetRealParameterItems();
    BeginLoadFileUpdate();
    reals->BeginUpdate();
    try {
        for (int i = 0; i < reals->Count(); ++i) {
            TRealParamItem* real = reals->GetItem(i);
            const TParameterItem* source = real->GetUsed() ? old->GetItemByPID(real->GetParameterNumberID()) : nullptr;
            if (!source)
                continue;
            K700BridgeInUpdate(*real, [&] {
                CopyOldItemToNew(*source, *real);
                real->SetValueOkSaved();
            });
        }
        items->SetAllParamValueOkSaved(false);
    } catch (...) {
        reals->EndUpdate();
        EndLoadFileUpdate();
        throw;
    }
    reals->EndUpdate();
    EndLoadFileUpdate();
    ShowFlowPageRows();
    RefreshUnitDependentFields();
}

// ---- Unit-dependent fields ----

void THARTVtlK700PrgWForm::UpdatePageFramesFromParameters()
{
    TakeReadStateIntoNewRows();
    RefreshUnitDependentFields();
}

void THARTVtlK700PrgWForm::ShowKnownUnits()
{
    if (std::exchange(FShowingKnownUnits, true))
        return;
    // A unit the device names for a row is the device's. One it names none for is the table's, which holds
    // only while the device's P00 (and P02) are read and choose it: otherwise the row shows none.
    TRealParamItems* reals = FParameterHolderV3->GetParameters()->GetRealParameterItems();
    const auto read = [reals](int Number) -> std::optional<double> {
        const TRealParamItem* real = reals->GetItemByParamNumberID(Number);
        if (!real || real->GetValueNotRead())
            return std::nullopt;
        return real->GetValue();
    };
    const std::optional<double> unitSystem = read(K700BridgeUnitSystemParam);
    const std::optional<double> applicableUnits = read(K700BridgeApplicableUnitsParam);
    const bool before = FCopyingFromEngine;
    FCopyingFromEngine = true;
    for (int i = 0; i < reals->Count(); ++i) {
        TRealParamItem* real = reals->GetItem(i);
        const uint8_t code = real->GetValueUnitCode();
        if (code == 0)
            continue;
        // A flow page row's unit is its device parameter's.
        const int32_t number = K700BridgeEngineRowOf(real->GetParameterNumberID());
        const bool named = number >= 0 && number < K700BridgeEngineRows && VtlEngine()->GetParam(number).DimCode != 0;
        real->SetValueUnitVisible(named
            || K700TableUnitHolds(
                HUnitCodeTableC->GetUnitClassTypeByUnitCodeATEnumerationType(code), unitSystem, applicableUnits));
    }
    FCopyingFromEngine = before;
    FShowingKnownUnits = false;
}

void THARTVtlK700PrgWForm::RefreshUnitDependentFields()
{
    ShowKnownUnits();
    // A unit the device never gave, or one not known (ShowKnownUnits), converts nothing and labels nothing.
    TRealParamItems* reals = FParameterHolderV3->GetParameters()->GetRealParameterItems();
    const auto knownUnit = [this](const TRealParamItem& Row) -> std::optional<QString> {
        if (Row.GetValueNotRead() || !Row.GetValueUnitVisible())
            return std::nullopt;
        // Most rows of the table keep only a unit code: the text is the code's.
        const QString text = Row.GetValueUnitForced();
        return text.isEmpty() ? HUnitCodeTableC->GetUnitStrByUnitCode(Row.GetValueUnitCode()) : text;
    };
    if (const TRealParamItem* zeroLevel = reals->GetItemByParamNumberID(K700BridgeZeroLevelParam)) {
        const std::optional<QString> unit = knownUnit(*zeroLevel);
        if (unit)
            SetVMTInputUnit(*unit, zeroLevel->GetValueUnitCode());
        SetEngineeringUnitLabels(unit.value_or(QString()));
    }
    if (const TRealParamItem* fourMA = reals->GetItemByParamNumberID(K700BridgeFourMAParam))
        if (const std::optional<QString> unit = knownUnit(*fourMA))
            SetVMTOutputUnit(*unit, fourMA->GetValueUnitCode());
}

void THARTVtlK700PrgWForm::SetVMTInputUnit(const QString& Text, uint8_t Code)
{
    if (FEnabledAutoValueConvertByUnitCodeVMT && K700Engine())
        ConvertVMTColumn(true, Code);
    THARTVtlGenericPrgWForm::SetVMTInputUnit(Text, Code);
}

void THARTVtlK700PrgWForm::SetVMTOutputUnit(const QString& Text, uint8_t Code)
{
    if (FEnabledAutoValueConvertByUnitCodeVMT && K700Engine())
        ConvertVMTColumn(false, Code);
    THARTVtlGenericPrgWForm::SetVMTOutputUnit(Text, Code);
}

void THARTVtlK700PrgWForm::ConvertVMTColumn(bool Input, uint8_t NewCode)
{
    TVMTHolder* table = VtlEngine()->VMTTable();
    const uint8_t oldCode = Input ? table->GetInputDimCode() : table->GetOutputDimCode();
    // A table without a unit yet has nothing to convert from.
    if (oldCode == NewCode || oldCode == 0 || table->GetTableSize() == 0)
        return;
    table->BeginUpdate();
    for (int i = 0; i < table->GetTableSize(); ++i) {
        TVMTItem* row = table->GetItem(i);
        const double old = Input ? row->GetInputValue() : row->GetOutputValue();
        double converted = 0;
        const bool done = NHValueConverter->ConvertValueByUnitCode(old, oldCode, NewCode, converted);
        const TK700RowConversion result = K700ConvertTableRow(old, done, converted);
        if (result.Failed)
            LogWarning(QCoreApplication::translate("THARTVtlK700PrgWForm",
                "Level-to-volume table row %1: %2 cannot be converted from unit code %3 to %4; the row keeps it.")
                           .arg(i + 1)
                           .arg(old)
                           .arg(oldCode)
                           .arg(NewCode));
        row->BeginUpdate();
        if (Input)
            row->SetInputValue(static_cast<float>(result.Value));
        else
            row->SetOutputValue(static_cast<float>(result.Value));
        row->EndUpdate();
    }
    table->EndUpdate();
}

// ---- Relay group ----

void THARTVtlK700PrgWForm::UpdateFramesByParameterItem(TParameterItem* Item)
{
    // None while the device has given this window no hardware code: a code not read (refused, or left by
    // an earlier window) says nothing of the relay, and the group stays hidden, as it starts.
    std::optional<bool> present;
    if (Item) {
        if (int32_t secondFromRight = -1; !Item->GetValueNotRead() && Item->GetValueATDigit(2, secondFromRight))
            present = K700RelayPresentByHardwareDigit(secondFromRight);
    } else {
        const TRealParamItem* code
            = FParameterHolderV3->GetParameters()->GetRealParameterItems()->GetItemByParamNumberID(
                K700BridgeHardwareCodeParam);
        const TBaseParamItem* digitB = code ? code->GetParameter_B_Segment() : nullptr;
        if (!digitB)
            return;
        double b = 0;
        digitB->GetValueAsDouble(b);
        if (!digitB->GetValueNotRead())
            present = K700RelayPresentByHardwareDigit(static_cast<int>(b));
    }
    FRelayPresent = present.value_or(false);
    // The measurement block keeps what the last code read said.
    if (THART_VtlK700* engine = K700Engine(); engine && present)
        if (THART_VtlK700MeasBlock* block = engine->GetK700MeasBlock())
            block->SetRelayPresentState(*present);
    ShowRelayGroup(FRelayPresent);
}
