/*
 * Checks the output assignments P00 and P01 and moves them into P02 and P03, the millibar
 * parameters the device takes. Edits in the window go through HZ800CheckOutputRangeOfHolder and
 * HZ800MoveOutputsToMillibar; a loaded set goes through HZ800CheckDownloadRange and
 * HZ800MoveDownloadToMillibar, which share HZ800DownloadPair. The moves find both values before
 * writing either, so a refused move changes nothing. To take a move back, its Moved pairs are
 * needed together with the HZ800MillibarHeld and HZ800WaitingAssignments snapshots made before it.
 */
#include "HZ800UploadChecks.h"

#include "HZ800Units.h"

#include "devicewindows/rules/RowValues.h"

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

// Tests only that the row exists; a listed row without a value passes here and is caught by
// RowsWithoutValue.
std::optional<int> FirstMissing(const TParameterItems& Items, std::initializer_list<int> Numbers)
{
    for (int number : Numbers)
        if (!Items.GetItemIsExist(number))
            return number;
    return std::nullopt;
}

// The value of Number as this window has it: none for a row it has not read, one refused or sent as no
// number (RowValue). Nothing is checked, moved or sent on a value the device did not give this window.
std::optional<double> ValueOf(const TParameterItems& Items, int Number)
{
    return RowValue(Items, Number);
}

// Keeps the order of Numbers, so FirstWithoutValue reports the first one listed.
QList<int> RowsWithoutValue(const TParameterItems& Items, std::initializer_list<int> Numbers)
{
    QList<int> rows;
    for (int number : Numbers)
        if (!ValueOf(Items, number))
            rows.append(number);
    return rows;
}

std::optional<int> FirstWithoutValue(const TParameterItems& Items, std::initializer_list<int> Numbers)
{
    const QList<int> rows = RowsWithoutValue(Items, Numbers);
    return rows.isEmpty() ? std::nullopt : std::optional<int>(rows.first());
}

bool MarkedForSending(const TParameterItems& Items, int Number)
{
    return Items.GetPCheckedState(Number);
}

// Sending is marked in two places, the list's checked state and the item's own transfer flag, and
// the two are set together. The moves clear both on the assignment they replace.
void MarkForSending(TParameterItems& Items, int Number)
{
    Items.SetPCheckedState(Number, true);
    if (TParameterItem* item = Items.GetItemByPID(Number))
        item->SetCheckedForDownloadUpload(true);
}

// The factor to millibar of the unit an assignment is held in: its own unit code where that is one of the
// P10 units, else the unit of P10 (code P10Code); none when it names no unit and P10 gives no value.
std::optional<double> FactorOfHeldUnit(const TParameterItems& Items, int Number, std::optional<int> P10Code)
{
    const TParameterItem* item = Items.GetItemByPID(Number);
    // The row's own unit wins over P10: a value held in unit code 241 is code 5 and gets 98.0665,
    // even while P10 reads 0. Unit code 0 belongs to no row, so it falls through to P10.
    if (const std::optional<int> held = item ? HZ800P10CodeOfUnitCode(item->GetValueUnitDimCode()) : std::nullopt)
        return HZ800FactorToMillibar(*held);
    if (!P10Code)
        return std::nullopt;
    return HZ800FactorToMillibar(*P10Code);
}

// The code of a P10 value as the device takes it: its whole value; -1 for none.
int P10Code(double P10)
{
    // The finite and size tests come first because converting a number outside the int range is
    // undefined. The fraction is cut off, not rounded: 3.9 gives 3.
    return std::isfinite(P10) && std::fabs(P10) < 1e6 ? static_cast<int>(P10) : -1;
}

// The code of P10 as this window has it; none while P10 gives no value.
std::optional<int> TruncatedP10(const TParameterItems& Items)
{
    const std::optional<double> p10 = ValueOf(Items, 10);
    // No value and an unusable value stay apart: the first gives nullopt, the second -1 from
    // P10Code.
    if (!p10)
        return std::nullopt;
    return P10Code(*p10);
}

} // namespace

// Chooses the P10 an assignment belongs to. A value still held from the device goes with the P10
// the device gave, and any other with the P10 now in the window. If the device gave P00 as 100
// under P10 = 0 and the user then picks 1, the untouched 100 remains millibar and is not read as
// psi.
std::optional<int> HZ800P10OfAssignment(const TParameterItems& Items, int Number)
{
    const TParameterItem* item = Items.GetItemByPID(Number);
    if (item && TParameterTransfer::HoldsDeviceValue(*item)) {
        const TParameterItem* p10 = Items.GetItemByPID(10);
        const std::optional<float> given = p10 ? p10->DeviceWordNumber() : std::nullopt;
        return given ? std::optional<int>(P10Code(*given)) : std::nullopt;
    }
    return TruncatedP10(Items);
}

namespace {

// The sensor's range (P20 to P23) as this window has it, for the verdict on Low and High in millibar.
THZ800RangeVerdict VerdictAgainstSensor(const TParameterItems& Items, double Low, double High)
{
    // The four values are dereferenced without a test, so callers first make sure that
    // RowsWithoutValue returns an empty list for P20 to P23.
    return HZ800CheckOutputRange(
        Low, High, *ValueOf(Items, 20), *ValueOf(Items, 21), *ValueOf(Items, 22), *ValueOf(Items, 23));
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
    // Stricter than ValueOf: a row that has a value, but not one the device gave, counts as none.
    if (!item || !TParameterTransfer::IsDeviceValue(*item))
        return std::nullopt;
    return ValueOf(Items, Number);
}

void DropUnitCode(TParameterItem& Item)
{
    // With unit code 0 the row names no P10 unit, so FactorOfHeldUnit falls back to P10 from here
    // on.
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
    // Absolute differences let an inverted output, with 4 mA above 20 mA, be measured like a
    // straight one. P22 and P23 are used as fractions of full scale: with a range of 0 to 1000,
    // P22 0.05 and P23 0.1, a span of 40 is too small, 80 brings the warning and 200 is accepted.
    // A span exactly at a limit passes that limit.
    const double span = std::fabs(High - Low);
    const double fullScale = std::fabs(P21 - P20);
    if (span < fullScale * P22)
        return THZ800RangeVerdict::SpanTooSmall;
    if (span < fullScale * P23)
        return THZ800RangeVerdict::AcceptedWithWarning;
    return THZ800RangeVerdict::Accepted;
}

// Both span texts quote P22, the warning too, although crossing P23 is what brings it about. An
// accepted range has an empty text.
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

// Judges the pair shown in the window without changing the rows. Low4mA and High20mA are the
// numbers used; P00 and P01 are only asked whether they have a value. Each early return leaves its
// reason in Missing, Unknown or RangeNotRead, and the verdict is set only once all of these are
// clear.
THZ800CheckResult HZ800CheckOutputRangeOfHolder(
    const TParameterItems& Items, double Low4mA, double High20mA, int P10Value)
{
    THZ800CheckResult result;
    result.Missing = FirstMissing(Items, { 20, 21, 22, 23 });
    if (result.Missing)
        return result;
    // The frame's values are the rows' (the device's, or the user's edits): a row without one has none there.
    result.Unknown = FirstWithoutValue(Items, { 0, 1 });
    if (result.Unknown)
        return result;
    result.RangeNotRead = RowsWithoutValue(Items, { 20, 21, 22, 23 });
    if (!result.RangeNotRead.isEmpty())
        return result;
    // P20 to P23 are compared in millibar, so both ends are converted first: with P10Value 2, a 20
    // mA value of 10000 mmH2O is judged as 980.665.
    const double factor = HZ800FactorToMillibar(P10Value);
    result.Verdict = VerdictAgainstSensor(Items, Low4mA * factor, High20mA * factor);
    result.Passed
        = result.Verdict == THZ800RangeVerdict::Accepted || result.Verdict == THZ800RangeVerdict::AcceptedWithWarning;
    return result;
}

bool HZ800AssignmentsGo(const TParameterItems& Items)
{
    // One ticked end is enough, because the move sends both ends as a pair.
    return MarkedForSending(Items, 0) || MarkedForSending(Items, 1);
}

// Works on ticked rows that a loaded set applied and that still name a P10 unit. A second call
// finds unit code 0 and returns false, so repeating it does no harm.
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

// Replaces P00 and P01 by P02 and P03 for sending. It works in two passes: the first finds both
// millibar values and may refuse, the second writes. Merging them could leave P02 written when P01
// turns out to have no value.
THZ800CheckResult HZ800MoveOutputsToMillibar(TParameterItems& Items)
{
    THZ800CheckResult result;
    result.Missing = FirstMissing(Items, { 0, 1, 2, 3, 10 });
    if (result.Missing)
        return result;
    // Nothing to send is a success with an empty Moved list, so callers must not take Passed as a
    // sign that rows were changed.
    if (!HZ800AssignmentsGo(Items)) {
        result.Passed = true;
        return result;
    }
    // The device takes the pair: both ends need a value this window has, each in a unit it knows.
    std::map<int, double> millibar;
    for (const int from : { 0, 1 }) {
        const std::optional<double> value = ValueOf(Items, from);
        // The unit is found for each end separately, since one may still be the device's value
        // while the other was edited under a new P10.
        const std::optional<double> factor = FactorOfHeldUnit(Items, from, HZ800P10OfAssignment(Items, from));
        if (!value || !factor) {
            // Names the parameter at fault: the assignment when it has no value, P10 when the
            // value is there but its unit is not known.
            result.Unknown = value ? 10 : from;
            return result;
        }
        millibar[from] = *value * *factor;
    }
    result.Passed = true;
    Items.BeginUpdate();
    for (const auto& [from, to] : { std::pair { 0, 2 }, std::pair { 1, 3 } }) {
        Items.SetPValue(to, static_cast<float>(millibar.at(from)));
        // The assignment loses its marks so that only its millibar twin is sent. Both pairs go
        // into Moved, even if just one end was ticked.
        Items.SetPChangedOKAndClearCheckedState(from);
        if (TParameterItem* item = Items.GetItemByPID(from))
            item->SetCheckedForDownloadUpload(false);
        MarkForSending(Items, to);
        result.Moved.emplace_back(from, to);
    }
    Items.EndUpdate();
    return result;
}

// Finds the millibar pair as it will stand after the download: an end listed in Sent is converted
// from the set, the other is the P02 or P03 the device last gave. If only P01 is sent, as 10 with
// P10 = 3, High becomes about 298.907 and Low is the device's P02.
THZ800DownloadPair HZ800DownloadPair(const TParameterItems& Items, const QList<int>& Sent)
{
    THZ800DownloadPair pair;
    pair.Missing = FirstMissing(Items, { 2, 3 });
    if (pair.Missing)
        return pair;
    pair.FromSet = Sent.contains(0) || Sent.contains(1);
    std::optional<int> code;
    if (pair.FromSet) {
        // The set's assignments are in the unit of the set's P10, or of the one the device holds.
        pair.Missing = FirstMissing(Items, { 0, 1, 10 });
        if (pair.Missing)
            return pair;
        // A P10 that travels with the set decides its unit. Otherwise only a P10 the device gave
        // will do, since an unsent edit of P10 would not be in force on the device.
        if (Sent.contains(10)) {
            code = TruncatedP10(Items);
            if (!code) {
                pair.Unknown = 10;
                return pair;
            }
        } else if (const std::optional<double> p10 = DeviceValue(Items, 10))
            code = P10Code(*p10);
        else {
            pair.Unknown = 10;
            return pair;
        }
    }
    // Index 0 fills Low and index 1 High; the millibar twin of an assignment is its number + 2.
    double* ends[] = { &pair.Low, &pair.High };
    for (const int number : { 0, 1 }) {
        if (Sent.contains(number)) {
            const TParameterItem* item = Items.GetItemByPID(number);
            // For a row the set applied, the code found above overrides the unit the row names,
            // which may stem from an earlier reply. The item can be dereferenced because P00 and
            // P01 were checked to exist.
            const std::optional<double> factor = LoadedFromSet(*item) && code
                ? std::optional<double>(HZ800FactorToMillibar(*code))
                : FactorOfHeldUnit(Items, number, code);
            const std::optional<double> value = ValueOf(Items, number);
            if (!value || !factor) {
                pair.Unknown = value ? 10 : number;
                return pair;
            }
            *ends[number] = *value * *factor;
        } else if (const std::optional<double> millibar = DeviceValue(Items, number + 2)) {
            *ends[number] = *millibar;
        } else {
            pair.Unknown = number + 2;
            return pair;
        }
    }
    return pair;
}

// Judges the same pair that HZ800MoveDownloadToMillibar writes, as both take it from
// HZ800DownloadPair, and leaves Items unchanged. Trouble with the pair is reported ahead of
// trouble with the sensor range.
THZ800DownloadCheck HZ800CheckDownloadRange(const TParameterItems& Items, const QList<int>& Sent)
{
    THZ800DownloadCheck check;
    const THZ800DownloadPair pair = HZ800DownloadPair(Items, Sent);
    check.Result.Missing = pair.Missing ? pair.Missing : FirstMissing(Items, { 20, 21, 22, 23 });
    check.Unknown = pair.Unknown;
    if (check.Result.Missing || check.Unknown)
        return check;
    check.Result.RangeNotRead = RowsWithoutValue(Items, { 20, 21, 22, 23 });
    if (!check.Result.RangeNotRead.isEmpty())
        return check;
    check.Result.Verdict = VerdictAgainstSensor(Items, pair.Low, pair.High);
    check.Result.Passed = check.Result.Verdict == THZ800RangeVerdict::Accepted
        || check.Result.Verdict == THZ800RangeVerdict::AcceptedWithWarning;
    return check;
}

THZ800DownloadCheck HZ800MoveDownloadToMillibar(TParameterItems& Items, const QList<int>& Sent)
{
    THZ800DownloadCheck move;
    // The pair is worked out before the first write, because the loop below overwrites P02 and P03
    // and clears the marks it was derived from.
    const THZ800DownloadPair pair = HZ800DownloadPair(Items, Sent);
    move.Result.Missing = pair.Missing;
    move.Unknown = pair.Unknown;
    if (pair.Missing || pair.Unknown)
        return move;
    move.Result.Passed = true;
    // A set without P00 and P01 passes with nothing moved, and P02 and P03 keep their values.
    if (!pair.FromSet)
        return move;
    Items.BeginUpdate();
    // Both millibar values are written and marked even when the set brings one assignment; the
    // other end is then the device's own value again. Only an assignment in Sent is unticked and
    // recorded.
    for (const auto& [from, to, value] : { std::tuple { 0, 2, pair.Low }, std::tuple { 1, 3, pair.High } }) {
        Items.SetPValue(to, static_cast<float>(value));
        MarkForSending(Items, to);
        if (!Sent.contains(from))
            continue;
        if (TParameterItem* item = Items.GetItemByPID(from)) {
            // Has to come before the marks are cleared: LoadedFromSet looks at the tick, so
            // afterwards the row would no longer be recognised and would keep its old unit code.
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

// Take this snapshot before a move, which overwrites P02 and P03. A negative result of GetPValue
// leaves the number out of the map, and putting back then does not touch that value.
std::map<int, float> HZ800MillibarHeld(const TParameterItems& Items)
{
    std::map<int, float> held;
    for (const int millibar : { 2, 3 })
        if (float value = 0; Items.GetPValue(millibar, value) >= 0)
            held[millibar] = value;
    return held;
}

// Also to be taken before the move, since the move clears the marks by which an unsent edit is
// recognised.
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
    // The marks are cleared after SetValue, so that none set by writing the value remain.
    Derived.SetValueChanged(false);
    Derived.SetChecked(false);
    Derived.SetCheckedForDownloadUpload(false);
    Derived.EndUpdate();
}

} // namespace

// Reverses a whole move. Each millibar row in Moved is put back, but an assignment is marked as an
// edit again only if it was one before. With Moved holding 0 to 2 and 1 to 3 and WaitingBefore
// holding 0, both P02 and P03 go back, while only P00 is marked and returned.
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

// Reverses a move only for the millibar rows in NotKept, so a pair whose other half was kept by
// the device is not disturbed. Rows are matched by address, which means NotKept must point into
// this same Items. The pairs given back are returned.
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
            // Here sent and derived are the same row, so its status is passed to the assignment
            // before PutBackMillibar resets that row.
            TParameterTransfer::MarkUnsentEdit(*typed, sent->GetStatus());
            // The device may hold the assignment sent: a change dropped later leaves it not read.
            if (Session.Outcome(millibar) == TWriteOutcome::Unknown)
                typed->DeviceWordNotRead(sent->GetStatus());
            // The outcome is looked up under the millibar number above, so the record is handed to
            // the assignment only after that question.
            Session.HandBack(assignment, millibar);
            PutBackMillibar(*derived, HeldBefore);
            given.emplace_back(assignment, millibar);
        }
    return given;
}

QString HZ800MissingParameterLog(int Number)
{
    // Pads the number to two digits, so 2 is written as P02.
    return QStringLiteral("Settings not sent: parameter P%1 is missing from the device's parameter list")
        .arg(Number, 2, 10, QLatin1Char('0'));
}

// Expects at least one number. A single one gets the singular sentence; 20 and 21 are joined as
// "P20, P21" in the plural one.
QString HZ800UnknownParameterLog(const QList<int>& Numbers)
{
    QStringList names;
    for (const int number : Numbers)
        names << QStringLiteral("P%1").arg(number, 2, 10, QLatin1Char('0'));
    if (names.size() == 1)
        return QStringLiteral("Settings not sent: the device's value of parameter %1 was not read").arg(names.first());
    return QStringLiteral("Settings not sent: the device's values of parameters %1 were not read")
        .arg(names.join(QStringLiteral(", ")));
}
