/*
 * Computes what the echo map window draws and lists: bar origin, axis range, labels, noise band,
 * rows and the save name. Each function takes plain values and returns a finished result, with a
 * fallback where a value is missing or unusable.
 */
#include "echowindows/rules/EchoMapWindowRules.h"

#include "platform/ScreenFormat.h"

#include <QFileInfo>

#include <cmath>

double EchoMapBarOrigin(double Smallest, bool OffsetingOn, bool Inverted)
{
    // Written as a negation so that NaN, too, gives the origin 0.
    if (!OffsetingOn || !(Smallest < 0))
        return 0;
    // A smallest amplitude of -40 gives -42, or 42 on an inverted axis.
    return Inverted ? -1.05 * Smallest : 1.05 * Smallest;
}

std::pair<double, double> EchoMapDistanceRange(std::optional<double> Farthest)
{
    // A missing, infinite or NaN distance becomes 0, and the next line turns 0 or less into 1 so
    // the axis keeps a width. A farthest echo at 3.5 gives 0 to 7.
    const double high = Farthest && std::isfinite(*Farthest) ? 2 * *Farthest : 0;
    return { 0, high > 0 ? high : 1 };
}

QString EchoMapBarLabel(double Distance, const QString& DistanceUnit, int DistanceUnitCode, double Amplitude,
    const QString& AmplitudeUnit, bool SelectedPeak, const QString& SelectedPeakText)
{
    QString label = QStringLiteral("%1 %2\n%3 %4")
                        .arg(ScreenFixed(Distance, DistanceUnitCode == 49 ? 0 : 3), DistanceUnit)
                        .arg(ScreenFixed(Amplitude, 1), AmplitudeUnit);
    if (SelectedPeak)
        label += QStringLiteral("\n") + SelectedPeakText;
    return label;
}

std::optional<std::pair<double, double>> EchoMapNoiseBand(
    bool HasItems, int SelectedPeakIndex, double SelectedAmplitude, double SignalNoiseRatio, double MaxDistance)
{
    if (!HasItems || SelectedPeakIndex < 0 || !(SignalNoiseRatio > 0))
        return std::nullopt;
    // A peak of 60 with a ratio of 20 puts the band's edge at 40.
    return std::pair(MaxDistance, SelectedAmplitude - SignalNoiseRatio);
}

TEchoMapRow EchoMapListRow(int NoIndex, bool Valid, double Distance, const QString& DistanceUnit, double Amplitude,
    const QString& AmplitudeUnit, const QString& Status, bool SelectedPeak)
{
    TEchoMapRow row;
    // Pads to two digits: 7 shows as "07", 100 stays "100".
    row.Caption = QStringLiteral("%1").arg(NoIndex, 2, 10, QLatin1Char('0'));
    // An invalid item keeps its number alone and is not bold, even as the selected peak.
    if (!Valid)
        return row;
    row.SubItems = { ScreenFixed(Distance, 6), DistanceUnit, ScreenFixed(Amplitude, 6), AmplitudeUnit, Status };
    if (SelectedPeak)
        row.SubItems << QStringLiteral("*");
    row.Bold = SelectedPeak;
    return row;
}

QString EchoMapSaveFileName(const QString& Chosen, bool CsvFilter)
{
    const QFileInfo info(Chosen);
    // Only the last extension and its dot are cut: "tank.1.map" saved as CSV becomes "tank.1.csv".
    const QString base
        = info.completeSuffix().isEmpty() ? Chosen : Chosen.left(Chosen.size() - info.suffix().size() - 1);
    return base + (CsvFilter ? QStringLiteral(".csv") : QStringLiteral(".map"));
}
