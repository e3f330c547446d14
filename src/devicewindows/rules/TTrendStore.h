#pragma once
// Every sample of a trend: one row per sample with its time stamp (TDateTime, milliseconds kept) and one
// value or null (NaN) per series, addressed by row index. A series added later reads null for the rows
// before it. The chart never holds the rows: it asks for a decimated view of the visible range (the
// smallest and largest value per pixel column, in time order), so drawing costs the same for a thousand
// samples as for a million.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

class TTrendStore {
public:
    static constexpr double Null = std::numeric_limits<double>::quiet_NaN();

    // Adds a series (a column); returns its index.
    int AddSeries();
    int SeriesCount() const { return static_cast<int>(FValues.size()); }
    // Appends a row with every value null; returns its index.
    int AddRow(double Time);
    void SetValue(int Row, int Series, double Value);
    int RowCount() const { return static_cast<int>(FTimes.size()); }
    double Time(int Row) const { return FTimes[static_cast<size_t>(Row)]; }
    // Null for a row or series that does not exist.
    double Value(int Row, int Series) const;
    bool IsNull(int Row, int Series) const;
    void Clear();
    // Counts every change, so a view knows when to refresh.
    uint64_t Revision() const { return FRevision; }
    double FirstTime() const { return FTimes.empty() ? 0 : FTimes.front(); }
    double LastTime() const { return FTimes.empty() ? 0 : FTimes.back(); }

    struct TView {
        std::vector<double> X;
        std::vector<double> Y;
    };
    // The rows of Series between From and To (plus one row either side, so lines run to the edges),
    // reduced to at most two points per column of Columns; nulls break the line as they are kept.
    TView Decimate(int Series, double From, double To, int Columns) const;
    // Smallest and largest non-null value of Series between From and To; false when there is none.
    bool ValueRange(int Series, double From, double To, double& Min, double& Max) const;

private:
    int FirstRowAtOrAfter(double Time) const;

    std::vector<double> FTimes;
    std::vector<std::vector<double>> FValues;
    uint64_t FRevision = 0;
};
