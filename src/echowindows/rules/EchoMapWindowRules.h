#pragma once
// The echo map window and frame of the echo-map models, without widgets: where the bars rise from, the
// distance range, bar labels, the noise band, the list rows and the name a save writes.

#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

// The bars' origin for the smallest amplitude of the table (0 or below): 5 % below a negative one (above
// it on an inverted axis) while offsetting is on; 0 otherwise, also when no amplitude is negative.
double EchoMapBarOrigin(double Smallest, bool OffsetingOn, bool Inverted);

// 0 to twice the farthest echo; a usable range when there is none or it is at 0.
std::pair<double, double> EchoMapDistanceRange(std::optional<double> Farthest);

// A bar's label: distance (whole millimetres for unit code 49, else three decimals) with its unit, the
// amplitude with one decimal and its unit; the selected peak says so on a last line.
QString EchoMapBarLabel(double Distance, const QString& DistanceUnit, int DistanceUnitCode, double Amplitude,
    const QString& AmplitudeUnit, bool SelectedPeak, const QString& SelectedPeakText);

// The noise band's corner (distance, amplitude) for a table with a selected peak and a positive
// signal-to-noise ratio; none (the band is emptied) otherwise.
std::optional<std::pair<double, double>> EchoMapNoiseBand(
    bool HasItems, int SelectedPeakIndex, double SelectedAmplitude, double SignalNoiseRatio, double MaxDistance);

struct TEchoMapRow {
    QString Caption;
    // Distance, unit, amplitude, unit, status and "*" for the selected peak; empty for an invalid item.
    QStringList SubItems;
    bool Bold = false;
};
TEchoMapRow EchoMapListRow(int NoIndex, bool Valid, double Distance, const QString& DistanceUnit, double Amplitude,
    const QString& AmplitudeUnit, const QString& Status, bool SelectedPeak);

// The chosen name with its extension replaced: ".csv" for the CSV filter, ".map" otherwise.
QString EchoMapSaveFileName(const QString& Chosen, bool CsvFilter);
