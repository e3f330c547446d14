#include "models/hz800/HZ800AssignmentsForDevice.h"

#include "models/hz800/rules/HZ800Parameters.h"
#include "models/hz800/rules/HZ800UploadChecks.h"
#include "params/TParameterItems.h"
#include "platform/UserDialogs.h"

THZ800AssignmentsStep HZ800PrepareAssignmentsForDevice(TParameterItems& Items, double Low4mA, double High20mA,
    int P10Value, const std::function<void(const QString&)>& LogWarning)
{
    THZ800AssignmentsStep step;
    const THZ800CheckResult range = HZ800CheckOutputRangeOfHolder(Items, Low4mA, High20mA, P10Value);
    // A missing parameter used to drop the upload without a word: it is still not sent, but logged.
    if (range.Missing) {
        LogWarning(HZ800MissingParameterLog(*range.Missing));
        return step;
    }
    float p22 = 0;
    Items.GetPValue(HZ800Param::MinimumSpanError, p22);
    const QString message = HZ800RangeMessage(range.Verdict, p22);
    if (!message.isEmpty())
        UserDialogs().MessageDlg(message,
            range.Verdict == THZ800RangeVerdict::AcceptedWithWarning ? TMsgDlgType::mtWarning : TMsgDlgType::mtError,
            { TMsgDlgBtn::mbOK });
    if (!range.Passed)
        return step;
    const THZ800CheckResult move = HZ800MoveOutputsToMillibar(Items);
    if (move.Missing)
        LogWarning(HZ800MissingParameterLog(*move.Missing));
    step.Passed = move.Passed;
    step.Moved = move.Moved;
    return step;
}
