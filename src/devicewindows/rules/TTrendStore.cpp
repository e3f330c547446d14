/*
 * Keeps the samples in columns: one vector of times and one vector of values per series, all of
 * the same length. AddSeries and AddRow keep the lengths equal by filling with null, and each
 * change raises the revision. The range queries find their rows by binary search, so rows have to
 * be added in ascending time; AddRow does not sort them.
 */
#include "devicewindows/rules/TTrendStore.h"

#include <algorithm>
#include <cmath>

int TTrendStore::AddSeries()
{
    FValues.emplace_back(FTimes.size(), Null);
    ++FRevision;
    return SeriesCount() - 1;
}

int TTrendStore::AddRow(double Time)
{
    FTimes.push_back(Time);
    for (auto& column : FValues)
        column.push_back(Null);
    ++FRevision;
    return RowCount() - 1;
}

void TTrendStore::SetValue(int Row, int Series, double Value)
{
    if (Row < 0 || Row >= RowCount() || Series < 0 || Series >= SeriesCount())
        return;
    FValues[static_cast<size_t>(Series)][static_cast<size_t>(Row)] = Value;
    ++FRevision;
}

double TTrendStore::Value(int Row, int Series) const
{
    if (Row < 0 || Row >= RowCount() || Series < 0 || Series >= SeriesCount())
        return Null;
    return FValues[static_cast<size_t>(Series)][static_cast<size_t>(Row)];
}

bool TTrendStore::IsNull(int Row, int Series) const
{
    // NaN is unequal even to itself, so comparing with Null would never be true.
    return std::isnan(Value(Row, Series));
}

void TTrendStore::Clear()
{
    FTimes.clear();
    for (auto& column : FValues)
        column.clear();
    // The series remain, only without rows, and the revision goes on rising so that a view sees
    // the clearing as a change.
    ++FRevision;
}

int TTrendStore::FirstRowAtOrAfter(double Time) const
{
    return static_cast<int>(std::lower_bound(FTimes.begin(), FTimes.end(), Time) - FTimes.begin());
}

TTrendStore::TView TTrendStore::Decimate(int Series, double From, double To, int Columns) const
{
    TView view;
    // Written as a negation so that a NaN limit is turned away as well.
    if (Series < 0 || Series >= SeriesCount() || FTimes.empty() || !(From <= To))
        return view;
    const std::vector<double>& values = FValues[static_cast<size_t>(Series)];
    // One row is added on either side where there is one: for times 0 to 5 in steps of 1, From 1.5
    // and To 3.5, first is 2 - 1 = 1 and last is 4.
    const int first = std::max(0, FirstRowAtOrAfter(From) - 1);
    const int after = static_cast<int>(std::upper_bound(FTimes.begin(), FTimes.end(), To) - FTimes.begin());
    const int last = std::min(RowCount() - 1, after);
    const int rows = last - first + 1;
    Columns = std::max(1, Columns);
    if (rows <= 2 * Columns) {
        view.X.assign(FTimes.begin() + first, FTimes.begin() + last + 1);
        view.Y.assign(values.begin() + first, values.begin() + last + 1);
        return view;
    }
    view.X.reserve(static_cast<size_t>(2 * Columns + 2));
    view.Y.reserve(static_cast<size_t>(2 * Columns + 2));
    // Columns are counted from From, not from the first row: with From 0, To 10 and 5 columns the
    // width is 2, and a row at 3.5 belongs to the column ending at (1 + 1) * 2 = 4.
    const double width = (To - From) / Columns;
    int row = first;
    while (row <= last) {
        // The rows of one pixel column: keep its extremes (and a null, which breaks the line) in order.
        const double columnEnd
            = width > 0 ? From + (std::floor((FTimes[static_cast<size_t>(row)] - From) / width) + 1) * width : To;
        int minRow = -1;
        int maxRow = -1;
        int nullRow = -1;
        int end = row;
        // The first row is taken whatever its time; otherwise a zero width or rounding could leave
        // end at row and the outer loop would not advance.
        for (; end <= last && (FTimes[static_cast<size_t>(end)] < columnEnd || end == row); ++end) {
            const double y = values[static_cast<size_t>(end)];
            if (std::isnan(y)) {
                if (nullRow < 0)
                    nullRow = end;
                continue;
            }
            if (minRow < 0 || y < values[static_cast<size_t>(minRow)])
                minRow = end;
            if (maxRow < 0 || y > values[static_cast<size_t>(maxRow)])
                maxRow = end;
        }
        // Sorting the row indices restores time order and puts the missing picks (-1) first.
        // Minimum 7, maximum 4 and no null give rows 4 and 7; a lone value that is both extremes
        // is added once.
        int picks[3] = { minRow, maxRow, nullRow };
        std::sort(std::begin(picks), std::end(picks));
        int previous = -1;
        for (int pick : picks) {
            if (pick < 0 || pick == previous)
                continue;
            view.X.push_back(FTimes[static_cast<size_t>(pick)]);
            view.Y.push_back(values[static_cast<size_t>(pick)]);
            previous = pick;
        }
        row = end;
    }
    return view;
}

bool TTrendStore::ValueRange(int Series, double From, double To, double& Min, double& Max) const
{
    if (Series < 0 || Series >= SeriesCount())
        return false;
    const std::vector<double>& values = FValues[static_cast<size_t>(Series)];
    bool any = false;
    for (int row = FirstRowAtOrAfter(From); row < RowCount() && FTimes[static_cast<size_t>(row)] <= To; ++row) {
        const double y = values[static_cast<size_t>(row)];
        if (std::isnan(y))
            continue;
        // The first value found sets both limits, so what the caller passed in does not count;
        // without a value they stay untouched.
        Min = any ? std::min(Min, y) : y;
        Max = any ? std::max(Max, y) : y;
        any = true;
    }
    return any;
}
