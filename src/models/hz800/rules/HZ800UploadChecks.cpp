#include "HZ800UploadChecks.h"

#include "HZ800Units.h"

#include "params/ParameterSaveAndLoaderTypes.h"
#include "params/TParameterItem.h"
#include "params/TParameterItems.h"

#include <QCoreApplication>

#include <cmath>
#include <initializer_list>
#include <utility>

namespace {

QString ChecksTr(const char* Text)
{
    return QCoreApplication::translate("THARTVtlHZ800PrgWForm", Text);
}

std::optional<int> FirstMissing(const TParameterItems& Items, std::initializer_list<int> Numbers)
{
    for (int number : Numbers)
        if (!Items.GetItemIsExist(number))
            return number;
    return std::nullopt;
}

double ValueOf(const TParameterItems& Items, int Number)
{
    float value = 0;
    Items.GetPValue(Number, value);
    return value;
}

bool MarkedForSending(const TParameterItems& Items, int Number)
{
    return Items.GetPCheckedState(Number);
}

void MarkForSending(TParameterItems& Items, int Number)
{
    Items.SetPCheckedState(Number, true);
    if (TParameterItem* item = Items.GetItemByPID(Number))
        item->SetCheckedForDownloadUpload(true);
}

// The factor to millibar of the unit an assignment is held in: its own unit code where that is one of the
// P10 units, else the unit of P10 (code P10Code).
double FactorOfHeldUnit(const TParameterItems& Items, int Number, int P10Code)
{
    const TParameterItem* item = Items.GetItemByPID(Number);
    const std::optional<int> held = item ? HZ800P10CodeOfUnitCode(item->GetValueUnitDimCode()) : std::nullopt;
    return HZ800FactorToMillibar(held.value_or(P10Code));
}

// The code of P10 as the device takes it: its whole value; -1 for none.
int TruncatedP10(const TParameterItems& Items)
{
    const double p10 = ValueOf(Items, 10);
    return std::isfinite(p10) && std::fabs(p10) < 1e6 ? static_cast<int>(p10) : -1;
}

} // namespace

THZ800RangeVerdict HZ800CheckOutputRange(double Low, double High, double P20, double P21, double P22, double P23)
{
    const bool accepted = (P20 <= Low && High <= P21) || (Low <= P21 && P20 <= High);
    if (!accepted)
        return THZ800RangeVerdict::OutsideRange;
    const double span = std::fabs(High - Low);
    const double fullScale = std::fabs(P21 - P20);
    if (span < fullScale * P22)
        return THZ800RangeVerdict::SpanTooSmall;
    if (span < fullScale * P23)
        return THZ800RangeVerdict::AcceptedWithWarning;
    return THZ800RangeVerdict::Accepted;
}

QString HZ800RangeMessage(THZ800RangeVerdict Verdict, double P22)
{
    switch (Verdict) {
    case THZ800RangeVerdict::AcceptedWithWarning:
        return ChecksTr(
            "Attention to the specified output current values is close to the minimum possible span value!\r\n"
            "The possible minimum span value of full scale is %1 %.")
            .arg(P22, 0, 'f', 2);
    case THZ800RangeVerdict::SpanTooSmall:
        return ChecksTr("The entered output current values are wrong, the span value is too small!\r\n"
                        "The possible minimum span value of full scale is %1 %.")
            .arg(P22, 0, 'f', 2);
    case THZ800RangeVerdict::OutsideRange:
        return ChecksTr("The entered output current values are wrong, outside of the possible measuring range!");
    case THZ800RangeVerdict::Accepted:
        break;
    }
    return {};
}

THZ800CheckResult HZ800CheckOutputRangeOfHolder(
    const TParameterItems& Items, double Low4mA, double High20mA, int P10Value)
{
    THZ800CheckResult result;
    result.Missing = FirstMissing(Items, { 20, 21, 22, 23 });
    if (result.Missing)
        return result;
    const double factor = HZ800FactorToMillibar(P10Value);
    result.Verdict = HZ800CheckOutputRange(Low4mA * factor, High20mA * factor, ValueOf(Items, 20), ValueOf(Items, 21),
        ValueOf(Items, 22), ValueOf(Items, 23));
    result.Passed
        = result.Verdict == THZ800RangeVerdict::Accepted || result.Verdict == THZ800RangeVerdict::AcceptedWithWarning;
    return result;
}

THZ800HeldAssignments HZ800HeldAssignments(const TParameterItems& Items)
{
    THZ800HeldAssignments held;
    held.P10Value = TruncatedP10(Items);
    const double factor = HZ800FactorToMillibar(held.P10Value);
    held.Low4mA = ValueOf(Items, 0) * FactorOfHeldUnit(Items, 0, held.P10Value) / factor;
    held.High20mA = ValueOf(Items, 1) * FactorOfHeldUnit(Items, 1, held.P10Value) / factor;
    return held;
}

bool HZ800TakeLoadedAssignmentsInUnitOfP10(TParameterItems& Items)
{
    bool changed = false;
    for (const int number : { 0, 1 })
        if (TParameterItem* item = Items.GetItemByPID(number); item && item->GetChecked()
            && item->GetStatusIndex() == static_cast<int32_t>(TParamStatusIndexek::pstValidated)
            && HZ800P10CodeOfUnitCode(item->GetValueUnitDimCode())) {
            item->BeginUpdate();
            item->SetValueUnitDim(QString());
            item->SetValueUnitDimCode(0);
            item->EndUpdate();
            changed = true;
        }
    return changed;
}

THZ800CheckResult HZ800MoveOutputsToMillibar(TParameterItems& Items)
{
    THZ800CheckResult result;
    result.Missing = FirstMissing(Items, { 0, 1, 2, 3, 10 });
    if (result.Missing)
        return result;
    result.Passed = true;
    if (!MarkedForSending(Items, 0) && !MarkedForSending(Items, 1))
        return result;
    const int code = TruncatedP10(Items);
    Items.BeginUpdate();
    for (const auto& [from, to] : { std::pair { 0, 2 }, std::pair { 1, 3 } }) {
        Items.SetPValue(to, static_cast<float>(ValueOf(Items, from) * FactorOfHeldUnit(Items, from, code)));
        Items.SetPChangedOKAndClearCheckedState(from);
        if (TParameterItem* item = Items.GetItemByPID(from))
            item->SetCheckedForDownloadUpload(false);
        MarkForSending(Items, to);
        result.Moved.emplace_back(from, to);
    }
    Items.EndUpdate();
    return result;
}

QString HZ800MissingParameterLog(int Number)
{
    return QStringLiteral("Settings not sent: parameter P%1 is missing from the device's parameter list")
        .arg(Number, 2, 10, QLatin1Char('0'));
}
