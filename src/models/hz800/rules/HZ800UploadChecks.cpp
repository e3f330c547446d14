#include "HZ800UploadChecks.h"

#include "HZ800Units.h"

#include "hart/TParameterTransfer.h"
#include "hart/TWriteSession.h"
#include "params/ParameterSaveAndLoaderTypes.h"
#include "params/TParameterItem.h"
#include "params/TParameterItems.h"
#include "platform/ScreenFormat.h"

#include <QCoreApplication>

#include <cmath>
#include <initializer_list>
#include <tuple>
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

// The code of a P10 value as the device takes it: its whole value; -1 for none.
int P10Code(double P10)
{
    return std::isfinite(P10) && std::fabs(P10) < 1e6 ? static_cast<int>(P10) : -1;
}

int TruncatedP10(const TParameterItems& Items)
{
    return P10Code(ValueOf(Items, 10));
}

// An assignment a loaded set applied (ticked, its status the apply's "validated"): its value is in the unit of
// P10, whatever unit an earlier reply of the device named for it.
bool LoadedFromSet(const TParameterItem& Item)
{
    return Item.GetChecked() && Item.GetStatusIndex() == static_cast<int32_t>(TParamStatusIndexek::pstValidated);
}

// The value the device last gave for Number, when the holder holds it.
std::optional<double> DeviceValue(const TParameterItems& Items, int Number)
{
    const TParameterItem* item = Items.GetItemByPID(Number);
    if (!item || !TParameterTransfer::IsDeviceValue(*item))
        return std::nullopt;
    return item->GetValue();
}

void DropUnitCode(TParameterItem& Item)
{
    Item.BeginUpdate();
    Item.SetValueUnitDim(QString());
    Item.SetValueUnitDimCode(0);
    Item.EndUpdate();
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
            .arg(ScreenFixed(P22, 2));
    case THZ800RangeVerdict::SpanTooSmall:
        return ChecksTr("The entered output current values are wrong, the span value is too small!\r\n"
                        "The possible minimum span value of full scale is %1 %.")
            .arg(ScreenFixed(P22, 2));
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
        if (TParameterItem* item = Items.GetItemByPID(number);
            item && LoadedFromSet(*item) && HZ800P10CodeOfUnitCode(item->GetValueUnitDimCode())) {
            DropUnitCode(*item);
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

THZ800DownloadPair HZ800DownloadPair(const TParameterItems& Items, const QList<int>& Sent)
{
    THZ800DownloadPair pair;
    pair.Missing = FirstMissing(Items, { 2, 3 });
    if (pair.Missing)
        return pair;
    pair.FromSet = Sent.contains(0) || Sent.contains(1);
    int code = -1;
    if (pair.FromSet) {
        // The set's assignments are in the unit of the set's P10, or of the one the device holds.
        pair.Missing = FirstMissing(Items, { 0, 1, 10 });
        if (pair.Missing)
            return pair;
        if (Sent.contains(10))
            code = TruncatedP10(Items);
        else if (const std::optional<double> p10 = DeviceValue(Items, 10))
            code = P10Code(*p10);
        else {
            pair.Unknown = 10;
            return pair;
        }
    }
    double* ends[] = { &pair.Low, &pair.High };
    for (const int number : { 0, 1 }) {
        if (Sent.contains(number)) {
            const TParameterItem* item = Items.GetItemByPID(number);
            const double factor
                = LoadedFromSet(*item) ? HZ800FactorToMillibar(code) : FactorOfHeldUnit(Items, number, code);
            *ends[number] = ValueOf(Items, number) * factor;
        } else if (const std::optional<double> millibar = DeviceValue(Items, number + 2)) {
            *ends[number] = *millibar;
        } else {
            pair.Unknown = number + 2;
            return pair;
        }
    }
    return pair;
}

THZ800DownloadCheck HZ800CheckDownloadRange(const TParameterItems& Items, const QList<int>& Sent)
{
    THZ800DownloadCheck check;
    const THZ800DownloadPair pair = HZ800DownloadPair(Items, Sent);
    check.Result.Missing = pair.Missing ? pair.Missing : FirstMissing(Items, { 20, 21, 22, 23 });
    check.Unknown = pair.Unknown;
    if (check.Result.Missing || check.Unknown)
        return check;
    check.Result.Verdict = HZ800CheckOutputRange(
        pair.Low, pair.High, ValueOf(Items, 20), ValueOf(Items, 21), ValueOf(Items, 22), ValueOf(Items, 23));
    check.Result.Passed = check.Result.Verdict == THZ800RangeVerdict::Accepted
        || check.Result.Verdict == THZ800RangeVerdict::AcceptedWithWarning;
    return check;
}

THZ800DownloadCheck HZ800MoveDownloadToMillibar(TParameterItems& Items, const QList<int>& Sent)
{
    THZ800DownloadCheck move;
    const THZ800DownloadPair pair = HZ800DownloadPair(Items, Sent);
    move.Result.Missing = pair.Missing;
    move.Unknown = pair.Unknown;
    if (pair.Missing || pair.Unknown)
        return move;
    move.Result.Passed = true;
    if (!pair.FromSet)
        return move;
    Items.BeginUpdate();
    for (const auto& [from, to, value] : { std::tuple { 0, 2, pair.Low }, std::tuple { 1, 3, pair.High } }) {
        Items.SetPValue(to, static_cast<float>(value));
        MarkForSending(Items, to);
        if (!Sent.contains(from))
            continue;
        if (TParameterItem* item = Items.GetItemByPID(from)) {
            if (HZ800P10CodeOfUnitCode(item->GetValueUnitDimCode()) && LoadedFromSet(*item))
                DropUnitCode(*item);
            item->ValueChangeOKAndClearCheckedState();
            item->SetCheckedForDownloadUpload(false);
        }
        move.Result.Moved.emplace_back(from, to);
    }
    Items.EndUpdate();
    return move;
}

std::map<int, float> HZ800MillibarHeld(const TParameterItems& Items)
{
    std::map<int, float> held;
    for (const int millibar : { 2, 3 })
        if (float value = 0; Items.GetPValue(millibar, value) >= 0)
            held[millibar] = value;
    return held;
}

QList<int> HZ800WaitingAssignments(const TParameterItems& Items)
{
    QList<int> waiting;
    for (const int assignment : { 0, 1 })
        if (const TParameterItem* item = Items.GetItemByPID(assignment);
            item && TParameterTransfer::IsUnsentEdit(*item))
            waiting.append(assignment);
    return waiting;
}

namespace {

// The millibar parameter a move filled goes back to the value it held before (where given): unticked and no
// change of the user's, so it is never offered on its own.
void PutBackMillibar(TParameterItem& Derived, const std::map<int, float>& HeldBefore)
{
    Derived.BeginUpdate();
    if (const auto held = HeldBefore.find(Derived.GetParameterNumberID()); held != HeldBefore.end())
        Derived.SetValue(held->second);
    Derived.SetValueChanged(false);
    Derived.SetChecked(false);
    Derived.SetCheckedForDownloadUpload(false);
    Derived.EndUpdate();
}

} // namespace

std::vector<int> HZ800UndoMove(TParameterItems& Items, const std::vector<std::pair<int, int>>& Moved,
    const std::map<int, float>& HeldBefore, const QList<int>& WaitingBefore)
{
    std::vector<int> waiting;
    for (const auto& [assignment, millibar] : Moved) {
        if (TParameterItem* derived = Items.GetItemByPID(millibar))
            PutBackMillibar(*derived, HeldBefore);
        TParameterItem* typed = Items.GetItemByPID(assignment);
        if (!typed || !WaitingBefore.contains(assignment))
            continue;
        TParameterTransfer::MarkUnsentEdit(*typed);
        waiting.push_back(assignment);
    }
    return waiting;
}

std::vector<std::pair<int, int>> HZ800GiveBackMovedAssignments(TParameterItems& Items,
    const QList<TParameterItem*>& NotKept, const std::vector<std::pair<int, int>>& Moved,
    const std::map<int, float>& HeldBefore, TWriteSessionRecord& Session)
{
    std::vector<std::pair<int, int>> given;
    for (const TParameterItem* sent : NotKept)
        for (const auto& [assignment, millibar] : Moved) {
            TParameterItem* typed = Items.GetItemByPID(assignment);
            TParameterItem* derived = Items.GetItemByPID(millibar);
            if (!typed || derived != sent)
                continue;
            TParameterTransfer::MarkUnsentEdit(*typed, sent->GetStatus());
            Session.HandBack(assignment, millibar);
            PutBackMillibar(*derived, HeldBefore);
            given.emplace_back(assignment, millibar);
        }
    return given;
}

QString HZ800MissingParameterLog(int Number)
{
    return QStringLiteral("Settings not sent: parameter P%1 is missing from the device's parameter list")
        .arg(Number, 2, 10, QLatin1Char('0'));
}

QString HZ800UnknownParameterLog(int Number)
{
    return QStringLiteral("Settings not sent: the device's value of parameter P%1 was not read")
        .arg(Number, 2, 10, QLatin1Char('0'));
}
