#include "models/hz800/HZ800AssignmentsForDevice.h"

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
    // A device value the check needs and the device did not give (its unit while an edit of it waits unsent):
    // the user is told why nothing goes, so that a load is never taken for done.
    if (Unknown) {
        LogWarning(HZ800UnknownParameterLog(*Unknown));
        UserDialogs().MessageDlg(HZ800UnknownParameterLog(*Unknown), TMsgDlgType::mtError, { TMsgDlgBtn::mbOK });
        return false;
    }
    float p22 = 0;
    Items.GetPValue(HZ800Param::MinimumSpanError, p22);
    const QString message = HZ800RangeMessage(Range.Verdict, p22);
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
    if (!SayRangeVerdict(
            Items, HZ800CheckOutputRangeOfHolder(Items, Low4mA, High20mA, P10Value), std::nullopt, LogWarning))
        return step;
    const THZ800CheckResult move = HZ800MoveOutputsToMillibar(Items);
    if (move.Missing)
        LogWarning(HZ800MissingParameterLog(*move.Missing));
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
                                       : HZ800UnknownParameterLog(*move.Unknown));
    step.Passed = move.Result.Passed;
    step.Moved = move.Result.Moved;
    return step;
}
