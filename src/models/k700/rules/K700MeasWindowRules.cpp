/*
 * Turns the measurement block into the texts and flags the measurement window shows, and describes
 * the trend window's extra axes and series as constant tables. The look of the primary value is
 * decided first, and the hint follows from it. Each series names its axis by position, so the two
 * trend tables must be changed together.
 */
#include "models/k700/rules/K700MeasWindowRules.h"

#include "hart/HARTNetworkTypes.h"
#include "models/k700/engine/THART_VtlK700MeasBlock.h"
#include "platform/SysUtils.h"

#include <QCoreApplication>

TK700PVLook K700PVLook(bool aSimulationActive, bool aPVValid)
{
    if (aSimulationActive)
        return TK700PVLook::Simulated;
    return aPVValid ? TK700PVLook::Measured : TK700PVLook::NotValid;
}

QString K700PVHint(TK700PVLook aLook)
{
    // There is no default label, so a compiler can point out a look added later without a hint.
    switch (aLook) {
    case TK700PVLook::Simulated:
        return QCoreApplication::translate("K700MeasWindowRules",
            "Simulation mode active!\r\nThe displayed value is the value given by the simulation (not a real "
            "measured value)!");
    case TK700PVLook::NotValid:
        return QCoreApplication::translate("K700MeasWindowRules", "Value not valid!");
    case TK700PVLook::Measured:
        break;
    }
    return {};
}

TK700MeasRows K700MeasRowsOf(const THART_VtlK700MeasBlock& aBlock)
{
    // The rows are a copy taken at the moment of the call; later changes in the block need a new
    // call.
    TK700MeasRows rows;
    rows.PrimaryValue = Format(QStringLiteral("%0.3f %s"), { double(aBlock.GetPV()), aBlock.GetPVUnit() });
    rows.Current = Format(QStringLiteral("%f mA"), { double(aBlock.GetCurrent()) });
    rows.Level = Format(QStringLiteral("%0.3f %s"), { double(aBlock.GetLEV()), aBlock.GetLEVunit() });
    rows.Totalisers = Format(
        QStringLiteral("TOT1: %0.3f; TOT2: %0.3f %s"), { aBlock.GetTOT1(), aBlock.GetTOT2(), aBlock.GetTOTunit() });
    rows.Status = aBlock.GetStatusStateInStr();
    rows.Mode = aBlock.GetModeStateInStr();
    rows.Relay = aBlock.GetRelayStateInStr();
    rows.RelayPresent = aBlock.GetRelayPresent();
    return rows;
}

bool K700ShowsNoAnswer(int aPollingState, bool aDeviceErrorMode)
{
    // The polling state alone is not enough: outside device error mode, states 5 and 6 show
    // nothing special.
    return aDeviceErrorMode && (aPollingState == 5 || aPollingState == 6);
}

QString K700NoAnswerText()
{
    return QCoreApplication::translate("K700MeasWindowRules", "No Answer!");
}

bool K700TrendTakesSample(int aPollingProgressState)
{
    return PollingStepAnswered(aPollingProgressState);
}

const std::array<TK700TrendAxisRow, 3>& K700TrendAxes()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The titles are only marked for translation and still have to be translated when used.
    static const std::array<TK700TrendAxisRow, 3> axes { {
        { "Level_Axis", QT_TRANSLATE_NOOP("K700MeasWindowRules", "LEV"), false, -55, 0.0001 },
        { "TOT_Axis", QT_TRANSLATE_NOOP("K700MeasWindowRules", "TOT1"), false, -110, 0.1 },
        { "Ampl_Axis", QT_TRANSLATE_NOOP("K700MeasWindowRules", "Echo-Amplitude"), true, -55, 0.1 },
    } };
    return axes;
}

const std::array<TK700TrendSeriesRow, 3>& K700TrendSeries()
{
    // The third field is the index into K700TrendAxes, here 0, 1 and 2. The colours have blue in
    // the top byte, so 0xFF0000 is blue, not red.
    static const std::array<TK700TrendSeriesRow, 3> series { {
        { "Series_Level", QT_TRANSLATE_NOOP("K700MeasWindowRules", "LEV"), 0, 0, 0xFF0000 },
        { "Series_TOT1", QT_TRANSLATE_NOOP("K700MeasWindowRules", "TOT1"), 1, K700TotaliserPollingItem, 0x800000 },
        { "Series_Ampl", QT_TRANSLATE_NOOP("K700MeasWindowRules", "Echo-Amplitude"), 2, K700EchoAmplitudePollingItem,
            0x000000 },
    } };
    return series;
}
