#include "models/hz800/HZ800AssignmentsForDevice.h"

#include "devicewindows/rules/RowValues.h"
#include "models/hz800/rules/HZ800Parameters.h"
#include "models/hz800/rules/HZ800UploadChecks.h"
#include "params/TParameterItems.h"
#include "platform/UserDialogs.h"

namespace {

// The range check's verdict said to the user; a parameter it lacked logged. Whether the check passed.
bool SayRangeVerdict(const TParameterItems& Items, const THZ800CheckResult& Range, std::optional<int> Unknown,
    const std::function<void(const QString&)>& LogWarning)
{
    // A missing parameter used to drop the upload without a word: it is still not sent, but logged.
    if (Range.Missing) {
        LogWarning(HZ800MissingParameterLog(*Range.Missing));
        return false;
    }
    // Device values the check needs and the device did not give (an assignment, its unit while an edit of it
    // waits unsent, the sensor's range): the user is told why nothing goes, so that a load is never taken for
    // done.
    const QList<int> notRead = Unknown ? QList<int> { *Unknown } : Range.RangeNotRead;
    if (!notRead.isEmpty()) {
        LogWarning(HZ800UnknownParameterLog(notRead));
        UserDialogs().MessageDlg(HZ800UnknownParameterLog(notRead), TMsgDlgType::mtError, { TMsgDlgBtn::mbOK });
        return false;
    }
    const QString message = HZ800RangeMessage(Range.Verdict, RowValue(Items, HZ800Param::MinimumSpanError).value_or(0));
    if (!message.isEmpty())
        UserDialogs().MessageDlg(message,
            Range.Verdict == THZ800RangeVerdict::AcceptedWithWarning ? TMsgDlgType::mtWarning : TMsgDlgType::mtError,
            { TMsgDlgBtn::mbOK });
    return Range.Passed;
}

} // namespace

THZ800AssignmentsStep HZ800PrepareAssignmentsForDevice(TParameterItems& Items, double Low4mA, double High20mA,
    int P10Value, const std::function<void(const QString&)>& LogWarning)
{
    THZ800AssignmentsStep step;
    const THZ800CheckResult range = HZ800CheckOutputRangeOfHolder(Items, Low4mA, High20mA, P10Value);
    // An assignment, or a row of the sensor's range, the window was not given: a Send that carries neither
    // assignment leaves the device's pair as it is; one that carries one would derive P02 and P03 from it, or
    // send them unchecked, and sends nothing.
    if (!range.Missing && (range.Unknown || !range.RangeNotRead.isEmpty()) && !HZ800AssignmentsGo(Items)) {
        step.Passed = true;
        return step;
    }
    if (!SayRangeVerdict(Items, range, range.Unknown, LogWarning))
        return step;
    const THZ800CheckResult move = HZ800MoveOutputsToMillibar(Items);
    if (move.Missing)
        LogWarning(HZ800MissingParameterLog(*move.Missing));
    else if (move.Unknown)
        SayRangeVerdict(Items, move, move.Unknown, LogWarning);
    step.Passed = move.Passed;
    step.Moved = move.Moved;
    return step;
}

bool HZ800CheckAssignmentsForDownload(
    const TParameterItems& Items, const QList<int>& Sent, const std::function<void(const QString&)>& LogWarning)
{
    const THZ800DownloadCheck check = HZ800CheckDownloadRange(Items, Sent);
    return SayRangeVerdict(Items, check.Result, check.Unknown, LogWarning);
}

THZ800AssignmentsStep HZ800PrepareDownloadForDevice(
    TParameterItems& Items, const QList<int>& Sent, const std::function<void(const QString&)>& LogWarning)
{
    THZ800AssignmentsStep step;
    const THZ800DownloadCheck move = HZ800MoveDownloadToMillibar(Items, Sent);
    if (move.Result.Missing || move.Unknown)
        LogWarning(move.Result.Missing ? HZ800MissingParameterLog(*move.Result.Missing)
                                       : HZ800UnknownParameterLog({ *move.Unknown }));
    step.Passed = move.Result.Passed;
    step.Moved = move.Result.Moved;
    return step;
}
