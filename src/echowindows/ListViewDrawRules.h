#pragma once
// How an owner-drawn list row is painted, decided without a widget: the colours of each cell, where the
// check box sits and how a cell text that does not fit is shortened. The list view only measures and
// paints what these rules give.

#include "controls/ControlColors.h"

#include <QRect>
#include <QString>

#include <functional>

// Background (brush), border (pen) and text (font) colour of one style or of one painted cell; clNone
// leaves the painter's colour as it was.
struct TListStyleColors {
    TColor Color = clNone;
    TColor TextColor = clNone;
    TColor BorderColor = clNone;
};

struct TListStyleSet {
    TListStyleColors Enabled;
    TListStyleColors Disabled;
    TListStyleColors Selected;
    TListStyleColors Focused;
    TListStyleColors NotFocused;
};

// The state of the control and of the row that a cell's colours depend on.
struct TListCellState {
    bool RowSelected = false;
    bool RowFocused = false;
    bool ControlEnabled = true;
    bool ControlFocused = false;
    bool HideSelection = true;
    bool RowSelect = true;
    int Column = 0;
};

struct TListCellPaint {
    TColor Brush = clNone;
    TColor Pen = clNone;
    TColor Font = clNone;
    // The row shows as selected, which decides whether OriginalSelectMode draws the bar.
    bool Highlighted = false;
};

TListCellPaint ListCellPaint(const TListStyleSet& Styles, const TListCellState& State);

// Whether a row's own colours (the echo list's selected peak) paint a cell of it in an enabled list: every
// cell of a row that is neither selected nor focused; without whole-row selection also the cells of a
// selected or focused row outside column 0, whose bar keeps the selection colours.
bool ListRowColoursPaintCell(bool RowSelectedOrFocused, bool RowSelect, int Column);

// Whether column 0 draws the selection bar with the cell's brush and pen: always without OriginalSelectMode,
// with it only for a highlighted row.
bool ListDrawsSelectionBar(const TListCellPaint& Paint, bool OriginalSelectMode, int Column);

// The check box of a cell whose left edge is CellLeft: 4 pixels in, centred in the row.
QRect ListCheckBoxRect(int CellLeft, int RowTop, int RowHeight, QSize BoxSize);

// The text that a cell of Width pixels shows: unchanged when it fits, otherwise cut after the first
// character that reaches the width, its end replaced by dots.
QString ShortenCellText(const QString& Text, int Width, const std::function<int(const QString&)>& TextWidth);
