/*
 * Turns the diagram's flags and values into action states, questions and label texts, keeping
 * nothing between calls. The threshold actions and Refresh take their busy reason from one helper,
 * so both name the same cause when the device cannot be asked. A threshold point's label is built
 * by the general point label, and both distance marks end in the same optional outcome line.
 */
#include "echowindows/rules/K700EchoDiagramRules.h"

#include "echo/TThresholdMapItem.h"
#include "echowindows/rules/EchoListFrameRules.h"
#include "platform/SysUtils.h"

#include <QCoreApplication>

namespace {
// The context string is the lookup key of the translations: with another one Qt finds no entry and
// returns the source text.
QString DiagramTr(const char* Text)
{
    return QCoreApplication::translate("TK700EchoListMapWForm", Text);
}
} // namespace

namespace {

// Why the device cannot be asked now.
QString diagramBusyReason(bool Polling)
{
    return Polling ? DiagramTr("Polling runs on this network: stop Polling first.")
                   : DiagramTr("The device is busy with another transfer or cannot be reached.");
}

} // namespace

TK700ThresholdActionStates K700ThresholdActionStatesOf(
    bool RefreshEnabled, bool AutoRefreshOn, bool EditingOn, bool HasStore, bool CanAddMaskPoint, bool Polling)
{
    TK700ThresholdActionStates states;
    states.Apply = RefreshEnabled && !AutoRefreshOn && EditingOn;
    // These four copy Apply, so a new condition on Apply reaches them too.
    states.Reset = states.Read = states.LoadFile = states.SaveFile = states.Apply;
    states.AddMaskPoint = states.AddMask
        = states.Apply && K700AddMaskActionsEnabled(EditingOn, HasStore, CanAddMaskPoint);
    // The tests mirror the three conditions of Apply, so a reason is set exactly when Apply is
    // off. Only the first cause is named: with Auto Refresh on and editing off, the user reads
    // about Auto Refresh.
    if (AutoRefreshOn)
        states.Reason = DiagramTr("Auto Refresh is on: stop it to apply, read or reset the threshold settings.");
    else if (!RefreshEnabled)
        states.Reason = diagramBusyReason(Polling);
    else if (!EditingOn)
        states.Reason = DiagramTr("Switch on \"Threshold Edit Enabled\" first.");
    return states;
}

TK700RefreshActionState K700RefreshActionStateOf(bool RefreshEnabled, bool AutoRefreshOn, bool Polling)
{
    if (AutoRefreshOn)
        return { false, EchoAutoRefreshRefreshesText() };
    if (!RefreshEnabled)
        return { false, diagramBusyReason(Polling) };
    return { true, DiagramTr("Refresh") };
}

bool K700AddMaskActionsEnabled(bool EditingOn, bool HasStore, bool CanAddMaskPoint)
{
    return EditingOn && HasStore && CanAddMaskPoint;
}

// An empty text is the sign that nothing need be asked, so callers test for it before showing a
// question.
QString K700DiscardThresholdEditsQuestion(bool EditsHeld)
{
    if (!EditsHeld)
        return {};
    return DiagramTr("The threshold settings were changed and are not applied to the device.\r\nDiscard the "
                     "threshold changes?");
}

QString K700UnsentThresholdEditsQuestion(bool EditsHeld)
{
    if (!EditsHeld)
        return {};
    return DiagramTr("The threshold settings changed!\r\nDownload the new threshold settings into the device?");
}

double K700BottomAxisIncrement(uint8_t DistUnitCode)
{
    return DistUnitCode == K700MillimetreUnitCode ? 1.0 : 0.001;
}

// The lines are parted by a bare carriage return. Distance 1250 in unit code 49 gives "1250",
// while 1.25 in another unit gives "1.250"; the amplitude has two decimals in both cases.
QString K700PointLabel(double Distance, const QString& DistUnit, double Amplitude, const QString& AmplUnit,
    uint8_t DistUnitCode, bool SelectedPeak)
{
    const QString format = DistUnitCode == K700MillimetreUnitCode ? QStringLiteral("%.0f %s\r%.2f %s")
                                                                  : QStringLiteral("%.3f %s\r%.2f %s");
    QString label = Format(format, { Distance, DistUnit, Amplitude, AmplUnit });
    if (SelectedPeak)
        label += QStringLiteral("\r") + DiagramTr("Selected peak");
    return label;
}

QString K700ThresholdPointLabel(const TThresholdMapItem& Item)
{
    return K700PointLabel(
        Item.GetDistValue(), Item.GetDistUnitStr(), Item.GetAmplValue(), Item.GetAmplUnitStr(), Item.GetDistUnitCode());
}

namespace {

// A mark's last line for a value the device did not keep: what became of it, in the words of the parameter's
// row, which name the outcome (not kept, unknown, not sent, or the device's refusal).
QString outcomeMarkLine(const QString& Status)
{
    // The line break belongs to the outcome, so a mark without a status gets no blank last line.
    return Status.isEmpty() ? QString() : QStringLiteral("\r") + Status;
}

} // namespace

// Parameter 5 with value 0.25 and unit "m" reads "(P05=0.250m)": the number is padded to two
// digits and the unit follows without a space.
QString K700ZeroLevelMarkText(int ParamNumber, double Value, const QString& Unit, const QString& Status)
{
    return DiagramTr("Zero-level Distance") + Format(QStringLiteral(" (P%.2d=%.3f"), { ParamNumber, Value }) + Unit
        + QStringLiteral(")") + outcomeMarkLine(Status);
}

QString K700DeadZoneMarkText(int ParamNumber, double Value, const QString& Unit, const QString& Status)
{
    return DiagramTr("Dead zone") + QStringLiteral("\r(") + DiagramTr("Min. Distance")
        + Format(QStringLiteral(", P%.2d=%.3f"), { ParamNumber, Value }) + Unit + QStringLiteral(")")
        + outcomeMarkLine(Status);
}
