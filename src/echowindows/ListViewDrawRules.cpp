/*
 * Decides the colours of one list cell, where its check box sits and how an overlong text is cut,
 * without touching a widget. ListCellPaint starts from the enabled or disabled style and lays
 * selection and then focus colours over it. The other functions work from their arguments alone
 * and keep no state.
 */
#include "echowindows/ListViewDrawRules.h"

namespace {
// A style's colours on the cell, leaving a colour alone where the style has none.
void listViewDrawApplyNotNone(TListCellPaint& Paint, const TListStyleColors& Style)
{
    if (Style.Color != clNone)
        Paint.Brush = Style.Color;
    if (Style.BorderColor != clNone)
        Paint.Pen = Style.BorderColor;
    if (Style.TextColor != clNone)
        Paint.Font = Style.TextColor;
}
} // namespace

TListCellPaint ListCellPaint(const TListStyleSet& Styles, const TListCellState& State)
{
    const TListStyleColors& base = State.ControlEnabled ? Styles.Enabled : Styles.Disabled;
    TListCellPaint paint { base.Color, base.Color, base.TextColor, false };
    // Without whole-row selection only column 0 takes the selected and focused styles.
    const bool rowPart = State.RowSelect || State.Column == 0;
    if (State.RowSelected && State.ControlEnabled) {
        // A list that hides its selection and lacks focus falls through with the base colours.
        if (State.HideSelection || State.ControlFocused) {
            if (State.ControlFocused) {
                paint.Highlighted = true;
                if (rowPart)
                    listViewDrawApplyNotNone(paint, Styles.Selected);
            }
        } else {
            // A list that keeps its selection visible without focus greys it, whatever the style holds.
            paint.Brush = Styles.NotFocused.Color;
            paint.Pen = Styles.NotFocused.BorderColor;
            paint.Font = Styles.NotFocused.TextColor;
            paint.Highlighted = true;
        }
    }
    // Focus is applied after selection, so where both styles set a colour the focused one stays.
    if (State.RowFocused && State.ControlEnabled && State.ControlFocused && rowPart)
        listViewDrawApplyNotNone(paint, Styles.Focused);
    return paint;
}

bool ListRowColoursPaintCell(bool RowSelectedOrFocused, bool RowSelect, int Column)
{
    return !RowSelectedOrFocused || (!RowSelect && Column != 0);
}

bool ListDrawsSelectionBar(const TListCellPaint& Paint, bool OriginalSelectMode, int Column)
{
    return Column == 0 && (!OriginalSelectMode || Paint.Highlighted);
}

QRect ListCheckBoxRect(int CellLeft, int RowTop, int RowHeight, QSize BoxSize)
{
    return QRect(CellLeft + 4, RowTop + (RowHeight - BoxSize.height()) / 2, BoxSize.width(), BoxSize.height());
}

QString ShortenCellText(const QString& Text, int Width, const std::function<int(const QString&)>& TextWidth)
{
    if (Text.isEmpty() || TextWidth(Text) <= Width)
        return Text;
    QString shortened = Text.left(1);
    qsizetype next = 1;
    // The character that reaches the width is still added before the last three give way to dots.
    // With 10 pixels per character and Width 55, ABCDEFGH grows to ABCDEF (60) and becomes ABC...
    while (TextWidth(shortened) < Width && next < Text.size())
        shortened += Text.at(next++);
    switch (shortened.size()) {
    case 1:
        return shortened;
    case 2:
        return shortened.left(1) + QStringLiteral(".");
    case 3:
        return shortened.left(1) + QStringLiteral("..");
    default:
        return shortened.left(shortened.size() - 3) + QStringLiteral("...");
    }
}
