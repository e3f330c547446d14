/*
 * Checks the rules that decide how a list cell is painted: the shortened text, the brush, pen and
 * font colours, the selection bar, the place of the check box and the use of a row's own colours.
 * The rules are called as plain functions with values, so no widget or painter is needed. Text
 * width is passed in as a function, which lets a fixed width per character replace real font
 * metrics. The colour tests start from one shared style set, and the Highlighted flag of a
 * resulting paint is what the selection bar rule takes as input.
 */
#include "echowindows/ListViewDrawRules.h"
#include "echowindows/TBaseStyleColorSettings.h"

#include <gtest/gtest.h>

namespace {

// Every character 10 pixels wide, so the cut points are plain to see.
int drawRulesFixedWidth(const QString& Text)
{
    return static_cast<int>(Text.size()) * 10;
}

TEST(ListViewDrawRules, CellTextIsCutAtTheWidthAndEndsInDots)
{
    struct Case {
        QString Text;
        int Width;
        QString Shown;
    };
    const Case cases[] = {
        { "Distance", 80, "Distance" }, // fits exactly
        { "Distance", 200, "Distance" },
        // Characters are taken until the text reaches 50 pixels: "Dista", whose last three become dots.
        { "Distance", 50, "Di..." },
        { "Distance", 45, "Di..." },
        { "Distance", 40, "D..." },
        { "Distance", 30, "D.." },
        { "Distance", 20, "D." },
        { "Distance", 10, "D" },
        { "Distance", 0, "D" },
        { "AB", 15, "A." },
        { "", 0, "" },
    };
    // The cut counts characters until the width is reached or passed, so the result may be wider
    // than the cell: at 45 pixels "Dista" with 50 is taken and becomes "Di...". The first
    // character always survives in these cases, which is why 30 pixels give "D.." with two dots
    // and 0 pixels still give "D".
    for (const Case& c : cases)
        EXPECT_EQ(ShortenCellText(c.Text, c.Width, drawRulesFixedWidth), c.Shown)
            << c.Text.toStdString() << " " << c.Width;
}

// The three values of a style are background, text and frame, in that order, whereas
// TListCellPaint lists brush, pen and font. Selected therefore reads AA, BB, CC here and AA, CC,
// BB in the expected paints.
TListStyleSet drawRulesStyles()
{
    TListStyleSet s;
    // clNone means that the style sets no colour. For the frame the brush colour is then used, so
    // a plain row expects clWindow for both brush and pen.
    s.Enabled = { clWindow, clWindowText, clNone };
    s.Disabled = { clBtnFace, clGrayText, clNone };
    s.Selected = { 0x0000AA, 0x0000BB, 0x0000CC };
    s.Focused = { 0x00AA00, clNone, 0x00CC00 };
    s.NotFocused = { clGray, clWindowText, clGray };
    return s;
}

TEST(ListViewDrawRules, CellColoursFollowSelectionFocusAndEnabledState)
{
    struct Case {
        const char* Name;
        TListCellState State;
        TListCellPaint Expected;
    };
    // The cases build on the default state, in which the control is enabled, whole rows are
    // selected and an unfocused list hides its selection. Changing one of these defaults changes
    // what the cases below describe.
    const TListCellState plain {};
    // Takes the state by value, so each case changes its own copy and plain stays as it is for the
    // next one.
    auto with = [](TListCellState s, auto change) {
        change(s);
        return s;
    };
    const Case cases[] = {
        { "plain row", plain, { clWindow, clWindow, clWindowText, false } },
        { "disabled row", with(plain, [](auto& s) { s.ControlEnabled = false; }),
            { clBtnFace, clBtnFace, clGrayText, false } },
        { "selected, focused list", with(plain, [](auto& s) { s.RowSelected = s.ControlFocused = true; }),
            { 0x0000AA, 0x0000CC, 0x0000BB, true } },
        { "selected, unfocused list that hides selection", with(plain, [](auto& s) { s.RowSelected = true; }),
            { clWindow, clWindow, clWindowText, false } },
        { "selected, unfocused list that keeps selection",
            with(plain,
                [](auto& s) {
                    s.RowSelected = true;
                    s.HideSelection = false;
                }),
            { clGray, clGray, clWindowText, true } },
        { "selected but disabled",
            with(plain,
                [](auto& s) {
                    // Selection and focus are both set to show that the disabled style outranks
                    // them and that the paint is not highlighted either.
                    s.RowSelected = s.ControlFocused = true;
                    s.ControlEnabled = false;
                }),
            { clBtnFace, clBtnFace, clGrayText, false } },
        { "selected, cell-only selection, second column",
            with(plain,
                [](auto& s) {
                    // With cell-only selection the second column keeps the plain colours, yet
                    // Highlighted stays true, because the flag describes the row and not this one
                    // cell.
                    s.RowSelected = s.ControlFocused = true;
                    s.RowSelect = false;
                    s.Column = 1;
                }),
            { clWindow, clWindow, clWindowText, true } },
        // The focused style has no text colour, so the selected text colour stays.
        { "selected and focused row",
            with(plain, [](auto& s) { s.RowSelected = s.RowFocused = s.ControlFocused = true; }),
            { 0x00AA00, 0x00CC00, 0x0000BB, true } },
        { "focused row in unfocused list", with(plain, [](auto& s) { s.RowFocused = true; }),
            { clWindow, clWindow, clWindowText, false } },
    };
    for (const Case& c : cases) {
        const TListCellPaint paint = ListCellPaint(drawRulesStyles(), c.State);
        EXPECT_EQ(paint.Brush, c.Expected.Brush) << c.Name;
        EXPECT_EQ(paint.Pen, c.Expected.Pen) << c.Name;
        EXPECT_EQ(paint.Font, c.Expected.Font) << c.Name;
        EXPECT_EQ(paint.Highlighted, c.Expected.Highlighted) << c.Name;
    }
}

TEST(ListViewDrawRules, SelectedStyleWithoutColoursLeavesTheRowColours)
{
    TListStyleSet styles = drawRulesStyles();
    // A selected style without any colours must not paint with clNone. The colours of the enabled
    // row remain, while Highlighted still reports the selection.
    styles.Selected = { clNone, clNone, clNone };
    TListCellState state;
    state.RowSelected = state.ControlFocused = true;
    const TListCellPaint paint = ListCellPaint(styles, state);
    EXPECT_EQ(paint.Brush, clWindow);
    EXPECT_EQ(paint.Font, clWindowText);
    EXPECT_TRUE(paint.Highlighted);
}

TEST(ListViewDrawRules, OriginalSelectModeDrawsTheBarOnlyForHighlightedRows)
{
    const TListCellPaint highlighted { clWindow, clWindow, clWindowText, true };
    const TListCellPaint plain { clWindow, clWindow, clWindowText, false };
    // With the switch in the second argument on, the paint's Highlighted flag decides. With it
    // off, the last argument decides: 0 draws the bar even for a plain paint, 1 draws none even
    // for a highlighted one.
    EXPECT_TRUE(ListDrawsSelectionBar(plain, false, 0));
    EXPECT_FALSE(ListDrawsSelectionBar(plain, true, 0));
    EXPECT_TRUE(ListDrawsSelectionBar(highlighted, true, 0));
    EXPECT_FALSE(ListDrawsSelectionBar(highlighted, false, 1));
}

TEST(ListViewDrawRules, CheckBoxSitsFourPixelsInAndCentredInTheRow)
{
    // The spare height is halved in whole numbers: (24 - 13) / 2 gives 5, so the top is 100 + 5 =
    // 105, and the left edge is 20 + 4 = 24. A row exactly as high as the box leaves no offset.
    EXPECT_EQ(ListCheckBoxRect(20, 100, 24, QSize(13, 13)), QRect(24, 105, 13, 13));
    EXPECT_EQ(ListCheckBoxRect(0, 0, 13, QSize(13, 13)), QRect(4, 0, 13, 13));
}

} // namespace

TEST(ListViewDrawRules, ARowsOwnColoursPaintEveryCellUnlessTheSelectionShows)
{
    struct Case {
        bool SelectedOrFocused;
        bool RowSelect;
        int Column;
        bool Paints;
    };
    // Without selection or focus the row's colours reach each tested column. With it, whole-row
    // selection suppresses them in both tested columns, while cell-only selection suppresses them
    // in column 0 alone, so column 2 still paints.
    for (const Case& c : { Case { false, true, 0, true }, Case { false, true, 3, true }, Case { false, false, 0, true },
             Case { true, true, 0, false }, Case { true, true, 2, false }, Case { true, false, 0, false },
             Case { true, false, 2, true } })
        EXPECT_EQ(ListRowColoursPaintCell(c.SelectedOrFocused, c.RowSelect, c.Column), c.Paints)
            << c.SelectedOrFocused << c.RowSelect << c.Column;
}
