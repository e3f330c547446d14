/*
 * Turns a device's identity and its measurement block into finished label texts, an LED colour and
 * a bar position. Both block functions take the time from the caller and build their strings
 * through the same small helpers, so equal inputs format alike in either window. No state is kept
 * between calls: a refresh builds a whole new set of texts from the block as it stands.
 */
#include "devicewindows/rules/MeasWindowTexts.h"

#include "hart/THART_GenericMeasBlock.h"
#include "hart/THART_VtlGenericMeasBlock.h"
#include "params/TDeviceIdentData.h"
#include "platform/SysUtils.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

namespace {

QString MeasTextsValueAndUnit(float Value, const QString& Unit)
{
    return Format(QStringLiteral("%0.3f %s"), { Value, Unit });
}

QString MeasTextsTime(TDateTime Now)
{
    return FormatDateTime(QStringLiteral("hh:nn:ss"), Now);
}

// The bar takes whole percents; a value that is no number (a device that reports NaN) leaves it empty
// instead of failing the refresh.
int MeasTextsBarPosition(float Percent)
{
    // Tested before the clamp because std::clamp hands NaN through, and converting NaN to int is
    // undefined. Infinities also end here as 0.
    if (!std::isfinite(Percent))
        return 0;
    // One thousand million fits a 32-bit int, so the cast below cannot overflow. This is no 0 to
    // 100 limit: 250 percent comes out as 250.
    const double clamped = std::clamp(static_cast<double>(Percent), -1.0e9, 1.0e9);
    return static_cast<int>(Round(clamped));
}

} // namespace

QString MeasWindowCaption(int NodeID, const TDeviceIdentData& Identity, const QString& Tag)
{
    return Format(QCoreApplication::translate("TGenericMeasWFormGenGraphic", "Node [%0.2d] - [%0.2x.%0.2x.%0.6x] %s"),
        { NodeID, Identity.GetFactoryID(), Identity.GetTypeID(), Identity.GetDevID(), Tag });
}

TMeasDeviceBoxTexts MeasDeviceBoxTexts(const TDeviceIdentData& Identity, const QString& Tag, const QString& Descriptor)
{
    // Filled by position, so the order must follow the struct's fields; all five are strings, and
    // a swapped pair would still compile.
    return {
        Format(QStringLiteral("%0.6x"), { Identity.GetDevID() }),
        Format(QStringLiteral("%0.4x"), { Identity.GetFactoryID() }),
        Format(QStringLiteral("%0.4x"), { Identity.GetTypeID() }),
        Tag,
        Descriptor,
    };
}

TWinColor PollingStateLedColor(int PollingState)
{
    // State 4 has no case and falls to clNone with the unlisted values.
    switch (PollingState) {
    case 1:
        return TWinColor::clYellow;
    case 2:
        return TWinColor::clGreen;
    case 3:
        return TWinColor::clLime;
    case 5:
    case 6:
        return TWinColor::clRed;
    default:
        return TWinColor::clNone;
    }
}

THARTGenericMeasTexts HARTGenericMeasTexts(const THART_GenericMeasBlock& Block, TDateTime Now)
{
    THARTGenericMeasTexts texts;
    texts.LastUpdate = MeasTextsTime(Now);
    texts.PV = MeasTextsValueAndUnit(Block.GetPV(), Block.GetPVUnit());
    texts.Current = Format(QStringLiteral("%f mA, %f %%"), { Block.GetCurrent(), Block.GetPercent() });
    texts.SV = MeasTextsValueAndUnit(Block.GetSV(), Block.GetSVUnit());
    texts.TV = MeasTextsValueAndUnit(Block.GetTV(), Block.GetTVUnit());
    texts.QV = MeasTextsValueAndUnit(Block.GetQV(), Block.GetQVUnit());
    return texts;
}

THARTVtlGenericMeasTexts HARTVtlGenericMeasTexts(const THART_VtlGenericMeasBlock& Block, TDateTime Now)
{
    THARTVtlGenericMeasTexts texts;
    // Read once, so that the level text, the bar and both range flags describe the same figure.
    const float percent = Block.GetLEVpercent();
    texts.LastUpdate = MeasTextsTime(Now);
    texts.PV = MeasTextsValueAndUnit(Block.GetPV(), Block.GetPVUnit());
    texts.Current = Format(QStringLiteral("%f mA"), { Block.GetCurrent() });
    texts.Level = Format(QStringLiteral("%0.4f %s; %f%%"), { Block.GetLEV(), Block.GetLEVunit(), percent });
    texts.LevelBarPosition = MeasTextsBarPosition(percent);
    texts.LevelBarText = Format(QStringLiteral("%0.2f%%"), { percent });
    // The negated form matters for NaN, where each comparison is false: both flags turn on while
    // the bar stays at 0. Exactly 100 leaves this one off, 100.5 turns it on.
    texts.Over100On = !(percent <= 100.0f);
    texts.Less0On = !(percent >= 0.0f);
    texts.Totalisers = Format(
        QStringLiteral("TOT1: %0.3f, TOT2: %0.3f %s"), { Block.GetTOT1(), Block.GetTOT2(), Block.GetTOTunit() });
    texts.Status = Block.GetStatusStateInStr();
    texts.Mode = Block.GetModeStateInStr();
    texts.RelayPresent = Block.GetRelayPresent();
    texts.Relay = Block.GetRelayStateInStr();
    return texts;
}
