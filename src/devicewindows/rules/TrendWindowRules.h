#pragma once
// The trend window's decisions without widgets: which archive controls are usable, the free-space
// checks, the series menu's shortcuts and the horizontal auto scroll.

#include <QKeySequence>

#include <cstdint>
#include <utility>

// What the archive controls allow in a state of the window.
struct TTrendArchiveControls {
    bool SaveTrendEnabled = false;
    // The archive settings, the "Browse..." button, the field list and "Clear Diagram".
    bool SettingsEnabled = false;
    // Start, Stop and the "Recording" menu.
    bool RecordingEnabled = false;
    bool StartChecked = false;
    bool StopChecked = false;
};
TTrendArchiveControls TrendArchiveControls(bool Recording, bool Saving, bool HasSample);

// The disk holds less than the header and five records: time to warn. Unknown (negative) is never low.
bool TrendFreeSpaceIsLow(int64_t FreeSpace, int64_t HeaderLength, int64_t RecordSize);
// The disk holds Records more records after the header; an unknown free space does not stop the writer
// (opening or writing the file reports a real failure).
bool TrendFreeSpaceIsEnough(int64_t FreeSpace, int64_t HeaderLength, int64_t RecordSize, int64_t Records);

// Shift with the digit of series 0 to 9, Shift with 'A' to 'Z' for series 10 to 35, none beyond.
QKeySequence TrendSeriesShortcut(int SeriesIndex);

// The bottom axis range that shows the newest sample (NewestX) one second before the right edge, keeping
// the visible width.
std::pair<double, double> TrendAutoScrollRange(double NewestX, double Minimum, double Maximum);
