#pragma once
// The echo file viewer's arithmetic over a recording, without widgets: the microvolt curve of the echo map,
// the search of each echo's peak sample, the threshold staircase and the distance ranges. Every value that
// comes from a file is checked before it is turned into an integer: a value that is not finite or does not
// fit gives no gain, no peak or no staircase for that item.

#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

// Trunc(Value) when Value is finite and fits in [Min, Max]; none otherwise.
std::optional<int64_t> EchoViewerCheckedTrunc(double Value, int64_t Min, int64_t Max);

// The distance gain in A/D increments of sample Index under the code curve that parameter 98 names;
// 0 without the parameter or for a value that is not a usable code number.
uint16_t EchoViewerDistanceGain(int Index, std::optional<double> P98);
// The distance gains of samples 0 to Count - 1 as EchoViewerDistanceGain gives them; empty when every one
// is 0 for want of a usable code number (a sample beyond the gains has none).
std::vector<uint16_t> EchoViewerDistanceGains(int Count, std::optional<double> P98);

// The microvolt value of an A/D sample: the sample less its distance gain when it stays above the gain
// plus the curve's smallest sample (else that smallest sample), through the A/D-to-microvolt table.
double EchoViewerMicrovolt(uint16_t AD, uint16_t Gain, uint16_t MinAD, double Divider);

// The sample that carries the echo at Distance, for samples OneSampleDistance apart: the first strictly
// largest A/D value within five samples either side. None when the one-sample distance is 0 or not usable,
// the distance is not usable, or every sample of the window is 0.
std::optional<int> EchoViewerFindPeakSample(const std::vector<uint16_t>& AD, double Distance, double OneSampleDistance);

// The staircase of the threshold parameters: start level, step height, step length in samples and floor.
struct TEchoViewerStaircase {
    int Start = 0;
    int StepHeight = 0;
    int StepLength = 1;
    int Floor = 0;
    // Parameter 82 asks for proximity measurement: the start level was lowered to 87.5 %.
    bool Proximity = false;

    bool operator==(const TEchoViewerStaircase&) const = default;
};

// From the threshold value (its first four characters are the digits A, B, C and D of its text) and
// parameters 67, 68 and 82. None when the text is shorter than four characters, one of them is not a digit,
// or a parameter is not finite or out of range.
std::optional<TEchoViewerStaircase> EchoViewerStaircaseOf(
    double ThresholdValue, double P67, double P68, std::optional<double> P82);

// The threshold value as text, in the general number format.
QString EchoViewerThresholdText(double ThresholdValue);

// Two lines over the same distances, as the chart takes them (a column of each coordinate).
struct TEchoViewerStaircaseLine {
    std::vector<double> X;
    // The threshold line (microvolts in line mode) and the same line in A/D increments.
    std::vector<double> Y;
    std::vector<double> AD;
};

// The staircase over the samples at distances X from the first one not below StartDistance. Gains holds the
// distance gain of each sample (none for a sample beyond it); CurvePoints is the number of points the echo
// map line holds. With LineMode the levels are drawn in microvolts (with the floor latch), else as A/D
// levels.
TEchoViewerStaircaseLine EchoViewerStaircaseLineOf(const std::vector<double>& X, const std::vector<uint16_t>& Gains,
    const TEchoViewerStaircase& Stairs, double StartDistance, int CurvePoints, bool LineMode, double Divider);

// Distance range of the viewer's chart: from 0 (the microvolt view) or from the smallest distance less 5 % of
// its size (the A/D view) to 1.2 times the largest. Without samples the echo list points drawn give the
// range; with none either the range is 0 to 1. The range is never empty.
std::pair<double, double> EchoViewerDistanceRange(
    std::optional<std::pair<double, double>> Samples, std::optional<double> EchoListMax, bool ADView);

// Distance as drawn: whole millimetres (unit code 49), otherwise three decimals.
double EchoViewerRoundDistance(double Distance, uint8_t UnitCode);

// The device types drawn in A/D increments; -1 draws nothing; every other type in microvolts.
enum class TEchoViewerView { None, Microvolt, AD };
TEchoViewerView EchoViewerViewOf(int32_t DevTypeID);
