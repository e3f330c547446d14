// Matching of loaded parameters against the device's, and applying the accepted ones.

#include "params/SettingsFileErrorTexts.h"
#include "params/TParameterHolder.h"
#include "params/TParameterSaveAndLoader.h"

#include "platform/NumberText.h"

#include <QCoreApplication>

#include <cmath>

using parametercontener::TParamValueType;
using namespace SettingsFileError;

namespace {

constexpr int32_t StatusOf(TParamStatusIndexek Status)
{
    return static_cast<int32_t>(Status);
}

bool HasItems(const TParameterHolder* Holder)
{
    return Holder && Holder->GetParameters()->Count() > 0;
}

bool IsTextType(TParamValueType Type)
{
    return Type == TParamValueType::t_pvalue_string4 || Type == TParamValueType::t_pvalue_string;
}

// Whether the numeric device item takes Value: a number (not NaN or an infinity, which an unreadable value
// of a file becomes), within the item's limits, and whole for an integer parameter, which would otherwise
// take a fraction the device cannot hold or lose it on the way without a word.
bool DeviceTakesNumber(const TParameterItem* Device, float Value)
{
    if (!std::isfinite(Value))
        return false;
    if (Device->GetValueType() == TParamValueType::t_pvalue_integer && std::trunc(Value) != Value)
        return false;
    return Device->ThisValueIsPossibleAssignIn(Value);
}

// Whether the device item takes Value: a text item by its own rule, a numeric one by DeviceTakesNumber.
bool DeviceAccepts(const TParameterItem* Device, float Value)
{
    return IsTextType(Device->GetValueType()) ? Device->ThisValueIsPossibleAssignIn(Value)
                                              : DeviceTakesNumber(Device, Value);
}

// Why the device item does not take the value: above its maximum, below its minimum, or otherwise.
TParamStatusIndexek LimitStatus(const TParameterItem* Device, float Value)
{
    if (Device->GetMaxValueCheck() && Value > Device->GetMaxValue())
        return TParamStatusIndexek::pstTooHigh;
    if (Device->GetMinValueCheck() && Value < Device->GetMinValue())
        return TParamStatusIndexek::pstTooLow;
    return TParamStatusIndexek::pstValueError;
}

// The loaded item takes the device item's definition.
void CopyDefinition(const TParameterItem* Device, TParameterItem* Loaded)
{
    Loaded->SetName(Device->GetName());
    Loaded->SetDescription(Device->GetDescription());
    Loaded->SetDefaultValue(Device->GetDefaultValue());
    if (Loaded->GetValueType() == TParamValueType::t_pvalue_string)
        Loaded->SetDefaultValueInStr(Device->GetDefaultValueInStr());
    Loaded->SetLastOkValue(Device->GetDefaultValue());
    Loaded->SetValueUnitDimVisible(Device->GetValueUnitDimVisible());
    Loaded->SetValueDecimalNum(Device->GetValueDecimalNum());
    Loaded->SetMaxValue(Device->GetMaxValue());
    Loaded->SetMaxValueCheck(Device->GetMaxValueCheck());
    Loaded->SetMinValue(Device->GetMinValue());
    Loaded->SetMinValueCheck(Device->GetMinValueCheck());
    Loaded->SetParamGroup(Device->GetParamGroup());
    Loaded->SetSecurityLevel(Device->GetSecurityLevel());
}

// Whether the user's access level forbids writing the device item. A read-only item has its own status
// (and a hidden one, which no transfer writes, stays accepted as before).
bool NotPermitted(const TParameterItem* Device, uint8_t UserLevel)
{
    return !Device->GetReadOnlyParameter() && !Device->IsWritableMe(UserLevel);
}

// The built-in verdict on one loaded item whose device item exists; sets its status and checked mark.
// WrittenText is the value as the text form wrote it, when the item came from that form.
bool MatchItem(const TParameterItem* Device, TParameterItem* Loaded, const QString* WrittenText, uint8_t UserLevel)
{
    auto accept = [&](TParamStatusIndexek Status) {
        Loaded->SetStatusIndex(StatusOf(Status));
        Loaded->SetChecked(true);
        return true;
    };
    auto refuse = [&](TParamStatusIndexek Status) {
        Loaded->SetStatusIndex(StatusOf(Status));
        return false;
    };
    // A value that did not read is never taken, not even by a hidden parameter.
    if (!IsTextType(Loaded->GetValueType()) && !std::isfinite(Loaded->GetValue()))
        return refuse(TParamStatusIndexek::pstValueError);
    // A file writes nothing the windows would not let this user write, hidden parameters included.
    if (NotPermitted(Device, UserLevel))
        return refuse(TParamStatusIndexek::pstNotPermitted);
    if (Device->GetParamGroup() == TParamItemBesorolasType::pt_Hidden)
        return accept(TParamStatusIndexek::pstOk);
    if (Device->GetReadOnlyParameter())
        return refuse(TParamStatusIndexek::pstReadOnly);
    // The text form does not say an item's type: a text that reads as a number ("1234", "12.5") came
    // back as a number, and the device's text parameter takes it as written.
    if (WrittenText && !IsTextType(Loaded->GetValueType()) && IsTextType(Device->GetValueType())) {
        Loaded->SetValueType(Device->GetValueType());
        Loaded->SetValueInStr(*WrittenText);
        return accept(TParamStatusIndexek::pstTypeNotMatch);
    }
    const bool accepted = DeviceAccepts(Device, Loaded->GetValue());
    if (Loaded->GetValueType() == Device->GetValueType()) {
        if (Device->GetValueType() == TParamValueType::t_pvalue_string || accepted)
            return accept(TParamStatusIndexek::pstOk);
        return refuse(LimitStatus(Device, Loaded->GetValue()));
    }
    if (IsTextType(Loaded->GetValueType()) && IsTextType(Device->GetValueType())) {
        // The text form tells the two text kinds apart only by length: the text goes over as it is.
        const QString text = Loaded->GetValueInStr();
        Loaded->SetValueType(Device->GetValueType());
        Loaded->SetValueInStr(text);
        return accept(TParamStatusIndexek::pstTypeNotMatch);
    }
    // A text has no number to give a numeric parameter (its value would be a meaningless 0). The text form
    // names no type: its text item is a value that did not read as a number ("4,5", "nan"), refused in the
    // words the other forms use for one; an item of a form that names its type is of another type.
    if (IsTextType(Loaded->GetValueType()) && !IsTextType(Device->GetValueType()))
        return refuse(WrittenText ? TParamStatusIndexek::pstValueError : TParamStatusIndexek::pstTypeNotMatch);
    if (!accepted)
        return refuse(LimitStatus(Device, Loaded->GetValue()));
    // Another value type the device item takes: the loaded item becomes of the device item's type and is
    // applied, and its status says the types differed.
    Loaded->SetValueType(Device->GetValueType());
    return accept(TParamStatusIndexek::pstTypeNotMatch);
}

struct TStatusReason {
    TParamStatusIndexek Status;
    const char* Text;
};

constexpr TStatusReason StatusReasons[] = {
    { TParamStatusIndexek::pstNotFound,
        QT_TRANSLATE_NOOP("TParameterSaveAndLoader", "the device has no such parameter") },
    { TParamStatusIndexek::pstTooLow, QT_TRANSLATE_NOOP("TParameterSaveAndLoader", "the value is below its minimum") },
    { TParamStatusIndexek::pstTooHigh, QT_TRANSLATE_NOOP("TParameterSaveAndLoader", "the value is above its maximum") },
    { TParamStatusIndexek::pstValueError,
        QT_TRANSLATE_NOOP("TParameterSaveAndLoader", "the value is no number the parameter can hold") },
    { TParamStatusIndexek::pstTypeNotMatch,
        QT_TRANSLATE_NOOP("TParameterSaveAndLoader", "the value is not of the parameter's type") },
    { TParamStatusIndexek::pstReadOnly, QT_TRANSLATE_NOOP("TParameterSaveAndLoader", "the parameter is read-only") },
    { TParamStatusIndexek::pstNotPermitted,
        QT_TRANSLATE_NOOP("TParameterSaveAndLoader", "your access level does not allow writing the parameter") },
};

} // namespace

QString ParameterRefusalText(const TParameterItem* Item)
{
    const char* why = QT_TRANSLATE_NOOP("TParameterSaveAndLoader", "it did not pass the check");
    for (const TStatusReason& reason : StatusReasons)
        if (StatusOf(reason.Status) == Item->GetStatusIndex())
            why = reason.Text;
    // A single's value with the digits a single has (2.7, not 2.70000004768372); one no number stands for
    // as the file wrote it.
    const float number = Item->GetValue();
    const QString value = IsTextType(Item->GetValueType()) ? Item->GetValueInStr()
        : std::isfinite(number)                            ? QString::number(static_cast<double>(number), 'g', 7)
        : Item->GetValueUnusable()                         ? Item->GetUnusableValueText()
                                                           : GeneralFloatText(number, u'.');
    return QCoreApplication::translate("TParameterSaveAndLoader", "Parameter P%1 (value \"%2\"): %3.")
        .arg(QString::number(Item->GetParameterNumberID()).rightJustified(2, u'0'), SettingsFileQuote(value),
            QCoreApplication::translate("TParameterSaveAndLoader", why));
}

QStringList ParameterRefusalTexts(const TParameterHolder& Loaded)
{
    QStringList texts;
    const TParameterItems* items = Loaded.GetParameters();
    for (int i = 0; i < items->Count(); ++i)
        if (const TParameterItem* item = items->GetItem(i); item->GetUsed() && !item->GetChecked())
            texts << ParameterRefusalText(item);
    return texts;
}

bool TParameterSaveAndLoader::RunCheckPass(
    const TCheckPassEvents& Events, const std::function<bool(TParameterItem* Item)>& CheckItem)
{
    if (Events.Custom) {
        bool parametersOK = true;
        Events.Custom(this, FMentendoParametersHolder, FTempParameterHolder.Get(), parametersOK);
        return parametersOK;
    }
    TParameterItems* loaded = TemporaryItems();
    const int32_t count = loaded->Count();
    CallEvent(Events.Start, this, count);
    // Every item counts: one that fails makes the whole check fail, whatever the others say.
    bool result = true;
    for (int32_t i = 0; i < count; ++i) {
        const bool itemOk = CheckItem(loaded->GetItem(i));
        result = result && itemOk;
        CallEvent(Events.Progress, this, count, i);
    }
    CallEvent(Events.End, this, result);
    return result;
}

bool TParameterSaveAndLoader::CheckParametersMatching()
{
    if (!HasItems(FMentendoParametersHolder) || !HasItems(FTempParameterHolder.Get()))
        return false;
    TParameterItems* device = FMentendoParametersHolder->GetParameters();
    return RunCheckPass(FMatchingPass, [&](TParameterItem* item) {
        item->SetChecked(false);
        TParameterItem* deviceItem = device->GetItemByPID(item->GetParameterNumberID());
        if (!deviceItem) {
            item->SetStatusIndex(StatusOf(TParamStatusIndexek::pstNotFound));
            return false;
        }
        CopyDefinition(deviceItem, item);
        const auto written = FWrittenText.constFind(item->GetParameterNumberID());
        bool itemOk
            = MatchItem(deviceItem, item, written == FWrittenText.cend() ? nullptr : &*written, FUserSecurityLevel);
        // The handler may pass a value the built-in check refused, never a parameter the user may not write.
        const bool permitted = !NotPermitted(deviceItem, FUserSecurityLevel);
        if (permitted && deviceItem->GetParamGroup() != TParamItemBesorolasType::pt_Hidden
            && FOnParamItemMatchingCheckEvent) {
            auto state = static_cast<TParamStatusIndexek>(item->GetStatusIndex());
            FOnParamItemMatchingCheckEvent(this, item, deviceItem, state);
            item->SetStatusIndex(StatusOf(state));
            if (state == TParamStatusIndexek::pstOk || state == TParamStatusIndexek::pstValidated) {
                item->SetChecked(true);
                itemOk = true;
            }
        }
        return itemOk;
    });
}

bool TParameterSaveAndLoader::CheckParametersBeforeApply()
{
    if (!HasItems(FMentendoParametersHolder) || !HasItems(FTempParameterHolder.Get()))
        return false;
    TParameterItems* loaded = TemporaryItems();
    bool anyChecked = false;
    for (int i = 0; i < loaded->Count(); ++i)
        anyChecked = anyChecked || (loaded->GetItem(i)->GetUsed() && loaded->GetItem(i)->GetChecked());
    if (!anyChecked)
        return false;
    const TParameterItems* device = FMentendoParametersHolder->GetParameters();
    return RunCheckPass(FApplyPass, [&](TParameterItem* item) {
        const TParameterItem* deviceItem
            = item->GetChecked() ? device->GetItemByPID(item->GetParameterNumberID()) : nullptr;
        if (item->GetChecked() && !deviceItem) {
            item->SetStatusIndex(StatusOf(TParamStatusIndexek::pstNotFound));
            return false;
        }
        if (deviceItem && NotPermitted(deviceItem, FUserSecurityLevel)) {
            item->SetStatusIndex(StatusOf(TParamStatusIndexek::pstNotPermitted));
            return false;
        }
        if (!deviceItem || deviceItem->GetParamGroup() == TParamItemBesorolasType::pt_Hidden)
            return true;
        if (deviceItem->GetReadOnlyParameter()) {
            item->SetStatusIndex(StatusOf(TParamStatusIndexek::pstReadOnly));
            return false;
        }
        // A text has no number to give a numeric parameter.
        if (IsTextType(item->GetValueType()) && !IsTextType(deviceItem->GetValueType())) {
            item->SetStatusIndex(StatusOf(TParamStatusIndexek::pstTypeNotMatch));
            return false;
        }
        if (deviceItem->GetValueType() == TParamValueType::t_pvalue_string
            || DeviceAccepts(deviceItem, item->GetValue())) {
            item->SetStatusIndex(StatusOf(TParamStatusIndexek::pstOk));
            return true;
        }
        item->SetStatusIndex(StatusOf(LimitStatus(deviceItem, item->GetValue())));
        return false;
    });
}

int32_t TParameterSaveAndLoader::ApplyCheckedParameters()
{
    if (!FMentendoParametersHolder || !FTempParameterHolder.Get())
        return 0;
    TParameterItems* device = FMentendoParametersHolder->GetParameters();
    TParameterItems* loaded = TemporaryItems();
    device->BeginUpdate();
    for (int i = 0; i < device->Count(); ++i) {
        TParameterItem* item = device->GetItem(i);
        item->SetChecked(false);
        item->SetStatus(QString());
        item->SetStatusIndex(-1);
    }
    int32_t applied = 0;
    for (int i = 0; i < loaded->Count(); ++i) {
        TParameterItem* item = loaded->GetItem(i);
        TParameterItem* deviceItem = item->GetChecked() ? device->GetItemByPID(item->GetParameterNumberID()) : nullptr;
        // Whatever a handler ticked, a parameter the user may not write is never applied.
        if (!deviceItem || NotPermitted(deviceItem, FUserSecurityLevel))
            continue;
        if (deviceItem->GetValueType() != TParamValueType::t_pvalue_string4)
            deviceItem->SetValue(item->GetValue());
        // Only text items take a text (numeric ones make theirs from the value).
        if (IsTextType(deviceItem->GetValueType()))
            deviceItem->SetValueInStr(item->GetValueInStr());
        // Units only where the file carried one: the forms without units must not blank the device's.
        if (FUnitCarried.contains(item->GetParameterNumberID())) {
            deviceItem->SetValueUnitDim(item->GetValueUnitDim());
            deviceItem->SetValueUnitDimCode(item->GetValueUnitDimCode());
        }
        deviceItem->SetStatusIndex(item->GetStatusIndex());
        item->SetStatusIndex(StatusOf(TParamStatusIndexek::pstValidated));
        deviceItem->SetChecked(true);
        deviceItem->SetStatusIndex(StatusOf(TParamStatusIndexek::pstValidated));
        deviceItem->SetStatus(QString());
        ++applied;
    }
    device->EndUpdate();
    return applied;
}

int32_t TParameterSaveAndLoader::ApplyAndClear()
{
    const int32_t applied = ApplyCheckedParameters();
    TemporaryItems()->Clear();
    FUnitCarried.clear();
    FWrittenText.clear();
    StoreLastErrorCodeATLoad(FLoadCheckCode);
    return applied;
}

int32_t TParameterSaveAndLoader::ApplyParameter()
{
    if (!CheckParametersBeforeApply()) {
        StoreLastErrorCodeATLoad(ApplyCheckFailed);
        return 0;
    }
    return ApplyAndClear();
}

int32_t TParameterSaveAndLoader::ApplyParameterWithoutCheck()
{
    return ApplyAndClear();
}

void TParameterSaveAndLoader::EmptyParameter()
{
    TemporaryItems()->Clear();
    FUnitCarried.clear();
    FWrittenText.clear();
    StoreLastErrorCodeATLoad(FLoadCheckCode);
}

int32_t TParameterSaveAndLoader::KeepForCorrection()
{
    StoreLastErrorCodeATLoad(ApplyCheckFailed);
    const TParameterItems* loaded = TemporaryItems();
    for (int i = 0; i < loaded->Count(); ++i) {
        const TParameterItem* item = loaded->GetItem(i);
        if (!item->GetChecked()) {
            SetLastLoadErrorText(ParameterRefusalText(item));
            break;
        }
    }
    return 0;
}

int32_t TParameterSaveAndLoader::MatchAndApply()
{
    // A CRC that does not match stays the load's code through the apply, so that the windows can say the
    // file was changed outside the program. The -6 of a file that announces no count was reported on the way;
    // the apply leaves 0, as it does for every set it applies.
    FLoadCheckCode = LastErrorCodeATLoad() == CRCMismatch ? CRCMismatch : None;
    if (CheckParametersMatching())
        return ApplyParameter();
    // A set whose check failed is applied only on the answer of whoever is told (the editor shows it for
    // correction); without anyone to tell, nothing of it is applied and the result names why.
    if (!FReportParameterMatching || !FOnParameterMatchingErrorEvent)
        return KeepForCorrection();
    TApplyParameters answer = TApplyParameters::mApplyParameter;
    FOnParameterMatchingErrorEvent(this, FMentendoParametersHolder, FTempParameterHolder.Get(), answer);
    switch (answer) {
    case TApplyParameters::mApplyParameter:
        return ApplyParameterWithoutCheck();
    case TApplyParameters::mCancelParameter:
        StoreLastErrorCodeATLoad(FLoadCheckCode);
        return 0;
    case TApplyParameters::mEmptyParameter:
        EmptyParameter();
        return 0;
    }
    return 0;
}

int TParameterSaveAndLoader::GetFirstWrongCheckedItemIndex() const
{
    if (!FTempParameterHolder.Get())
        return -1;
    const TParameterItems* loaded = FTempParameterHolder.Get()->GetParameters();
    for (int i = 0; i < loaded->Count(); ++i) {
        const TParameterItem* item = loaded->GetItem(i);
        const int32_t status = item->GetStatusIndex();
        if (item->GetChecked() && status != -1 && status != StatusOf(TParamStatusIndexek::pstOk)
            && status != StatusOf(TParamStatusIndexek::pstValidated))
            return i;
    }
    return -1;
}

TParameterItem* TParameterSaveAndLoader::GetFirstWrongCheckedItem() const
{
    const int index = GetFirstWrongCheckedItemIndex();
    return index < 0 ? nullptr : FTempParameterHolder.Get()->GetParameters()->GetItem(index);
}
