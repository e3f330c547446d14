/*
 * Gives each label the first free text line, going from left to right, and clamps a label's centre
 * into a range. Labels are visited through a sorted index list, so the results keep the caller's
 * order.
 */
#include "devicewindows/rules/ChartAxisMarkStacking.h"

#include <algorithm>
#include <numeric>

std::vector<int> ChartAxisMarkLabelLines(const std::vector<TChartAxisMarkLabel>& Labels, double Gap)
{
    std::vector<size_t> order(Labels.size());
    std::iota(order.begin(), order.end(), size_t(0));
    // Stable, so labels with equal centres are placed in the order given.
    std::stable_sort(
        order.begin(), order.end(), [&Labels](size_t A, size_t B) { return Labels[A].Centre < Labels[B].Centre; });
    std::vector<int> lines(Labels.size(), 0);
    std::vector<size_t> placed;
    for (const size_t i : order) {
        const TChartAxisMarkLabel& label = Labels[i];
        const auto clashes = [&](int First) {
            for (const size_t j : placed) {
                const TChartAxisMarkLabel& other = Labels[j];
                const bool apart = label.Centre - label.Width / 2 >= other.Centre + other.Width / 2 + Gap
                    || other.Centre - other.Width / 2 >= label.Centre + label.Width / 2 + Gap;
                const bool stacked = First >= lines[j] + other.Lines || lines[j] >= First + label.Lines;
                if (!apart && !stacked)
                    return true;
            }
            return false;
        };
        int first = 0;
        while (clashes(first))
            ++first;
        lines[i] = first;
        placed.push_back(i);
    }
    return lines;
}

double ChartAxisMarkLabelCentre(double Centre, double Width, double Left, double Right)
{
    const double half = Width / 2;
    // The left bound is applied last and wins: Width 50 between 0 and 40 gives max(25, 15) = 25.
    return std::max(Left + half, std::min(Centre, Right - half));
}
