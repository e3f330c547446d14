/*
 * Answers the trend window's questions from plain values alone; no state is kept between calls.
 */
#include "devicewindows/rules/TrendWindowRules.h"

namespace {

constexpr int TrendRulesLowSpaceRecords = 5;
constexpr double TrendRulesSecond = 1.0 / 86400;

} // namespace

TTrendArchiveControls TrendArchiveControls(bool Recording, bool Saving, bool HasSample)
{
    TTrendArchiveControls controls;
    const bool busy = Recording || Saving;
    controls.SaveTrendEnabled = !busy && HasSample;
    controls.SettingsEnabled = !busy;
    // Depends on Saving only, so a running recording can still be stopped.
    controls.RecordingEnabled = !Saving;
    controls.StartChecked = Recording;
    controls.StopChecked = !Recording;
    return controls;
}

bool TrendFreeSpaceIsLow(int64_t FreeSpace, int64_t HeaderLength, int64_t RecordSize)
{
    // With a header of 100 and records of 50 bytes the limit is 350: 349 is low, 350 is not.
    return FreeSpace >= 0 && FreeSpace < HeaderLength + TrendRulesLowSpaceRecords * RecordSize;
}

bool TrendFreeSpaceIsEnough(int64_t FreeSpace, int64_t HeaderLength, int64_t RecordSize, int64_t Records)
{
    return FreeSpace < 0 || FreeSpace >= HeaderLength + Records * RecordSize;
}

QKeySequence TrendSeriesShortcut(int SeriesIndex)
{
    if (SeriesIndex >= 0 && SeriesIndex <= 9)
        return QKeySequence(Qt::SHIFT | static_cast<Qt::Key>(Qt::Key_0 + SeriesIndex));
    // Relies on Qt's consecutive letter codes: series 12 gives 'A' + 2, Shift+C.
    if (SeriesIndex >= 10 && SeriesIndex <= 35)
        return QKeySequence(Qt::SHIFT | static_cast<Qt::Key>(Qt::Key_A + SeriesIndex - 10));
    return {};
}

std::pair<double, double> TrendAutoScrollRange(double NewestX, double Minimum, double Maximum)
{
    // Axis values are in days, hence the second as 1/86400. Minimum and Maximum supply only the
    // width.
    const double maximum = NewestX + TrendRulesSecond;
    return { maximum - (Maximum - Minimum), maximum };
}
