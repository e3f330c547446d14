/*
 * Checks the search that finds a list row from typed text. The search knows the list only through
 * a row count and a function returning the key of a row, so plain strings and lambdas stand in for
 * a list widget. It runs from the start row to the end and, if wrapping is asked for, goes on from
 * row 0; the result is a row index or -1.
 */
#include "echowindows/rules/ListTypeAheadSearch.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <vector>

namespace {

TEST(ListTypeAheadSearch, FindsTheFirstRowFromTheStartAndWrapsWhenAsked)
{
    const QStringList keys = { "1", "12", "7", "120", "abc" };
    auto key = [&keys](int row) { return keys.at(row); };
    struct Case {
        TListSearchKind Kind;
        QString Typed;
        int Start;
        bool Wrap;
        int Found;
    };
    // Traced for "12": from row 2 the search passes "7" and stops at "120", row 3. From row 4 only
    // "abc" is left, so wrapping leads to row 1 and no wrapping to -1.
    const Case cases[] = {
        { TListSearchKind::PartialString, "12", 0, false, 1 },
        { TListSearchKind::PartialString, "12", 2, false, 3 },
        { TListSearchKind::PartialString, "12", 4, true, 1 },
        { TListSearchKind::PartialString, "12", 4, false, -1 },
        { TListSearchKind::ExactString, "7", 0, false, 2 },
        { TListSearchKind::PartialString, "ABC", 0, false, 4 }, // upper-cased on both sides
        { TListSearchKind::PartialString, "aB", 0, false, 4 },
        // Only the last row matches, found from the last row.
        { TListSearchKind::PartialString, "a", 4, false, 4 },
        // Nothing matches: -1 with or without wrapping.
        { TListSearchKind::PartialString, "9", 4, false, -1 },
        { TListSearchKind::PartialString, "9", 4, true, -1 },
        { TListSearchKind::Other, "1", 0, true, -1 },
        // A start beyond the list searches nothing before wrapping.
        { TListSearchKind::PartialString, "7", 99, true, 2 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(ListTypeAheadFindRow(c.Kind, static_cast<int>(keys.size()), key, c.Typed, c.Start, c.Wrap), c.Found)
            << c.Typed.toStdString() << " from " << c.Start;
}

TEST(ListTypeAheadSearch, EmptyListOrNoKeysFindsNothing)
{
    // The key function would match "1" on any row, so only the row count of 0 can give -1.
    EXPECT_EQ(ListTypeAheadFindRow(
                  TListSearchKind::PartialString, 0, [](int) { return QString("1"); }, "1", 0, true),
        -1);
    // Here the rows exist but the key function is empty; the search must return -1 without calling
    // it.
    EXPECT_EQ(ListTypeAheadFindRow(TListSearchKind::PartialString, 3, {}, "1", 0, true), -1);
}

TEST(ListTypeAheadSearch, EachRowIsTestedOnce)
{
    std::vector<int> asked;
    ListTypeAheadFindRow(
        TListSearchKind::PartialString, 4,
        [&asked](int row) {
            asked.push_back(row);
            return QString("x");
        },
        "1", 2, true);
    // "x" never matches "1", so the search runs its full course: 2 and 3, then 0 and 1 after
    // wrapping. It stops before the start row, which would otherwise be asked twice.
    EXPECT_EQ(asked, (std::vector<int> { 2, 3, 0, 1 }));
}

} // namespace
